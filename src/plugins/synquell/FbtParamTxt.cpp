/*
 * Turns parameter values into display text and typed text back into values; prints go through a
 * small stack buffer before the bounded copy, and scans share scan_number and report success
 * through ok.
 */
#include "synquell/FbtParamTxt.h"

#include <cstdlib>

// Rounds to the nearest index: with nbr 3, 2.4 gives 2 and 2.5 gives -1. The negated test also
// sends NaN to -1, before the cast to int.
int FbtParamTxt::table_index(double x, int nbr) {
  if (!(x >= -0.5 && x < double(nbr) - 0.5)) return -1;
  return int(std::floor(x + 0.5));
}

void FbtParamTxt::print(char* txt, long len, const char* fmt, double val, int cut_len) {
  char work[64];
  std::snprintf(work, sizeof(work), fmt, val);
  if (cut_len > 0 && cut_len < int(sizeof(work))) work[cut_len] = '\0';
  copy(txt, len, work);
}

void FbtParamTxt::print_int(char* txt, long len, int val) {
  char work[16];
  std::snprintf(work, sizeof(work), "%d", val);
  copy(txt, len, work);
}

void FbtParamTxt::print_db(char* txt, long len, double gain) { print(txt, len, "%.1f", std::log(gain) * LN_TO_DB, 5); }

void FbtParamTxt::print_db_oo(char* txt, long len, double gain) {
  if (gain > 1e-5) {
    print_db(txt, len, gain);
  } else {
    copy(txt, len, "-oo");
  }
}

bool FbtParamTxt::scan_number(const char* txt, double& val) {
  if (txt == nullptr) return false;
  char* end = nullptr;
  const double v = std::strtod(txt, &end);
  if (end == txt || !std::isfinite(v)) return false;
  val = v;
  return true;
}

double FbtParamTxt::scan_clamped(const char* txt, bool& ok, double mult, double lo, double hi) {
  double v = 0;
  // ok is set on success but not cleared on failure, so the caller starts it at false; the 0
  // returned here is not clamped.
  if (!scan_number(txt, v)) return 0;
  ok = true;
  return clamp_real(v * mult, lo, hi);
}

double FbtParamTxt::scan_gain(const char* txt, bool& ok, double lo, double hi, bool accept_oo) {
  if (accept_oo && txt != nullptr && contains_ci(txt, "oo")) {
    ok = true;
    return 0;
  }
  double db = 0;
  if (!scan_number(txt, db)) return 0;
  ok = true;
  return clamp_real(db_to_gain(db), lo, hi);
}
