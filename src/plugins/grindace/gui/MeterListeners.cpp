/*
 * Turns detector levels into widget values on refresh events, and carries switch, menu and
 * background clicks to the display, engine and parameter editor. The meters and LEDs remember the
 * last value sent, so small changes do not reach the widget.
 */
#include "MeterListeners.h"

#include <cmath>

#include "GrindacCtrl.h"
#include "direzi/ControlInterface.h"
#include "grindace/GrindaceDsp.h"
#include "grindace/LevelDetector.h"
#include "rezi/MasterMgr.h"
#include "rezi/NumParamMgrInterface.h"

// A precision of 120 gives a step of 1/120; zero, negative or NaN lets nearly any change through.
void ListenerVuBase::set_precision(float p) { _min_change = p > 0 ? 1 / p : 0.000000001f; }

void ListenerVuBase::refresh_val() {
  direzi::ControlInterface* ctrl = use_ci();
  if (_detector == nullptr || ctrl == nullptr) return;
  double x = double(_detector->get_cur_level());
  // Keeps the logarithm finite: silence, and NaN through the negated test, become -120 dB.
  if (!(x >= 0.000001)) x = 0.000001;
  const double db = 20 * std::log(x) / 2.302585092994046;
  double v = map_db(db);
  v = v < 0 ? 0 : std::min(1.0, v);
  // The comparison is with the last value sent, so slow drift adds up until it shows. At 1/120,
  // the level meter moves after more than 0.5 dB.
  if (!(std::fabs(v - double(_last_val)) > double(_min_change))) return;
  ctrl->set_val_user(v, PRIORITY);
  _last_val = float(v);
}

void ListenerThreshold::init(const LevelDetector& detector, float lo, float hi) {
  _detector = &detector;
  _lo = lo;
  _hi = hi;
  // hi must differ from lo.
  _scale = 1 / (hi - lo);
}

void ListenerThreshold::restore() {
  _detector = nullptr;
  _lo = _hi = _scale = _last_val = 0;
}

void ListenerThreshold::refresh_led_state() {
  direzi::ControlInterface* led = use_ci();
  if (_detector == nullptr || led == nullptr) return;
  float x = (_detector->get_cur_level() - _lo) * _scale;
  // NaN lights the LED fully.
  x = (x > 1 || std::isnan(x)) ? 1.0f : (x >= 0 ? x : 0.0f);
  const double d = std::fabs(double(x) - double(_last_val));
  if (d > 0.000000001 || std::isnan(d)) {
    _last_val = x;
    led->set_val_user(x, PRIORITY);
  }
}

double ListenerFftDisplay::change_num_val(double val, int) {
  if (_ctrl == nullptr) return val;
  const bool on = val >= 0.5;
  if (_fft_type == FftType_IN) {
    _ctrl->enable_fft_in(on);
  } else if (_fft_type == FftType_OUT) {
    _ctrl->enable_fft_out(on);
  }
  return val;
}

int ListenerOversample::do_act() {
  if (_dsp == nullptr) return 0;
  const bool f = _dsp->get_oversampling_flag();
  _dsp->notify_oversampling(!f);
  if (use_item() != nullptr) use_item()->set_check(!f);
  return 0;
}

void ListenerDeselect::send_custom_event(long code, void*) {
  if (code != 0 || _master_mgr == nullptr) return;
  if (rezi::NumParamMgrInterface* mgr = _master_mgr->use_current_mgr_ptr()) mgr->deselect();
}
