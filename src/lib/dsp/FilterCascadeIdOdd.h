#pragma once
// Odd-order cascade: N identical-type second-order sections S2, then one first-order section
// S1. Sections keep their own parameters; the owner designs each one.

#include "dsp/LanesInPlace.h"

namespace dsp {

template <class S1, class S2, int N>
class FilterCascadeIdOdd {
  static_assert(N >= 0, "the second-order section count cannot be negative");

public:
  FilterCascadeIdOdd() = default;

  S2& use_filter_2p(int idx) { return _filter_2p_arr[idx]; }
  const S2& use_filter_2p(int idx) const { return _filter_2p_arr[idx]; }
  S1& use_filter_1p() { return _filter_1p; }
  const S1& use_filter_1p() const { return _filter_1p; }

  // Destination may be the source. A count of 0 or less touches nothing.
  void process_block(float* dst, const float* src, long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    const float* in = src;
    for (int i = 0; i < N; ++i) {
      _filter_2p_arr[i].process_block(dst, in, nbr_spl);
      in = dst;
    }
    _filter_1p.process_block(dst, in, nbr_spl);
  }

  void process_block(float* data, long nbr_spl) { process_block(data, data, nbr_spl); }

  // Up to four cascades as the lanes of vectors, every section inside one loop (S1 and S2 have
  // Lanes): load, step once per sample through the sections in order, store back.
  struct Lanes {
    using Section = FilterCascadeIdOdd;
    typename S2::Lanes s2[(N > 0) ? N : 1];
    typename S1::Lanes s1;
    void load(FilterCascadeIdOdd* const c[], int nbr_lanes) { each_section(c, nbr_lanes, true); }
    void store(FilterCascadeIdOdd* const c[], int nbr_lanes) { each_section(c, nbr_lanes, false); }
    __m128 step(__m128 x) {
      for (int i = 0; i < N; ++i) x = s2[i].step(x);
      return s1.step(x);
    }

  private:
    void each_section(FilterCascadeIdOdd* const c[], int nbr_lanes, bool load_flag) {
      for (int i = 0; i < N; ++i) {
        typename S2::Lanes::Section* f[4] = {};
        for (int k = 0; k < nbr_lanes; ++k) f[k] = &c[k]->_filter_2p_arr[i];
        load_flag ? s2[i].load(f, nbr_lanes) : s2[i].store(f, nbr_lanes);
      }
      typename S1::Lanes::Section* f[4] = {};
      for (int k = 0; k < nbr_lanes; ++k) f[k] = &c[k]->_filter_1p;
      load_flag ? s1.load(f, nbr_lanes) : s1.store(f, nbr_lanes);
    }
  };

  // Up to four cascades side by side, the sections of each sample one after another as the
  // lanes of one vector: the outputs and memories of c[k]->process_block(dst[k], src[k],
  // nbr_spl) for each k.
  static void process_block_lanes(FilterCascadeIdOdd* const c[], int nbr_lanes, float* const dst[],
                                  const float* const src[], long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    Lanes l;
    l.load(c, nbr_lanes);
    // A copy whose address the loop never gives away keeps the memories in registers.
    Lanes r = l;
    run_lanes<1>(dst, src, nbr_lanes, nbr_spl, [&](int, __m128 x) { return r.step(x); });
    l = r;
    l.store(c, nbr_lanes);
  }

  void clear_buffers() {
    for (int i = 0; i < N; ++i) {
      _filter_2p_arr[i].clear_buffers();
    }
    _filter_1p.clear_buffers();
  }

private:
  S2 _filter_2p_arr[(N > 0) ? N : 1];
  S1 _filter_1p;
};

}  // namespace dsp
