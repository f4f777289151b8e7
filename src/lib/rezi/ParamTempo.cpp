/*
 * Keeps the tempo parameter and the time unit in step, in a direction set by the host tempo flag:
 * without it the parameter writes the time unit, with it the parameter follows.
 */
#include "rezi/ParamTempo.h"

#include <cmath>

#include "rezi/ParamTxt.h"

namespace rezi {

void ParamTempo::init(double default_value, int index, TimeUnit& time_unit) {
  // Until this is set, force_tempo and do_set_val do nothing.
  _time_unit = &time_unit;
  NormalizedParamInterface::init(default_value, index);
}

void ParamTempo::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Tempo"); }
void ParamTempo::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "BPM"); }

double ParamTempo::denormalize_val(float norm) const { return 180.0f * ParamTxt::clamp_norm(norm) + 60.0f; }

float ParamTempo::normalize_val(double real) const {
  // The factor is 1/180, the inverse of the span above: 150 BPM gives 0.5.
  return float((ParamTxt::clamp(real, MIN_BPM, MAX_BPM) - 60) * 0.005555555555555556);
}

bool ParamTempo::fold_tempo(float& bpm) {
  // Without this test 0, negative and infinite tempos would loop forever. The range spans two
  // octaves, so neither loop overshoots: 50 becomes 100 and 300 becomes 150.
  if (!(std::isfinite(bpm) && bpm > 0)) return false;
  while (bpm < float(MIN_BPM)) bpm *= 2;
  while (bpm > float(MAX_BPM)) bpm *= 0.5f;
  return true;
}

void ParamTempo::force_tempo(float bpm) {
  if (_time_unit == nullptr) return;
  _time_unit->set_tempo(bpm);
  // The parameter takes over bpm only while the host flag is set, so set the flag first; otherwise
  // do_set_val writes the parameter's own value back to the time unit.
  do_set_val();
}

bool ParamTempo::force_host_tempo(float bpm) {
  if (!fold_tempo(bpm)) return false;
  force_tempo(bpm);
  return true;
}

void ParamTempo::do_set_val() {
  if (_time_unit == nullptr) return;
  const double x = get_val();
  if (!can_host_do_tempo()) {
    _time_unit->set_tempo(x);
    return;
  }
  const float t = float(_time_unit->get_tempo());
  if (std::fabs(double(t) - x) <= double(9.999999747378752e-05f)) return;
  // Takes over the host's tempo: the value and its normalised form change, this hook runs once
  // more (and finds no difference) and the target is told once.
  set_val(t);
}

void ParamTempo::do_print_val(char* txt, long len, double real) const { ParamTxt::print(txt, len, _txt_fmt, real, 7); }

double ParamTempo::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 1.0, MIN_BPM, MAX_BPM, ParamTxt::Scan::PREFIX);
}

}  // namespace rezi
