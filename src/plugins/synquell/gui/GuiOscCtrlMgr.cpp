/*
 * Hands nine pots to the dimmer and dims some of them from the playback mode's value.
 */
#include <GuiOscCtrlMgr.h>

void GuiOscCtrlMgr::init(direzi::PotInterface& slave_coarse, direzi::PotInterface& slave_fine,
                         direzi::PotInterface& master_coarse, direzi::PotInterface& master_fine,
                         direzi::PotInterface& sync_speed, direzi::PotInterface& sync_pos,
                         direzi::PotInterface& link_pitch, direzi::PotInterface& link_speed,
                         direzi::PotInterface& auto_gain) {
  // List position must equal the CtrlOffset value, which picks the mask bit.
  set_pots({&slave_coarse, &slave_fine, &master_coarse, &master_fine, &sync_speed, &sync_pos, &link_pitch, &link_speed,
            &auto_gain});
}

void PbkModeMgr::misc_change_num_val(double val, int) {
  if (_ctrl_mgr_ptr != nullptr) {
    // 243 = 1 + 2 + 16 + 32 + 64 + 128, leaving out master tuning and auto gain.
    _ctrl_mgr_ptr->set_ctrl_transparent(_mask, val < 0.5);
  }
}
