#pragma once
// One band split made of two all-pass paths A0 and A1:
//   low  = (A0 + A1) x / 2
//   high = (A0 - A1) x / 2
// so that low + high = A0 x. The compensation path has A0's structure and its own memories;
// designed like path 0, it gives other bands the phase of this split.

#include "dsp/BasicMixing.h"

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
    _copy_v(low, src, nbr_spl, 0.5f);
    _path_1.process_block(high, low, nbr_spl);
    _path_0.process_block(low, nbr_spl);
    _add_sub(low, high, nbr_spl);
  }

  // The compensation path over data, in place.
  void compensate_block(float* data, long nbr_spl) { _comp.process_block(data, nbr_spl); }

  void clear_buffers() {
    _path_0.clear_buffers();
    _path_1.clear_buffers();
    _comp.clear_buffers();
  }

private:
  A0 _path_0;
  A1 _path_1;
  A0 _comp;
  void (*_add_sub)(float* a, float* b, long n) = &BasicMixing::add_sub_ip_2_2;
  void (*_copy_v)(float* dst, const float* src, long n, float g) = &BasicMixing::copy_1_1_v;
};

}  // namespace dsp
