#pragma once
// LFO editor part: positions of a modulated parameter's LFO controls and the set-up of their
// name, value and unit boxes.

#include "GuiPart.h"

namespace direzi {
class TextBox;
}

class GuiLfo : public GuiPart {
public:
  static constexpr int PER_CTRL_X = 75;
  static constexpr int PER_CTRL_Y = 42;
  static constexpr int AMP_CTRL_X = 47;
  static constexpr int AMP_CTRL_Y = 48;
  static constexpr int TYPE_CTRL_X = 27;
  static constexpr int TYPE_CTRL_Y = 54;
  static constexpr int SH_CTRL_X = 131;
  static constexpr int SH_CTRL_Y = 33;
  static constexpr int SMOOTH_CTRL_X = 159;
  static constexpr int SMOOTH_CTRL_Y = 30;
  static constexpr int RESYNC_CTRL_X = 103;
  static constexpr int RESYNC_CTRL_Y = 37;

  void setup_name_tb(direzi::TextBox& tb);
  void setup_val_tb(direzi::TextBox& tb);
  void setup_unit_tb(direzi::TextBox& tb);
};
