// The band meter's listener, shared by both editions: the band level on a -30 to +10 dB scale,
// polled on the timer of the meter it feeds.

#include <VuMeterListener.h>

#include "clawmere/ClawmereDsp.h"
#include "direzi/ControlInterface.h"

#include <cmath>

double VuMeterListener::rail_of(float level) {
  const double a = (level >= 1e-6f) ? double(level) : 1e-6;
  const double v = (20.0 * std::log10(a) + 30.0) / 40.0;
  return v < 0 ? 0.0 : (v > 1 ? 1.0 : v);
}

void VuMeterListener::refresh_val() {
  if (_dsp_ptr == nullptr || _index_band < 0 || _index_band > 3 || use_ci() == nullptr) return;
  const double v = rail_of(_dsp_ptr->get_rms_val(_index_band));
  if (std::fabs(v - double(_last_val)) <= double(_threshold)) return;
  use_ci()->set_val_user(v, 2);
  _last_val = float(v);
}

void VuMeterListener::send_custom_event(long, void*) { refresh_val(); }
