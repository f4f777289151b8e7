#pragma once
// Dimming of an oscillator item's knobs and faders, and the playback-mode manager that dims the
// controls that only matter in sync playback while the mode is "Normal".

#include "direzi/MiscMgrInterface.h"
#include "fb_lib/PotDimmer.h"

class GuiOscCtrlMgr : public fb_lib::PotDimmer<9> {
public:
  enum CtrlOffset {
    SLAVE_COARSE = 0,
    SLAVE_FINE,
    MASTER_COARSE,
    MASTER_FINE,
    SYNC_SPEED,
    SYNC_POS,
    LINK_PITCH,
    LINK_SPEED,
    AUTO_GAIN,

    CtrlOffset_NBR_ELT
  };

  // In CtrlOffset order; clears the mask and draws nothing.
  void init(direzi::PotInterface& slave_coarse, direzi::PotInterface& slave_fine, direzi::PotInterface& master_coarse,
            direzi::PotInterface& master_fine, direzi::PotInterface& sync_speed, direzi::PotInterface& sync_pos,
            direzi::PotInterface& link_pitch, direzi::PotInterface& link_speed, direzi::PotInterface& auto_gain);

  void set_ctrl_transparent(CtrlOffset offset, bool flag) { set_mask_transparent(1 << offset, flag); }
  void set_ctrl_transparent(int mask, bool flag) { set_mask_transparent(mask, flag); }
  void set_all_ctrl_transparent(bool flag) { set_mask_transparent(MASK_ALL, flag); }
};

class PbkModeMgr : public direzi::MiscMgrInterface {
public:
  // Slave tuning, sync speed and position, pitch and speed links.
  static constexpr int SYNC_ONLY_MASK = 243;

  void init(GuiOscCtrlMgr& ctrl_mgr) { _ctrl_mgr_ptr = &ctrl_mgr; }

  // Below 0.5 "Normal": the sync-only controls dimmed; from 0.5 "Sync": drawn normally.
  void misc_change_num_val(double val, int priority) override;
  void misc_spy_message_pre(const direzi::MessageInterface&) override {}
  void misc_spy_message_post(const direzi::MessageInterface&) override {}

private:
  GuiOscCtrlMgr* _ctrl_mgr_ptr = nullptr;
  int _mask = SYNC_ONLY_MASK;
};
