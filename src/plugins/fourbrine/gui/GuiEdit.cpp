/*
 * Dresses the text boxes of a parameter editor: each of the three set-ups hands its own geometry,
 * colour, placeholder text and editable flag to one shared routine, which does all the work.
 */
#include <GuiEdit.h>

#include <FourbrineGui.h>
#include <GuiConstants.h>

#include "direzi/Coord2D.h"
#include "direzi/Rect.h"
#include "direzi/TextBox.h"

// Font, hot point, editable flag, frame, centred, colour, text, hit box, place; the name and
// unit boxes only show, so they end disabled.
void GuiEdit::setup_tb(FourbrineGui& gui, direzi::TextBox& tb, int x, int y, int w, int h, long color,
                       const char* text_0, bool edit_flag) {
  // Without the font the box keeps whatever font it had, and the remaining steps still run.
  if (const direzi::FontInterface* font = gui.get_font(GuiConstants::DEFAULT_FONT)) tb.set_font(*font);
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(edit_flag);
  tb.set_frame_size(direzi::Coord2D(w, h));
  tb.set_justification(direzi::TextFrame::Justification(1));
  tb.set_font_color(color);
  tb.set_text(text_0);
  tb.set_box(direzi::Rect(0, 0, w, h));
  tb.set_rel_coord(direzi::Coord2D(x, y));
  if (!edit_flag) tb.disable();
}

void GuiEdit::setup_param_name_tb(direzi::TextBox& tb) {
  setup_tb(*use_gui(), tb, NAME_TB_X, NAME_TB_Y, NAME_TB_W, NAME_TB_H, NAME_COLOR, "12", false);
}

void GuiEdit::setup_param_val_tb(direzi::TextBox& tb) {
  setup_tb(*use_gui(), tb, VAL_TB_X, VAL_TB_Y, VAL_TB_W, VAL_TB_H, VAL_COLOR, "1234567", true);
}

void GuiEdit::setup_param_unit_tb(direzi::TextBox& tb) {
  // The unit box starts at x 96, exactly where the value box ends (20 + 76), so a change to either
  // width or place has to consider both.
  setup_tb(*use_gui(), tb, UNIT_TB_X, UNIT_TB_Y, UNIT_TB_W, UNIT_TB_H, UNIT_COLOR, "1234567", false);
}
