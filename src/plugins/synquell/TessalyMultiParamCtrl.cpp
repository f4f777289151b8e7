#include "synquell/TessalyMultiParamCtrl.h"

#include "synquell/TessalyParamAccess.h"

void TessalyMultiParamCtrl::add_param_to_key(int key, int index) {
  if (is_key(key)) _key_arr[key].push_back(index);
}

// A parameter listed under two held keys moves once for each.
void TessalyMultiParamCtrl::modulate_param(float delta) {
  for (int k = 0; k < NBR_KEYS; ++k) {
    if (!is_group_selected(k)) continue;
    for (int index : _key_arr[k]) TessalyParamAccess::shift_norm(use_toolkit(), index, delta);
  }
}

void TessalyMultiParamCtrl::do_send_key_down(int key, float) {
  if (is_key(key)) press_group(key);
}

// Checked as key-down is: a key outside the range changes neither the mask nor the capture.
void TessalyMultiParamCtrl::do_send_key_up(int key, float) {
  if (is_key(key)) release_group(key);
}
