#pragma once
// The editor's preset manager: the instrument's bank as the preset pane and the keyboard's
// preset buttons see it.

#include "GuiPart.h"

namespace rezi {
class BankManager;
}

class FbtPresetMgr : public GuiPart {
public:
  explicit FbtPresetMgr(int nbr_presets);

  int init(FBTessalyGui& gui, const char* bank_name_0);
  void restore();
  // Takes over the DSP's bank.
  void set_bank_from_dsp(const rezi::BankManager& bank);
  int get_nbr_presets() const { return _nbr_presets; }

private:
  int _nbr_presets;
};
