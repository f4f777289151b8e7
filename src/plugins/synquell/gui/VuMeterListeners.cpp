/*
 * Turns levels read from the DSP into meter positions from 0 to 1. Each refresh_val checks its
 * source and index, maps the level, and passes the position to show_pos, which skips small
 * changes.
 */
#include <VuMeterListeners.h>

#include <cmath>

#include "direzi/ControlInterface.h"
#include "synquell/Effect.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/MixStage.h"

namespace {

constexpr int PRIORITY_METER = 2;

}  // namespace

void VuMeterListenerBase::set_precision(float precision) {
  // A precision of 100 gives a step of 0.01.
  _step = precision > 0 ? double(1.0f / precision) : 1e-9;
}

double VuMeterListenerBase::level_pos(float level, double db_scale, double db_ofs, double span) {
  // The floor of 1e-6, or -120 dB, keeps zero out of the logarithm.
  const double l = double(level) >= 1e-6 ? double(level) : 1e-6;  // NaN too
  const double db = 20.0 * std::log(l) / std::log(10.0);
  const double p = (db_scale * db + db_ofs) / span;
  return p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p);
}

void VuMeterListenerBase::show_pos(double p) {
  if (std::fabs(p - _last_pos) <= _step) return;
  direzi::ControlInterface* ctrl = use_ci();
  if (ctrl == nullptr) return;
  ctrl->set_val_user(p, PRIORITY_METER);
  // Stored only once shown, so slow drifts add up until they pass the step.
  _last_pos = p;
}

void VuMeterBandListener::refresh_val() {
  if (_dsp_ptr == nullptr || _band < 0 || _band >= 4) return;
  const Effect& fx = _dsp_ptr->use_effect();
  show_pos(band_pos(_type == 0 ? fx.get_rms_band_val_input(_band) : fx.get_rms_band_val_output(_band)));
}

void VuMeterMixListener::refresh_val() {
  if (_dsp_ptr == nullptr || _input < 0 || _input >= 4) return;
  show_pos(band_pos(_dsp_ptr->use_mix_stage().get_rms_val_input(_input)));
}

void VuMeterMainListener::refresh_val() {
  if (_dsp_ptr == nullptr || _chn < 0 || _chn >= 2) return;
  show_pos(main_pos(_dsp_ptr->use_effect().get_peak_out_val(_chn)));
}
