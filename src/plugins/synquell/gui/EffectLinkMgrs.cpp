/*
 * Passes flip-flop changes on to the effect pane, dropping them while no GUI is set.
 */
#include <EffectLinkMgrs.h>

#include <FBTessalyGui.h>
#include <GuiPane.h>

// The pane belongs to the GUI's aggregate, so once init has run, a call needs that aggregate to
// exist.
GuiPaneEffect* EffectPaneMiscMgrBase::use_pane_effect() const {
  return (_gui_ptr != nullptr) ? &_gui_ptr->use_gui_pane().use_pane_effect() : nullptr;
}

void DelayLinkMgr::misc_change_num_val(double val, int) {
  if (GuiPaneEffect* pane_ptr = use_pane_effect()) pane_ptr->notify_delay_link(is_linked(val));
}

void FreqLinkMgr::misc_change_num_val(double val, int) {
  if (GuiPaneEffect* pane_ptr = use_pane_effect()) pane_ptr->notify_freq_link(is_linked(val));
}

void BandPathMgr::misc_spy_message_post(const direzi::MessageInterface&) {
  if (GuiPaneEffect* pane_ptr = use_pane_effect()) pane_ptr->notify_band_path_changed();
}
