#include "dsp/TableGenBlepMinPhase.h"

#include <cmath>
#include <numbers>

namespace dsp {

namespace {

double sinc(double x) {
  if (x == 0.0) {
    return 1.0;
  }
  const double a = std::numbers::pi * x;
  return std::sin(a) / a;
}

}  // namespace

// Each entry takes the sum of the points before it plus its own point; the 255 points between
// two entries go into the running sum, an entry's own point only into that entry.
void TableGenBlepMinPhase_build(WavetablePolyphaseData<16, 8, float>& table, long scale) {
  constexpr int len = WavetablePolyphaseData<16, 8, float>::TABLE_LEN;  // 4096
  constexpr double unit = 1.0 / 65536.0;
  double acc = 0.0;
  for (int k = 0; k < len; ++k) {
    const long p0 = -524288 + 256L * k;
    const double s0 = sinc(double(float(p0) * float(unit)));
    table.set_sample(k, float((acc + s0) * unit * double(scale)));
    for (long j = 1; j < 256; ++j) {
      acc += sinc(double(float(p0 + j) * float(unit)));
    }
  }
}

}  // namespace dsp
