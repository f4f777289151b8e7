/*
 * Maps the normalised range to 60..240 BPM and keeps the parameter and the time unit in agreement.
 * Without a host tempo the parameter's value is written to the time unit; with one, the time
 * unit's tempo is taken into the parameter. Until init() has supplied the time unit, setting a
 * value leaves this exchange out.
 */
#include "synquell/ParamTempo.h"

#include <cmath>

#include "synquell/FbtParamTxt.h"

void ParamTempo::init(double default_value, int index, rezi::TimeUnit& time_unit) {
  _time_unit = &time_unit;
  NormalizedParamInterface::init(default_value, index);
}

void ParamTempo::do_print_val(char* txt, long len, double real) const { FbtParamTxt::print(txt, len, _text_form, real, 7); }

void ParamTempo::get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Tempo"); }
void ParamTempo::get_unit(char* txt, long len) const { FbtParamTxt::copy(txt, len, "BPM"); }

double ParamTempo::denormalize_val(float norm) const { return 180.0f * FbtParamTxt::clamp_norm(norm) + 60.0f; }

float ParamTempo::normalize_val(double real) const {
  // The factor is 1/180, the inverse of the span in denormalize_val(): 150 BPM gives 90/180 = 0.5.
  return float((FbtParamTxt::clamp_real(real, MIN_BPM, MAX_BPM) - 60) * 0.005555555555555556);
}

void ParamTempo::force_tempo(float bpm) {
  if (_time_unit == nullptr) return;
  _time_unit->set_tempo(bpm);
  do_set_val();
}

void ParamTempo::do_set_val() {
  if (_time_unit == nullptr) return;
  const double x = get_val();
  if (!can_host_do_tempo()) {
    _time_unit->set_tempo(x);
    return;
  }
  const float t = float(_time_unit->get_tempo());
  // Differences up to about 0.0001 BPM count as agreement, which absorbs the rounding of a value
  // that passes through floats.
  if (std::fabs(double(t) - x) <= double(9.999999747378752e-05f)) return;
  // Takes over the host's tempo: the value and its normalised form change, this hook runs once
  // more (and finds no difference) and the target is told once.
  set_val(t);
}

double ParamTempo::do_scan_val(const char* txt, bool& ok) const {
  return FbtParamTxt::scan_clamped(txt, ok, 1.0, MIN_BPM, MAX_BPM);
}
