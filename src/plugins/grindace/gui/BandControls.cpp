/*
 * Fades a band's knobs and keeps three split frequencies in order. A flag change sets one bit,
 * then every knob is set again from the bits, which alone decide the fading. A split moved by the
 * user compares itself with the others through the table of listeners and pushes those it has
 * passed; a pushed listener finds its flag down, raises it again and returns, which ends the
 * chain.
 */
#include "BandControls.h"

#include "direzi/ControlInterface.h"

void DistoAlphaMgr::init(direzi::PotInterface& gain, direzi::PotInterface& bias, direzi::PotInterface& alt) {
  _ctrl_arr = {std::make_shared<AlphaCtrlWrapper<direzi::PotInterface>>(gain),
               std::make_shared<AlphaCtrlWrapper<direzi::PotInterface>>(bias),
               std::make_shared<AlphaCtrlWrapper<direzi::PotInterface>>(alt)};
}

void DistoAlphaMgr::set_ctrl_transparent(CtrlOffset offset, bool flag) {
  const std::uint64_t bit = std::uint64_t(1) << offset;
  _transparent_flags = flag ? (_transparent_flags | bit) : (_transparent_flags & ~bit);
  update_display();
}

void DistoAlphaMgr::update_display() {
  for (std::size_t k = 0; k < _ctrl_arr.size(); ++k) {
    _ctrl_arr[k]->set_transparency(((_transparent_flags >> k) & 1u) != 0 ? FADED : 1.0f);
    _ctrl_arr[k]->refresh_display();
  }
}

// The swap empties the member before any wrapper is released, last one first. The flag bits stay,
// so init followed by update_display brings the fading back.
void DistoAlphaMgr::restore() {
  std::vector<std::shared_ptr<AlphaCtrlInterface>> held;
  held.swap(_ctrl_arr);
  while (!held.empty()) held.pop_back();
}

void BandSpltListener::set_list_ptr(int slot, BandSpltListener* listener_ptr) {
  if (slot >= 0 && slot < NBR_SPLITS) _list_ptr_arr[slot] = listener_ptr;
}

double BandSpltListener::change_num_val_user(double val, int priority) {
  rezi::ListenerBase::change_num_val_user(val, priority);
  if (!_direct_set_val_flag) {
    _direct_set_val_flag = true;
    return val;
  }
  float cur[NBR_SPLITS] = {};
  for (int j = 0; j < NBR_SPLITS; ++j) {
    const BandSpltListener* l = _list_ptr_arr[j];
    if (l != nullptr && l->use_ci() != nullptr) cur[j] = float(l->use_ci()->get_val());
  }
  // The others are read in single precision and compared with the new value as it came.
  if (_index >= 0 && _index < NBR_SPLITS) cur[_index] = float(val);
  for (int j = 0; j < NBR_SPLITS; ++j) {
    BandSpltListener* l = _list_ptr_arr[j];
    if (j == _index || l == nullptr || l->use_ci() == nullptr) continue;
    // Split 0 moved to 0.6 with the others at 0.5 and 0.75 pushes split 1 to 0.6 and leaves split
    // 2.
    if ((j < _index && double(cur[j]) > val) || (j > _index && double(cur[j]) < val)) {
      l->_direct_set_val_flag = false;
      // A refused push leaves its flag set for the next user change of that split.
      if (!l->use_ci()->set_val_user(val, PUSH_PRIORITY)) l->_direct_set_val_flag = true;
    }
  }
  return val;
}
