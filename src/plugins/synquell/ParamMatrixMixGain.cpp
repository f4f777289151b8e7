/*
 * Maps a matrix cell's 0..1 value to a linear gain on an exponential curve and back, and builds
 * the cell's name from its bus and band. Printing goes from value to gain to decibel text, and
 * scanning takes the reverse path, so the two conversions must stay exact inverses.
 */
#include "synquell/ParamMatrixMixGain.h"

#include <cmath>
#include <cstdio>

#include "synquell/FbtParamTxt.h"

namespace {

constexpr double LN_100 = 2 * 2.302585092994046;

bool is_bus(int i) { return i >= 0 && i < ParamMatrixMixGain::NBR_BUS; }

}  // namespace

const char* const ParamMatrixMixGain::_synth_bus_name_0[NBR_BUS] = {"Bus1", "Bus2", "Sub", "RM"};
const char* const ParamMatrixMixGain::_filter_bus_name_0[NBR_BUS] = {"B1", "B2", "B3", "B4"};

double ParamMatrixMixGain::ext_denormalize_val(float norm) { return FbtParamTxt::clamp_norm(norm); }

float ParamMatrixMixGain::ext_normalize_val(double real) { return float(FbtParamTxt::clamp_real(real, 0, 1)); }

// Subtracting 1 makes value 0 a true zero gain rather than 1/100. Value 0.5 gives (10 - 1) / 99 =
// 0.0909, about -20.8 dB.
double ParamMatrixMixGain::conv_val_to_gain(double real) {
  return (std::exp(LN_100 * real) - 1) / (std::exp(LN_100) - 1);
}

// Adding 1 inside the logarithm keeps gain 0 valid: it gives log(1) = 0, and gain 1 gives exactly
// the top of the range.
double ParamMatrixMixGain::conv_gain_to_val(double gain) {
  return std::log((std::exp(LN_100) - 1) * gain + 1) / LN_100;
}

void ParamMatrixMixGain::init(double default_value, int index, int synth_bus, int band) {
  _synth_bus = synth_bus;
  _band = band;
  rezi::MidiModParam::init(default_value, index);
}

void ParamMatrixMixGain::get_name(char* txt, long len) const {
  // Both indices are -1 until the four-argument init sets them, and they index the name tables
  // below.
  if (!is_bus(_synth_bus) || !is_bus(_band)) {
    FbtParamTxt::copy(txt, len, "");
    return;
  }
  char work[32];
  std::snprintf(work, sizeof(work), "Mix %s-%s", _synth_bus_name_0[_synth_bus], _filter_bus_name_0[_band]);
  FbtParamTxt::copy(txt, len, work);
}

void ParamMatrixMixGain::get_unit(char* txt, long len) const { FbtParamTxt::copy(txt, len, "dB"); }

void ParamMatrixMixGain::do_print_val(char* txt, long len, double real) const {
  FbtParamTxt::print_db_oo(txt, len, conv_val_to_gain(real));
}

double ParamMatrixMixGain::do_scan_val(const char* txt, bool& ok) const {
  bool read = false;
  const double gain = FbtParamTxt::scan_gain(txt, read, 0, 1, true);
  // ok is only ever raised here, so on unreadable text the caller's own initial value stands.
  if (!read) return 0;
  ok = true;
  return conv_gain_to_val(gain);
}
