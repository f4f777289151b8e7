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
  // The edition's places, sizes and colour.
#include <GuiLfoEdition.h>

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
