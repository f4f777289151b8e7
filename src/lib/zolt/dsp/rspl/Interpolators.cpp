/*
 * Computes output frames between source frames by a straight line or a cubic curve. Both block
 * methods write a frame, advance the position by the rate and the rate by its step, and only then
 * test whether another frame fits. The caller must therefore ensure that the first frame has its
 * source frames and a place in the output.
 */
#include "zolt/dsp/rspl/InterpolatorHermite43.h"
#include "zolt/dsp/rspl/InterpolatorLerp.h"

namespace zolt::dsp::rspl {

namespace {

inline float frac_to_float(const math::FixedPoint& pos) {
  return float(double(pos.get_frac_val()) * (1.0 / math::FixedPoint::FRAC_SCALE));
}

inline float lerp(const float* s, const math::FixedPoint& pos) {
  const long i = pos.get_int_val();
  const float f = frac_to_float(pos);
  return s[i] + f * (s[i + 1] - s[i]);
}

}  // namespace

void InterpolatorLerp::do_set_ovrspl_l2(int /*ovrspl_l2*/) {}

long InterpolatorLerp::do_process_block(float* const* dst, const float* const* src, long pos_dest,
                                        math::FixedPoint pos_src, long end_dest, long beg_src, long end_src,
                                        math::FixedPoint rate, math::FixedPoint rate_step) {
  // Channel 0 decides how many frames fit; the others repeat its positions.
  long nbr_spl = 0;
  {
    const float* s = src[0];
    float* d = dst[0];
    math::FixedPoint p = pos_src;
    math::FixedPoint r = rate;
    for (;;) {
      d[pos_dest + nbr_spl] = lerp(s, p);
      ++nbr_spl;
      p += r;
      r += rate_step;
      const long i = p.get_int_val();
      // A frame reads i and i + 1, so the last usable i is end_src - 2. The test against beg_src
      // stops a position that moves backwards.
      if (i >= end_src - 1 || pos_dest + nbr_spl >= end_dest || i < beg_src) {
        break;
      }
    }
  }
  for (int chn = 1; chn < _nbr_chn; ++chn) {
    const float* s = src[chn];
    float* d = dst[chn];
    math::FixedPoint p = pos_src;
    math::FixedPoint r = rate;
    // Starting from the same position and rate, this repeats channel 0's positions exactly, so the
    // count needs no new bounds test.
    for (long k = 0; k < nbr_spl; ++k) {
      d[pos_dest + k] = lerp(s, p);
      p += r;
      r += rate_step;
    }
  }
  return nbr_spl;
}

void InterpolatorHermite43::do_set_ovrspl_l2(int /*ovrspl_l2*/) {}

long InterpolatorHermite43::do_process_block(float* const* dst, const float* const* src, long pos_dest,
                                             math::FixedPoint pos_src, long end_dest, long beg_src, long end_src,
                                             math::FixedPoint rate, math::FixedPoint rate_step) {
  long nbr_spl = 0;
  math::FixedPoint p = pos_src;
  math::FixedPoint r = rate;
  long i = p.get_int_val();
  for (;;) {
    const float x = frac_to_float(p);
    for (int chn = 0; chn < _nbr_chn; ++chn) {
      const float* s = src[chn] + i;
      const float q0 = s[0];
      const float q1 = s[1];
      const float q2 = s[2];
      const float q3 = s[3];
      const float c1 = 0.5f * (q2 - q0);
      const float c3 = 1.5f * (q1 - q2) + 0.5f * (q3 - q0);
      // The curve passes through the middle frames: x = 0 gives q1, and x = 1 gives q0 + 2 * c1,
      // which is q2.
      dst[chn][pos_dest + nbr_spl] = q1 + ((q0 - q1 + c1 - c3 + c3 * x) * x + c1) * x;
    }
    ++nbr_spl;
    p += r;
    r += rate_step;
    i = p.get_int_val();
    // A frame reads i to i + 3, so the last usable i is end_src - 4.
    if (i >= end_src - 3 || pos_dest + nbr_spl >= end_dest || i < beg_src) {
      break;
    }
  }
  return nbr_spl;
}

}  // namespace zolt::dsp::rspl
