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
  // The edition's places, sizes and colour.
#include <GuiModEdition.h>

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
