/*
 * Links the editor's switches, tempo controls and time faders to the parameters behind them. A
 * switch moved by the user asks the FlagListener to rewrite one bit of the Flags value, which goes
 * to the host; a Flags value arriving by automation is decoded and spread over the three switches.
 * Tempo and unit changes are passed to the editor, and the time faders rebuild their notches from
 * lists of musical values in beats.
 */
#include "tapfellows/gui/EditorListeners.h"

#include <cmath>

#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"
#include "tapfellows/GlobalParams.h"
#include "tapfellows/TapParams.h"
#include "tapfellows/gui/OrbitladsGui.h"

namespace {

constexpr std::int64_t PM_MODULUS = 2147483647;  // 2^31 - 1

bool on(double val) { return val >= 0.5; }

}  // namespace

// ---- Flags ----

int FlagListener::get_bits() const {
  const rezi::NormalizedParamInterface* param = use_param();
  if (param == nullptr) return 0;
  const double v = param->denormalize_val(param->get_val_norm());
  // The fraction that set_flag adds is dropped here; a non-finite value reads as no bits set.
  return std::isfinite(v) ? int(std::floor(v)) : 0;
}

int FlagListener::get_flag(int bit) const { return (get_bits() >> bit) & 1; }

void FlagListener::set_flag(int bit, bool flag, int priority) {
  const rezi::NormalizedParamInterface* param = use_param();
  if (param == nullptr || get_host() == nullptr) return;
  const double v = param->denormalize_val(param->get_val_norm());
  // Rounding removes the old fraction, which is below 0.25, before the bit changes. With bit 5
  // set, 32.2 becomes 32, and setting bit 6 then gives 96.
  int c = std::isfinite(v) ? int(std::floor(v + 0.5)) : 0;
  c = flag ? (c | (1 << bit)) : (c & ~(1 << bit));
  // A multiplicative generator modulo a prime: starting from 1 it never reaches 0, and the product
  // fits easily in 64 bits. The second write has the state 282475249 and so adds about 0.033.
  _gen_state = (_gen_state * 16807) % PM_MODULUS;
  const double value = double(c) + double(_gen_state) / (4.0 * double(PM_MODULUS));
  get_host()->set_param(get_param_index(), ParamFlags::ext_normalize_val(value), priority);
}

void FlagListener::set_time_unit_beat(bool flag) {
  set_flag(BIT_BEAT, flag, 200);
  if (use_gui() != nullptr) use_gui()->change_time_unit();
}

double FlagListener::change_num_val_auto(double val, int priority) {
  const rezi::NormalizedParamInterface* param = use_param();
  // Decodes the incoming val, not the stored one. The masks 0x20, 0x40 and 0x10 are BIT_DUAL,
  // BIT_BEAT and BIT_SUST_LOOP, so bits of 0x60 switch two lines and beats on and the loop off.
  const double v = param != nullptr ? param->denormalize_val(float(val)) : 0.0;
  const int bits = std::isfinite(v) ? int(std::floor(v)) : 0;
  if (OrbitladsGui* gui = use_gui()) {
    GuiMisc& misc = gui->use_misc();
    misc.use_dual_delay_ctrl().set_val_auto((bits & 0x20) != 0 ? 1.0 : 0.0, priority);
    misc.use_beat_ms_ctrl().set_val_auto((bits & 0x40) != 0 ? 1.0 : 0.0, priority);
    misc.use_sust_loop_ctrl().set_val_auto((bits & 0x10) != 0 ? 1.0 : 0.0, priority);
  }
  return val;
}

// ---- Switches ----

double Delay2Listener::change_num_val_user(double val, int priority) {
  val = DefaultEventListener::change_num_val_user(val, priority);
  if (_gui_ptr != nullptr) _gui_ptr->use_flag_listener().set_nbr_delays(on(val) ? 2 : 1);
  return val;
}

// Only adapts the editor to the number of lines; the flag itself is written in
// change_num_val_user.
double Delay2Listener::change_num_val(double val, int priority) {
  val = DefaultEventListener::change_num_val(val, priority);
  if (_gui_ptr != nullptr) _gui_ptr->set_nbr_delays(on(val) ? 2 : 1);
  return val;
}

double SustLoopListener::change_num_val_user(double val, int priority) {
  val = DefaultEventListener::change_num_val_user(val, priority);
  if (_gui_ptr != nullptr) _gui_ptr->use_flag_listener().set_sustained_loop(on(val));
  return val;
}

double MsBpmListener::change_num_val_user(double val, int priority) {
  val = DefaultEventListener::change_num_val_user(val, priority);
  if (_gui_ptr != nullptr) _gui_ptr->use_flag_listener().set_time_unit_beat(on(val));
  return val;
}

// ---- Tempo ----

double TempoSpinListener::change_num_val(double val, int priority) {
  val = ListenerBase::change_num_val(val, priority);
  if (_tb_ptr != nullptr && use_param() != nullptr) {
    char txt[129] = "";
    // The text is printed from the parameter, not from val, so the base class handles val first.
    use_param()->print_val(txt, 128);
    _tb_ptr->set_text(txt);
  }
  if (use_gui() != nullptr) use_gui()->change_time_unit();
  return val;
}

// ---- Time faders ----

const double TapTimeListener::_basic_notch_list[19] = {0,       1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6,
                                                       1.0 / 4, 1.0 / 3,  3.0 / 8,  1.0 / 2,  2.0 / 3,  3.0 / 4, 1,
                                                       4.0 / 3, 3.0 / 2,  2,        3,        4};

namespace {
// Puts a notch where the fader's exponential law places that many beats: 1 beat lies at ln(16.75)
// / ln(64) = 0.678.
double tap_time_pos(double beats) { return double(ParamTapTime::ext_normalize_val(beats)); }
}  // namespace

// The count has to follow the length of the list, here and in the declaration.
TapTimeListener::TapTimeListener() : _notch(_basic_notch_list, 19, &tap_time_pos) {}

void TapTimeListener::change_time_unit(const rezi::TimeUnit& unit) {
  _notch.apply(unit, use_ci(), [this] { update_display(); });
}

// Positions on the delay-time fader's own logarithmic scale from 1/128 to 4 beats.
const double DelayTimeListener::_basic_notch_list[20] = {1.0 / 128, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16,
                                                         1.0 / 12,  1.0 / 8,  1.0 / 6,  1.0 / 4,  1.0 / 3,
                                                         3.0 / 8,   1.0 / 2,  2.0 / 3,  3.0 / 4,  1,
                                                         4.0 / 3,   3.0 / 2,  2,        3,        4};

void DelayTimeListener::change_time_unit(const rezi::TimeUnit& unit) {
  _notch.apply(unit, use_ci(), [this] { update_display(); });
}
