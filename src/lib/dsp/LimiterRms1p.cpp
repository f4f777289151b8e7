#include "dsp/LimiterRms1p.h"

#include <cmath>

namespace dsp {

void LimiterRms1p::process_block(float* dst, const float* src, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) dst[i] = process_sample(src[i]);
}

void LimiterRms1p::process_block_stereo(float* dst_l, float* dst_r, const float* src_l, const float* src_r,
                                        long nbr_spl) {
  const double thr = _threshold;
  // A copy whose address the loop never gives away: the detector's memories stay in registers
  // instead of going through memory around each store to the destinations.
  RmsDetector det = _detector;
  for (long i = 0; i < nbr_spl; ++i) {
    const float xl = src_l[i];
    const float xr = src_r[i];
    const double ql = double(xl) * double(xl);
    const double qr = double(xr) * double(xr);
    const double ms = det.step(ql > qr ? ql : qr);
    if (ms > thr) {
      const float gain = float(double(_level) / std::sqrt(ms));
      dst_l[i] = xl * gain;
      dst_r[i] = xr * gain;
    } else {
      dst_l[i] = xl;
      dst_r[i] = xr;
    }
  }
  _detector = det;
}

}  // namespace dsp
