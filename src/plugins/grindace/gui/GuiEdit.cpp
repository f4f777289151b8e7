#include "GuiEdit.h"

#include "GrindaceGui.h"
#include "GuiConstants.h"
#include "GuiSetup.h"
#include "direzi/TextBox.h"

GuiEdit_MainEditCustomChecker GuiEdit_main_edit_custom_checker;

namespace {

void setup_param_tb(const GuiSetup& setup, direzi::TextBox& tb, GuiConstants::MiscTb which, bool editable,
                    int justification, const char* text_0) {
  GuiEdit::dress_tb(setup, tb, GuiConstants::get_misc_tb_size(which), editable, justification, text_0, nullptr);
  tb.set_rel_coord(GuiConstants::get_misc_tb_pos(which));
}

}  // namespace

void GuiEdit::dress_tb(const GuiSetup& setup, direzi::TextBox& tb, const direzi::Rect& rect, bool editable,
                       int justification, const char* text_0, const char* legend_0) {
  if (const direzi::FontInterface* font = setup.get_font(GuiConstants::DEFAULT_FONT)) tb.set_font(*font);
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(editable);
  tb.set_frame_size(direzi::Coord2D(rect.get_w(), rect.get_h()));
  tb.set_justification(justification);
  tb.set_font_color(long(GuiConstants::RED_FONT_COLOR));
  tb.set_text(text_0);
  if (legend_0 != nullptr) tb.set_legend(legend_0);
  tb.set_box(rect);
}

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
  tb.set_custom_checker(GuiEdit_main_edit_custom_checker);
}

void GuiEdit::setup_param_unit_tb(direzi::TextBox& tb) {
  setup_param_tb(_gui->use_gui_setup(), tb, GuiConstants::MISC_TB_PARAM_UNIT, false,
                 direzi::TextFrame::Justification_LEFT, "1234567");
  tb.disable();
}
