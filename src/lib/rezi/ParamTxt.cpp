/*
 * Turns parameter values into display texts and typed texts back into values. The print functions
 * end in copy(), which is given the length of the caller's buffer. The scans with an ok flag get a
 * number from scan_number() or match words with contains_ci(), then convert the result. They set
 * ok to true on success and leave it alone on failure, so a caller must clear it first.
 */
#include "rezi/ParamTxt.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "basic/fnc.h"

namespace rezi {

// The range is tested on the double, since converting a NaN or an out-of-range value to int is
// undefined. With nbr 3, 2.4 gives 2, while 2.5 rounds to 3 and so gives -1.
int ParamTxt::table_index(double x, int nbr) {
  const double r = std::floor(x + 0.5);
  return (r >= 0 && r < nbr) ? int(r) : -1;
}

void ParamTxt::copy(char* txt, long len, const char* src) { basic::strncpy_0(txt, src, len); }

void ParamTxt::print(char* txt, long len, const char* fmt, double val, int cut_len) {
  char work[64];
  std::snprintf(work, sizeof(work), fmt, val);
  if (cut_len > 0 && cut_len < int(sizeof(work))) work[cut_len] = '\0';
  copy(txt, len, work);
}

void ParamTxt::print_int(char* txt, long len, int val) {
  char work[16];
  std::snprintf(work, sizeof(work), "%d", val);
  copy(txt, len, work);
}

void ParamTxt::print_db(char* txt, long len, double gain) { print(txt, len, "%.1f", std::log(gain) * LN_TO_DB, 5); }

// Zero must not reach the logarithm, or it would print as "-inf"; a NaN fails the test and also
// gives "-oo".
void ParamTxt::print_db_oo(char* txt, long len, double gain) {
  if (gain > 1e-5) {
    print_db(txt, len, gain);
  } else {
    copy(txt, len, "-oo");
  }
}

void ParamTxt::print_pan(char* txt, long len, double pan) {
  if (!(std::fabs(pan) > 0.005)) {
    copy(txt, len, "Mid");
    return;
  }
  // Just above the threshold this already rounds to 1, so "L 0" and "R 0" do not occur; -0.256
  // gives "L 26".
  const int pct = int(std::floor(std::fabs(pan * 100) + 0.5));
  char work[32];
  std::snprintf(work, sizeof(work), "%s %d", pan < 0 ? "L" : "R", pct);
  copy(txt, len, work);
}

bool ParamTxt::scan_number(const char* txt, double& val, Scan how) {
  if (txt == nullptr) return false;
  // Typed numbers are decimal: the C readers would take "0x10" as hexadecimal 16. A zero
  // followed by an x is the number 0 and text for PREFIX, nothing for ITEM.
  const char* p = txt;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const bool neg = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    if (how != Scan::PREFIX) return false;
    val = neg ? -0.0 : 0.0;
    return true;
  }
  double v = 0;
  if (how == Scan::PREFIX) {
    char* end = nullptr;
    v = std::strtod(txt, &end);
    if (end == txt) return false;
  } else if (std::sscanf(txt, "%lf", &v) != 1) {
    return false;
  }
  // Also refuses an overflow such as "1e999", which is read as infinity.
  if (!std::isfinite(v)) return false;
  val = v;
  return true;
}

bool ParamTxt::contains_ci(const char* txt, const char* word) {
  return txt != nullptr && basic::search_str_ci(word, txt) >= 0;
}

void ParamTxt::print_name(char* txt, long len, double real, const char* const names[], int nbr) {
  const int i = table_index(real, nbr);
  copy(txt, len, i >= 0 ? names[i] : ERROR_TXT);
}

double ParamTxt::scan_name(const char* txt, bool& ok, const char* const names[], int nbr) {
  for (int i = 0; i < nbr; ++i) {
    // List order decides: a short name placed before a longer one that contains it wins for both.
    if (contains_ci(txt, names[i])) {
      ok = true;
      return i;
    }
  }
  return 0;
}

double ParamTxt::scan_clamped(const char* txt, bool& ok, double mult, double lo, double hi, Scan how) {
  double v = 0;
  if (!scan_number(txt, v, how)) return 0;
  ok = true;
  return clamp(v * mult, lo, hi);
}

double ParamTxt::scan_gain(const char* txt, bool& ok, double lo, double hi, bool accept_oo, Scan how) {
  if (accept_oo && contains_ci(txt, "oo")) {
    ok = true;
    return 0;
  }
  double db = 0;
  if (!scan_number(txt, db, how)) return 0;
  ok = true;
  // "-6" gives exp(0.1151 * -6), about 0.501, before the clamp.
  return clamp(db_to_gain(db), lo, hi);
}

}  // namespace rezi
