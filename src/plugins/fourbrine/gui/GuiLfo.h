#pragma once
// The LFO page: the look and place of the LFO controls and boxes that every modulatable value's
// editor owns. The editors show the selected value's set in the page's control group.

#include <GuiPart.h>

class FourbrineGui;

namespace direzi {
class Knob;
class Switch;
class TextBox;
}  // namespace direzi

class GuiLfo : public GuiSection {
public:
  static const int TYPE_CTRL_X = 0;
  static const int TYPE_CTRL_Y = 17;
  static const int PER_CTRL_X = 17;
  static const int PER_CTRL_Y = 113;
  static const int AMP_CTRL_X = 44;
  static const int AMP_CTRL_Y = 113;
  static const int SMOOTH_CTRL_X = 71;
  static const int SMOOTH_CTRL_Y = 113;
  static const int SH_CTRL_X = 98;
  static const int SH_CTRL_Y = 113;
  static const int NAME_TB_X = 1;
  static const int NAME_TB_Y = 88;
  static const int NAME_TB_W = 47;
  static const int NAME_TB_H = 11;
  static const int VAL_TB_X = 48;
  static const int VAL_TB_Y = 88;
  static const int VAL_TB_W = 46;
  static const int VAL_TB_H = 11;
  static const int UNIT_TB_X = 94;
  static const int UNIT_TB_Y = 88;
  static const int UNIT_TB_W = 27;
  static const int UNIT_TB_H = 11;
  static const long TEXT_COLOR = 0x58A87D;

  // init (GuiSection's) keeps the window object; nothing to build or restore.
  // The control set-ups need init's window object.
  void setup_type_ctrl(direzi::Switch& ctrl);
  void setup_per_ctrl(direzi::Knob& ctrl);
  void setup_amp_ctrl(direzi::Knob& ctrl);
  void setup_smooth_ctrl(direzi::Knob& ctrl);
  void setup_sh_ctrl(direzi::Knob& ctrl);
  void setup_tb(direzi::TextBox& tb);
  void setup_name_tb(direzi::TextBox& tb);
  void setup_val_tb(direzi::TextBox& tb);
  void setup_unit_tb(direzi::TextBox& tb);

private:
  void setup_knob(direzi::Knob& ctrl, int x, int y);
};
