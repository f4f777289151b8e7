#pragma once
// LFO editor part: positions of a modulated parameter's LFO controls and the set-up of their
// name, value and unit boxes (the value box takes typing).

#include <GuiEditorLayout.h>
#include <GuiModEdition.h>

namespace direzi {
class Knob;
class Switch;
class TextBox;
}  // namespace direzi

class GuiLfo : public GuiEditorLayout {
public:
  // This edition's layout (GuiModEdition.h); justification 0 left, 1 centred,
  // 2 right.
  FBT_LFO_EDITION_PUBLIC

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
