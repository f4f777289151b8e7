#pragma once
// Envelope editor part: positions of a modulated parameter's envelope knobs and the set-up of
// their name, value and unit boxes (the value box takes typing).

#include <GuiEditorLayout.h>

namespace direzi {
class Knob;
class TextBox;
}  // namespace direzi

class GuiModAdsr : public GuiEditorLayout {
public:
  static constexpr int ADSR_AMT_CTRL_X = 489, ADSR_AMT_CTRL_Y = 40;
  static constexpr int ADSR_VELO_CTRL_X = 353, ADSR_VELO_CTRL_Y = 87;
  static constexpr int ADSR_ATK_CTRL_X = 384, ADSR_ATK_CTRL_Y = 81;
  static constexpr int ADSR_DCY_CTRL_X = 416, ADSR_DCY_CTRL_Y = 77;
  static constexpr int ADSR_SUS_LVL_CTRL_X = 450, ADSR_SUS_LVL_CTRL_Y = 74;
  static constexpr int ADSR_SUS_TIME_CTRL_X = 455, ADSR_SUS_TIME_CTRL_Y = 42;
  static constexpr int ADSR_RLS_CTRL_X = 484, ADSR_RLS_CTRL_Y = 72;
  static constexpr int ADSR_NAME_TB_X = 296, ADSR_NAME_TB_Y = 73, ADSR_NAME_TB_W = 31, ADSR_NAME_TB_H = 10;
  static constexpr int ADSR_VAL_TB_X = 257, ADSR_VAL_TB_Y = 84, ADSR_VAL_TB_W = 43, ADSR_VAL_TB_H = 10;
  static constexpr int ADSR_UNIT_TB_X = 301, ADSR_UNIT_TB_Y = 84, ADSR_UNIT_TB_W = 26, ADSR_UNIT_TB_H = 10;
  static constexpr int TEXT_COLOR_NAME = 0xAF623C, TEXT_COLOR_VAL = 0xCE784C;

  void setup_adsr_name_tb(direzi::TextBox& tb);
  void setup_adsr_val_tb(direzi::TextBox& tb);
  void setup_adsr_unit_tb(direzi::TextBox& tb);
  void setup_adsr_amt_ctrl(direzi::Knob& ctrl);
  void setup_adsr_atk_ctrl(direzi::Knob& ctrl);
  void setup_adsr_dcy_ctrl(direzi::Knob& ctrl);
  void setup_adsr_sus_time_ctrl(direzi::Knob& ctrl);
  void setup_adsr_sus_lvl_ctrl(direzi::Knob& ctrl);
  void setup_adsr_rls_ctrl(direzi::Knob& ctrl);
  void setup_adsr_velo_ctrl(direzi::Knob& ctrl);
};
