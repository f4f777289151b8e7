#pragma once
// Odd-order cascade: N identical-type second-order sections S2, then one first-order section
// S1. Sections keep their own parameters; the owner designs each one.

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

  // Up to four cascades side by side, section by section as the lanes of one vector: the
  // outputs and memories of c[k]->process_block(dst[k], src[k], nbr_spl) for each k (S1 and S2
  // have process_block_lanes).
  static void process_block_lanes(FilterCascadeIdOdd* const c[], int nbr_lanes, float* const dst[],
                                  const float* const src[], long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    const float* const* in = src;
    const float* dst_in[4] = {};
    for (int k = 0; k < nbr_lanes; ++k) dst_in[k] = dst[k];
    for (int i = 0; i < N; ++i) {
      S2* f[4] = {};
      for (int k = 0; k < nbr_lanes; ++k) f[k] = &c[k]->_filter_2p_arr[i];
      S2::process_block_lanes(f, nbr_lanes, dst, in, nbr_spl);
      in = dst_in;
    }
    S1* f[4] = {};
    for (int k = 0; k < nbr_lanes; ++k) f[k] = &c[k]->_filter_1p;
    S1::process_block_lanes(f, nbr_lanes, dst, in, nbr_spl);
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
