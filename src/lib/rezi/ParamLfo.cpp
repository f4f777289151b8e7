/*
 * Converts the LFO parameters between values and text, and the waveform between its normalized
 * position and a table entry. The resync parameter handles its "Off" state first and leaves other
 * values to the percentage base.
 */
#include "rezi/ParamLfo.h"

#include <cmath>

#include "dsp/Lfo.h"

namespace rezi {

namespace txt = mod_param_text;

void ParamLfoPctBase::do_print_val(char* txt, long len, double real) const {
  txt::print_scaled(txt, len, "%.2f", real, 100, 5);
}

double ParamLfoPctBase::do_scan_val(const char* txt, bool& ok) const {
  double v = 0;
  if (!txt::scan_number(txt, v)) return 0;
  ok = true;
  return txt::limit(v / 100, 0, 1);
}

void ParamLfoResync::do_print_val(char* txt, long len, double real) const {
  // 0.985 prints as "98.50", while 0.99 and above print as "Off".
  if (real >= OFF_THRESHOLD) {
    basic::strncpy_0(txt, "Off", len);
    return;
  }
  ParamLfoPctBase::do_print_val(txt, len, real);
}

double ParamLfoResync::do_scan_val(const char* txt, bool& ok) const {
  // Tested before the number scan, which would find no number in "off"; the 1.0 returned lies
  // above the threshold and prints as "Off" again.
  if (txt != nullptr && basic::search_str_ci("off", txt) >= 0) {
    ok = true;
    return 1.0;
  }
  return ParamLfoPctBase::do_scan_val(txt, ok);
}

const int ParamLfoWf::WF_TYPE[NBR_WF] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

void ParamLfoWf::init(double default_value, int index, const char* name) {
  init_named(*this, default_value, index, name);
}

double ParamLfoWf::denormalize_val(float norm) const {
  // Rounds to the nearest of ten steps: 0.5 gives floor(5.0) = 5, and 5 normalized to about 0.5556
  // comes back as 5.
  const double v = std::floor(double(norm) * 9 + 0.5);
  return v < 0 ? 0 : (v > NBR_WF - 1 ? NBR_WF - 1 : v);
}

int ParamLfoWf::conv_val_to_wf(double real) {
  int i = basic::round_int(real);
  // Keeps the table index within 0..9 for an out-of-range value.
  i = i < 0 ? 0 : (i > NBR_WF - 1 ? NBR_WF - 1 : i);
  return WF_TYPE[i];
}

void ParamLfoWf::do_print_val(char* txt, long len, double real) const {
  basic::strncpy_0(txt, dsp::Lfo::WF_TYPE_NAME_0[conv_val_to_wf(real)], len);
}

}  // namespace rezi
