#include "grindace/FreqShifter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "dsp/BiquadLanes.h"
#include "dsp/PolyphaseIir2Designer.h"

#include <emmintrin.h>

namespace {

// 40 dB, transition 0.001 of the rate: order 17, the splitter's eight coefficients. Every shifter
// has the same, so they are designed once per process, at the first construction.
const std::vector<double>& use_splitter_coefs() {
  static const std::vector<double> coefs = [] {
    std::vector<double> c;
    dsp::PolyphaseIir2Designer::compute_coefs(c, 40.0, 0.001);
    c.resize(FreqShifter::NBR_COEFS, 0.0);
    return c;
  }();
  return coefs;
}

// The oscillators' vectors (x, y) of four shifters as the lanes of two vectors, and back.
void load_osc(FreqShifter* const sh[4], __m128& x, __m128& y) {
  x = _mm_setr_ps(sh[0]->_osc._x, sh[1]->_osc._x, sh[2]->_osc._x, sh[3]->_osc._x);
  y = _mm_setr_ps(sh[0]->_osc._y, sh[1]->_osc._y, sh[2]->_osc._y, sh[3]->_osc._y);
}

void store_osc(FreqShifter* const sh[4], __m128 x, __m128 y) {
  alignas(16) float vx[4];
  alignas(16) float vy[4];
  _mm_store_ps(vx, x);
  _mm_store_ps(vy, y);
  for (int k = 0; k < 4; ++k) {
    sh[k]->_osc._x = vx[k];
    sh[k]->_osc._y = vy[k];
  }
}

using ChainLanes = dsp::Phase90Lanes<FreqShifter::Phase90::nbr_chain>;

// How a chunk steps the splitter chains: their memories in registers for the chunk, or where
// the quad keeps them, with or without the due flush of their output memories done by the first
// steps.
enum class ChainForm { REGISTERS, IN_PLACE, IN_PLACE_FLUSH_FIRST };

// Chains nets on a chunk of n samples in form F (Phase90Lanes::run_sections or
// run_sections_in_place).
template <ChainForm F, int M, class In, class Out>
[[gnu::always_inline]] inline void run_chains(ChainLanes* const (&nets)[M], long n, In&& in, Out&& out) {
  if constexpr (F == ChainForm::REGISTERS) {
    ChainLanes::run_sections<M, false>(nets, n, in, out);
  } else {
    ChainLanes::run_sections_in_place<M, false, F == ChainForm::IN_PLACE_FLUSH_FIRST>(nets, n, in, out);
  }
}

// run(form) for a chunk of chains, form a std::integral_constant of ChainForm: in registers
// (the flush that is due then done before the block), or in place with the flush due. No flush
// is due after.
template <bool IN_PLACE, class Run>
[[gnu::always_inline]] inline void step_chains(bool& flush, Run&& run) {
  if constexpr (!IN_PLACE) {
    run(std::integral_constant<ChainForm, ChainForm::REGISTERS>{});
  } else if (flush) {
    run(std::integral_constant<ChainForm, ChainForm::IN_PLACE_FLUSH_FIRST>{});
  } else {
    run(std::integral_constant<ChainForm, ChainForm::IN_PLACE>{});
  }
  flush = false;
}

// Samples 0 .. n - 1 of the four channels ch as n vectors, channel k in lane k.
[[gnu::always_inline]] inline void to_lanes(__m128 v[], const float* const ch[4], long n) {
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128 x0 = _mm_loadu_ps(ch[0] + i);
    __m128 x1 = _mm_loadu_ps(ch[1] + i);
    __m128 x2 = _mm_loadu_ps(ch[2] + i);
    __m128 x3 = _mm_loadu_ps(ch[3] + i);
    _MM_TRANSPOSE4_PS(x0, x1, x2, x3);
    v[i] = x0;
    v[i + 1] = x1;
    v[i + 2] = x2;
    v[i + 3] = x3;
  }
  for (; i < n; ++i) {
    v[i] = _mm_setr_ps(ch[0][i], ch[1][i], ch[2][i], ch[3][i]);
  }
}

// to_lanes the other way. The channels' pointers are read once: a store through one of them
// could otherwise be taken to change ch itself, and each step would read them again.
[[gnu::always_inline]] inline void from_lanes(float* const ch[4], const __m128 v[], long n) {
  float* const ch0 = ch[0];
  float* const ch1 = ch[1];
  float* const ch2 = ch[2];
  float* const ch3 = ch[3];
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128 y0 = v[i];
    __m128 y1 = v[i + 1];
    __m128 y2 = v[i + 2];
    __m128 y3 = v[i + 3];
    _MM_TRANSPOSE4_PS(y0, y1, y2, y3);
    _mm_storeu_ps(ch0 + i, y0);
    _mm_storeu_ps(ch1 + i, y1);
    _mm_storeu_ps(ch2 + i, y2);
    _mm_storeu_ps(ch3 + i, y3);
  }
  for (; i < n; ++i) {
    alignas(16) float y[4];
    _mm_store_ps(y, v[i]);
    ch0[i] = y[0];
    ch1[i] = y[1];
    ch2[i] = y[2];
    ch3[i] = y[3];
  }
}

}  // namespace

FreqShifter::FreqShifter() {
  _phase90.set_coefs(use_splitter_coefs());
  _filter.set_type(dsp::Filter2p::Type_HP);
  _filter.set_shape_a(0.70710677f);
  _filter.set_shape_b(1.0f);
}

float FreqShifter::process_sample_still(float x) {
  settle();
  const float y = _filter.use_filter().process_sample_nd(x);
  float a;
  float b;
  _phase90.process_sample(a, b, y);
  return b * _osc._x + a * _osc._y;
}

void FreqShifter::process_block(float out_ptr[], const float in_ptr[], long nbr_spl) {
  settle();
  float a[MAX_CHUNK];
  float b[MAX_CHUNK];
  for (long pos = 0; pos < nbr_spl; pos += MAX_CHUNK) {
    const long n = std::min(MAX_CHUNK, nbr_spl - pos);
    for (long i = 0; i < n; ++i) {
      b[i] = _filter.use_filter().process_sample_nd(in_ptr[pos + i]);
    }
    _phase90.process_block(a, b, b, n);
    for (long i = 0; i < n; ++i) {
      const float c = _osc._x;
      const float s = _osc._y;
      _osc.step();
      out_ptr[pos + i] = b[i] * c + a[i] * s;
    }
  }
}

void FreqShifter::process_block_pair(FreqShifter& a, float a_out[], const float a_in[], FreqShifter& b,
                                     float b_out[], const float b_in[], long nbr_spl) {
  if (nbr_spl <= 0) {
    return;
  }
  a.settle();
  b.settle();
  dsp::Biquad* const flt[2] = {&a._filter.use_filter(), &b._filter.use_filter()};
  const __m128 nd = _mm_set1_ps(dsp::Biquad::ANTI_DENORMAL);
  const __m128 cos_step = _mm_setr_ps(a._osc._c, b._osc._c, 0.0f, 0.0f);
  const __m128 sin_step = _mm_setr_ps(a._osc._s, b._osc._s, 0.0f, 0.0f);
  __m128 ox = _mm_setr_ps(a._osc._x, b._osc._x, 0.0f, 0.0f);
  __m128 oy = _mm_setr_ps(a._osc._y, b._osc._y, 0.0f, 0.0f);
  // OscSinCosEuler::step on both lanes, then process_sample's b * c + a * s, chain 0 in ph0 and
  // chain 1 in ph1.
  auto mix = [&](__m128 ph0, __m128 ph1) {
    const __m128 nx = _mm_sub_ps(_mm_mul_ps(ox, cos_step), _mm_mul_ps(oy, sin_step));
    const __m128 ny = _mm_add_ps(_mm_mul_ps(ox, sin_step), _mm_mul_ps(oy, cos_step));
    const __m128 y = _mm_add_ps(_mm_mul_ps(ph1, ox), _mm_mul_ps(ph0, oy));
    ox = nx;
    oy = ny;
    return y;
  };
  auto put = [](float* a_dst, float* b_dst, __m128 y) {
    _mm_store_ss(a_dst, y);
    _mm_store_ss(b_dst, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
  };
  if (Phase90::same_parity(a._phase90, b._phase90)) {
    // Pre-filters, splitters and oscillators in one loop: their recursions are independent, so
    // each sample waits for the longest of them rather than for their sum.
    dsp::BiquadLanes lanes;
    lanes.load(flt, 2);
    Phase90::with_lanes(a._phase90, b._phase90, [&](dsp::Phase90Lanes<Phase90::nbr_chain>& ph) {
      ph.run(
          nbr_spl,
          [&](long i) { return lanes.step_nd(_mm_unpacklo_ps(_mm_load_ss(a_in + i), _mm_load_ss(b_in + i)), nd); },
          [&](long i, __m128 s) {
            // s holds (a's chain 0, a's chain 1, b's chain 0, b's chain 1).
            const __m128 ph = _mm_shuffle_ps(s, s, _MM_SHUFFLE(3, 1, 2, 0));
            put(a_out + i, b_out + i, mix(ph, _mm_movehl_ps(ph, ph)));
          });
    });
    lanes.store(flt, 2, nbr_spl);
  } else {
    alignas(16) float pa[MAX_CHUNK];
    alignas(16) float pb[MAX_CHUNK];
    alignas(16) float qa[MAX_CHUNK];
    alignas(16) float qb[MAX_CHUNK];
    for (long pos = 0; pos < nbr_spl; pos += MAX_CHUNK) {
      const long n = std::min(MAX_CHUNK, nbr_spl - pos);
      dsp::BiquadLanes lanes;
      lanes.load(flt, 2);
      for (long i = 0; i < n; ++i) {
        const __m128 x = _mm_unpacklo_ps(_mm_load_ss(a_in + pos + i), _mm_load_ss(b_in + pos + i));
        const __m128 y = lanes.step_nd(x, nd);
        _mm_store_ss(qa + i, y);
        _mm_store_ss(qb + i, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
      }
      lanes.store(flt, 2, n);
      Phase90::process_block_lanes(a._phase90, pa, qa, qa, b._phase90, pb, qb, qb, n);
      for (long i = 0; i < n; ++i) {
        const __m128 ph0 = _mm_unpacklo_ps(_mm_load_ss(pa + i), _mm_load_ss(pb + i));
        const __m128 ph1 = _mm_unpacklo_ps(_mm_load_ss(qa + i), _mm_load_ss(qb + i));
        put(a_out + pos + i, b_out + pos + i, mix(ph0, ph1));
      }
    }
  }
  alignas(16) float v[4];
  _mm_store_ps(v, ox);
  a._osc._x = v[0];
  b._osc._x = v[1];
  _mm_store_ps(v, oy);
  a._osc._y = v[0];
  b._osc._y = v[1];
}

void FreqShifter::process_block_quad(FreqShifter* const sh[4], float* const out[4], const float* const in[4],
                                     long nbr_spl) {
  if (nbr_spl <= 0) {
    return;
  }
  for (int k = 0; k < 4; ++k) {
    sh[k]->settle();
  }
  if (!Phase90::same_parity(sh[0]->_phase90, sh[1]->_phase90) ||
      !Phase90::same_parity(sh[0]->_phase90, sh[2]->_phase90) ||
      !Phase90::same_parity(sh[0]->_phase90, sh[3]->_phase90)) {
    process_block_pair(*sh[0], out[0], in[0], *sh[1], out[1], in[1], nbr_spl);
    process_block_pair(*sh[2], out[2], in[2], *sh[3], out[3], in[3], nbr_spl);
    return;
  }
  FreqShifterQuad quad;
  quad.take(sh);
  quad.process_block(out, in, nbr_spl);
  quad.give_back();
}

void FreqShifterQuad::take(FreqShifter* const sh[4]) {
  give_back();
  for (int k = 0; k < 4; ++k) {
    sh[k]->settle();
  }
  const dsp::Biquad* const flt[4] = {&sh[0]->_filter.use_filter(), &sh[1]->_filter.use_filter(),
                                     &sh[2]->_filter.use_filter(), &sh[3]->_filter.use_filter()};
  _flt.load(flt, 4);
  _flt_steps = 0;
  FreqShifter::Phase90* const net[4] = {&sh[0]->_phase90, &sh[1]->_phase90, &sh[2]->_phase90, &sh[3]->_phase90};
  FreqShifter::Phase90::load_chain_lanes(net, _chain_0, _chain_1, _prev);
  _chains_flush = false;
  _cos_step = _mm_setr_ps(sh[0]->_osc._c, sh[1]->_osc._c, sh[2]->_osc._c, sh[3]->_osc._c);
  _sin_step = _mm_setr_ps(sh[0]->_osc._s, sh[1]->_osc._s, sh[2]->_osc._s, sh[3]->_osc._s);
  load_osc(sh, _ox, _oy);
  _osc_still = true;
  for (int k = 0; k < 4; ++k) {
    const dsp::OscSinCosEuler& o = sh[k]->_osc;
    _osc_still = _osc_still && o._c == 1.0f && o._s == 0.0f && o._x == 1.0f && o._y == 0.0f && !std::signbit(o._y);
    _sh[k] = sh[k];
    sh[k]->_quad = this;
  }
}

void FreqShifterQuad::give_back() {
  if (_sh[0] == nullptr) {
    return;
  }
  FreqShifter* const sh[4] = {_sh[0], _sh[1], _sh[2], _sh[3]};
  for (int k = 0; k < 4; ++k) {
    sh[k]->_quad = nullptr;
    _sh[k] = nullptr;
  }
  dsp::Biquad* const flt[4] = {&sh[0]->_filter.use_filter(), &sh[1]->_filter.use_filter(),
                               &sh[2]->_filter.use_filter(), &sh[3]->_filter.use_filter()};
  _flt.store(flt, 4, _flt_steps);
  flush_chains();
  FreqShifter::Phase90* const net[4] = {&sh[0]->_phase90, &sh[1]->_phase90, &sh[2]->_phase90, &sh[3]->_phase90};
  FreqShifter::Phase90::store_chain_lanes(net, _chain_0, _chain_1, _prev);
  store_osc(sh, _ox, _oy);
}

void FreqShifterQuad::flush_chains() {
  if (!_chains_flush) return;
  _chains_flush = false;
  // Phase90Iir::kill_denormal_out of the four: every output memory of both chains.
  _chain_0.kill_denormal_out();
  _chain_1.kill_denormal_out();
}

void FreqShifterQuad::run_one(float* const out[4], const float* const in[4], long nbr_spl) {
  FreqShifterQuad* const q[1] = {this};
  float* const* const o[1] = {out};
  const float* const* const x[1] = {in};
  run<1>(q, o, x, nbr_spl);
}

void FreqShifterQuad::run_two(FreqShifterQuad* const q[2], float* const out[8], const float* const in[8],
                              long nbr_spl) {
  FreqShifterQuad* const qs[2] = {q[0], q[1]};
  float* const* const o[2] = {out, out + 4};
  const float* const* const x[2] = {in, in + 4};
  run<2>(qs, o, x, nbr_spl);
}

void FreqShifterQuad::run_in_place_one(float* const out[4], const float* const in[4], long nbr_spl,
                                       bool renormalize) {
  const __m128 nd = _mm_set1_ps(dsp::Biquad::ANTI_DENORMAL);
  // The inputs, then the outputs.
  alignas(16) __m128 buf[MIN_REGISTER_LEN];
  to_lanes(buf, in, nbr_spl);
  // Both splitter chains as the two sets of one run, beside the pre-filters (chain 1 takes
  // their output a sample late, from last), the oscillators and process_sample's mix.
  dsp::BiquadLanes::Mems flt;
  _flt.get_mems(flt);
  __m128 last = _prev;
  __m128 x = _ox;
  __m128 y = _oy;
  const __m128 c = _cos_step;
  const __m128 s = _sin_step;
  const bool still = _osc_still;
  Lanes* const nets[2] = {&_chain_0, &_chain_1};
  // MOVING (a std::bool_constant) false for a still oscillator, whose step gives its vector
  // back, bit for bit (see _osc_still): the loop then leaves the steps out rather than testing
  // for them at every sample.
  auto steps = [&](auto form, auto moving) {
    run_chains<decltype(form)::value>(
        nets, nbr_spl,
        [&](long j, __m128(&v)[2]) {
          v[0] = _flt.step_nd_on(flt, buf[j], nd);
          v[1] = last;
          last = v[0];
        },
        [&](long j, const __m128(&w)[2]) {
          buf[j] = _mm_add_ps(_mm_mul_ps(w[1], x), _mm_mul_ps(w[0], y));
          if constexpr (decltype(moving)::value) {
            const __m128 nx = _mm_sub_ps(_mm_mul_ps(x, c), _mm_mul_ps(y, s));
            const __m128 ny = _mm_add_ps(_mm_mul_ps(x, s), _mm_mul_ps(y, c));
            x = nx;
            y = ny;
          }
        });
  };
  if (still) {
    step_chains<true>(_chains_flush, [&](auto form) { steps(form, std::false_type{}); });
  } else {
    // A moving oscillator (no factory program's) takes its due flush before: one loop fewer.
    flush_chains();
    steps(std::integral_constant<ChainForm, ChainForm::IN_PLACE>{}, std::true_type{});
  }
  from_lanes(out, buf, nbr_spl);
  _flt.set_mems(flt);
  _flt_steps += nbr_spl;
  _prev = last;
  if (renormalize && !still) FreqShifter::normalize_lanes(x, y);
  _ox = x;
  _oy = y;
}

void FreqShifterQuad::run_in_place(FreqShifterQuad* const q[], float* const out[], const float* const in[],
                                   int nbr_quads, long nbr_spl, bool renormalize) {
  if (nbr_spl <= 0) {
    if (renormalize) {
      for (int m = 0; m < nbr_quads; ++m) q[m]->normalize();
    }
    return;
  }
  for (int m = 0; m < nbr_quads; ++m) {
    q[m]->run_in_place_one(out + 4 * m, in + 4 * m, nbr_spl, renormalize);
  }
}

template <int M>
void FreqShifterQuad::run(FreqShifterQuad* const (&q)[M], float* const* const (&out)[M],
                          const float* const* const (&in)[M], long nbr_spl) {
  static_assert(M == 1 || M == 2);
  constexpr long MAX_CHUNK = FreqShifter::MAX_CHUNK;
  if (nbr_spl <= 0) {
    return;
  }
  const __m128 nd = _mm_set1_ps(dsp::Biquad::ANTI_DENORMAL);
  __m128 cos_step[M];
  __m128 sin_step[M];
  // Copies whose address the loops never give away keep the filters' memories and the
  // oscillators in registers.
  dsp::BiquadLanes lanes[M];
  __m128 ox[M];
  __m128 oy[M];
  Lanes* nets_0[M];
  Lanes* nets_1[M];
  // The chains' due flush, done before the block; none is due after.
  bool flush[M];
  for (int m = 0; m < M; ++m) {
    q[m]->flush_chains();
    flush[m] = false;
    cos_step[m] = q[m]->_cos_step;
    sin_step[m] = q[m]->_sin_step;
    lanes[m] = q[m]->_flt;
    ox[m] = q[m]->_ox;
    oy[m] = q[m]->_oy;
    nets_0[m] = &q[m]->_chain_0;
    nets_1[m] = &q[m]->_chain_1;
  }
  // Lane k of every vector of quad m is its shifter k. The loops over the chunk each pair
  // recursions that are independent of each other, so that a sample waits for the longest of
  // them rather than for their sum; the splitter chains' memories are held in registers (a
  // short block steps them where the quad keeps them: run_in_place). The inputs and outputs are
  // transposed to and from lanes in loops of their own, the inputs' loop taking the pre-filters'
  // feed-forward terms, which leaves the recursions' loops fewer memories to hold.
  alignas(16) __m128 lane_buf[M][MAX_CHUNK];  // the pre-filters' feed-forward terms, then the outputs
  alignas(16) __m128 filt[M][MAX_CHUNK + 1];  // the pre-filters' outputs a sample late: chain 1's inputs
  for (int m = 0; m < M; ++m) {
    filt[m][0] = q[m]->_prev;
  }
  for (long pos = 0; pos < nbr_spl; pos += MAX_CHUNK) {
    const long n = std::min(MAX_CHUNK, nbr_spl - pos);
    for (int m = 0; m < M; ++m) {
      const float* const in0 = in[m][0] + pos;
      const float* const in1 = in[m][1] + pos;
      const float* const in2 = in[m][2] + pos;
      const float* const in3 = in[m][3] + pos;
      __m128* const ff = lane_buf[m];
      long i = 0;
      for (; i + 4 <= n; i += 4) {
        __m128 x0 = _mm_loadu_ps(in0 + i);
        __m128 x1 = _mm_loadu_ps(in1 + i);
        __m128 x2 = _mm_loadu_ps(in2 + i);
        __m128 x3 = _mm_loadu_ps(in3 + i);
        _MM_TRANSPOSE4_PS(x0, x1, x2, x3);
        ff[i] = lanes[m].feed_forward_nd(x0, nd);
        ff[i + 1] = lanes[m].feed_forward_nd(x1, nd);
        ff[i + 2] = lanes[m].feed_forward_nd(x2, nd);
        ff[i + 3] = lanes[m].feed_forward_nd(x3, nd);
      }
      for (; i < n; ++i) {
        ff[i] = lanes[m].feed_forward_nd(_mm_setr_ps(in0[i], in1[i], in2[i], in3[i]), nd);
      }
    }
    if constexpr (M == 2) {
      // Both quads' pre-filter recursions and oscillators in one loop, the oscillators' vectors
      // kept for the mix; then each quad's two splitter chains side by side, with the mix.
      alignas(16) __m128 osc_x[M][MAX_CHUNK];
      alignas(16) __m128 osc_y[M][MAX_CHUNK];
      for (long j = 0; j < n; ++j) {
        for (int m = 0; m < M; ++m) {
          filt[m][j + 1] = lanes[m].feed_back(lane_buf[m][j]);
          osc_x[m][j] = ox[m];
          osc_y[m][j] = oy[m];
          const __m128 nx = _mm_sub_ps(_mm_mul_ps(ox[m], cos_step[m]), _mm_mul_ps(oy[m], sin_step[m]));
          const __m128 ny = _mm_add_ps(_mm_mul_ps(ox[m], sin_step[m]), _mm_mul_ps(oy[m], cos_step[m]));
          ox[m] = nx;
          oy[m] = ny;
        }
      }
      for (int m = 0; m < M; ++m) {
        Lanes* const nets[2] = {nets_0[m], nets_1[m]};
        const __m128* const f = filt[m];
        const __m128* const cx = osc_x[m];
        const __m128* const cy = osc_y[m];
        __m128* const dst = lane_buf[m];
        step_chains<false>(flush[m], [&](auto form) {
          run_chains<decltype(form)::value>(
              nets, n,
              [&](long j, __m128(&v)[2]) {
                v[0] = f[j + 1];
                v[1] = f[j];
              },
              [&](long j, const __m128(&w)[2]) {
                dst[j] = _mm_add_ps(_mm_mul_ps(w[1], cx[j]), _mm_mul_ps(w[0], cy[j]));
              });
        });
      }
    } else {
      dsp::BiquadLanes& flt = lanes[0];
      const __m128* const ff = lane_buf[0];
      __m128* const f = filt[0];
      // process_sample's b * c + a * s and OscSinCosEuler::step on the four lanes.
      const __m128 c = cos_step[0];
      const __m128 s = sin_step[0];
      __m128 x = ox[0];
      __m128 y = oy[0];
      __m128* const dst = lane_buf[0];
      // The pre-filters' recursions beside chain 0 of the splitters, then chain 1 beside the
      // oscillators and the mix.
      alignas(16) __m128 ph0[MAX_CHUNK];  // chain 0's outputs
      step_chains<false>(flush[0], [&](auto form) {
        constexpr ChainForm F = decltype(form)::value;
        run_chains<F>(
            nets_0, n,
            [&](long j, __m128(&v)[1]) {
              v[0] = flt.feed_back(ff[j]);
              f[j + 1] = v[0];
            },
            [&](long j, const __m128(&w)[1]) { ph0[j] = w[0]; });
        run_chains<F>(
            nets_1, n, [&](long j, __m128(&v)[1]) { v[0] = f[j]; },
            [&](long j, const __m128(&w)[1]) {
              const __m128 nx = _mm_sub_ps(_mm_mul_ps(x, c), _mm_mul_ps(y, s));
              const __m128 ny = _mm_add_ps(_mm_mul_ps(x, s), _mm_mul_ps(y, c));
              dst[j] = _mm_add_ps(_mm_mul_ps(w[0], x), _mm_mul_ps(ph0[j], y));
              x = nx;
              y = ny;
            });
      });
      ox[0] = x;
      oy[0] = y;
    }
    for (int m = 0; m < M; ++m) {
      filt[m][0] = filt[m][n];
      float* const out0 = out[m][0] + pos;
      float* const out1 = out[m][1] + pos;
      float* const out2 = out[m][2] + pos;
      float* const out3 = out[m][3] + pos;
      const __m128* const y = lane_buf[m];
      long i = 0;
      for (; i + 4 <= n; i += 4) {
        __m128 y0 = y[i];
        __m128 y1 = y[i + 1];
        __m128 y2 = y[i + 2];
        __m128 y3 = y[i + 3];
        _MM_TRANSPOSE4_PS(y0, y1, y2, y3);
        _mm_storeu_ps(out0 + i, y0);
        _mm_storeu_ps(out1 + i, y1);
        _mm_storeu_ps(out2 + i, y2);
        _mm_storeu_ps(out3 + i, y3);
      }
      for (; i < n; ++i) {
        alignas(16) float v[4];
        _mm_store_ps(v, y[i]);
        out0[i] = v[0];
        out1[i] = v[1];
        out2[i] = v[2];
        out3[i] = v[3];
      }
    }
  }
  for (int m = 0; m < M; ++m) {
    q[m]->_flt = lanes[m];
    q[m]->_flt_steps += nbr_spl;
    q[m]->_ox = ox[m];
    q[m]->_oy = oy[m];
    q[m]->_prev = filt[m][0];
  }
}

void FreqShifter::normalize_quad(FreqShifter* const sh[4]) {
  for (int k = 0; k < 4; ++k) {
    sh[k]->settle();
  }
  __m128 x;
  __m128 y;
  load_osc(sh, x, y);
  normalize_lanes(x, y);
  store_osc(sh, x, y);
}

void FreqShifter::set_shift(float freq, float cut_off) {
  settle();
  _osc.set_freq(freq);
  _osc.normalize();
  _filter.set_freq(cut_off);
  _filter.update_eq();
}

void FreqShifter::set_sample_freq(float fs) {
  settle();
  _filter.set_sample_freq(fs);
  _filter.use_filter().transform_s_to_z();
  _osc.set_sample_freq(fs);
}

void FreqShifter::kill_denormal() {
  settle();
  _filter.use_filter().kill_denormal();
  _phase90.kill_denormal_out();
}

void FreqShifter::clear_buffers() {
  settle();
  _filter.use_filter().clear_buffers();
  _phase90.clear_buffers();
  _osc._x = 1.0f;
  _osc._y = 0.0f;
}
