#pragma once
// ADSR editor part: positions of a modulated parameter's envelope controls and the set-up of
// their name, value and unit boxes.

#include "GuiPart.h"

namespace direzi {
class TextBox;
}

class GuiModAdsr : public GuiPart {
public:
  static constexpr int ADSR_AMT_CTRL_X = 489;
  static constexpr int ADSR_AMT_CTRL_Y = 40;
  static constexpr int ADSR_ATK_CTRL_X = 384;
  static constexpr int ADSR_ATK_CTRL_Y = 81;
  static constexpr int ADSR_DCY_CTRL_X = 416;
  static constexpr int ADSR_DCY_CTRL_Y = 77;
  static constexpr int ADSR_SUS_TIME_CTRL_X = 455;
  static constexpr int ADSR_SUS_TIME_CTRL_Y = 42;
  static constexpr int ADSR_SUS_LVL_CTRL_X = 450;
  static constexpr int ADSR_SUS_LVL_CTRL_Y = 74;
  static constexpr int ADSR_RLS_CTRL_X = 484;
  static constexpr int ADSR_RLS_CTRL_Y = 72;
  static constexpr int ADSR_VELO_CTRL_X = 353;
  static constexpr int ADSR_VELO_CTRL_Y = 87;

  void setup_adsr_name_tb(direzi::TextBox& tb);
  void setup_adsr_val_tb(direzi::TextBox& tb);
  void setup_adsr_unit_tb(direzi::TextBox& tb);
};
