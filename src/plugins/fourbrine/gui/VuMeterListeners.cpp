/*
 * Feeds the meters: each refresh_val checks its source and indices, has one level converted by
 * level_pos and leaves it to show_pos whether the control hears of it. The expert toggle informs
 * the window instead.
 */
#include <VuMeterListeners.h>

#include <FourbrineGui.h>

#include "direzi/ControlInterface.h"
#include "fourbrine/FourbrineDsp.h"

#include <algorithm>
#include <cmath>

void VuMeterListenerBase::set_precision(float precision) {
  _threshold = precision > 0 ? double(1.0f / precision) : 1e-9;
}

double VuMeterListenerBase::level_pos(float level, double db_scale, double db_ofs, double span) {
  // Negated so that NaN is caught too; 1e-6 is -120 dB, below both scales, and keeps log10 away
  // from zero.
  if (!(level > 1e-6f)) level = 1e-6f;
  const double pos = (db_scale * 20.0 * std::log10(double(level)) + db_ofs) / span;
  return std::clamp(pos, 0.0, 1.0);
}

void VuMeterListenerBase::show_pos(double pos) {
  // Compared with the last position passed on, so slow drift adds up until it shows.
  if (std::fabs(pos - _last_val) <= _threshold) return;
  if (direzi::ControlInterface* ctrl = use_ci()) ctrl->set_val_user(pos, 2);
  _last_val = pos;
}

void VuMeterMainListener::refresh_val() {
  if (_dsp_ptr == nullptr || _chn < 0) return;
  // Kept in single precision, as the meter shows it.
  const double pos = double(float(main_pos(_dsp_ptr->get_peak_output(_chn))));
  show_pos(pos);
}

void VuMeterBandListener::refresh_val() {
  if (_dsp_ptr == nullptr || _band < 0 || _chn < 0) return;
  show_pos(band_pos(_dsp_ptr->get_rms_band(_band, _chn)));
}

double ExpertToggleListener::change_num_val(double val, int priority) {
  const double ret = direzi::DefaultEventListener::change_num_val(val, priority);
  if (FourbrineGui* gui = use_gui()) gui->notify_show_expert_pane(val > 0.5);
  return ret;
}
