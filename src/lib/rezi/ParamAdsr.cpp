/*
 * Prints and scans the percentage texts of the bipolar envelope parameters, whose real values run
 * from -1 to +1.
 */
#include "rezi/ParamAdsr.h"

#include "rezi/ModParamText.h"

namespace rezi {

namespace txt = mod_param_text;

void ParamAdsrSignedPct::do_print_val(char* txt, long len, double real) const {
  txt::print_scaled(txt, len, "%+3.2f", real, 100, 0);
}

double ParamAdsrSignedPct::do_scan_val(const char* txt, bool& ok) const {
  double v = 0;
  ok = txt::scan_number(txt, v);
  // "-50" gives -0.5; "150" gives 1.5, limited to 1.
  return ok ? txt::limit(v / 100, -1, 1) : 0;
}

void ParamAdsrSusLvl::do_print_val(char* txt, long len, double real) const {
  txt::print_scaled(txt, len, "%.1f", real, 100, 5);
}

double ParamAdsrSusLvl::do_scan_val(const char* txt, bool& ok) const {
  double v = 0;
  // Returns before touching ok, so the caller's preset value decides how such a text counts.
  if (!txt::scan_number(txt, v)) return 0;
  ok = true;
  return txt::limit(v * 0.01, -1, 1);
}

}  // namespace rezi
