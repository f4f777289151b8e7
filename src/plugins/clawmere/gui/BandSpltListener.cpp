// The split frequencies' listener, shared by both editions: keeps the splits in order and shows
// the bands they leave in use.
#include <BandSpltListener.h>
#include <GuiMaster.h>

#include "direzi/ControlInterface.h"
#include "rezi/NormalizedParamInterface.h"

#include <cmath>

void BandSpltListener::set_list_ptr(int slot, BandSpltListener* listener_ptr) {
  if (slot >= 0 && slot < NBR_SPLITS) _list_ptr_arr[slot] = listener_ptr;
}

double BandSpltListener::change_num_val_user(double val, int priority) {
  rezi::ListenerBase::change_num_val_user(val, priority);
  if (!_direct_set_val_flag) {
    // A push from another split: it pushes nothing further.
    _direct_set_val_flag = true;
    return val;
  }
  float cur[NBR_SPLITS] = {0, 0, 0};
  for (int j = 0; j < NBR_SPLITS; ++j) {
    const BandSpltListener* l = _list_ptr_arr[j];
    if (l != nullptr && l->use_ci() != nullptr) cur[j] = float(l->use_ci()->get_val());
  }
  const float x = float(val);
  if (_index >= 0 && _index < NBR_SPLITS) cur[_index] = x;
  for (int j = 0; j < NBR_SPLITS; ++j) {
    BandSpltListener* l = _list_ptr_arr[j];
    if (j == _index || l == nullptr) continue;
    l->_direct_set_val_flag = false;
    const bool wrong_side = (j < _index && cur[j] > x) || (j > _index && x > cur[j]);
    if (wrong_side && l->use_ci() != nullptr) l->use_ci()->set_val_user(x, 200);
  }
  _direct_set_val_flag = true;
  return val;
}

double BandSpltListener::change_num_val(double val, int priority) {
  rezi::NumValListenerInterface::change_num_val(val, priority);
  int nbr_bands = 1;
  for (int j = 0; j < NBR_SPLITS; ++j) {
    const BandSpltListener* l = _list_ptr_arr[j];
    const rezi::NormalizedParamInterface* p = (l != nullptr) ? l->use_param() : nullptr;
    if (p == nullptr) break;
    // A split at its maximum switches the bands above it off.
    const double u = double(p->get_val_norm());
    if (std::fabs(u - 1.0) <= std::fabs(u) * 1e-9) break;
    ++nbr_bands;
  }
  if (_master_ptr != nullptr) {
    for (int b = 1; b < nbr_bands; ++b) _master_ptr->show_band(b);
    for (int b = nbr_bands; b <= 3; ++b) _master_ptr->erase_band(b);
  }
  return val;
}
