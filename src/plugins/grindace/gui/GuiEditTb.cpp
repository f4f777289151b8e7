// What the editor's text boxes share, apart from the editor object: a test or a page can dress a
// box without one.
#include "GuiEdit.h"
#include "GuiSetup.h"
#include "direzi/TextBox.h"

GuiEdit_MainEditCustomChecker GuiEdit_main_edit_custom_checker;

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
