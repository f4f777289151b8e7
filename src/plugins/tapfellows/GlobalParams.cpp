/*
 * Converts the tap delay's global parameters between normalised values, real values and display
 * text. For the flags, the normalised conversion, the printed text and the time-unit switch go
 * through one rounding and clamping function, so they agree on which bits are set.
 */
#include "tapfellows/GlobalParams.h"

#include <cstring>

#include "basic/RoundInt.h"
#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

void ParamFlags::init(double default_value, int group, rezi::TimeUnit& time_unit) {
  // Stored before the base init, so that a do_set_val run while the default is applied already
  // finds the time unit instead of returning early.
  _time_unit_ptr = &time_unit;
  rezi::NormalizedParamInterface::init(default_value, group);
}

void ParamFlags::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Flags"); }
void ParamFlags::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }

int ParamFlags::conv_val_to_bits(double real) {
  // Rounded and clamped in 64 bits before narrowing to int: -3 gives 0, 300 gives 255.
  const std::int64_t v = basic::round_int64(real);
  return int(v < 0 ? 0 : (v > MAX_VAL ? std::int64_t(MAX_VAL) : v));
}

// A norm of 0.25 gives 64, BIT_BEATS alone; a norm of 1 gives 256, which the clamp brings down to
// 255.
double ParamFlags::denormalize_val(float norm) const { return double(conv_val_to_bits(double(norm) * 256)); }

void ParamFlags::do_set_val() {
  if (_time_unit_ptr == nullptr) return;
  const bool beats = ((conv_val_to_bits(get_val()) >> BIT_BEATS) & 1) != 0;
  _time_unit_ptr->set_unit(beats ? rezi::TimeUnit::UnitType_BEAT : rezi::TimeUnit::UnitType_SEC);
}

void ParamFlags::do_print_val(char* txt, long len, double real) const {
  static const struct {
    int bit;
    const char* off;
    const char* on;
  } bit_txt[] = {{BIT_BEATS, "MS", "BT"}, {BIT_DUAL, "1", "2"},    {BIT_LOOP, "", "SL"},  {BIT_CLEAR_1, "", "F1"},
                 {BIT_CLEAR_2, "", "F2"}, {BIT_MUTE_1, "", "M1"}, {BIT_MUTE_2, "", "M2"}};
  const int bits = conv_val_to_bits(real);
  // strcat checks no bound, so the joined texts must stay under 64 characters; with every bit set
  // they take 19.
  char work[64] = "";
  for (const auto& b : bit_txt) {
    const char* t = ((bits >> b.bit) & 1) != 0 ? b.on : b.off;
    // An empty text adds no separator either: 96 (64 + 32) prints "BT 2" and 0 prints "MS 1".
    if (t[0] == '\0') continue;
    if (work[0] != '\0') std::strcat(work, " ");
    std::strcat(work, t);
  }
  ParamTxt::copy(txt, len, work);
}

double ParamFlags::do_scan_val(const char* /*txt*/, bool& /*ok*/) const { return 0; }

void ParamDryLvl::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Predly lvl"); }

void ParamFdbkSeparation::get_name(char* txt, long len) const { ParamTxt::copy(txt, len, "Fdbk sep."); }
void ParamFdbkSeparation::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "%"); }
void ParamFdbkSeparation::do_print_val(char* txt, long len, double real) const {
  ParamTxt::print(txt, len, "%.2f", real * 100, 6);
}
double ParamFdbkSeparation::do_scan_val(const char* txt, bool& ok) const {
  // The factor 0.01 undoes the printed percentage: a typed 50 becomes 0.5.
  return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1);
}
