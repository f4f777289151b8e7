#pragma once
// One band split made of two all-pass paths A0 and A1:
//   low  = (A0 + A1) x / 2
//   high = (A0 - A1) x / 2
// so that low + high = A0 x. The compensation path has A0's structure and its own memories;
// designed like path 0, it gives other bands the phase of this split.

#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "dsp/LanesInPlace.h"
#include "dsp/MixingCpuSelect.h"

namespace dsp {

template <class A0, class A1>
class BandSplitAllPassPair {
public:
  BandSplitAllPassPair() = default;
  virtual ~BandSplitAllPassPair() = default;

  A0& use_path_0() { return _path_0; }
  A1& use_path_1() { return _path_1; }
  A0& use_comp() { return _comp; }
  const A0& use_path_0() const { return _path_0; }
  const A1& use_path_1() const { return _path_1; }
  const A0& use_comp() const { return _comp; }

  // low may be src; high is another buffer. A count of 0 or less touches nothing.
  void split_block(float* low, float* high, const float* src, long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    copy_half(low, src, nbr_spl);
    _path_1.process_block(high, low, nbr_spl);
    _path_0.process_block(low, nbr_spl);
    add_sub(low, high, nbr_spl);
  }

  // Up to four splits side by side, their paths as the lanes of vectors inside one loop: each
  // as s[k]->split_block(low[k], high[k], src[k], nbr_spl) (A0 and A1 have Lanes), the halving,
  // both paths and the sum and difference of each sample in turn.
  static void split_block_lanes(BandSplitAllPassPair* const s[], int nbr_lanes, float* const low[],
                                float* const high[], const float* const src[], long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    typename A0::Lanes::Section* p0[4] = {};
    typename A1::Lanes::Section* p1[4] = {};
    for (int k = 0; k < nbr_lanes; ++k) {
      p0[k] = &s[k]->_path_0;
      p1[k] = &s[k]->_path_1;
    }
    typename A0::Lanes l0;
    typename A1::Lanes l1;
    l0.load(p0, nbr_lanes);
    l1.load(p1, nbr_lanes);
    // Copies whose address the loop never gives away, so that the memories stay in registers
    // (the buffers' stores could otherwise reach the loaded objects).
    typename A0::Lanes r0 = l0;
    typename A1::Lanes r1 = l1;
    const __m128 half = _mm_set1_ps(0.5f);
    run_lanes_2(low, high, src, nbr_lanes, nbr_spl, [&](__m128 x, __m128& lo, __m128& hi) {
      const __m128 h = _mm_mul_ps(x, half);
      const __m128 y1 = r1.step(h);
      const __m128 y0 = r0.step(h);
      lo = _mm_add_ps(y0, y1);
      hi = _mm_sub_ps(y0, y1);
    });
    l0 = r0;
    l1 = r1;
    l0.store(p0, nbr_lanes);
    l1.store(p1, nbr_lanes);
  }

  // The compensation path over data, in place.
  void compensate_block(float* data, long nbr_spl) { _comp.process_block(data, nbr_spl); }
  // Up to four compensation paths side by side, each as s[k]->compensate_block(data[k], nbr_spl).
  static void compensate_block_lanes(BandSplitAllPassPair* const s[], int nbr_lanes, float* const data[],
                                     long nbr_spl) {
    A0* c[4] = {};
    for (int k = 0; k < nbr_lanes; ++k) c[k] = &s[k]->_comp;
    A0::process_block_lanes(c, nbr_lanes, data, data, nbr_spl);
  }

  void clear_buffers() {
    _path_0.clear_buffers();
    _path_1.clear_buffers();
    _comp.clear_buffers();
  }

private:
  A0 _path_0;
  A1 _path_1;
  A0 _comp;

  // The vector kernels where the buffers allow them (the same results), the plain ones
  // otherwise.
  static void copy_half(float* dst, const float* src, long n) {
    if (mixing_takes_aligned(dst, src)) {
      BasicMixingSseGccAlign::copy_1_1_v(dst, src, n, 0.5f);
    } else {
      BasicMixing::copy_1_1_v(dst, src, n, 0.5f);
    }
  }
  static void add_sub(float* a, float* b, long n) {
    if (mixing_takes_aligned(a, b)) {
      BasicMixingSseGccAlign::add_sub_ip_2_2(a, b, n);
    } else {
      BasicMixing::add_sub_ip_2_2(a, b, n);
    }
  }
};

}  // namespace dsp
