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
  static const int COPY_CTRL_X = 138;
  static const int COPY_CTRL_Y = 116;
  static const int PASTE_CTRL_X = 138;
  static const int PASTE_CTRL_Y = 82;
  static const int NAME_TB_X = 20;
  static const int NAME_TB_Y = 120;
  static const int NAME_TB_W = 111;
  static const int NAME_TB_H = 13;
  static const int VAL_TB_X = 20;
  static const int VAL_TB_Y = 133;
  static const int VAL_TB_W = 76;
  static const int VAL_TB_H = 15;
  static const int UNIT_TB_X = 96;
  static const int UNIT_TB_Y = 133;
  static const int UNIT_TB_W = 36;
  static const int UNIT_TB_H = 15;
  static const long NAME_COLOR = 0x47956D;
  static const long VAL_COLOR = 0x47956D;
  static const long UNIT_COLOR = 0x47956D;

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
