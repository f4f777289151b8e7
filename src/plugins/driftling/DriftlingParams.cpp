/*
 * Converts the volume, tone and voice parameters between a normalized position, a real value and
 * text. Each normalize_val undoes the denormalize_val of its class: the curves up to rounding, the
 * depth and hold choices by snapping to whole numbers. Printing and scanning work on the real
 * value, so a factor applied on the way out, such as 100 for percent, has its inverse passed to
 * the scan. The only object these methods share is the time unit handed to
 * ParamVoiceOscRate::init, which the period's text depends on.
 */
#include "driftling/DriftlingParams.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "basic/fnc.h"
#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace {

// Natural logarithms, so that exp(norm * LN_x) is x to the power norm. Both directions of a curve
// use the same one and must change together.
constexpr double LN_1000 = 6.907755278982138;
constexpr double LN_10 = 2.302585092994046;
constexpr double LN_256 = 5.545177444479562;
constexpr double LN_100 = 4.605170185988092;
// The inverse of LN_100, to be changed with it.
constexpr double INV_LN_100 = 0.21714724095162588;

}  // namespace

// Volume ----------------------------------------------------------------------------------------

void ParamVolumeMixin::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "dB"); }

// Exponential curve shifted down by 1 so that position 0 gives a gain of exactly 0, which a plain
// exponential never reaches. Position 0.5 gives 10 * (31.62 - 1) / 999, about 0.307, and position
// 1 gives 10.
double ParamVolumeMixin::denormalize_val(float norm) const {
  return 10 * (std::exp(double(norm) * LN_1000) - 1) / (std::exp(LN_1000) - 1);
}

// Solves the curve above for the position: unity gain gives log(100.9) / log(1000), about 0.668.
// The + 1 keeps the logarithm finite at gain 0, which maps back to 0.
float ParamVolumeMixin::normalize_val(double real) const {
  return float(std::log(real * double(0.1f) * (std::exp(LN_1000) - 1) + 1) / LN_1000);
}

void ParamVolumeMixin::do_print_val(char* txt, long len, double real) const { ParamTxt::print_db_oo(txt, len, real); }

double ParamVolumeMixin::do_scan_val(const char* txt, bool& ok) const {
  // The limits are the gains at positions 0 and 1, so they follow the scale of denormalize_val.
  return ParamTxt::scan_gain(txt, ok, 0, 10, true);
}

void ParamMasterVol::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Master Vol"); }

void ParamToneVol::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Colored Vol"); }

// Tone ------------------------------------------------------------------------------------------

void ParamToneX::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Tone X"); }
void ParamToneX::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "%"); }
void ParamToneX::do_print_val(char* txt, long len, double real) const { ParamTxt::print(txt, len, "%+.1f", real * 100); }
double ParamToneX::do_scan_val(const char* txt, bool& ok) const { return ParamTxt::scan_clamped(txt, ok, 0.01, -1, 1); }

void ParamToneY::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Tone Y"); }
void ParamToneY::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "%"); }
void ParamToneY::do_print_val(char* txt, long len, double real) const { ParamTxt::print(txt, len, "%.1f", real * 100); }
double ParamToneY::do_scan_val(const char* txt, bool& ok) const { return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1); }

// Voices ----------------------------------------------------------------------------------------

void ParamVoiceMixin::do_get_name_prefix(char* txt, long len) const { ParamTxt::copy(txt, len, "V "); }

// The leading space, here and in the names below, sets the text apart from what precedes it in the
// full name.
void ParamVoiceGain::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " Gain"); }

void ParamVoicePan::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " Pan"); }
void ParamVoicePan::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "%"); }

void ParamVoicePan::do_print_val(char* txt, long len, double real) const { ParamTxt::print_pan(txt, len, real); }

// The sign comes from a letter or a minus, the amount from the text after it: "L 30" is read from
// " 30" with a factor of -0.01, giving -0.3. A null text returns 0 and leaves ok as it was.
double ParamVoicePan::do_scan_val(const char* txt, bool& ok) const {
  if (txt == nullptr) return 0;
  // Tested before the letters, since "middle" contains an l.
  if (ParamTxt::contains_ci(txt, "mid")) {
    ok = true;
    return 0;
  }
  const char* l_ptr = std::strpbrk(txt, "lL");
  const char* r_ptr = std::strpbrk(txt, "rR");
  const char* from = txt;
  double mult = 0.01;
  if (l_ptr != nullptr || r_ptr != nullptr) {
    // With both letters present, the one whose first occurrence comes later decides the side and
    // where the number starts.
    const bool r_later = r_ptr != nullptr && (l_ptr == nullptr || r_ptr > l_ptr);
    from = (r_later ? r_ptr : l_ptr) + 1;
    mult = r_later ? 0.01 : -0.01;
  } else if (const char* m_ptr = std::strchr(txt, '-')) {
    // The minus is skipped and its sign carried by the factor: "-25" is scanned as "25" times
    // -0.01, giving -0.25.
    from = m_ptr + 1;
    mult = -0.01;
  }
  return ParamTxt::scan_clamped(from, ok, mult, -1, 1);
}

// Indexed by the real value of the depth, so the order here is the order of the modes.
const char* const ParamVoiceDepth::MODE_NAME_ARR[NBR_MODES] = {"Dirty Bird", "Fat Cat", "Mad Cow"};

void ParamVoiceDepth::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " Depth"); }
void ParamVoiceDepth::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }
// Rounds to the nearest mode: positions below 0.25 give 0, those from 0.25 up to 0.75 give 1, the
// rest 2. normalize_val returns 0, 0.5 or 1, well inside these zones.
double ParamVoiceDepth::denormalize_val(float norm) const { return std::floor(2.0 * norm + 0.5); }
float ParamVoiceDepth::normalize_val(double real) const { return float(0.5 * std::floor(real + 0.5)); }
void ParamVoiceDepth::do_print_val(char* txt, long len, double real) const {
  ParamTxt::print_name(txt, len, real, MODE_NAME_ARR, NBR_MODES);
}
double ParamVoiceDepth::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_name(txt, ok, MODE_NAME_ARR, NBR_MODES);
}

namespace {
const char* const HOLD_NAME_ARR[2] = {"Off", "On"};
}

void ParamVoiceOscHold::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " Osc Hold"); }
void ParamVoiceOscHold::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }
// Position 0.5 already counts as on.
double ParamVoiceOscHold::denormalize_val(float norm) const { return std::floor(double(norm) + 0.5); }
float ParamVoiceOscHold::normalize_val(double real) const { return float(std::floor(real + 0.5)); }
void ParamVoiceOscHold::do_print_val(char* txt, long len, double real) const {
  ParamTxt::print_name(txt, len, real, HOLD_NAME_ARR, 2);
}
double ParamVoiceOscHold::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_name(txt, ok, HOLD_NAME_ARR, 2);
}

// The time unit is kept by address, not copied, so it must outlive the use of this parameter.
void ParamVoiceOscRate::init(double default_value, int index, int number, rezi::TimeUnit& time_unit) {
  _time_unit_ptr = &time_unit;
  rezi::ParamNumbered::init(default_value, index, number);
}
void ParamVoiceOscRate::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " Period"); }
void ParamVoiceOscRate::get_unit(char* txt, long len) const {
  ParamTxt::copy(txt, len, _time_unit_ptr != nullptr ? _time_unit_ptr->get_unit_txt_0() : "");
}
// The real value is a period in beats, spread evenly by octaves: 1/256 beat at position 0, 1 beat
// at 0.5, 256 beats at 1.
double ParamVoiceOscRate::denormalize_val(float norm) const { return std::exp2(16.0 * norm - 8); }
// The period must be above 0 for the logarithm. 4 beats give (2 + 8) / 16 = 0.625.
float ParamVoiceOscRate::normalize_val(double real) const { return float((std::log2(real) + 8) / 16); }
void ParamVoiceOscRate::do_print_val(char* txt, long len, double real) const {
  char work[32] = "";
  // Without a time unit, work stays empty and so does the printed text.
  if (_time_unit_ptr != nullptr) _time_unit_ptr->print_time(work, _time_unit_ptr->convert_beats_to_time(real), 5);
  ParamTxt::copy(txt, len, work);
}
double ParamVoiceOscRate::do_scan_val(const char* txt, bool& ok) const {
  if (_time_unit_ptr == nullptr || txt == nullptr) return 0;
  // A separate flag, so that ok is raised only once a time has been read; on the other paths it
  // keeps the caller's value.
  bool read = false;
  const double sec = _time_unit_ptr->scan_time(txt, read);
  if (!read) return 0;
  ok = true;
  // Clamped after the conversion because the limits are in beats.
  return ParamTxt::clamp(_time_unit_ptr->convert_time_to_beats(sec), MIN_BEATS, MAX_BEATS);
}

void ParamVoiceManPh::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " Manual Phase"); }
void ParamVoiceManPh::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "deg"); }
void ParamVoiceManPh::do_print_val(char* txt, long len, double real) const {
  // Wraps the phase, counted in turns, to -180 up to but not including 180 degrees. The + 2 keeps
  // the fmod argument positive down to -2 turns, as fmod takes the sign of its argument. 0.75 turn
  // becomes fmod(3.25, 1) - 0.5 = -0.25, printed as -90.0.
  ParamTxt::print(txt, len, "%.1f", (std::fmod(real + 0.5 + 2, 1.0) - 0.5) * 360);
}
double ParamVoiceManPh::do_scan_val(const char* txt, bool& ok) const {
  // Degrees to turns, with two full turns allowed either way. Whole turns are kept in the value
  // though the print drops them.
  return ParamTxt::scan_clamped(txt, ok, 1.0 / 360, -2, 2);
}

const float ParamVoiceFdbkLvl::MIN_VALUE = 0.0f;
const float ParamVoiceFdbkLvl::MAX_VALUE = 1.0f;

void ParamVoiceFdbkLvl::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " Fdbk Lvl"); }
void ParamVoiceFdbkLvl::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "%"); }
// An exponential curve turned upside down, which gives the finest steps near full feedback:
// position 0.5 already yields 1 - 2.162 / 9, about 0.76. The ends are 0 and 1.
double ParamVoiceFdbkLvl::denormalize_val(float norm) const {
  return 1 - (std::exp((1 - double(norm)) * LN_10) - 1) / (std::exp(LN_10) - 1);
}
// The logarithm's argument runs from 10 at level 0 down to 1 at level 1, so the position runs from
// 0 to 1.
float ParamVoiceFdbkLvl::normalize_val(double real) const {
  return float(1 - std::log((std::exp(LN_10) - 1) * (1 - real) + 1) / LN_10);
}
void ParamVoiceFdbkLvl::do_print_val(char* txt, long len, double real) const { ParamTxt::print(txt, len, "%.1f", real * 100); }
double ParamVoiceFdbkLvl::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 0.01, MIN_VALUE, MAX_VALUE);
}

void ParamVoiceFdbkCol::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " Fdbk Col"); }
void ParamVoiceFdbkCol::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }
void ParamVoiceFdbkCol::do_print_val(char* txt, long len, double real) const { ParamTxt::print(txt, len, "%.1f", real * 100); }
double ParamVoiceFdbkCol::do_scan_val(const char* txt, bool& ok) const { return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1); }

void ParamVoiceFiltFreq::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " BPF Freq"); }
void ParamVoiceFiltFreq::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "Hz"); }
// Eight octaves above MIN_FREQ, so each 1/8 of the travel doubles the frequency.
double ParamVoiceFiltFreq::denormalize_val(float norm) const { return MIN_FREQ * std::exp(double(norm) * LN_256); }
float ParamVoiceFiltFreq::normalize_val(double real) const { return float(std::log(real / MIN_FREQ) / LN_256); }
void ParamVoiceFiltFreq::do_print_val(char* txt, long len, double real) const {
  char work[32];
  basic::print_float(work, real, 5);
  ParamTxt::copy(txt, len, work);
}
double ParamVoiceFiltFreq::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 1, MIN_FREQ, MAX_FREQ);
}

const double ParamVoiceFiltBw::MIN_VALUE = 0.1;
// Written with the same expression as denormalize_val at position 1, so that the top of the travel
// passes the range test in do_print_val.
const double ParamVoiceFiltBw::MAX_VALUE = 0.1 * std::exp(LN_100);

void ParamVoiceFiltBw::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " BPF Q"); }
void ParamVoiceFiltBw::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }
double ParamVoiceFiltBw::denormalize_val(float norm) const { return 0.1 * std::exp(double(norm) * LN_100); }
// A Q of 1 gives log(10) / log(100) = 0.5, the middle of the travel.
float ParamVoiceFiltBw::normalize_val(double real) const { return float(std::log(real / 0.1) * INV_LN_100); }
void ParamVoiceFiltBw::do_print_val(char* txt, long len, double real) const {
  // Negated as a whole so that a NaN, which fails both comparisons, also prints the error text.
  if (!(real >= MIN_VALUE && real <= MAX_VALUE)) {
    ParamTxt::copy(txt, len, ParamTxt::ERROR_TXT);
  } else if (is_on(real)) {
    ParamTxt::print(txt, len, "%.2f", real);
  } else {
    ParamTxt::copy(txt, len, "Off");
  }
}
double ParamVoiceFiltBw::do_scan_val(const char* txt, bool& ok) const {
  // The cast matters: tolower is undefined for negative values other than EOF, which a plain char
  // can hold.
  const auto low = [txt](int i) { return std::tolower(static_cast<unsigned char>(txt[i])); };
  // The tests stop at the first mismatch, so nothing is read past the terminator of a short text.
  // Only the first three characters count, in either case, and they select the lower limit.
  if (txt != nullptr && low(0) == 'o' && low(1) == 'f' && low(2) == 'f') {
    ok = true;
    return MIN_VALUE;
  }
  return ParamTxt::scan_clamped(txt, ok, 1, MIN_VALUE, MAX_VALUE);
}
