#include "dsp/Biquad.h"
#include "dsp/BiquadChainPair.h"

#include "dsp/BiquadLanes.h"
#include "dsp/EnvFollowerBase.h"
#include "dsp/FloatBits.h"
#include "dsp/LanesInPlace.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <emmintrin.h>

namespace dsp {

namespace {

constexpr float anti_denormal = Biquad::ANTI_DENORMAL;

}  // namespace

// Hands body(b0, b1, b2, a1, a2, x1, x2, y1, y2) the coefficients and the four memories as
// locals (last input and output first), then stores the memories back for a block of
// nbr_spl samples.
template <class Body>
inline void Biquad::with_state(long nbr_spl, Body body) {
  if (nbr_spl <= 0) {
    return;
  }
  float x1 = _mem_x[_mem_pos];
  float x2 = _mem_x[1 - _mem_pos];
  float y1 = _mem_y[_mem_pos];
  float y2 = _mem_y[1 - _mem_pos];
  body(_z_eq_b[0], _z_eq_b[1], _z_eq_b[2], _z_eq_a[1], _z_eq_a[2], x1, x2, y1, y2);

  _mem_pos ^= int(nbr_spl & 1);
  _mem_x[_mem_pos] = x1;
  _mem_x[1 - _mem_pos] = x2;
  _mem_y[_mem_pos] = y1;
  _mem_y[1 - _mem_pos] = y2;
}

// Walks the block with the four memories in registers. `op(y, i)` turns the raw recursion
// output into the value kept in the output memory and writes the destination sample.
template <class Op>
void Biquad::run(const float* src, long nbr_spl, Op op) {
  with_state(nbr_spl, [&](const float b0, const float b1, const float b2, const float a1,
                          const float a2, float& x1, float& x2, float& y1, float& y2) {
    long i = 0;
    for (; i + 1 < nbr_spl; i += 2) {
      const float xa = src[i];
      const float xb = src[i + 1];
      float ya = b0 * xa + (b1 * x1 + b2 * x2) - (a1 * y1 + a2 * y2);
      ya = op(ya, i);
      float yb = b0 * xb + (b1 * xa + b2 * x1) - (a1 * ya + a2 * y1);
      yb = op(yb, i + 1);
      x2 = xa;
      x1 = xb;
      y2 = ya;
      y1 = yb;
    }
    if (i < nbr_spl) {
      const float x = src[i];
      float y = b0 * x + (b1 * x1 + b2 * x2) - (a1 * y1 + a2 * y2);
      y = op(y, i);
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
    }
  });
}

void Biquad::process_block(float* dst, const float* src, long nbr_spl) {
  run(src, nbr_spl, [dst](float y, long i) {
    dst[i] = y;
    return y;
  });
}

template <int N, bool ND>
void Biquad::run_block_lanes(Biquad* const f[N], float* const dst[N], const float* const src[N], long nbr_spl) {
  static_assert(N >= 1 && N <= 8);
  if (nbr_spl <= 0) {
    return;
  }
  if constexpr (ND && N == 2) {
    run_pair_nd(f, dst, src, nbr_spl);
    return;
  }
  // Lane k of vector k / 4 is f[k]; the recursion's grouping is the scalar one.
  constexpr int NV = (N + 3) / 4;
  BiquadLanes lanes[NV];
  for (int v = 0; v < NV; ++v) lanes[v].load(f + 4 * v, std::min(4, N - 4 * v));
  if constexpr (ND) {
    // As in process_block_nd: a lane's first sample takes the offset when its filter's memory
    // index is 0, every other sample after it too, but never the block's last sample.
    alignas(16) float first[4 * NV] = {};
    for (int k = 0; k < N; ++k) first[k] = (f[k]->_mem_pos == 0) ? anti_denormal : 0.0f;
    __m128 off[NV];
    for (int v = 0; v < NV; ++v) off[v] = _mm_load_ps(first + 4 * v);
    const __m128 flip = _mm_set1_ps(anti_denormal);  // 0 <-> the offset, bit for bit
    run_lanes<NV>(dst, src, N, nbr_spl - 1, [&](int v, __m128 x) {
      const __m128 y = lanes[v].step_nd(x, off[v]);
      off[v] = _mm_xor_ps(off[v], flip);
      return y;
    });
    float* dst_last[N];
    const float* src_last[N];
    for (int k = 0; k < N; ++k) {
      dst_last[k] = dst[k] + nbr_spl - 1;
      src_last[k] = src[k] + nbr_spl - 1;
    }
    run_lanes<NV>(dst_last, src_last, N, 1, [&](int v, __m128 x) { return lanes[v].step_nd(x, _mm_setzero_ps()); });
  } else {
    run_lanes<NV>(dst, src, N, nbr_spl, [&](int v, __m128 x) { return lanes[v].step(x); });
  }
  for (int v = 0; v < NV; ++v) lanes[v].store(f + 4 * v, std::min(4, N - 4 * v), nbr_spl);
}

// Two channels' frames, each in lanes 0 and 1 of one vector (lanes 2 and 3 carry other samples
// and are never stored), through frame(x, odd, last), which tells the odd samples and the block's
// last one: four frames of both taken with two loads and unpacks, as in run_pair_in_place, a
// group starting at an even sample. A block that ends on a whole group ends in the loop when
// ONE_GROUP (one copy of a long group's code), else in a copy of its own that knows it is last.
// With SPLIT, each channel's input less its output goes to hi too, stored before the output.
// Without TAIL, nbr_spl is a multiple of 4 (4 at least) and the code for the frames after the
// groups is left out.
template <bool ONE_GROUP, bool SPLIT = false, bool TAIL = true, class Frame>
static inline void run_pair_frames(float* const dst[2], const float* const src[2], long nbr_spl, Frame frame,
                                   float* const* hi = nullptr) {
  const float* const s0 = src[0];
  const float* const s1 = src[1];
  float* const d0 = dst[0];
  float* const d1 = dst[1];
  [[maybe_unused]] float* const h0 = SPLIT ? hi[0] : nullptr;
  [[maybe_unused]] float* const h1 = SPLIT ? hi[1] : nullptr;
  const auto group = [&](long i, bool last) {
    const __m128 x0 = _mm_loadu_ps(s0 + i);
    const __m128 x1 = _mm_loadu_ps(s1 + i);
    const __m128 x_lo = _mm_unpacklo_ps(x0, x1);  // 0: s0[i] s1[i], 2: s0[i + 1] s1[i + 1]
    const __m128 x_hi = _mm_unpackhi_ps(x0, x1);
    const __m128 y0 = frame(x_lo, false, false);
    const __m128 y1 = frame(_mm_movehl_ps(x_lo, x_lo), true, false);
    const __m128 y2 = frame(x_hi, false, false);
    const __m128 y3 = frame(_mm_movehl_ps(x_hi, x_hi), true, last);
    const __m128 y01 = _mm_unpacklo_ps(y0, y1);  // d0[i] d0[i + 1] d1[i] d1[i + 1]
    const __m128 y23 = _mm_unpacklo_ps(y2, y3);
    if constexpr (SPLIT) {
      const __m128 out0 = _mm_movelh_ps(y01, y23);
      const __m128 out1 = _mm_movehl_ps(y23, y01);
      _mm_storeu_ps(h0 + i, _mm_sub_ps(x0, out0));
      _mm_storeu_ps(h1 + i, _mm_sub_ps(x1, out1));
      _mm_storeu_ps(d0 + i, out0);
      _mm_storeu_ps(d1 + i, out1);
    } else {
      _mm_storeu_ps(d0 + i, _mm_movelh_ps(y01, y23));
      _mm_storeu_ps(d1 + i, _mm_movehl_ps(y23, y01));
    }
  };
  long i = 0;
  if constexpr (ONE_GROUP) {
    for (; i + 4 <= nbr_spl; i += 4) group(i, i + 4 == nbr_spl);
  } else if constexpr (!TAIL) {
    // A whole number of groups, one at least: the last starts four frames before the end, known
    // before the loop, which looks at it alone (the loop's end was worked out and compared with
    // the block's to find the last).
    const long last = nbr_spl - 4;
    if (last > 0) {
      do {
        group(i, false);
        i += 4;
      } while (i < last);
    }
    group(last, true);
    return;
  } else {
    for (; i + 4 < nbr_spl; i += 4) group(i, false);
    if (i + 4 == nbr_spl) {
      group(i, true);
      return;
    }
  }
  for (; TAIL && i < nbr_spl; ++i) {
    if constexpr (SPLIT) {
      const float x0 = s0[i];
      const float x1 = s1[i];
      const __m128 y = frame(_mm_setr_ps(x0, x1, 0.0f, 0.0f), (i & 1) != 0, i + 1 == nbr_spl);
      const float out0 = _mm_cvtss_f32(y);
      const float out1 = _mm_cvtss_f32(_mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
      h0[i] = x0 - out0;
      h1[i] = x1 - out1;
      d0[i] = out0;
      d1[i] = out1;
    } else {
      const __m128 y = frame(_mm_setr_ps(s0[i], s1[i], 0.0f, 0.0f), (i & 1) != 0, i + 1 == nbr_spl);
      d0[i] = _mm_cvtss_f32(y);
      d1[i] = _mm_cvtss_f32(_mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
    }
  }
}

// A frame through every stage before the next: a stage's arithmetic on a sample does not
// depend on when it runs, so the chain gives the stage-by-stage outputs bit for bit, with one
// load and store of the states a block. An offset stage's offsets are run_pair_nd's.
template <int S, unsigned ND_MASK>
void Biquad::process_chain_pair(Biquad* const f[S][2], float* const dst[2], const float* const src[2], long nbr_spl) {
  BiquadChainPair<S, ND_MASK> chain;
  chain.load(f);
  chain.process(dst, src, nbr_spl);
  chain.store(f);
}

template void Biquad::process_chain_pair<4, 0>(Biquad* const[4][2], float* const[2], const float* const[2], long);
template void Biquad::process_chain_pair<4, 1>(Biquad* const[4][2], float* const[2], const float* const[2], long);

template <int S, unsigned ND_MASK>
void BiquadChainPair<S, ND_MASK>::load(Biquad* const f[S][2]) {
  static_assert(S >= 1 && S <= 4 && ND_MASK < (1u << S));
  [[maybe_unused]] const __m128 flip = _mm_set1_ps(anti_denormal);  // 0 <-> the offset, bit for bit
  for (int s = 0; s < S; ++s) {
    _lanes[s].load_2(*f[s][0], *f[s][1]);
    _off_even[s] = _mm_setr_ps(f[s][0]->get_mem_pos() == 0 ? anti_denormal : 0.0f,
                               f[s][1]->get_mem_pos() == 0 ? anti_denormal : 0.0f, 0.0f, 0.0f);
    _off_odd[s] = _mm_xor_ps(_off_even[s], flip);
  }
  _odd = 0;
}

template <int S, unsigned ND_MASK>
void BiquadChainPair<S, ND_MASK>::load_coefs(Biquad* const f[S][2]) {
  for (int s = 0; s < S; ++s) _lanes[s].load_coefs_2(*f[s][0], *f[s][1]);
}

template <int S, unsigned ND_MASK>
void BiquadChainPair<S, ND_MASK>::process(float* dst_0, float* dst_1, const float* src_0, const float* src_1,
                                          long nbr_spl) __restrict {
  if (nbr_spl <= 0) {
    return;
  }
  float* const dst[2] = {dst_0, dst_1};
  const float* const src[2] = {src_0, src_1};
  if constexpr (S <= 2) {
    // One or two stages: every memory fits in registers beside a frame's work. Both forms
    // take no restricted this (clang will not call them through one).
    const_cast<BiquadChainPair*>(this)->run_stages<S>(dst, src, nbr_spl);
  } else {
    // More stages: the memories do not all fit, and held in locals (or in the restricted
    // object) the compiler would copy them and the coefficients to the stack and back at every
    // call. The rest stay in the chain: without an offset stage all of them (their steps take
    // every operand from memory at no cost to a frame), with one the first three, whose
    // offsets' choice costs a frame more from memory than the rest's loads and stores.
    const_cast<BiquadChainPair*>(this)->run_stages<ND_MASK != 0 ? 3 : 0>(dst, src, nbr_spl);
  }
}

template <int S, unsigned ND_MASK>
void BiquadChainPair<S, ND_MASK>::process_split(float* lo_0, float* lo_1, float* hi_0, float* hi_1,
                                                const float* src_0, const float* src_1, long nbr_spl) __restrict {
  if (nbr_spl <= 0) {
    return;
  }
  float* const lo[2] = {lo_0, lo_1};
  float* const hi[2] = {hi_0, hi_1};
  const float* const src[2] = {src_0, src_1};
  // The memories held as process holds them.
  if constexpr (S <= 2) {
    const_cast<BiquadChainPair*>(this)->run_stages<S, true>(lo, src, nbr_spl, hi);
  } else {
    const_cast<BiquadChainPair*>(this)->run_stages<ND_MASK != 0 ? 3 : 0, true>(lo, src, nbr_spl, hi);
  }
}

// The block through every stage, the memories of the first R stages held in locals, which the
// stores to the outputs cannot reach, those of the others loaded and stored in the chain at
// each step; the coefficients and offsets are read from the chain at each step as operands,
// through a pointer the compiler cannot follow (held in registers from the call's start, those
// that do not fit would be copied to the stack at every call).
template <int S, unsigned ND_MASK>
template <int R, bool SPLIT>
[[gnu::always_inline]] inline void BiquadChainPair<S, ND_MASK>::run_stages(float* const dst[2],
                                                                           const float* const src[2], long nbr_spl,
                                                                           float* const* hi) {
  const __m128 none = _mm_setzero_ps();
  if constexpr (R <= 2) {
    // Up to two stages' memories held: in an array they stay in registers, and this form's
    // loops come out cheaper a frame than the one below.
    BiquadLanes::Mems mem[R > 0 ? R : 1];
    for (int s = 0; s < R; ++s) _lanes[s].get_mems(mem[s]);
    run_pair_frames<true, SPLIT>(dst, src, nbr_spl, [&](__m128 x, bool odd, bool last) {
      BiquadChainPair* c = this;
      __asm__("" : "+r"(c));
      for (int s = 0; s < S; ++s) {
        const bool nd = ((ND_MASK >> s) & 1u) != 0;
        if (s < R) {
          x = nd ? c->_lanes[s].step_nd_on(mem[s], x, last ? none : (odd ? c->_off_odd[s] : c->_off_even[s]))
                 : c->_lanes[s].step_on(mem[s], x);
        } else {
          x = nd ? c->_lanes[s].step_nd(x, last ? none : (odd ? c->_off_odd[s] : c->_off_even[s]))
                 : c->_lanes[s].step(x);
        }
      }
      return x;
    }, hi);
    for (int s = 0; s < R; ++s) _lanes[s].set_mems(mem[s]);
  } else {
    // Three stages' memories fill the registers beside a group of four frames. Held in an
    // array, or held through the frames after the groups too, the compiler kept them on the
    // stack, copied there from the chain and back at every call. Here they are locals of their
    // own, each stage's picked at compile time, held through the groups alone (the last group
    // in a copy of its own, as it alone may take the block's last frame); the frames after the
    // groups (fewer than four, from an even sample) take every memory from the chain.
    static_assert(R == 3);
    BiquadLanes::Mems mem_0, mem_1, mem_2;
    const auto mem = [&]<int s>() -> BiquadLanes::Mems& {
      if constexpr (s == 0) return mem_0;
      else if constexpr (s == 1) return mem_1;
      else return mem_2;
    };
    // A frame, the memories of the first K stages in the locals.
    const auto frame = [&]<int K>(__m128 x, bool odd, bool last) {
      BiquadChainPair* c = this;
      __asm__("" : "+r"(c));
      [&]<int... s>(std::integer_sequence<int, s...>) {
        (..., [&] {
          constexpr bool nd = ((ND_MASK >> s) & 1u) != 0;
          if constexpr (s < K) {
            x = nd ? c->_lanes[s].step_nd_on(mem.template operator()<s>(), x,
                                             last ? none : (odd ? c->_off_odd[s] : c->_off_even[s]))
                   : c->_lanes[s].step_on(mem.template operator()<s>(), x);
          } else {
            x = nd ? c->_lanes[s].step_nd(x, last ? none : (odd ? c->_off_odd[s] : c->_off_even[s]))
                   : c->_lanes[s].step(x);
          }
        }());
      }(std::make_integer_sequence<int, S>{});
      return x;
    };
    const long nbr_grp = nbr_spl & ~3L;
    const bool ends = nbr_grp == nbr_spl;
    if (nbr_grp > 0) {
      [&]<int... s>(std::integer_sequence<int, s...>) { (..., _lanes[s].get_mems(mem.template operator()<s>())); }(
          std::make_integer_sequence<int, R>{});
      run_pair_frames<false, SPLIT, false>(dst, src, nbr_grp, [&](__m128 x, bool odd, bool last) {
        return frame.template operator()<R>(x, odd, last && ends);
      }, hi);
      [&]<int... s>(std::integer_sequence<int, s...>) { (..., _lanes[s].set_mems(mem.template operator()<s>())); }(
          std::make_integer_sequence<int, R>{});
    }
    if (!ends) {
      float* const dst_t[2] = {dst[0] + nbr_grp, dst[1] + nbr_grp};
      const float* const src_t[2] = {src[0] + nbr_grp, src[1] + nbr_grp};
      float* const hi_t[2] = {SPLIT ? hi[0] + nbr_grp : nullptr, SPLIT ? hi[1] + nbr_grp : nullptr};
      run_pair_frames<true, SPLIT>(dst_t, src_t, nbr_spl - nbr_grp, [&](__m128 x, bool odd, bool last) {
        return frame.template operator()<0>(x, odd, last);
      }, hi_t);
    }
  }
  // An even block leaves the parity as it is: nothing to store.
  if ((nbr_spl & 1) != 0) {
    for (int s = 0; s < S; ++s) std::swap(_off_even[s], _off_odd[s]);
    _odd ^= 1;
  }
}

template <int S, unsigned ND_MASK>
void BiquadChainPair<S, ND_MASK>::store(Biquad* const f[S][2]) const {
  for (int s = 0; s < S; ++s) _lanes[s].store(f[s], 2, _odd);
}

template class BiquadChainPair<2, 3>;
template class BiquadChainPair<4, 0>;
template class BiquadChainPair<4, 1>;

// Two filters with the offset, each in lanes 0 and 1 of one vector a sample. A group of four
// starts at an even sample, so its offsets are those of its first sample and of its second in
// turn; the block's last sample takes none.
void Biquad::run_pair_nd(Biquad* const f[2], float* const dst[2], const float* const src[2], long nbr_spl) {
  // The state in a local of its own: the stores to the outputs cannot reach it, so it stays in
  // registers through the loop.
  BiquadLanes lanes;
  lanes.load_2(*f[0], *f[1]);
  const __m128 flip = _mm_set1_ps(anti_denormal);  // 0 <-> the offset, bit for bit
  const __m128 off_even = _mm_setr_ps(f[0]->_mem_pos == 0 ? anti_denormal : 0.0f,
                                      f[1]->_mem_pos == 0 ? anti_denormal : 0.0f, 0.0f, 0.0f);
  const __m128 off_odd = _mm_xor_ps(off_even, flip);
  const __m128 none = _mm_setzero_ps();
  run_pair_frames<false>(dst, src, nbr_spl, [&](__m128 x, bool odd, bool last) {
    return lanes.step_nd(x, last ? none : (odd ? off_odd : off_even));
  });
  lanes.store(f, 2, nbr_spl);
}

template <int N>
void Biquad::process_block_lanes(Biquad* const f[N], float* const dst[N], const float* const src[N], long nbr_spl) {
  run_block_lanes<N, false>(f, dst, src, nbr_spl);
}

template <int N>
void Biquad::process_block_nd_lanes(Biquad* const f[N], float* const dst[N], const float* const src[N], long nbr_spl) {
  run_block_lanes<N, true>(f, dst, src, nbr_spl);
}

template void Biquad::process_block_lanes<1>(Biquad* const[1], float* const[1], const float* const[1], long);
template void Biquad::process_block_lanes<2>(Biquad* const[2], float* const[2], const float* const[2], long);
template void Biquad::process_block_lanes<3>(Biquad* const[3], float* const[3], const float* const[3], long);
template void Biquad::process_block_lanes<4>(Biquad* const[4], float* const[4], const float* const[4], long);
template void Biquad::process_block_lanes<6>(Biquad* const[6], float* const[6], const float* const[6], long);
template void Biquad::process_block_lanes<8>(Biquad* const[8], float* const[8], const float* const[8], long);
template void Biquad::process_block_nd_lanes<2>(Biquad* const[2], float* const[2], const float* const[2], long);
template void Biquad::process_block_nd_lanes<4>(Biquad* const[4], float* const[4], const float* const[4], long);

void Biquad::process_block_2(Biquad& f0, float* buf_0, Biquad& f1, float* buf_1, long nbr_spl) {
  Biquad* const f[2] = {&f0, &f1};
  float* const buf[2] = {buf_0, buf_1};
  process_block_lanes<2>(f, buf, buf, nbr_spl);
}

void Biquad::process_block_mix(float* dst, const float* src, long nbr_spl) {
  run(src, nbr_spl, [dst](float y, long i) {
    dst[i] = dst[i] + y;
    return y;
  });
}

void Biquad::process_block_mix(float* buf, long nbr_spl) {
  // The input sample is read before its slot is written, so the in-place form adds the
  // filtered value to the incoming sample.
  process_block_mix(buf, buf, nbr_spl);
}

void Biquad::process_block_nd(float* dst, const float* src, long nbr_spl) {
  with_state(nbr_spl, [&](const float b0, const float b1, const float b2, const float a1,
                          const float a2, float& x1, float& x2, float& y1, float& y2) {
    auto single = [&](long i, float offset) {
      const float x = src[i];
      const float y = (b0 * x + offset) + (b1 * x1 + b2 * x2) - (a1 * y1 + a2 * y2);
      dst[i] = y;
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
    };

    long i = 0;
    if (_mem_pos == 1) {
      single(0, 0.0f);
      i = 1;
    }
    for (; i + 1 < nbr_spl; i += 2) {
      single(i, anti_denormal);
      single(i + 1, 0.0f);
    }
    if (i < nbr_spl) {
      single(i, 0.0f);
    }
  });
}

void Biquad::process_block_clip(float* dst, const float* src, long nbr_spl, float limit) {
  const float m = 1.0f / (limit * 6.0f * limit);
  // The curve's top, at sqrt(2) * limit: beyond it the output holds the top value. Left to the
  // cubic, a larger value would come out smaller, then of the other sign and growing with its
  // cube, and an unstable section would run away instead of being held.
  const float knee = float(1.0 / std::sqrt(3.0 * double(m)));
  run(src, nbr_spl, [dst, m, knee](float y, long i) {
    y = (y > knee) ? knee : ((y < -knee) ? -knee : y);
    y = y * (1.0f - y * y * m);
    dst[i] = y;
    return y;
  });
}

void Biquad::process_block_limit(float* dst, const float* src, long nbr_spl,
                                 EnvFollowerBase& env, float det_gain) {
  float level = env.envelope;
  const float atk = env.attack_coef;
  const float rls = env.release_coef;
  run(src, nbr_spl, [dst, &level, atk, rls, det_gain](float y, long i) {
    const float d = std::fabs(det_gain * y) - level;
    level = level + d * ((d > 0.0f) ? atk : rls);
    if (level > 1.0f) {
      y = y / level;
    }
    dst[i] = y;
    return y;
  });
  env.envelope = level;
}

void Biquad::set_mem_dc(float val) {
  _mem_x[0] = val;
  _mem_x[1] = val;
}

void Biquad::clip_memory(float lim) {
  for (float& v : _mem_y) {
    if (v > lim) {
      v = lim;
    } else if (v < -lim) {
      v = -lim;
    }
  }
}

bool Biquad::check_denormal() const {
  return !is_denormal_flt(_mem_y[0]) && !is_denormal_flt(_mem_y[1]);
}

void Biquad::kill_denormal() {
  for (float& v : _mem_y) {
    if (is_denormal_flt(v)) {
      v = 0.0f;
    }
  }
}

void Biquad::clear_buffers() {
  _mem_x[0] = _mem_x[1] = 0.0f;
  _mem_y[0] = _mem_y[1] = 0.0f;
  _mem_pos = 0;
}

}  // namespace dsp
