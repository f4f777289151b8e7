#pragma once
// The envelope-follower and ADSR pages: the look and place of the modulation controls and boxes
// that every modulatable value's editor owns. Only the sustain-time knob sits on the second row.

#include <GuiPart.h>

class FourbrineGui;

namespace direzi {
class Knob;
class Switch;
class TextBox;
}  // namespace direzi

class GuiMod : public GuiSection {
public:
  static const int EF_SRC_CTRL_X = 2;
  static const int EF_SRC_CTRL_Y = 20;
  static const int EF_AMT_CTRL_X = 62;
  static const int EF_AMT_CTRL_Y = 113;
  static const int ADSR_SRC_CTRL_X = 2;
  static const int ADSR_SRC_CTRL_Y = 20;
  static const int ADSR_AMT_CTRL_X = 19;
  static const int ADSR_AMT_CTRL_Y = 113;
  static const int ADSR_ATK_CTRL_X = 46;
  static const int ADSR_ATK_CTRL_Y = 113;
  static const int ADSR_DCY_CTRL_X = 73;
  static const int ADSR_DCY_CTRL_Y = 113;
  static const int ADSR_SUS_TIME_CTRL_X = 88;
  static const int ADSR_SUS_TIME_CTRL_Y = 139;
  static const int ADSR_SUS_LVL_CTRL_X = 99;
  static const int ADSR_SUS_LVL_CTRL_Y = 113;
  static const int ADSR_RLS_CTRL_X = 126;
  static const int ADSR_RLS_CTRL_Y = 113;
  static const int EF_NAME_TB_X = 6;
  static const int EF_NAME_TB_Y = 88;
  static const int EF_NAME_TB_W = 53;
  static const int EF_NAME_TB_H = 11;
  static const int EF_VAL_TB_X = 59;
  static const int EF_VAL_TB_Y = 88;
  static const int EF_VAL_TB_W = 44;
  static const int EF_VAL_TB_H = 11;
  static const int EF_UNIT_TB_X = 103;
  static const int EF_UNIT_TB_Y = 88;
  static const int EF_UNIT_TB_W = 27;
  static const int EF_UNIT_TB_H = 11;
  static const int ADSR_NAME_TB_X = 6;
  static const int ADSR_NAME_TB_Y = 88;
  static const int ADSR_NAME_TB_W = 53;
  static const int ADSR_NAME_TB_H = 11;
  static const int ADSR_VAL_TB_X = 59;
  static const int ADSR_VAL_TB_Y = 88;
  static const int ADSR_VAL_TB_W = 44;
  static const int ADSR_VAL_TB_H = 11;
  static const int ADSR_UNIT_TB_X = 103;
  static const int ADSR_UNIT_TB_Y = 88;
  static const int ADSR_UNIT_TB_W = 27;
  static const int ADSR_UNIT_TB_H = 11;
  static const long TEXT_COLOR = 0x58A87D;

  // init (GuiSection's) keeps the window object; nothing to build or restore.
  // The control set-ups need init's window object.
  void setup_ef_src_ctrl(direzi::Switch& ctrl);
  void setup_adsr_src_ctrl(direzi::Switch& ctrl);
  void setup_ef_amt_ctrl(direzi::Knob& ctrl);
  void setup_adsr_amt_ctrl(direzi::Knob& ctrl);
  void setup_adsr_atk_ctrl(direzi::Knob& ctrl);
  void setup_adsr_dcy_ctrl(direzi::Knob& ctrl);
  void setup_adsr_sus_time_ctrl(direzi::Knob& ctrl);
  void setup_adsr_sus_lvl_ctrl(direzi::Knob& ctrl);
  void setup_adsr_rls_ctrl(direzi::Knob& ctrl);
  void setup_tb(direzi::TextBox& tb);
  void setup_ef_name_tb(direzi::TextBox& tb);
  void setup_ef_val_tb(direzi::TextBox& tb);
  void setup_ef_unit_tb(direzi::TextBox& tb);
  void setup_adsr_name_tb(direzi::TextBox& tb);
  void setup_adsr_val_tb(direzi::TextBox& tb);
  void setup_adsr_unit_tb(direzi::TextBox& tb);

private:
  void setup_knob(direzi::Knob& ctrl, int x, int y);
};
