/*
 * Runs each sample through an equaliser, a moving maximum over recent samples offset by a kernel,
 * and a finishing chain of filters and waveshaper. The sample rate and the additional parameter
 * both feed update_internal_var, which rebuilds the kernel that dilate reads for every sample. The
 * ring, its write position and the filters carry state between blocks.
 */
#include "grindace/DistoDspHip.h"

#include <cmath>

#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/WsInterFtorAsym1.h"
#include "zolt/dsp/BasicMixing.h"

namespace {

using Shaper = dsp::InterpFncFiniteAsym<-4, 4, dsp::WsInterFtorAsym1, dsp::InterpNanPolicy::HIGH_END>;

}  // namespace

template <bool HOP_FLAG>
DistoDspHip<HOP_FLAG>::DistoDspHip() {
  // Ring and memories start cleared.
  Shaper::init_coef();
  _riaa_pre.set_type(HOP_FLAG ? dsp::RiaaEq::Type_RECORDING : dsp::RiaaEq::Type_PLAYBACK);
  _riaa_post.set_type(HOP_FLAG ? dsp::RiaaEq::Type_PLAYBACK : dsp::RiaaEq::Type_RECORDING);
}

template <bool HOP_FLAG>
void DistoDspHip<HOP_FLAG>::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  _riaa_pre.set_sample_freq(fs);
  _riaa_post.set_sample_freq(fs);
  _dc_killer.set_sample_freq(fs);
  _len_scale = fs * 0.00036281178f;
  update_internal_var();
}

// The output may be the input, since each sample is read before its place is written.
template <bool HOP_FLAG>
void DistoDspHip<HOP_FLAG>::do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    out_ptr[i] = process_sample(in_ptr[i]);
  }
}

template <bool HOP_FLAG>
void DistoDspHip<HOP_FLAG>::do_process_block(float* data_ptr, long nbr_spl) {
  process_block(data_ptr, data_ptr, nbr_spl);
}

// The sample is stored before the taps are read, and the mask wraps negative indices (0 - 1 gives
// 127). The 127 taps fit the ring of 128, so none reads an overwritten sample.
template <bool HOP_FLAG>
float DistoDspHip<HOP_FLAG>::dilate(float y) {
  _hist[_hist_pos] = y;
  float d = _hist[(_hist_pos - _ker_beg) & HIST_MASK] + _ker[_ker_beg];
  for (int i = _ker_beg + 1; i < _ker_end; ++i) {
    const float v = _hist[(_hist_pos - i) & HIST_MASK] + _ker[i];
    d = (v > d) ? v : d;
  }
  _hist_pos = (_hist_pos + 1) & HIST_MASK;
  return d;
}

// Bias and pre-gain are already in u on the plain path; the tube path passes the bare dilated
// sample.
template <bool HOP_FLAG>
float DistoDspHip<HOP_FLAG>::finish(float u) {
  if constexpr (HOP_FLAG) {
    u = Shaper::eval(u);
    u = _riaa_post.process_sample(u);
    u = _dc_killer.use_filter().process_sample(u);
  } else {
    u = _dc_killer.use_filter().process_sample(u);
    u = Shaper::eval(u);
    u = _riaa_post.process_sample(u);
  }
  return Shaper::eval(u);
}

template <bool HOP_FLAG>
void DistoDspHip<HOP_FLAG>::do_clear_buffers() {
  _riaa_pre.clear_buffers();
  _riaa_post.clear_buffers();
  _dc_killer.clear_buffers();
  zolt::dsp::BasicMixing::clear(_hist, HIST_LEN);
  _hist_pos = 0;
}

template <bool HOP_FLAG>
void DistoDspHip<HOP_FLAG>::do_set_additional_parameter(float param) {
  _add_param = param;
  update_internal_var();
}

// A half circle of radius c samples, its height scaled to c * s and lowered so that its top is
// 0, with one end tap each side that fades the width in as the radius grows. A negative radius
// counts as 0 and one above 63 as 63, so every index stays within the kernel.
template <bool HOP_FLAG>
void DistoDspHip<HOP_FLAG>::update_internal_var() {
  constexpr int c_max = (KER_LEN - 1) / 2;
  float c = ((_add_param + 1) * _add_param) * (_len_scale * 0.5f);
  float c2;
  // The negated test also sends a NaN radius to the maximum.
  if (!(c <= float(c_max))) {
    c = float(c_max);
    c2 = float(c_max * c_max);
  } else {
    if (c < 0) {
      c = 0;
    }
    c2 = c * c;
  }
  const float s = 0.125f / _len_scale;
  const float g = c * s;
  const int n = int(std::floor(double(c)));
  // The centre tap m is also the delay in samples, so it moves with the radius: c = 0 gives the
  // single tap 1, c = 2.5 gives taps 0 to 6 around 3.
  const int m = (n + 1 < c_max) ? n + 1 : c_max;
  _ker[m] = 0;
  for (int k = 1; k <= n; ++k) {
    const float kf = float(k);
    const float r = c2 - kf * kf;
    const float v = float(std::sqrt(double(r)) * double(s)) - g;
    _ker[m - k] = v;
    _ker[m + k] = v;
  }
  const float f = c - float(n);
  // The end taps drop without limit as f nears 0, so they are left out there, which also avoids
  // dividing by zero. At f = 0.5 they lie 0.125 below -g.
  if (!(f < 1e-5f)) {
    const float e = -g - ((1 - f) * 0.125f) / f;
    _ker[m - n - 1] = e;
    _ker[m + n + 1] = e;
    _ker_beg = m - n - 1;
    _ker_end = m + n + 2;
  } else {
    _ker_beg = m - n;
    _ker_end = m + n + 1;
  }
}

// The member bodies are in this file, so both variants declared extern in the header are
// instantiated here.
template class DistoDspHip<false>;
template class DistoDspHip<true>;
