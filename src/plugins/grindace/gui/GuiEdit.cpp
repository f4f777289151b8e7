/*
 * Turns bare text boxes into the main parameter's name, value and unit read-outs. Each setup
 * method hands its layout slot, edit flag and alignment to one helper, which takes size and place
 * from the layout tables. init must run first, because the skin is reached through _gui.
 */
#include "GuiEdit.h"

#include "GrindaceGui.h"
#include "GuiConstants.h"
#include "GuiSetup.h"
#include "direzi/TextBox.h"

namespace {

void setup_param_tb(const GuiSetup& setup, direzi::TextBox& tb, GuiConstants::MiscTb which, bool editable,
                    int justification, const char* text_0) {
  GuiEdit::dress_tb(setup, tb, GuiConstants::get_misc_tb_size(which), editable, justification, text_0, nullptr);
  tb.set_rel_coord(GuiConstants::get_misc_tb_pos(which));
}

}  // namespace

int GuiEdit::init(GrindaceGui& gui) {
  _gui = &gui;
  return 0;
}

void GuiEdit::setup_param_name_tb(direzi::TextBox& tb) {
  setup_param_tb(_gui->use_gui_setup(), tb, GuiConstants::MISC_TB_PARAM_NAME, false,
                 direzi::TextFrame::Justification_LEFT, "1234567");
  tb.disable();
}

void GuiEdit::setup_param_val_tb(direzi::TextBox& tb) {
  setup_param_tb(_gui->use_gui_setup(), tb, GuiConstants::MISC_TB_PARAM_VAL, true,
                 direzi::TextFrame::Justification_RIGHT, "12");
  // Accepts points outside the box itself, such as (-50, -10), so the strip around the number also
  // starts an edit.
  tb.set_custom_checker(GuiEdit_main_edit_custom_checker);
}

void GuiEdit::setup_param_unit_tb(direzi::TextBox& tb) {
  setup_param_tb(_gui->use_gui_setup(), tb, GuiConstants::MISC_TB_PARAM_UNIT, false,
                 direzi::TextFrame::Justification_LEFT, "1234567");
  tb.disable();
}
