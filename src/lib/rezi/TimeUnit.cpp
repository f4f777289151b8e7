/*
 * Converts seconds to the chosen unit, and prints and reads times as text. Printing shows seconds
 * and milliseconds as plain numbers and beats as a whole part with a small fraction. Reading takes
 * the unit from the text when it names one and from the setting otherwise, and hands seconds back.
 * The separate readers clear ok but do not set it, so it must be true on entry; scan_time sees to
 * that.
 */
#include "rezi/TimeUnit.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "basic/fnc.h"
#include "rezi/ParamTxt.h"

namespace rezi {

const char* const TimeUnit::UNIT_TXT_0[UnitType_NBR_ELT] = {"s", "beat", "ms"};

namespace {

// At most len characters of the text.
void copy_cut(char* txt, const char* src, int len) { ParamTxt::copy(txt, long(len < 0 ? 0 : len) + 1, src); }

// Stops growing at 10000 whatever the width, which keeps the limits of the fraction search small.
int pow10_int(int width) {
  int p = 1;
  for (int i = 0; i < width && i < 4; ++i) p *= 10;
  return p;
}

}  // namespace

double TimeUnit::convert_time(double seconds) const {
  switch (get_unit()) {
    case UnitType_BEAT:
      return convert_time_to_beats(seconds);
    case UnitType_MS:
      return seconds * 1000;
    default:
      return seconds;
  }
}

void TimeUnit::print_time(char* txt, double seconds, int len) const {
  if (get_unit() == UnitType_BEAT) {
    print_beat_fraction(txt, convert_time_to_beats(seconds), len);
    return;
  }
  const double val = (get_unit() == UnitType_MS ? seconds * 1000 : seconds) * 1.00001;
  char work[64];
  std::snprintf(work, sizeof(work), "%g", val);
  copy_cut(txt, work, len);
}

void TimeUnit::print_beat_fraction(char* txt, double beats, int len) {
  // The tiny increase lifts values just under a whole number: 2.9999999 becomes 3.00003 and is
  // floored to 3, not 2.
  const double x = beats * 1.00001;
  const double whole_d = std::floor(x);
  // Beats far outside any time parameter's range print as their integer part alone.
  const int whole = (std::isfinite(whole_d) && std::fabs(whole_d) < 1e9) ? int(whole_d) : 0;

  char whole_txt[32] = "";
  int whole_width = 0;
  if (whole >= 1) {
    std::snprintf(whole_txt, sizeof(whole_txt), "%d", whole);
    whole_width = int(std::strlen(whole_txt)) + 1;
  }

  // The slash takes one column and a whole part one more for its space. For 1.75 beats and len 6,
  // room is 6 - 2 - 1 = 3: one digit for the numerator, two for the denominator.
  const int room = len - whole_width - 1;
  const int num_width = room / 2;
  const int den_width = room - num_width;

  char work[64];
  // Without room for a fraction the whole part stands alone, and only if it fits: cut digits would
  // read as another number.
  if (num_width <= 0) {
    copy_cut(txt, int(std::strlen(whole_txt)) <= len ? whole_txt : "", len);
    return;
  }

  const int max_num = pow10_int(num_width) - 1;
  const int max_den = (den_width > 0 ? pow10_int(den_width) : 1) - 1;
  static const int denominators[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 20, 24, 32, 48, 64, 96, 128, 192, 256};

  const double fraction = x - whole_d;
  int best_n = 0;
  int best_d = 1;
  double best_err = 1.0;
  for (int d : denominators) {
    const int n = int(std::floor(fraction * d + 0.5));
    // The second case lends the denominator a digit the numerator leaves free. With two digits
    // each, 1/128 fits because 10 <= 99 and 128 <= 999.
    const bool fits = (n <= max_num && d <= max_den) || (10 * n <= max_num && d <= 10 * max_den + 9);
    if (!fits) break;
    const double err = std::fabs(fraction - double(n) / d);
    // Denominators rise and only a strictly smaller error wins, so a half stays 1/2 and never
    // becomes 2/4.
    if (err < best_err) {
      // With two or more numerator digits, a fine fraction with a numerator above 8 ends the
      // search and the simpler match found before it stays.
      if (max_num > 9 && d > 15 && n > 8) break;
      best_n = n;
      best_d = d;
      best_err = err;
    }
  }

  if (whole == 0 && best_n == 0) {
    std::snprintf(work, sizeof(work), "0");
  } else if (best_n == best_d) {
    // A fraction that rounds up to one carries into the whole part: 2.9999 finds 2/2 and prints 3.
    std::snprintf(work, sizeof(work), "%d", whole + 1);
  } else if (best_n > 0) {
    if (whole >= 1) {
      std::snprintf(work, sizeof(work), "%d %d/%d", whole, best_n, best_d);
    } else {
      std::snprintf(work, sizeof(work), "%d/%d", best_n, best_d);
    }
  } else {
    std::snprintf(work, sizeof(work), "%s", whole_txt);
  }
  copy_cut(txt, work, len);
}

double TimeUnit::scan_time_ms(const char* txt, bool& ok) const {
  double v = 0;
  if (!ParamTxt::scan_number(txt, v)) {
    ok = false;
    return 0;
  }
  if (v < 0) {
    ok = false;
    return v;
  }
  return v * 0.001;
}

double TimeUnit::scan_time_s(const char* txt, bool& ok) const {
  double v = 0;
  if (!ParamTxt::scan_number(txt, v)) {
    ok = false;
    return 0;
  }
  if (v < 0) ok = false;
  return v;
}

double TimeUnit::scan_time_beats(const char* txt, bool& ok) const {
  double a = 0;
  double b = 0;
  double c = 0;
  char sep1[16];
  char sep2[16];
  // Slashes and spaces separate alike, so the number of values decides the meaning: 3/4 is 0.75
  // beat, 1 3/4 is 1.75 beats, or 0.875 s at 120 bpm.
  const int fields = std::sscanf(txt, "%lf%15[/ ]%lf%15[/ ]%lf", &a, sep1, &b, sep2, &c);
  double beats = 0;
  if (fields <= 0) {
    ok = false;
  } else {
    // Numbers and separators alternate, so a trailing separator adds no number: 1 or 2 fields give
    // one, 3 or 4 give two.
    const int nbr_numbers = (fields + 1) / 2;
    const double nums[3] = {a, b, c};
    for (int i = 0; i < nbr_numbers; ++i) {
      if (!std::isfinite(nums[i]) || nums[i] < 0) ok = false;
    }
    if (nbr_numbers == 1) {
      beats = a;
    } else if (nbr_numbers == 2) {
      if (std::fabs(b) < 1e-9) ok = false; else beats = a / b;
    } else {
      if (std::fabs(c) < 1e-9) ok = false; else beats = a + b / c;
    }
  }
  return ok ? convert_beats_to_time(beats) : 0;
}

double TimeUnit::scan_time(const char* txt, bool& ok) const {
  ok = true;
  // Looked for before the lone s, which is part of ms too; the other way round, 250 ms would be
  // read as 250 seconds.
  if (basic::search_str_ci("ms", txt) >= 0) return scan_time_ms(txt, ok);
  if (basic::search_str_ci("s", txt) >= 0) return scan_time_s(txt, ok);
  switch (get_unit()) {
    case UnitType_BEAT:
      return scan_time_beats(txt, ok);
    case UnitType_MS:
      return scan_time_ms(txt, ok);
    default:
      return scan_time_s(txt, ok);
  }
}

}  // namespace rezi
