#pragma once
// Parameter-edit section: the copy and paste buttons of the modulation clipboard and the set-up
// of the selected parameter's name, value and unit boxes (only the value box takes typing).

#include <GuiPart.h>
#include "direzi/PushButton.h"

namespace direzi {
class TextBox;
}

class GuiEdit : public GuiPart {
public:
  static constexpr int COPY_CTRL_X = 378, COPY_CTRL_Y = 10;
  static constexpr int PASTE_CTRL_X = 410, PASTE_CTRL_Y = 0;
  static constexpr int NAME_TB_X = 204, NAME_TB_Y = 23, NAME_TB_W = 165, NAME_TB_H = 13;
  static constexpr int VAL_TB_X = 204, VAL_TB_Y = 35, VAL_TB_W = 86, VAL_TB_H = 13;
  static constexpr int UNIT_TB_X = 294, UNIT_TB_Y = 35, UNIT_TB_W = 75, UNIT_TB_H = 13;
  static constexpr long NAME_COLOR = 0x3F3F3F, VAL_COLOR = 0x666666, UNIT_COLOR = 0x666666;

  long init(FBTessalyGui& gui) {
    set_gui(gui);
    return 0;
  }
  int build();
  void restore() {}
  void setup_param_name_tb(direzi::TextBox& tb);
  void setup_param_val_tb(direzi::TextBox& tb);
  void setup_param_unit_tb(direzi::TextBox& tb);
  direzi::PushButton& use_copy_pb() { return _copy_pb; }
  direzi::PushButton& use_paste_pb() { return _paste_pb; }

private:
  direzi::PushButton _copy_pb;
  direzi::PushButton _paste_pb;
};
