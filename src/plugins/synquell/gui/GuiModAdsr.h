#pragma once
// Envelope editor part: positions of a modulated parameter's envelope knobs and the set-up of
// their name, value and unit boxes (the value box takes typing).

#include <GuiEditorLayout.h>
#include <GuiModEdition.h>

namespace direzi {
class Knob;
class TextBox;
}  // namespace direzi

class GuiModAdsr : public GuiEditorLayout {
public:
  // This edition's layout (GuiModEdition.h); justification 0 left, 1 centred,
  // 2 right.
  FBT_ADSR_EDITION_PUBLIC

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
