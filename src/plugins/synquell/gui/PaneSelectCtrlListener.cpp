/*
 * Converts the switch's value to a pane number and shows that pane, ignoring values that give
 * none.
 */
#include <PaneSelectCtrlListener.h>

#include <PaneMgrInterface.h>

#include <cmath>

int PaneSelectCtrlListener::conv_val_to_pane(double val, int nbr_pane) {
  const double x = val * (nbr_pane - 1);
  if (!std::isfinite(x)) {
    return -1;
  }
  // With 3 panes, 0.25 gives x = 0.5, then floor(2) = 2, halved to pane 1.
  return int(std::floor(2 * x + 1)) >> 1;
}

double PaneSelectCtrlListener::change_num_val_user(double val, int) {
  if (_pane_mgr_ptr != nullptr) {
    const int pane = conv_val_to_pane(val, _pane_mgr_ptr->get_nbr_pane());
    if (pane >= 0 && pane < _pane_mgr_ptr->get_nbr_pane()) {
      _pane_mgr_ptr->show_pane(pane);
    }
  }
  return val;
}
