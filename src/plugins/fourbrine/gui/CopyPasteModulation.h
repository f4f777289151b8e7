#pragma once
// The modulation clipboard: copy takes the positions of the LFO, envelope-follower and ADSR
// controls of the selected main parameter (19 slots: LFO kinds 0 to 8, follower amount and
// source, ADSR kinds 0 to 7; a kind without a control listener is neither read nor written),
// paste sets them on the then selected main parameter as user edits of priority 2, one after
// the other, so that a parameter held by a higher-priority source keeps its value. Paste
// before the first copy, and both without a selected main parameter, do nothing.

#include "rezi/CopyPaste.h"

namespace direzi {
class ControlInterface;
}
namespace rezi {
class MasterMgr2;
}

class FourbMainParamMgr;

class CopyPasteModulation : public rezi::CopyPasteInterface {
public:
  static constexpr int NBR_LFO_SLOTS = 9;
  static constexpr int NBR_EF_SLOTS = 2;
  static constexpr int NBR_ADSR_SLOTS = 8;
  static constexpr int NBR_SLOTS = NBR_LFO_SLOTS + NBR_EF_SLOTS + NBR_ADSR_SLOTS;
  static constexpr int PRIORITY = 2;

  void set_master_mgr(rezi::MasterMgr2& mgr) { _master_mgr_ptr = &mgr; }
  void copy() override;
  void paste() override;

  bool is_filled() const { return _filled_flag; }
  float get_value(int slot) const { return _value_arr[slot]; }

private:
  FourbMainParamMgr* find_target() const;
  // The control behind slot s of the editor, null when the slot has no control listener.
  static direzi::ControlInterface* use_slot_ctrl(FourbMainParamMgr& mgr, int s);

  rezi::MasterMgr2* _master_mgr_ptr = nullptr;
  bool _filled_flag = false;
  float _value_arr[NBR_SLOTS] = {};
};
