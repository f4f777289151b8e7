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
  // This edition's layout (the edition's GuiModBuild.cpp); justification 0 left, 1 centred,
  // 2 right.
  static const int TYPE_CTRL_X, TYPE_CTRL_Y;
  static const int AMP_CTRL_X, AMP_CTRL_Y;
  static const int PER_CTRL_X, PER_CTRL_Y;
  static const int RESYNC_CTRL_X, RESYNC_CTRL_Y;
  static const int SH_CTRL_X, SH_CTRL_Y;
  static const int SMOOTH_CTRL_X, SMOOTH_CTRL_Y;
  static const int NAME_TB_X, NAME_TB_Y, NAME_TB_W, NAME_TB_H;
  static const int VAL_TB_X, VAL_TB_Y, VAL_TB_W, VAL_TB_H;
  static const int UNIT_TB_X, UNIT_TB_Y, UNIT_TB_W, UNIT_TB_H;
  static const int TEXT_COLOR_NAME, TEXT_COLOR_VAL;
  static const int NAME_TB_JUSTIFY, VAL_TB_JUSTIFY, UNIT_TB_JUSTIFY;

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
