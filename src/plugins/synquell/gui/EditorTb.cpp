/*
 * Applies one layout record to a text box, so the editors' boxes differ only in their data.
 */
#include <EditorTb.h>

#include <FBTessalyGui.h>
#include "direzi/TextBox.h"

void setup_editor_tb(FBTessalyGui& gui, direzi::TextBox& tb, const EditorTbLayout& layout) {
  // With no font at this index the box keeps the font it already has.
  if (direzi::FontInterface* font = gui.get_font(layout._font)) tb.set_font(*font);
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_frame_size(direzi::Coord2D(layout._w, layout._h));
  tb.set_justification(direzi::TextFrame::Justification(layout._justification));
  tb.set_font_color(layout._color);
  tb.set_text("1234567");
  if (layout._legend_0 != nullptr) tb.set_legend(layout._legend_0);
  tb.set_box(direzi::Rect(0, 0, layout._w, layout._h));
  tb.set_rel_coord(direzi::Coord2D(layout._x, layout._y));
  tb.set_editable_flag(layout._editable_flag);
}
