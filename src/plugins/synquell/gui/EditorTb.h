#pragma once
// The set-up shared by the text boxes of the parameter, LFO and envelope editors: the window's
// font of the given index (the second unless told), hot point (0, 0), frame and hit box of the given size, justification, colour,
// placeholder text, optional legend, position and editable flag.

class FBTessalyGui;

namespace direzi {
class Knob;
class TextBox;
}  // namespace direzi

struct EditorTbLayout {
  int _x, _y, _w, _h;
  int _justification;  // 0 left, 1 centred, 2 right
  long _color;
  const char* _legend_0;  // null: none
  bool _editable_flag;
  int _font = 1;
};

void setup_editor_tb(FBTessalyGui& gui, direzi::TextBox& tb, const EditorTbLayout& layout);

// The small knob of the LFO and envelope editors, placed (GuiModBuild.cpp, with the set-up of
// the edition's GuiModEdition.h).
void place_editor_knob(FBTessalyGui& gui, direzi::Knob& knob, int x, int y);
