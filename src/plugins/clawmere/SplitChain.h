#pragma once
// A band split's two low-pass sections, each with the anti-denormal offset, as one chain kept
// from block to block, on one split or on two side by side as lanes: the coefficients and
// memories are loaded from the filters once, the memories stay in lane form while the blocks
// run, and go back into the filters only when the owner asks (before it redesigns, clears or
// inspects them). Each block gives the low-pass that the sections give one after the other
// (dsp::Biquad::process_block_nd on each), bit for bit, and the input less it beside it, in
// the same pass: what dsp::BiquadChainPair<2, 3>::process_split gives on the same filters.
// A one-split chain carries its split in lane 0 alone: a frame's input is taken from the
// block's loaded samples where it lies, with no second input to interleave and no second
// output to store.
// The blocks' forms inline: the owner's one call of its splits holds the chains of its band
// count.

#include <emmintrin.h>
#include <xmmintrin.h>

#include "dsp/Biquad.h"
#include "dsp/BiquadLanes.h"

class SplitChain {
public:
  // Coefficients and memories of f[s][l], section s of lane l, for the first nbr_lanes lanes
  // (1 or 2); a one-split chain's lane 1 repeats its lane 0 and is never stored. Out of line,
  // as store is: the owner takes the chains up and hands them back only at a change.
  [[gnu::noinline]] void load(dsp::Biquad* const f[2][2], int nbr_lanes) {
    const __m128 flip = _mm_set1_ps(dsp::Biquad::ANTI_DENORMAL);  // 0 <-> the offset, bit for bit
    for (int s = 0; s < 2; ++s) {
      const dsp::Biquad& f0 = *f[s][0];
      const dsp::Biquad& f1 = *f[s][nbr_lanes > 1 ? 1 : 0];
      _lanes[s].load_2(f0, f1);
      _off_even[s] = _mm_setr_ps(f0.get_mem_pos() == 0 ? dsp::Biquad::ANTI_DENORMAL : 0.0f,
                                 f1.get_mem_pos() == 0 ? dsp::Biquad::ANTI_DENORMAL : 0.0f, 0.0f, 0.0f);
      _off_odd[s] = _mm_xor_ps(_off_even[s], flip);
    }
    _odd = 0;
  }
  // The memories into the filters last loaded, as the sections would have left them.
  [[gnu::noinline]] void store(dsp::Biquad* const f[2][2], int nbr_lanes) const {
    for (int s = 0; s < 2; ++s) _lanes[s].store(f[s], nbr_lanes, _odd);
  }

  // One split on nbr_spl > 0 samples: the low-pass of src into lo, src less it into hi (hi may
  // be src; lo is apart from both).
  [[gnu::always_inline]] void split_1(float* lo, float* hi, const float* src, long nbr_spl) {
    dsp::BiquadLanes::Mems m[2];
    _lanes[0].get_mems(m[0]);
    _lanes[1].get_mems(m[1]);
    const auto group = [&](long i, bool last) __attribute__((always_inline)) {
      const __m128 v = _mm_loadu_ps(src + i);
      const __m128 y0 = frame(m, v, false, false);
      const __m128 y1 = frame(m, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)), true, false);
      const __m128 y2 = frame(m, _mm_movehl_ps(v, v), false, false);
      const __m128 y3 = frame(m, _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3)), true, last);
      const __m128 y = _mm_movelh_ps(_mm_unpacklo_ps(y0, y1), _mm_unpacklo_ps(y2, y3));
      _mm_storeu_ps(hi + i, _mm_sub_ps(v, y));
      _mm_storeu_ps(lo + i, y);
    };
    const auto one = [&](long i) __attribute__((always_inline)) {
      const float x = src[i];
      const float y = _mm_cvtss_f32(frame(m, _mm_set_ss(x), (i & 1) != 0, i + 1 == nbr_spl));
      hi[i] = x - y;
      lo[i] = y;
    };
    run(nbr_spl, group, one);
    _lanes[0].set_mems(m[0]);
    _lanes[1].set_mems(m[1]);
    end_block(nbr_spl);
  }

  // Two splits side by side on nbr_spl > 0 samples: lane c's low-pass of src_c into lo_c, src_c
  // less it into hi_c (hi_c may be src_c; the four outputs apart).
  [[gnu::always_inline]] void split_2(float* lo_0, float* lo_1, float* hi_0, float* hi_1, const float* src_0,
                                      const float* src_1, long nbr_spl) {
    dsp::BiquadLanes::Mems m[2];
    _lanes[0].get_mems(m[0]);
    _lanes[1].get_mems(m[1]);
    // Four frames of both, each frame in lanes 0 and 1 of a vector (lanes 2 and 3 carry other
    // samples and are never stored).
    const auto group = [&](long i, bool last) __attribute__((always_inline)) {
      const __m128 x0 = _mm_loadu_ps(src_0 + i);
      const __m128 x1 = _mm_loadu_ps(src_1 + i);
      const __m128 x_lo = _mm_unpacklo_ps(x0, x1);  // 0: src_0[i] src_1[i], 2: src_0[i + 1] src_1[i + 1]
      const __m128 x_hi = _mm_unpackhi_ps(x0, x1);
      const __m128 y0 = frame(m, x_lo, false, false);
      const __m128 y1 = frame(m, _mm_movehl_ps(x_lo, x_lo), true, false);
      const __m128 y2 = frame(m, x_hi, false, false);
      const __m128 y3 = frame(m, _mm_movehl_ps(x_hi, x_hi), true, last);
      const __m128 y01 = _mm_unpacklo_ps(y0, y1);  // lo_0[i] lo_0[i + 1] lo_1[i] lo_1[i + 1]
      const __m128 y23 = _mm_unpacklo_ps(y2, y3);
      const __m128 out_0 = _mm_movelh_ps(y01, y23);
      const __m128 out_1 = _mm_movehl_ps(y23, y01);
      _mm_storeu_ps(hi_0 + i, _mm_sub_ps(x0, out_0));
      _mm_storeu_ps(hi_1 + i, _mm_sub_ps(x1, out_1));
      _mm_storeu_ps(lo_0 + i, out_0);
      _mm_storeu_ps(lo_1 + i, out_1);
    };
    const auto one = [&](long i) __attribute__((always_inline)) {
      const float x0 = src_0[i];
      const float x1 = src_1[i];
      const __m128 y = frame(m, _mm_setr_ps(x0, x1, 0.0f, 0.0f), (i & 1) != 0, i + 1 == nbr_spl);
      const float out_0 = _mm_cvtss_f32(y);
      const float out_1 = _mm_cvtss_f32(_mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
      hi_0[i] = x0 - out_0;
      hi_1[i] = x1 - out_1;
      lo_0[i] = out_0;
      lo_1[i] = out_1;
    };
    run(nbr_spl, group, one);
    _lanes[0].set_mems(m[0]);
    _lanes[1].set_mems(m[1]);
    end_block(nbr_spl);
  }

private:
  // A frame through both sections, the memories in m; odd tells the block's odd samples, last
  // its last one (which takes no offset). The coefficients and offsets are read from the chain
  // as operands, through a pointer the compiler cannot follow: held in registers from the
  // call's start, those that do not fit would be copied to the stack at every call.
  [[gnu::always_inline]] __m128 frame(dsp::BiquadLanes::Mems (&m)[2], __m128 x, bool odd, bool last) {
    SplitChain* c = this;
    __asm__("" : "+r"(c));
    const __m128 none = _mm_setzero_ps();
    x = c->_lanes[0].step_nd_on(m[0], x, last ? none : (odd ? c->_off_odd[0] : c->_off_even[0]));
    return c->_lanes[1].step_nd_on(m[1], x, last ? none : (odd ? c->_off_odd[1] : c->_off_even[1]));
  }
  // The block's groups of four frames from an even sample, the last one in a copy of its own
  // that knows it may hold the block's last frame, then the frames after them one by one.
  template <class Group, class One>
  [[gnu::always_inline]] static void run(long nbr_spl, Group group, One one) {
    long i = 0;
    for (; i + 4 < nbr_spl; i += 4) group(i, false);
    if (i + 4 == nbr_spl) {
      group(i, true);
      return;
    }
    for (; i < nbr_spl; ++i) one(i);
  }
  // The offsets of the next block's even and odd samples, and the parity since the load.
  void end_block(long nbr_spl) {
    if ((nbr_spl & 1) != 0) {
      for (int s = 0; s < 2; ++s) {
        const __m128 t = _off_even[s];
        _off_even[s] = _off_odd[s];
        _off_odd[s] = t;
      }
    }
    _odd ^= nbr_spl & 1;
  }

  dsp::BiquadLanes _lanes[2];
  __m128 _off_even[2] = {};
  __m128 _off_odd[2] = {};
  long _odd = 0;
};
