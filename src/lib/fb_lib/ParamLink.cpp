/*
 * Tries the two mode names first, then a leading integer: "3" gives 1 and "-2" gives 0.
 */
#include "fb_lib/ParamLink.h"

#include <cstdio>

namespace fb_lib {

double ParamCutoffLinkMode::do_scan_val(const char* txt, bool& ok) const {
  bool named = false;
  const double d = ParamChoice2::do_scan_val(txt, named);
  if (named) {
    ok = true;
    return d;
  }
  int v = 0;
  if (txt == nullptr || std::sscanf(txt, "%d", &v) != 1) {
    return 0;
  }
  ok = true;
  return (v <= 0) ? 0 : 1;
}

}  // namespace fb_lib
