/*
 * Prepares a text box in two passes: setup_page_tb_style gives the look a page shares,
 * setup_page_tb the box's own layout, whose justification wins when it runs second and is not
 * negative.
 */
#include <PageTb.h>

#include <FourbrineGui.h>
#include <GuiConstants.h>
#include "direzi/Coord2D.h"
#include "direzi/Rect.h"
#include "direzi/TextBox.h"

void setup_page_tb_style(FourbrineGui& gui, direzi::TextBox& tb, long color, int justification) {
  if (const direzi::FontInterface* font = gui.get_font(GuiConstants::DEFAULT_FONT)) tb.set_font(*font);
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(true);
  tb.set_font_color(color);
  tb.set_text("1234567");
  if (justification >= 0) tb.set_justification(direzi::TextFrame::Justification(justification));
}

void setup_page_tb(direzi::TextBox& tb, const PageTbLayout& l) {
  if (l._justification >= 0) tb.set_justification(direzi::TextFrame::Justification(l._justification));
  tb.set_legend(l._legend_0);
  tb.set_rel_coord(direzi::Coord2D(l._x, l._y));
  tb.set_frame_size(direzi::Coord2D(l._w, l._h));
  tb.set_box(direzi::Rect(0, 0, l._w, l._h));
  // Only switches off: a true flag does not enable again a box that was disabled before.
  if (!l._enabled_flag) tb.disable();
}
