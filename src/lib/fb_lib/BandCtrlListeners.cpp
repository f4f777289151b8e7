/*
 * Reacts to parameter changes of a filter band by updating related controls. The filter type and
 * distortion level listeners derive off flags from the new value and pass each flip to the band
 * manager as transparency; automated and user moves of the type also go to the type control. The
 * cutoff listener adapts notches, display and unit label to a new frequency unit, using a notch
 * list that build_notch_list() has to fill beforehand.
 */
#include "fb_lib/BandCtrlListeners.h"

#include "direzi/PotInterface.h"
#include "direzi/TextBox.h"
#include "fb_lib/FilterTypeCtrl.h"
#include "fb_lib/GuiBandCtrlMgr.h"
#include "rezi/NormalizedParamInterface.h"

#include <cmath>

namespace fb_lib {

// Keeps addresses only, so both objects must outlive the events this listener handles.
void FilterTypeListener::init(FilterTypeCtrl& filt_type_ctrl, GuiBandCtrlMgr& band_ctrl_mgr) {
  _filt_type_ctrl = &filt_type_ctrl;
  _band_ctrl_mgr_ptr = &band_ctrl_mgr;
}

double FilterTypeListener::change_num_val(double val, int priority) {
  MainParamCtrlListener::change_num_val(val, priority);
  update_pot(val);
  return val;
}

double FilterTypeListener::change_num_val_auto(double val, int priority) {
  direzi::DefaultEventListener::change_num_val_auto(val, priority);
  if (_filt_type_ctrl != nullptr) {
    _filt_type_ctrl->set_val(float(val));
  }
  return val;
}

double FilterTypeListener::change_num_val_user(double val, int priority) {
  rezi::ListenerBase::change_num_val_user(val, priority);
  if (_filt_type_ctrl != nullptr) {
    _filt_type_ctrl->set_val(float(val));
  }
  return val;
}

void FilterTypeListener::update_pot(double val) {
  // Maps the normalised value to the nearest type from 0 to 29: 0.5 gives floor(14.5 + 0.5) = 15.
  const int type = int(std::floor(29 * val + 0.5));
  update_res_pot(type);
  update_fat_pot(type);
}

void FilterTypeListener::update_res_pot(int type) {
  const bool off = is_res_off(type);
  // The manager is called only when the flag flips, so moving between two types with the same
  // state leaves the control alone.
  if (off != _res_off_flag) {
    _res_off_flag = off;
    if (_band_ctrl_mgr_ptr != nullptr) {
      _band_ctrl_mgr_ptr->set_ctrl_transparent(GuiBandCtrlMgr::RES, off);
    }
  }
}

void FilterTypeListener::update_fat_pot(int type) {
  const bool off = is_fat_off(type);
  if (off != _fat_off_flag) {
    _fat_off_flag = off;
    if (_band_ctrl_mgr_ptr != nullptr) {
      _band_ctrl_mgr_ptr->set_ctrl_transparent(GuiBandCtrlMgr::FATNESS, off);
    }
  }
}

double DistoLvlListener::change_num_val(double val, int priority) {
  MainParamCtrlListener::change_num_val(val, priority);
  // OFF_MAX itself counts as off, and one flag serves both distortion controls.
  const bool off = val <= OFF_MAX;
  if (off != _dist_off_flag) {
    _dist_off_flag = off;
    if (_band_ctrl_mgr_ptr != nullptr) {
      _band_ctrl_mgr_ptr->set_ctrl_transparent(GuiBandCtrlMgr::DIST_TYPE, off);
      _band_ctrl_mgr_ptr->set_ctrl_transparent(GuiBandCtrlMgr::DIST_DENS, off);
    }
  }
  return val;
}

void CutoffCtrlListener::set_freq_unit(const rezi::FreqUnit& unit) {
  if (_freq_unit.get_unit() == unit.get_unit()) {
    return;
  }
  _freq_unit = unit;
  direzi::ControlInterface* ctrl_ptr = use_ci();
  if (ctrl_ptr != nullptr) {
    // Ends a running user action before the notches change.
    ctrl_ptr->stop_user_action();
    direzi::PotInterface* pot_ptr = dynamic_cast<direzi::PotInterface*>(ctrl_ptr);
    if (pot_ptr != nullptr) {
      // The notches stand for whole notes, so they apply only while the unit is the note.
      if (_freq_unit.get_unit() == rezi::FreqUnit::Unit_NOTE) {
        pot_ptr->set_notch_list(_notch_list);
      } else {
        pot_ptr->remove_notch_list();
      }
      update_display();
    }
  }
  rezi::NumParamMgrInterface2* mgr_ptr = use_num_param_mgr();
  if (mgr_ptr != nullptr) {
    // The reference cast throws std::bad_cast for a manager of another type, where the pointer
    // cast above yields null.
    rezi::MainParamMgrBase& mgr = dynamic_cast<rezi::MainParamMgrBase&>(*mgr_ptr);
    direzi::TextBox* tb_ptr = mgr.use_tb_unit();
    const rezi::NormalizedParamInterface* param_ptr = use_param();
    if (tb_ptr != nullptr && param_ptr != nullptr) {
      char txt[128] = "";
      param_ptr->get_unit(txt, sizeof(txt));
      tb_ptr->set_text(txt);
    }
  }
}

void CutoffCtrlListener::build_notch_list() {
  const rezi::NormalizedParamInterface* param_ptr = use_param();
  if (param_ptr == nullptr) {
    return;
  }
  const double lo = param_ptr->denormalize_val(0.0f);
  const double hi = param_ptr->denormalize_val(1.0f);
  const int n_lo = int(std::ceil(_freq_unit.convert_hertz_to_note(lo)));
  const int n_hi = int(std::floor(_freq_unit.convert_hertz_to_note(hi)));
  const int count = n_hi - n_lo;
  // With fewer than two whole notes in the range, only its two ends become notches.
  if (count < 1) {
    _notch_list.assign(2, 0.0);
    _notch_list[1] = 1.0;
    return;
  }
  // A range from note 16 to note 20 gives count 4 and five entries: 0, the positions of notes 17,
  // 18 and 19, then 1.
  _notch_list.assign(std::size_t(count) + 1, 0.0);
  _notch_list[0] = 0.0;
  _notch_list[std::size_t(count)] = 1.0;
  for (int i = 1; i < count; ++i) {
    _notch_list[std::size_t(i)] = freq_to_norm_pos(_freq_unit.convert_note_to_hertz(n_lo + i));
  }
}

double CutoffCtrlListener::freq_to_norm_pos(double freq) const {
  const rezi::NormalizedParamInterface* param_ptr = use_param();
  return (param_ptr != nullptr) ? double(param_ptr->normalize_val(freq)) : 0.0;
}

}  // namespace fb_lib
