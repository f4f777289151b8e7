#pragma once
// The window's modulation clipboard: copy takes the LFO and ADSR control positions of the
// selected parameter, paste sets them on the selected parameter as user edits (priority 200),
// in slot order. The parameter's own value and its MIDI modulation are not part of it.

#include "rezi/CopyPaste.h"

namespace rezi {
class MasterMgr2;
}

class FbtMainParamMgr;

class CopyPasteModulation : public rezi::CopyPasteInterface {
public:
  static constexpr int NBR_LFO_SLOTS = 9;
  static constexpr int NBR_ADSR_SLOTS = 8;
  static constexpr int PRIORITY = 200;

  class CopyData {
  public:
    float _value = 0;
    bool _valid_flag = false;
  };

  void set_master_mgr(rezi::MasterMgr2& mgr) { _master_mgr_ptr = &mgr; }
  void copy() override;
  void paste() override;

  const CopyData& get_lfo_data(int slot) const { return _lfo_data[slot]; }
  const CopyData& get_adsr_data(int slot) const { return _adsr_data[slot]; }

private:
  FbtMainParamMgr* find_target() const;

  rezi::MasterMgr2* _master_mgr_ptr = nullptr;
  CopyData _lfo_data[NBR_LFO_SLOTS];
  CopyData _adsr_data[NBR_ADSR_SLOTS];
};
