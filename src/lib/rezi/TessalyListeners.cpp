/*
 * Links the knobs, text boxes and menus of the keyboard morph settings to their values, in both
 * directions. A TessalyParamMgr joins a knob's listener to its value box: the knob prints its
 * value there, and an accepted edit of the box goes back through the knob's control. Channel and
 * sensitivity menus act on a parameter, while the density menu talks straight to the morpher.
 * Menus turn a value into an entry index and tick that entry, whether the change came from the
 * menu or from elsewhere.
 */
#include "rezi/TessalyListeners.h"

#include <cmath>

#include "direzi/ControlInterface.h"
#include "direzi/TextBox.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PMorpher.h"
#include "rezi/TessLedMgr.h"
#include "rezi/TessParamMgr.h"

namespace rezi {

namespace {

// Rounded to the nearest integer, halves upwards.
int round_half_up(double v) { return int(std::floor(v + 0.5)); }

constexpr int VAL_TXT_LEN = 128;

}  // namespace

// Kept in ascending order, with thirds (2/3, 4/3) and dotted values (3/8, 3/4, 3/2) among the
// powers of two. NBR has to follow the number of values: a larger NBR would add zeros at the end.
const double TessalyMorphTimeNotches::_beat_arr[NBR] = {
    0,        1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16,
    1.0 / 12, 1.0 / 8,   1.0 / 6,   1.0 / 4,   1.0 / 3,  3.0 / 8,  1.0 / 2,  2.0 / 3,  3.0 / 4,
    1,        4.0 / 3,   3.0 / 2,   2,         3,        4,        6,        8,        12,
    16,       24,        32,        48,        64,       96,       128,      192,      256};

void TessalyVuListenerBase::send_custom_event(long id, void*) {
  if (id == 0) refresh_led_state();
}

void TessalyVuListenerBase::refresh_led_state() {
  direzi::ControlInterface* led = use_ci();
  if (_led_mgr == nullptr || led == nullptr) return;
  const float v = _led_mgr->get_key_led_value(_key);
  // _last_val is the level last shown, not the last one read. Small moves that is_changed turns
  // down therefore add up against it until the LED is updated.
  if (!is_changed(v, _last_val)) return;
  led->set_val_user(double(v), 0);
  _last_val = v;
}

void connect_tessaly_param(HPMetaControlList& mcl, HPGuiCmdInterface& cmd, int index, NormalizedParamInterface& param,
                           direzi::ControlInterface& knob, TessalyParamMgr& mgr, TessalyListenerCtrl& ctrl_listener,
                           direzi::TextBox& tb, TessalyListenerTb& tb_listener, direzi::TextBox* unit_tb) {
  // The value box finds the knob through the manager's control listener, so a box edit has no
  // effect until this is set.
  mgr.set_ctrl_listener(ctrl_listener);
  mgr.set_tb_val_listener(tb_listener);
  mgr.set_tb_val(tb);
  if (unit_tb != nullptr) mgr.set_tb_unit(*unit_tb);
  for (TessalyListenerBase* l : {static_cast<TessalyListenerBase*>(&ctrl_listener),
                                 static_cast<TessalyListenerBase*>(&tb_listener)}) {
    l->set_meta_list(mcl);
    l->set_cmd(cmd);
    l->associate_param(index, param);
    // The listener keeps only the manager's address, so the manager has to outlive it.
    l->set_param_mgr(mgr);
  }
  // Only the knob goes through the meta control below, so the value box and its listener are tied
  // to each other by hand.
  tb_listener.set_ci(tb);
  tb.set_listener(&tb_listener);
  // index must not be negative, as the cast would turn -1 into a huge unsigned index.
  mcl[std::uint64_t(index)].connect(knob, ctrl_listener);
}

void connect_tessaly_menu_param(HPMetaControlList& mcl, HPGuiCmdInterface& cmd, int index,
                                NormalizedParamInterface& param, direzi::ControlInterface& ctrl,
                                HPListenerBase& listener) {
  listener.set_meta_list(mcl);
  listener.set_cmd(cmd);
  listener.associate_param(index, param);
  mcl[std::uint64_t(index)].connect(ctrl, listener);
}

double TessalyListenerCtrl::change_num_val(double val, int priority) {
  // The base class may return another value than it was given; the text shows the returned one.
  val = direzi::DefaultEventListener::change_num_val(val, priority);
  update_text(val);
  return val;
}

void TessalyListenerCtrl::update_display() {
  direzi::ControlInterface* ctrl = use_ci();
  const NormalizedParamInterface* param = use_param();
  if (ctrl == nullptr || param == nullptr) return;
  ctrl->set_val_auto(double(param->get_val_norm()), 0);
}

// Takes a normalised value and prints it in the parameter's own units. Does nothing until the
// manager, the parameter and the value box are all set.
void TessalyListenerCtrl::update_text(double norm) {
  TessalyParamMgr* mgr = use_param_mgr();
  const NormalizedParamInterface* param = use_param();
  if (mgr == nullptr || param == nullptr || mgr->use_tb_val_ptr() == nullptr) return;
  char txt[VAL_TXT_LEN] = {};
  param->print_val(txt, VAL_TXT_LEN, param->denormalize_val(float(norm)));
  mgr->use_tb_val_ptr()->set_text(txt);
}

void TessalyListenerTb::send_custom_event(long id, void*) {
  if (id != 2) return;
  TessalyParamMgr* mgr = use_param_mgr();
  if (mgr == nullptr) return;
  TessalyListenerBase* ctrl_l = mgr->use_ctrl_listener_ptr();
  if (ctrl_l == nullptr || ctrl_l->use_param() == nullptr) return;
  // The parameter is the knob's, reached through the manager, so the edit is read on the same
  // scale as the knob prints.
  const NormalizedParamInterface& param = *ctrl_l->use_param();
  auto* box = dynamic_cast<direzi::TextBox*>(use_ci());
  if (box == nullptr) return;

  bool ok = false;
  const double val = param.scan_val(box->get_text(), ok);
  if (ok) {
    // The typed value is converted twice: from the parameter's units to normalised, then to the
    // knob's position, which the control listener may map differently.
    const double pos = ctrl_l->convert_norm_val_to_ctrl_pos(double(param.normalize_val(val)));
    if (direzi::ControlInterface* ctrl = ctrl_l->use_ci()) {
      ctrl->stop_user_action();
      ctrl->set_val_user(pos, 200);
    }
  } else {
    // Text that can't be read is replaced by the parameter's own printout, and the knob stays
    // where it is.
    char txt[VAL_TXT_LEN] = {};
    param.print_val(txt, VAL_TXT_LEN);
    box->set_text(txt);
  }
}

// Channel

const char* const TessalyListenerChn::CHN_NAME_0_ARR[NBR_ITEMS] = {
    "Omni", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"};

void TessalyListenerChn::init() {
  double val_arr[NBR_ITEMS];
  // Entry values run from -1 for "Omni" to 15 for channel 16, so value and entry index differ by
  // one.
  for (int i = 0; i < NBR_ITEMS; ++i) val_arr[i] = double(i - 1);
  _menu.build(*this, "Tessaly Channel", CHN_NAME_0_ARR, val_arr);
}

void TessalyListenerChn::menu_set_val(double channel) {
  change_num_val_user(double(ParamMKbdMidiCh::conv_d_to_n(channel)), 0);
}

// Channel -1 ticks entry 0, "Omni"; channel 9 ticks entry 10, labelled "10".
void TessalyListenerChn::refresh_menu(double channel) { _menu.tick(round_half_up(channel + 1)); }

double TessalyListenerChn::change_num_val(double val, int) {
  refresh_menu(ParamMKbdMidiCh::conv_n_to_d(float(val)));
  return val;
}

void TessalyListenerChn::update_display() {
  if (use_param() != nullptr) refresh_menu(use_param()->get_val());
}

// Sensitivity

const char* const TessalyListenerSens::SENS_NAME_0_ARR[NBR_ITEMS] = {"None", "Low", "Medium", "Hi", "Full"};

void TessalyListenerSens::init() {
  static const double VAL_ARR[NBR_ITEMS] = {0, 0.25, 0.5, 0.75, 1.0};
  _menu.build(*this, "Tessaly Sensitivity", SENS_NAME_0_ARR, VAL_ARR);
}

void TessalyListenerSens::menu_set_val(double sens) { change_num_val_user(sens, 0); }

// Ticks the nearest of the five steps: 0.6 gives 2.4, rounded to entry 2, "Medium".
void TessalyListenerSens::refresh_menu(double sens) { _menu.tick(round_half_up(4 * sens)); }

double TessalyListenerSens::change_num_val(double val, int) {
  // The normalised value is used directly as the sensitivity, while update_display reads get_val;
  // both tick the same entry only while the parameter's two scales agree.
  refresh_menu(val);
  return val;
}

void TessalyListenerSens::update_display() {
  if (use_param() != nullptr) refresh_menu(use_param()->get_val());
}

// Density

const char* const TessalyDensMenuMgr::DENS_NAME_0_ARR[NBR_ITEMS] = {"Low", "Medium", "Hi"};

void TessalyDensMenuMgr::init(PMorpherCfInterface& morpher, float lowest, float highest) {
  _morpher = &morpher;
  _lowest = lowest;
  _highest = highest;
  const float half = (highest - lowest) / 2;
  const float val_arr[NBR_ITEMS] = {lowest, lowest + half, lowest + half + half};
  _menu.build(*this, "Tessaly Density", DENS_NAME_0_ARR, val_arr);
}

void TessalyDensMenuMgr::menu_set_val(float rate) {
  if (_morpher == nullptr) return;
  _morpher->set_param_change_freq(rate);
  refresh_menu(rate);
}

void TessalyDensMenuMgr::update_display() {
  if (_morpher != nullptr) refresh_menu(_morpher->get_param_change_freq());
}

// Ticks the entry nearest to rate. With limits 1 and 5 the entries stand at 1, 3 and 5; a rate of
// 4 is as far from 3 as from 5 and ticks the lower one, since only a strictly smaller distance
// wins.
void TessalyDensMenuMgr::refresh_menu(float rate) {
  const float half = (_highest - _lowest) / 2;
  float entry = _lowest;
  float best = std::fabs(rate - entry);
  int selected = 0;
  // Written as a negation so that a NaN distance also lands here; it then loses each comparison
  // below, and -1 leaves the menu without a tick.
  if (!(best < 999999.f)) {
    best = 999999.f;
    selected = -1;
  }
  for (int i = 1; i < NBR_ITEMS; ++i) {
    entry += half;
    const float d = std::fabs(rate - entry);
    if (best > d) {
      best = d;
      selected = i;
    }
  }
  _menu.tick(selected);
}

}  // namespace rezi
