/*
 * Converts, prints and scans a band's filter type and cutoff, and names its resonance and fatness,
 * whose conversions come from ParamVoicePercent. The type is a rounded index into FilterModule's
 * name table, used both to print and to scan. The cutoff is exponential in the normalised value
 * and leaves its text to the frequency unit given at init.
 */
#include "fb_lib/ParamVoiceFilt.h"

#include "fb_lib/FilterModule.h"
#include "fb_lib/ParamTxt.h"
#include "rezi/FreqUnit.h"

#include <cmath>

namespace fb_lib {

namespace {

constexpr double LN_2 = 0.6931471805599453;
constexpr int NBR_TYPES = FilterType_NBR_ELT;

}  // namespace

double ParamVoiceFiltType::conv_n_to_d(float n) {
  // Rounds to the nearest of the 30 types: 0.5 gives floor(14.5 + 0.5) = 15.
  return std::floor(double(NBR_TYPES - 1) * ParamTxt::clamp_norm(n) + 0.5);
}

float ParamVoiceFiltType::conv_d_to_n(double d) {
  // The factor is 1/29, the inverse of NBR_TYPES - 1, and must change if the number of types does.
  return float(ParamTxt::clamp(d, 0, NBR_TYPES - 1) * 0.034482758620689655);
}

void ParamVoiceFiltType::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }

void ParamVoiceFiltType::do_get_name(char* txt, long len) const {
  ParamTxt::copy(txt, len, " Flt Type");
}

void ParamVoiceFiltType::do_print_val(char* txt, long len, double d) const {
  const int i = ParamTxt::table_index(d, NBR_TYPES);
  ParamTxt::copy(txt, len, (i < 0) ? ParamTxt::ERROR_TXT : FilterModule::_type_name_arr[i]);
}

double ParamVoiceFiltType::do_scan_val(const char* txt, bool& ok) const {
  for (int t = 0; t < NBR_TYPES; ++t) {
    // The first table name found in the text wins, so the table's order decides where one name
    // contains another.
    if (ParamTxt::contains_ci(txt, FilterModule::_type_name_arr[t])) {
      ok = true;
      return t;
    }
  }
  return 0;
}

double ParamVoiceFiltCutoff::conv_n_to_d(float n) {
  // Equals 20 * 2^(10n): 0 gives 20 Hz, 0.5 gives 640 Hz and 1 gives 20480 Hz.
  return MIN_FREQ * std::exp(double(ParamTxt::clamp_norm(n)) * 10 * LN_2);
}

float ParamVoiceFiltCutoff::conv_d_to_n(double d) {
  // The 0.05 is 1 / MIN_FREQ: 640 Hz becomes 32, five octaves out of ten, so 0.5. Clamping first
  // keeps the logarithm away from zero and negative values.
  return float(std::log(ParamTxt::clamp(d, MIN_FREQ, MAX_FREQ) * 0.05) / (10 * LN_2));
}

void ParamVoiceFiltCutoff::init(double default_val, int class_tag, int band,
                                rezi::FreqUnit& freq_unit) {
  // Kept as a pointer and not owned, so the unit must outlive this parameter.
  _freq_unit_ptr = &freq_unit;
  ParamVoiceBase::init(default_val, class_tag, band);
}

void ParamVoiceFiltCutoff::get_unit(char* txt, long len) const {
  ParamTxt::copy(txt, len, (_freq_unit_ptr != nullptr) ? _freq_unit_ptr->get_unit_txt_0() : "Hz");
}

void ParamVoiceFiltCutoff::do_get_name(char* txt, long len) const {
  ParamTxt::copy(txt, len, " Flt Frq");
}

void ParamVoiceFiltCutoff::do_print_val(char* txt, long len, double d) const {
  if (_freq_unit_ptr != nullptr) {
    _freq_unit_ptr->print_freq(txt, d, int(len));
  } else {
    rezi::FreqUnit().print_freq(txt, d, int(len));
  }
}

double ParamVoiceFiltCutoff::do_scan_val(const char* txt, bool& ok) const {
  // Stands in until init has given a unit, so scanning works before that.
  const rezi::FreqUnit hz;
  const double f = ((_freq_unit_ptr != nullptr) ? *_freq_unit_ptr : hz).scan_freq(txt, ok);
  // Clamped whatever ok says; a typed 50000 Hz becomes 20480.
  return ParamTxt::clamp(f, MIN_FREQ, MAX_FREQ);
}

void ParamVoiceFiltReso::do_get_name(char* txt, long len) const {
  ParamTxt::copy(txt, len, " Flt Res");
}

void ParamVoiceFiltFatness::do_get_name(char* txt, long len) const {
  ParamTxt::copy(txt, len, " Flt Fat");
}

}  // namespace fb_lib
