#pragma once
// LFO editor part: positions of a modulated parameter's LFO controls and the set-up of their
// name, value and unit boxes (the value box takes typing).

#include <GuiEditorLayout.h>

namespace direzi {
class Knob;
class Switch;
class TextBox;
}  // namespace direzi

class GuiLfo : public GuiEditorLayout {
public:
  static constexpr int TYPE_CTRL_X = 27, TYPE_CTRL_Y = 54;
  static constexpr int AMP_CTRL_X = 47, AMP_CTRL_Y = 48;
  static constexpr int PER_CTRL_X = 75, PER_CTRL_Y = 42;
  static constexpr int RESYNC_CTRL_X = 103, RESYNC_CTRL_Y = 37;
  static constexpr int SH_CTRL_X = 131, SH_CTRL_Y = 33;
  static constexpr int SMOOTH_CTRL_X = 159, SMOOTH_CTRL_Y = 30;
  static constexpr int NAME_TB_X = 244, NAME_TB_Y = 51, NAME_TB_W = 44, NAME_TB_H = 10;
  static constexpr int VAL_TB_X = 244, VAL_TB_Y = 62, VAL_TB_W = 70, VAL_TB_H = 10;
  static constexpr int UNIT_TB_X = 283, UNIT_TB_Y = 62, UNIT_TB_W = 27, UNIT_TB_H = 10;
  static constexpr int TEXT_COLOR_NAME = 0xAF623C, TEXT_COLOR_VAL = 0xCE784C;

  void setup_name_tb(direzi::TextBox& tb);
  void setup_val_tb(direzi::TextBox& tb);
  void setup_unit_tb(direzi::TextBox& tb);
  void setup_type_ctrl(direzi::Switch& ctrl);
  void setup_amp_ctrl(direzi::Knob& ctrl);
  void setup_per_ctrl(direzi::Knob& ctrl);
  void setup_sh_ctrl(direzi::Knob& ctrl);
  void setup_smooth_ctrl(direzi::Knob& ctrl);
  void setup_resync_ctrl(direzi::Knob& ctrl);
};
