#pragma once
// The edit section: the copy and paste buttons of the modulation clipboard, which every
// modulatable value's editor shows while it is selected, and the look and place of the name,
// value and unit boxes of every main parameter's editor.

#include <GuiPart.h>

#include "direzi/PushButton.h"

namespace direzi {
class TextBox;
}

class GuiEdit : public GuiSection {
public:
  // The edition's places, sizes and colours.
#include <GuiEditEdition.h>

  // Skins and places the two buttons.
  int init(FourbrineGui& gui) override;

  direzi::PushButton& use_copy_pb() { return _copy_pb; }
  direzi::PushButton& use_paste_pb() { return _paste_pb; }

  // Need init's window object (the font).
  void setup_param_name_tb(direzi::TextBox& tb);
  void setup_param_val_tb(direzi::TextBox& tb);
  void setup_param_unit_tb(direzi::TextBox& tb);

  // The steps every box of the editor takes, in this order; the look of the other panes' boxes
  // too.
  static void setup_tb(FourbrineGui& gui, direzi::TextBox& tb, int x, int y, int w, int h, long color,
                       const char* text_0, bool edit_flag);

private:

  direzi::PushButton _copy_pb;
  direzi::PushButton _paste_pb;
};
