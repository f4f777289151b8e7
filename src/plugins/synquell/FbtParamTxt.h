#pragma once
// Laws, prints and scans shared by the instrument's parameter classes. Everything here is pure,
// works in fixed local buffers and allocates nothing, so it may run on the audio thread.

#include <cmath>
#include <cstdio>

#include "basic/fnc.h"
#include "rezi/ParamTxt.h"

// The framework's helpers, with the instrument's own way of reading numbers: a bare "0x" is
// read as 0.
class FbtParamTxt : public rezi::ParamTxt {
public:
  static constexpr double LN_256 = 5.545177444479562;

  // A real value brought into [lo, hi] before an inverse law runs; a NaN counts as lo.
  static double clamp_real(double x, double lo, double hi) { return clamp(x, lo, hi); }

  // Reads a finite number from the start of the text (leading blanks skipped, trailing text
  // ignored). A text without a number, and "nan" or "inf", give false.
  static bool scan_number(const char* txt, double& val) { return rezi::ParamTxt::scan_number(txt, val, Scan::PREFIX); }
  // A number read from the text, scaled by mult and clamped to [lo, hi]; ok set on success.
  static double scan_clamped(const char* txt, bool& ok, double mult, double lo, double hi) {
    return rezi::ParamTxt::scan_clamped(txt, ok, mult, lo, hi, Scan::PREFIX);
  }
  // Decibels read from the text as a linear gain in [lo, hi]; a text with "oo" is gain 0 when
  // accept_oo is set.
  static double scan_gain(const char* txt, bool& ok, double lo, double hi, bool accept_oo) {
    return rezi::ParamTxt::scan_gain(txt, ok, lo, hi, accept_oo, Scan::PREFIX);
  }
};

// Percent law of the percent bases: x = MIN + (MAX - MIN) n, in single precision.
template <int MIN, int MAX>
class FbtPercentLaw {
public:
  static double denormalize(float n) {
    return float(MIN) + float(MAX - MIN) * FbtParamTxt::clamp_norm(n);
  }
  static float normalize(double x) {
    const float xf = float(FbtParamTxt::clamp_real(x, MIN, MAX));
    return (xf - float(MIN)) / float(MAX - MIN);
  }
  static double scan(const char* txt, bool& ok) { return FbtParamTxt::scan_clamped(txt, ok, 0.01, MIN, MAX); }
};

// Law and texts of the parameters whose real value is an index into a table of NBR names
// (NBR = 2 or 3).
template <int NBR>
class FbtEnumLaw {
public:
  static_assert(NBR == 2 || NBR == 3, "two or three values");

  static double denormalize(float n) {
    const float c = FbtParamTxt::clamp_norm(n);
    return NBR == 2 ? std::floor(c + 0.5) : std::floor(2.0 * c + 0.5);
  }
  static float normalize(double x) {
    const double c = std::floor(FbtParamTxt::clamp_real(x, 0, NBR - 1) + 0.5);
    return NBR == 2 ? float(c) : float(0.5 * c);
  }
  static void print(char* txt, long len, double x, const char* const* name_arr) {
    const int i = FbtParamTxt::table_index(x, NBR);
    FbtParamTxt::copy(txt, len, i < 0 ? FbtParamTxt::ERROR_TXT : name_arr[i]);
  }
  // The first name the text contains, else a number clamped to the table.
  static double scan(const char* txt, bool& ok, const char* const* name_arr) {
    if (txt == nullptr) return 0;
    for (int i = 0; i < NBR; ++i) {
      if (FbtParamTxt::contains_ci(txt, name_arr[i])) {
        ok = true;
        return i;
      }
    }
    return FbtParamTxt::scan_clamped(txt, ok, 1.0, 0, NBR - 1);
  }
};

// Coarse transposition in semitones, -36..36.
class FbtTranspCoarseLaw {
public:
  static constexpr const char* UNIT = "ST";
  static double denormalize(float n) { return 72.0f * FbtParamTxt::clamp_norm(n) - 36.0f; }
  static float normalize(double x) { return (float(FbtParamTxt::clamp_real(x, -36, 36)) + 36.0f) / 72.0f; }
  static void print(char* txt, long len, double x) { FbtParamTxt::print(txt, len, "%+2.2f", x); }
  static double scan(const char* txt, bool& ok) { return FbtParamTxt::scan_clamped(txt, ok, 1.0, -36, 36); }
};

// Fine transposition in semitones, -1..1, shown and typed in cents. The oscillators compute the
// inverse in single precision (SINGLE), the sub oscillator in double precision.
template <bool SINGLE>
class FbtTranspFineLaw {
public:
  static constexpr const char* UNIT = "Cents";
  static double denormalize(float n) { return (200.0 * FbtParamTxt::clamp_norm(n) - 100.0) / 100.0; }
  static float normalize(double x) {
    const double c = FbtParamTxt::clamp_real(x, -1, 1);
    return SINGLE ? (100.0f * float(c) + 100.0f) / 200.0f : float((100.0 * c + 100.0) / 200.0);
  }
  static void print(char* txt, long len, double x) { FbtParamTxt::print(txt, len, "%-.1f", 100.0 * x); }
  static double scan(const char* txt, bool& ok) { return FbtParamTxt::scan_clamped(txt, ok, 1.0, -100, 100) / 100.0; }
};
