/*
 * Rounds values to table rows, prints numbers into bounded buffers and reads typed numbers back,
 * reporting a failed read through a bool.
 */
#include "fb_lib/ParamTxt.h"

#include "basic/fnc.h"

#include <cmath>
#include <cstdio>

namespace fb_lib {

// Halves round upwards: 2.5 gives row 3 and -0.5 row 0. A NaN fails both comparisons and gives -1.
int ParamTxt::table_index(double x, int nbr) {
  const double r = std::floor(x + 0.5);
  return (r >= 0 && r < nbr) ? int(r) : -1;
}

void ParamTxt::copy(char* txt, long len, const char* src) { basic::strncpy_0(txt, src, len); }

void ParamTxt::print(char* txt, long len, const char* fmt, double val, int cut_len) {
  char work[64];
  std::snprintf(work, sizeof(work), fmt, val);
  // A cut_len of 0 or less leaves the text whole.
  if (cut_len > 0 && cut_len < int(sizeof(work))) {
    work[cut_len] = '\0';
  }
  copy(txt, len, work);
}

bool ParamTxt::scan_number(const char* txt, double& val) {
  if (txt == nullptr) {
    return false;
  }
  double v = 0;
  // sscanf also accepts "inf" and "nan", which are refused here.
  if (std::sscanf(txt, "%lf", &v) != 1 || !std::isfinite(v)) {
    return false;
  }
  val = v;
  return true;
}

double ParamTxt::scan_clamped(const char* txt, bool& ok, double mult, double lo, double hi) {
  double v = 0;
  if (!scan_number(txt, v)) {
    return 0;
  }
  ok = true;
  return clamp(v * mult, lo, hi);
}

bool ParamTxt::contains_ci(const char* txt, const char* word) {
  return txt != nullptr && basic::search_str_ci(word, txt) >= 0;
}

}  // namespace fb_lib
