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
  // This edition's layout (the edition's GuiModBuild.cpp); justification 0 left, 1 centred,
  // 2 right.
  static const int ADSR_AMT_CTRL_X, ADSR_AMT_CTRL_Y;
  static const int ADSR_VELO_CTRL_X, ADSR_VELO_CTRL_Y;
  static const int ADSR_ATK_CTRL_X, ADSR_ATK_CTRL_Y;
  static const int ADSR_DCY_CTRL_X, ADSR_DCY_CTRL_Y;
  static const int ADSR_SUS_LVL_CTRL_X, ADSR_SUS_LVL_CTRL_Y;
  static const int ADSR_SUS_TIME_CTRL_X, ADSR_SUS_TIME_CTRL_Y;
  static const int ADSR_RLS_CTRL_X, ADSR_RLS_CTRL_Y;
  static const int ADSR_NAME_TB_X, ADSR_NAME_TB_Y, ADSR_NAME_TB_W, ADSR_NAME_TB_H;
  static const int ADSR_VAL_TB_X, ADSR_VAL_TB_Y, ADSR_VAL_TB_W, ADSR_VAL_TB_H;
  static const int ADSR_UNIT_TB_X, ADSR_UNIT_TB_Y, ADSR_UNIT_TB_W, ADSR_UNIT_TB_H;
  static const int TEXT_COLOR_NAME, TEXT_COLOR_VAL;
  static const int ADSR_NAME_TB_JUSTIFY, ADSR_VAL_TB_JUSTIFY, ADSR_UNIT_TB_JUSTIFY;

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
