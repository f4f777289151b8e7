#pragma once
// Two to four phase-aligned bands from three all-pass band splits. Bands that bypass a split
// go through that split's compensation path before they are summed, so the combined output is
// an all-pass-filtered copy of the input when the bands are left as they are:
//   3 bands: A0(split 1) A0(split 0) x
//   4 bands: A0(split 0) A0(split 2) A0(split 1) x
// The band buffers belong to the owner, which sets the band count (2, 3 or 4; any other count
// does nothing), the buffer pointers and the sections' parameters.

#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "dsp/MixingCpuSelect.h"

#include <cstddef>
#include <initializer_list>

namespace dsp {

template <class P>
class FilterBankAllPassPair {
public:
  static constexpr int max_nbr_bands = 4;
  static constexpr int nbr_splits = max_nbr_bands - 1;

  FilterBankAllPassPair() = default;
  virtual ~FilterBankAllPassPair() = default;

  P& use_split(int idx) { return _split_arr[idx]; }
  const P& use_split(int idx) const { return _split_arr[idx]; }

  void set_nbr_bands(int nbr_bands) { _nbr_bands = nbr_bands; }
  int get_nbr_bands() const { return _nbr_bands; }
  // Each buffer holds at least one block.
  void set_band_ptr(int band, float* buf_ptr) { _band_ptr_arr[band] = buf_ptr; }
  float* get_band_ptr(int band) const { return _band_ptr_arr[band]; }

  // Fills the band buffers from src. A count of 0 or less touches nothing.
  void split_block(const float* src, long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    float* const* b = _band_ptr_arr;
    switch (_nbr_bands) {
      case 2:
        _split_arr[0].split_block(b[0], b[1], src, nbr_spl);
        break;
      case 3:
        _split_arr[0].split_block(b[0], b[1], src, nbr_spl);
        _split_arr[1].split_block(b[1], b[2], b[1], nbr_spl);
        break;
      case 4:
        _split_arr[1].split_block(b[0], b[2], src, nbr_spl);
        _split_arr[0].split_block(b[0], b[1], b[0], nbr_spl);
        _split_arr[2].split_block(b[2], b[3], b[2], nbr_spl);
        break;
      default:
        break;
    }
  }

  // Writes the phase-compensated sum of the bands to dst; the band buffers are modified.
  // A count of 0 or less touches nothing.
  void combine_block(float* dst, long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    float* const* b = _band_ptr_arr;
    switch (_nbr_bands) {
      case 2:
        sum_2(dst, b[0], b[1], nbr_spl);
        break;
      case 3:
        _split_arr[1].compensate_block(b[0], nbr_spl);
        sum_2(dst, b[1], b[2], nbr_spl);
        BasicMixing::mix_1_1(dst, b[0], nbr_spl);
        break;
      case 4:
        sum_2(b[0], b[0], b[1], nbr_spl);
        sum_2(b[2], b[2], b[3], nbr_spl);
        _split_arr[2].compensate_block(b[0], nbr_spl);
        _split_arr[0].compensate_block(b[2], nbr_spl);
        sum_2(dst, b[0], b[2], nbr_spl);
        break;
      default:
        break;
    }
  }

  // One or two banks with the same band count side by side (the channels of a stereo signal),
  // the splits that can run together as the lanes of one vector: the band buffers and the
  // memories of bank[c]->split_block(src[c], nbr_spl) for each c.
  static void split_block_lanes(FilterBankAllPassPair* const bank[], int nbr_banks, const float* const src[],
                                long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    // Splits sp[j] of every bank, split j's low band in buffer lo[j], its high band in hi[j],
    // read from buffer in[j] (-1: the bank's source).
    auto run = [&](std::initializer_list<int> sp, std::initializer_list<int> lo, std::initializer_list<int> hi,
                   std::initializer_list<int> in) {
      P* s[4] = {};
      float* l[4] = {};
      float* h[4] = {};
      const float* x[4] = {};
      int n = 0;
      for (int c = 0; c < nbr_banks; ++c) {
        for (std::size_t j = 0; j < sp.size(); ++j, ++n) {
          float* const* b = bank[c]->_band_ptr_arr;
          s[n] = &bank[c]->_split_arr[sp.begin()[j]];
          l[n] = b[lo.begin()[j]];
          h[n] = b[hi.begin()[j]];
          x[n] = (in.begin()[j] < 0) ? src[c] : b[in.begin()[j]];
        }
      }
      P::split_block_lanes(s, n, l, h, x, nbr_spl);
    };
    switch (bank[0]->_nbr_bands) {
      case 2:
        run({0}, {0}, {1}, {-1});
        break;
      case 3:
        run({0}, {0}, {1}, {-1});
        run({1}, {1}, {2}, {1});
        break;
      case 4:
        if (nbr_banks == 2) {
          P* const root[2] = {&bank[0]->_split_arr[1], &bank[1]->_split_arr[1]};
          P* const lo[2] = {&bank[0]->_split_arr[0], &bank[1]->_split_arr[0]};
          P* const hi[2] = {&bank[0]->_split_arr[2], &bank[1]->_split_arr[2]};
          float* const* const band[2] = {bank[0]->_band_ptr_arr, bank[1]->_band_ptr_arr};
          P::split_tree_stereo(root, lo, hi, band, src, nbr_spl);
          break;
        }
        run({1}, {0}, {2}, {-1});
        run({0, 2}, {0, 2}, {1, 3}, {0, 2});
        break;
      default:
        break;
    }
  }

  // One or two banks with the same band count side by side: dst[c] and the memories of
  // bank[c]->combine_block(dst[c], nbr_spl) for each c.
  static void combine_block_lanes(FilterBankAllPassPair* const bank[], int nbr_banks, float* const dst[],
                                  long nbr_spl) {
    if (nbr_spl <= 0) {
      return;
    }
    const int nbr_bands = bank[0]->_nbr_bands;
    if (nbr_bands == 4 && nbr_banks == 2) {
      P* const lo[2] = {&bank[0]->_split_arr[2], &bank[1]->_split_arr[2]};
      P* const hi[2] = {&bank[0]->_split_arr[0], &bank[1]->_split_arr[0]};
      float* const* const band[2] = {bank[0]->_band_ptr_arr, bank[1]->_band_ptr_arr};
      P::compensate_sum_stereo(lo, hi, band, dst, nbr_spl);
      return;
    }
    if (nbr_bands != 3 && nbr_bands != 4) {
      for (int c = 0; c < nbr_banks; ++c) bank[c]->combine_block(dst[c], nbr_spl);
      return;
    }
    P* s[4] = {};
    float* d[4] = {};
    int n = 0;
    for (int c = 0; c < nbr_banks; ++c) {
      float* const* b = bank[c]->_band_ptr_arr;
      if (nbr_bands == 3) {
        s[n] = &bank[c]->_split_arr[1];
        d[n++] = b[0];
      } else {
        sum_2(b[0], b[0], b[1], nbr_spl);
        sum_2(b[2], b[2], b[3], nbr_spl);
        s[n] = &bank[c]->_split_arr[2];
        d[n++] = b[0];
        s[n] = &bank[c]->_split_arr[0];
        d[n++] = b[2];
      }
    }
    P::compensate_block_lanes(s, n, d, nbr_spl);
    for (int c = 0; c < nbr_banks; ++c) {
      float* const* b = bank[c]->_band_ptr_arr;
      if (nbr_bands == 3) {
        sum_2(dst[c], b[1], b[2], nbr_spl);
        BasicMixing::mix_1_1(dst[c], b[0], nbr_spl);
      } else {
        sum_2(dst[c], b[0], b[2], nbr_spl);
      }
    }
  }

  // Memories of every section of the three splits to 0; coefficients and parameters kept.
  void clear_buffers() {
    for (auto& split : _split_arr) {
      split.clear_buffers();
    }
  }

private:
  // d = s1 + s2 through the vector kernel where the buffers allow it (the same results).
  static void sum_2(float* d, const float* s1, const float* s2, long n) {
    if (mixing_takes_aligned(d, s1, s2)) {
      BasicMixingSseGccAlign::copy_2_1(d, s1, s2, n);
    } else {
      BasicMixing::copy_2_1(d, s1, s2, n);
    }
  }

  P _split_arr[nbr_splits];
  float* _band_ptr_arr[max_nbr_bands] = {};
  int _nbr_bands = 0;
};

}  // namespace dsp
