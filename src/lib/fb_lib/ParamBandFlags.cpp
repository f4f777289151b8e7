/*
 * Converts, prints and scans two stepped switches whose real value is an index into their name
 * list. The normalised value spreads those indices evenly over 0..1, and both directions round, so
 * an in-between value lands on a real choice. Printing and scanning must keep to the same index
 * order as the lists.
 */
#include "fb_lib/ParamBandFlags.h"

#include <cmath>

#include "fb_lib/ParamTxt.h"

namespace fb_lib {

const char* const ParamStereoModeFlag::_name_list_0[NBR_VAL] = {"Mono", "Stereo", "Dual Mono"};
// "On" is index 0, so a band is powered at value 0 and off at 1.
const char* const ParamVoiceActivityFlag::_name_list_0[NBR_VAL] = {"On", "Off"};

namespace {

// The text of the nearest value (halves upwards), or the error text.
void print_choice(char* txt, long len, double d, const char* const* list, int nbr) {
  // table_index gives -1 for a value that rounds outside the list, which then prints the error
  // text.
  const int i = ParamTxt::table_index(d, nbr);
  ParamTxt::copy(txt, len, (i >= 0 && i < nbr) ? list[i] : ParamTxt::ERROR_TXT);
}

}  // namespace

// Rounds before halving: 1.4 becomes 1 and so 0.5, and the three modes sit at 0, 0.5 and 1.
float ParamStereoModeFlag::conv_d_t_n(double d) { return float(std::floor(ParamTxt::clamp(d, 0, 2) + 0.5) * 0.5); }

// The steps change at 0.25 and 0.75: 0.3 gives floor(1.1) = 1, Stereo.
double ParamStereoModeFlag::conv_n_t_d(float n) { return std::floor(2 * double(ParamTxt::clamp_norm(n)) + 0.5); }

void ParamStereoModeFlag::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Process Mode"); }

void ParamStereoModeFlag::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }

void ParamStereoModeFlag::do_print_val(char* txt, long len, double d) const {
  print_choice(txt, len, d, _name_list_0, NBR_VAL);
}

double ParamStereoModeFlag::do_scan_val(const char* txt, bool& ok) const {
  ok = true;
  // Must be tested before "Mono", which it contains; otherwise "Dual Mono" would scan as 0.
  if (ParamTxt::contains_ci(txt, "Dual Mono")) return 2;
  if (ParamTxt::contains_ci(txt, "Mono")) return 0;
  if (ParamTxt::contains_ci(txt, "Stereo")) return 1;
  ok = false;
  return 0;
}

void ParamVoiceActivityFlag::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }

float ParamVoiceActivityFlag::normalize_val(double d) const { return float(std::floor(ParamTxt::clamp(d, 0, 1) + 0.5)); }

double ParamVoiceActivityFlag::denormalize_val(float n) const { return std::floor(double(ParamTxt::clamp_norm(n)) + 0.5); }

void ParamVoiceActivityFlag::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " Power"); }

void ParamVoiceActivityFlag::do_print_val(char* txt, long len, double d) const {
  print_choice(txt, len, d, _name_list_0, NBR_VAL);
}

double ParamVoiceActivityFlag::do_scan_val(const char* txt, bool& ok) const {
  ok = true;
  if (ParamTxt::contains_ci(txt, "On")) return 0;
  if (ParamTxt::contains_ci(txt, "Off")) return 1;
  ok = false;
  return 0;
}

}  // namespace fb_lib
