/*
 * Runs the LFO, envelope-follower and ADSR editors of one main parameter as a unit, passing the
 * base class's hooks on to them. Each of the three has a master manager of its own, fed from the
 * outer one, so a current editor can exist per kind while the outer master tracks the selected
 * main parameter. Selection also attaches the oscilloscope and puts the copy and paste buttons
 * into their group; deselection takes both back.
 */
#include <FourbMainParamMgr.h>

#include <cmath>

#include <OscilloMgrInterface.h>
#include "direzi/ControlInterface.h"
#include "direzi/CtrlGroupItem.h"
#include "rezi/NormalizedParamInterface.h"

namespace {

// The current value of the parameter of a slot's control listener, in single precision; false
// without a listener or parameter.
template <class M>
bool slot_val(const M& mgr, int slot, float& val) {
  const rezi::NumParamListenerBase* l = mgr.use_ctrl_listener(slot);
  // On false, val is left as it was, so callers test the result before reading it.
  if (l == nullptr || l->use_param() == nullptr) return false;
  val = float(l->use_param()->get_val());
  return true;
}

}  // namespace

FourbMainParamMgr::FourbMainParamMgr() {
  _lfo_mgr.set_parent_mgr(this);
  _ef_mgr.set_parent_mgr(this);
  _adsr_mgr.set_parent_mgr(this);
}

void FourbMainParamMgr::do_set_master_mgr_ptr(rezi::MasterMgr2* ptr) {
  for (rezi::MasterMgr2* sub : {&_lfo_master_mgr, &_ef_master_mgr, &_adsr_master_mgr}) {
    // A null master, or one without a DSP, leaves the DSP set earlier in place, while the host
    // bridge and control list below are reset to null.
    if (ptr != nullptr && ptr->use_dsp() != nullptr) sub->set_dsp(*ptr->use_dsp());
    sub->set_host_gui_ptr(ptr != nullptr ? ptr->use_host_gui_ptr() : nullptr);
    sub->set_mcl_ptr(ptr != nullptr ? ptr->use_mcl_ptr() : nullptr);
    sub->set_current_mgr_ptr(nullptr);
  }
  _lfo_mgr.set_master_mgr_ptr(&_lfo_master_mgr);
  _ef_mgr.set_master_mgr_ptr(&_ef_master_mgr);
  _adsr_mgr.set_master_mgr_ptr(&_adsr_master_mgr);
}

void FourbMainParamMgr::do_set_index(int index) {
  _lfo_mgr.set_main_index(index);
  _ef_mgr.set_main_index(index);
  _adsr_mgr.set_main_index(index);
}

void FourbMainParamMgr::do_associate_param() {
  _lfo_mgr.associate_param();
  _ef_mgr.associate_param();
  _adsr_mgr.associate_param();
}

bool FourbMainParamMgr::do_has_mod() const { return _lfo_mgr.has_mod() || _ef_mgr.has_mod() || _adsr_mgr.has_mod(); }

// The envelope follower has no time parameter: it is not told.
void FourbMainParamMgr::do_change_time_unit(const rezi::TimeUnit& unit) {
  _lfo_mgr.change_time_unit(unit);
  _adsr_mgr.change_time_unit(unit);
}

void FourbMainParamMgr::do_activate_beat_unit_display(bool flag) {
  _lfo_mgr.activate_beat_unit_display(flag);
  _adsr_mgr.activate_beat_unit_display(flag);
}

// An LFO counts from its amount upwards (a negative amount never); the envelope follower and
// the ADSR by the magnitude of theirs.
void FourbMainParamMgr::do_check_param_highlight(direzi::HighlightInfo& info) {
  float v = 0;
  // Rounding to single precision matters at the limit: 0.001 as a double lies just below 0.001f,
  // but rounds to exactly that value. An LFO amount of 0.001 therefore lights the highlight, while
  // the other two need more than that.
  const bool mod = (slot_val(_lfo_mgr, rezi::LfoParamMgr::ParamType_DEPTH, v) && v >= MOD_THRESHOLD) ||
                   (slot_val(_ef_mgr, rezi::EfParamMgr::ParamType_AMT, v) && std::fabs(v) > MOD_THRESHOLD) ||
                   (slot_val(_adsr_mgr, rezi::AdsrParamMgr::ParamType_AMT, v) && std::fabs(v) > MOD_THRESHOLD);
  info.set(0, mod ? 1.0f : 0.0f);
}

void FourbMainParamMgr::do_select_pre() {
  rezi::MasterMgr2* master = use_master_mgr();
  // Selecting the current editor again ends here; otherwise both buttons would be pushed into the
  // group a second time. The test relies on the master still naming the previous editor at this
  // point.
  if (master != nullptr && dynamic_cast<FourbMainParamMgr*>(master->use_current_mgr_ptr()) == this) return;
  if (_oscillo_mgr_ptr != nullptr) _oscillo_mgr_ptr->select(_fourb_param_ptr);
  if (_copy_paste_cgi_ptr != nullptr) {
    _copy_paste_cgi_ptr->push_back(*_copy_ctrl_ptr);
    _copy_paste_cgi_ptr->push_back(*_paste_ctrl_ptr);
    // Positions are recomputed once both buttons are in the group, and before they are redrawn.
    _copy_paste_cgi_ptr->refresh_child_coord();
    _copy_ctrl_ptr->refresh_display();
    _paste_ctrl_ptr->refresh_display();
  }
}

void FourbMainParamMgr::do_select() {
  _lfo_mgr.select();
  _ef_mgr.select();
  _adsr_mgr.select();
}

void FourbMainParamMgr::do_deselect() {
  rezi::MasterMgr2* master = use_master_mgr();
  auto* current = master != nullptr ? dynamic_cast<FourbMainParamMgr*>(master->use_current_mgr_ptr()) : nullptr;
  // The scope is released through the master's current editor, not through this object, so the
  // master must still name that editor when this runs.
  if (current != nullptr && current->_oscillo_mgr_ptr != nullptr) {
    current->_oscillo_mgr_ptr->unselect(current->_fourb_param_ptr);
  }
  if (_copy_paste_cgi_ptr != nullptr) {
    _copy_paste_cgi_ptr->erase(*_copy_ctrl_ptr);
    _copy_paste_cgi_ptr->erase(*_paste_ctrl_ptr);
    _copy_paste_cgi_ptr->invalidate_all();
  }
  _lfo_mgr.deselect();
  _ef_mgr.deselect();
  _adsr_mgr.deselect();
  // Leaves the three inner masters without a current editor, the same state in which
  // do_set_master_mgr_ptr sets them up.
  _lfo_master_mgr.set_current_mgr_ptr(nullptr);
  _ef_master_mgr.set_current_mgr_ptr(nullptr);
  _adsr_master_mgr.set_current_mgr_ptr(nullptr);
}
