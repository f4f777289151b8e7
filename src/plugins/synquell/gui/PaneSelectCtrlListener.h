#pragma once
// Listener of the pane selector switch: the switch's value picks the pane to show.

#include "direzi/DefaultEventListener.h"

class PaneMgrInterface;

class PaneSelectCtrlListener : public direzi::DefaultEventListener {
public:
  void set_pane_mgr(PaneMgrInterface& pane_mgr) { _pane_mgr_ptr = &pane_mgr; }

  // Value v of n panes: pane v x (n - 1) rounded to the nearest, halves upward.
  double change_num_val_user(double val, int priority) override;

  static int conv_val_to_pane(double val, int nbr_pane);

private:
  PaneMgrInterface* _pane_mgr_ptr = nullptr;
};
