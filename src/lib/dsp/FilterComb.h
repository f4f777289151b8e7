#pragma once
// Comb filter: a fractional delay with feedback, y = fb * (interpolated y delayed) + x. The
// delay is d = fs / f + 1 samples, read from the nodes D - 3 .. D with D = ceil(d) by the
// interpolator IM; FFB and FFF are filters of the feedback path (dsp::FilterBypass for none),
// run in that order on the delayed signal. Each comb owns its two filters, so filters with a
// state (a dsp::FilterCascade of them, for instance) serve one comb each.

#include "dsp/DelayLineFracFir4Base.h"
#include "dsp/FilterBypass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include <xmmintrin.h>

namespace dsp {

template <class IM, class FFB, class FFF, class A>
class FilterComb {
public:
  FilterComb() { update_interpolator(); }

  void set_sample_freq(float fs) { _sample_freq = fs; }
  float get_sample_freq() const { return _sample_freq; }
  // Lowest frequency, which sizes the buffer; later frequencies are kept at or above it.
  void set_min_freq(float f) {
    _min_freq = f;
    _freq = std::max(_freq, _min_freq);
  }
  float get_min_freq() const { return _min_freq; }
  void set_freq(float f) { _freq = std::max(f, _min_freq); }
  float get_freq() const { return _freq; }
  void set_feedback(float fb) { _feedback = fb; }
  float get_feedback() const { return _feedback; }
  long get_buf_len() const { return _line.use_data().get_len(); }
  float get_delay() const { return _delay; }
  FFB& use_fdbk_filter_1() { return _ffb; }
  const FFB& use_fdbk_filter_1() const { return _ffb; }
  FFF& use_fdbk_filter_2() { return _fff; }

  // Sizes the buffer for the minimum frequency and clears it.
  void update_buffer() {
    _max_delay = long(std::ceil(double(_sample_freq) / double(_min_freq))) + 2;
    _line.set_max_time(float(_max_delay));
    _line.update_buffer_size();
  }
  void update_interpolator() {
    set_delay(_sample_freq / _freq + 1);
    update_feedback();
  }
  void update_feedback() {
    for (int k = 0; k < 4; ++k) {
      _h_fb[k] = _h[k] * _feedback;
      for (int m = 0; m < 4; ++m) _h_fb_x4[4 * k + m] = _h_fb[k];
    }
  }

  // Every sample with the fixed taps, in place.
  void process_block(float* buf, long nbr_spl) {
    const float* h = _h_fb;
    for (long i = 0; i < nbr_spl; ++i) {
      buf[i] = step(buf[i], h);
    }
  }

  // Whether the two combs' lines are the same length, read at the same delay and written at
  // the same place, so that process_block_lanes may take them as a pair.
  bool is_in_step_with(const FilterComb& other) const {
    return _line._write_pos == other._line._write_pos && _read_delay == other._read_delay &&
           _line.use_data().get_mask() == other._line.use_data().get_mask();
  }

  // The rings of N combs (2 or 4; combs 0 and 1, and 2 and 3, in step) that a caller runs in
  // lanes block after block, held by it as it holds their FFB filters: their lines, taps, read
  // and write places, each pair's mask and read delay, and the frames the pairs all run before
  // a place wraps, kept between blocks rather than taken from the combs and given back every
  // block.
  // load takes them from the combs, store gives the write places back when the caller lets
  // them go; while held, the combs' lines are run through them alone and their delays, taps
  // and buffers stay as they are.
  template <int N>
  class HeldRings {
  public:
    void load(FilterComb* const c[N]) {
      for (int k = 0; k < N; ++k) {
        _line[k] = c[k]->_line.use_data().use_buffer();
        _comb[k] = c[k];
        std::copy(c[k]->_h_fb_x4, c[k]->_h_fb_x4 + 16, _hx[k]);
      }
      _far = true;
      long w[P];
      for (int q = 0; q < P; ++q) {
        _mask[q] = c[2 * q]->_line.use_data().get_mask();
        w[q] = c[2 * q]->_line._write_pos;
        _rd[q] = c[2 * q]->_read_delay;
        _far = _far && (_rd[q] >= 7);
      }
      set_places(w);
      update_room(w);
    }
    void store(FilterComb* const c[N]) const {
      for (int k = 0; k < N; ++k) c[k]->_line._write_pos = write_pos(k / 2);
    }

  private:
    friend class FilterComb;
    static constexpr int P = N / 2;
    // Pair q's write place. _wp and _adv may take it one past its line's end, after a block
    // that ran up to it: the place is then 0.
    long write_pos(int q) const { return (long(_wp[2 * q] - _line[2 * q]) + _adv) & _mask[q]; }
    // The read and write pointers of the pairs written at w.
    void set_places(const long w[P]) {
      _adv = 0;
      for (int k = 0; k < N; ++k) {
        const int q = k / 2;
        _wp[k] = _line[k] + w[q];
        _rp[k] = _line[k] + ((w[q] - _rd[q]) & _mask[q]);
      }
    }
    void update_room(const long w[P]) {
      long r = -1;
      for (int q = 0; q < P; ++q) {
        const long r0 = (w[q] - _rd[q]) & _mask[q];
        const long room = std::min(_mask[q] - 2 - r0, _mask[q] + 1 - w[q]);
        r = (q == 0) ? room : std::min(r, room);
      }
      set_room(r);
    }
    void set_room(long r) {
      _room = r;
      _far_room = _far ? r : std::numeric_limits<long>::min();
    }
    float* _line[N];
    FilterComb* _comb[N];
    // Each comb's _h_fb_x4 at hand beside the others', which the loops then find from one
    // register.
    alignas(16) float _hx[N][16];
    // Each comb's read place (its write place less its pair's read delay, round the ring) and
    // write place as pointers into its line, _adv frames on from _rp and _wp, kept for the
    // _room frames that take neither past a wrap; a block within them moves _adv on by its
    // frames and nothing else.
    const float* _rp[N];
    float* _wp[N];
    long _adv = 0;
    long _mask[P];
    long _rd[P];
    long _room;
    // _room where _far, else below any block's frames: the one test of the blocks that go
    // straight through.
    long _far_room;
    bool _far;
  };

  // N combs (2 or 4), each in place on its own buffer, as N SIMD lanes: the same outputs and
  // states as c[k]->process_block(buf[k], n) for each k. Combs 0 and 1, and 2 and 3, must be
  // in step (is_in_step_with). L runs the combs' FFB filters side by side: L lanes(ffb) with
  // ffb[k] comb k's; lanes.step(x) takes comb k's sample in float k of x and gives the
  // filtered ones so; lanes.step_4(v), where L has it, does so for the four frames v[0] .. v[3]
  // at once, in place; lanes.store(ffb, n) writes the states back after n steps.
  template <class L, int N>
  static void process_block_lanes(FilterComb* const c[N], float* const buf[N], long nbr_spl) {
    FFB* ffb[N];
    for (int k = 0; k < N; ++k) ffb[k] = &c[k]->_ffb;
    L lanes(ffb);
    process_block_lanes_held<L, N>(c, buf, nbr_spl, lanes);
    lanes.store(ffb, nbr_spl);
  }

  // process_block_lanes with the FFB filters held in lanes by the caller, loaded from the combs'
  // filters and stored back to them when the caller lets them go; the combs' filters are not
  // read or written here, nor the lanes by any other way while this runs.
  template <class L, int N>
  static void process_block_lanes_held(FilterComb* const c[N], float* const buf[N], long nbr_spl, L& lanes) {
    InPlace<N> out{buf};
    process_block_lanes_held<L, N>(c, buf, nbr_spl, lanes, out);
  }

  // process_block_lanes_held with the combs' outputs given to out rather than written over
  // their inputs in buf (which it leaves as they are): out.put_4(i, v) takes frames i .. i + 3
  // of comb k in v[k] (k < N), out.put_1(i, y) frame i of comb k in float k of y, each frame
  // once, in order.
  template <class L, int N, class O>
  static void process_block_lanes_held(FilterComb* const c[N], const float* const buf[N], long nbr_spl, L& lanes,
                                       O& out) {
    HeldRings<N> rings;
    rings.load(c);
    process_block_lanes_held<L, N>(rings, buf, nbr_spl, lanes, out);
    rings.store(c);
  }

  // process_block_lanes_held with the combs' rings held too (HeldRings).
  template <class L, int N>
  static void process_block_lanes_held(HeldRings<N>& rings, float* const buf[N], long nbr_spl, L& lanes) {
    InPlace<N> out{buf};
    process_block_lanes_held<L, N>(rings, buf, nbr_spl, lanes, out);
  }
  template <class L, int N, class O>
  static void process_block_lanes_held(HeldRings<N>& rings, const float* const buf[N], long nbr_spl, L& lanes,
                                       O& out) {
    process_block_lanes_held_from<L, N>(rings, FromBuffers<N>(buf), nbr_spl, lanes, out);
  }

  // Blocks shorter than this (four lanes: SHORT_LANES_4) run in place on the held lanes (their
  // set-up is most of their cost), longer ones on copies of them (run_lanes_apart). A caller that
  // makes in and out for a short block apart from a longer one's, under its own test of
  // short_lanes(N), keeps them out of memory: the longer one's are passed by reference.
  static constexpr long SHORT_LANES = 16;
  // Four lanes run in place up to 16 frames: their copies (twice two lanes' filters and rings)
  // cost more than a 16-frame block in place. short_lanes(N): the bound of N lanes.
  static constexpr long SHORT_LANES_4 = 17;
  static constexpr long short_lanes(int n_lanes) { return n_lanes == 4 ? SHORT_LANES_4 : SHORT_LANES; }

  // process_block_lanes_held with the combs' inputs made by in rather than read from buffers, so
  // that a caller whose inputs are a product of its own need not write them out first:
  // in.in_4(i, x) gives frames i .. i + 3 of comb k in x[k] (k < N), in.in_1(i) frame i of comb
  // k in float k, for any i in the block.
  template <class L, int N, class I, class O>
  [[gnu::always_inline]] static void process_block_lanes_held_from(HeldRings<N>& rings, const I& in, long nbr_spl,
                                                                   L& lanes, O& out) {
    if (nbr_spl < short_lanes(N)) {
      run_lanes<L, N, true>(rings, in, nbr_spl, lanes, out);
      return;
    }
    run_lanes_apart<L, N>(rings, in, nbr_spl, lanes, out);
  }

  // The short blocks of sets of N combs (2 or 4 each, as in process_block_lanes_held_from) that
  // go straight through, one after another: sets.at(k) gives set k, whose rings rings() and
  // lanes lanes() its caller holds, its inputs in_4(i, x) and its outputs put_4(i, v) as in.in_4
  // and out.put_4 take them there. Runs sets first, first + 1 .. (before nbr_sets) without
  // their tests while their blocks would go straight through (4, 8 or 12 frames, every read
  // delay far and no place wrapping in the block), each set's outputs and states those its own
  // block gives, and returns the first set it did not run (nbr_sets once all ran; first for a
  // block of any other length). The lanes run in place, as in a short block.
  template <class L, int N, class S>
  static long process_sets_far(const S& sets, long first, long nbr_sets, long nbr_spl) {
    if ((nbr_spl & 3) != 0 || nbr_spl <= 0 || nbr_spl >= SHORT_LANES) return first;
    long k = first;
    for (; k < nbr_sets; ++k) {
      const auto set = sets.at(k);
      HeldRings<N>& r = set.rings();
      if (r._far_room < nbr_spl) break;
      const float* hx[N];
      const float* rp[N];
      for (int c = 0; c < N; ++c) {
        hx[c] = r._hx[c];
        rp[c] = r._rp[c];
      }
      const long o = r._adv;
      // Four, eight or twelve frames, each group at offsets known here.
      static_assert(SHORT_LANES == 16, "a short block takes at most three groups");
      far_group_4<L, N>(hx, rp, r._wp, o, set.lanes(), set, 0, set);
      if (nbr_spl > 4) {
        far_group_4<L, N>(hx, rp, r._wp, o + 4, set.lanes(), set, 4, set);
        if (nbr_spl > 8) far_group_4<L, N>(hx, rp, r._wp, o + 8, set.lanes(), set, 8, set);
      }
      // The room and the far room are the same where the far room is the block's at least.
      r._adv += nbr_spl;
      r._room -= nbr_spl;
      r._far_room -= nbr_spl;
    }
    return k;
  }

  // The inputs read from buffers, comb k's from buf[k].
  template <int N>
  struct FromBuffers {
    const float* _p[N];
    explicit FromBuffers(const float* const buf[N]) {
      for (int k = 0; k < N; ++k) _p[k] = buf[k];
    }
    void in_4(long i, __m128 x[N]) const {
      for (int k = 0; k < N; ++k) x[k] = _mm_loadu_ps(_p[k] + i);
    }
    __m128 in_1(long i) const {
      __m128 x = _mm_unpacklo_ps(_mm_load_ss(_p[0] + i), _mm_load_ss(_p[1] + i));
      if constexpr (N == 4) x = _mm_movelh_ps(x, _mm_unpacklo_ps(_mm_load_ss(_p[2] + i), _mm_load_ss(_p[3] + i)));
      return x;
    }
  };

private:
  // run_lanes over a longer block, with the lanes known to lie apart from the combs, their
  // lines and the buffers: the loop may keep them in registers, loaded once and stored once,
  // where it would otherwise have every load from a line or a buffer wait for the stores to
  // them. A short block, most of whose cost is the set-up, runs on them in place.
  template <class L, int N, class I, class O>
  [[gnu::noinline]] static void run_lanes_apart(HeldRings<N>& rings, const I& in, long nbr_spl,
                                                L& __restrict__ lanes, O& out) {
    run_lanes<L, N, false>(rings, in, nbr_spl, lanes, out);
  }
  // The outputs written over the inputs.
  template <int N>
  struct InPlace {
    float* const* _buf;
    void put_4(long i, const __m128 v[4]) const {
      for (int k = 0; k < N; ++k) _mm_storeu_ps(_buf[k] + i, v[k]);
    }
    void put_1(long i, __m128 y) const {
      for (int k = 0; k < N; ++k) _mm_store_ss(_buf[k] + i, lane(y, k));
    }
  };
  // Four frames of N combs whose nodes all lie before the first of them written (far), each
  // comb's interpolated in one vector a frame a lane, from four loads of its line (its taps
  // hx[k], as HeldRings keeps them); their inputs read and their outputs written four frames a
  // load and a store per comb: frames i .. i + 3 of in and out, read from rp[k] + at and written
  // to wp[k] + at.
  template <class L, int N, class I, class O>
  [[gnu::always_inline]] static void far_group_4(const float* const hx[N], const float* const rp[N],
                                                 float* const wp[N], long at, L& lanes, const I& in, long i,
                                                 O& out_sink) {
    __m128 y[4];
    for (int k = 0; k < 4; ++k) {
      if (k >= N) {
        y[k] = _mm_setzero_ps();
        continue;
      }
      const float* r = rp[k] + at;
      const float* h = hx[k];
      // The scalar step's order: ((h0 v0 + h1 v1) + h2 v2) + h3 v3.
      __m128 fb = _mm_add_ps(_mm_mul_ps(_mm_load_ps(h), _mm_loadu_ps(r)),
                             _mm_mul_ps(_mm_load_ps(h + 4), _mm_loadu_ps(r + 1)));
      fb = _mm_add_ps(fb, _mm_mul_ps(_mm_load_ps(h + 8), _mm_loadu_ps(r + 2)));
      y[k] = _mm_add_ps(fb, _mm_mul_ps(_mm_load_ps(h + 12), _mm_loadu_ps(r + 3)));
    }
    _MM_TRANSPOSE4_PS(y[0], y[1], y[2], y[3]);
    // The four frames' feedback (frame m's in y[m], comb k's in float k) through the lanes, in
    // place: at once where the lanes take four (step_4), else one after another.
    if constexpr (requires { lanes.step_4(y); }) {
      lanes.step_4(y);
    } else {
      for (int m = 0; m < 4; ++m) y[m] = lanes.step(y[m]);
    }
    _MM_TRANSPOSE4_PS(y[0], y[1], y[2], y[3]);
    __m128 out[4];
    __m128 x[N];
    in.in_4(i, x);
    for (int k = 0; k < N; ++k) {
      out[k] = _mm_add_ps(y[k], x[k]);
      _mm_storeu_ps(wp[k] + at, out[k]);
    }
    out_sink.put_4(i, out);
  }
  // SHORT: a block run in place (below short_lanes(N) frames), whose set-up is most of its cost.
  template <class L, int N, bool SHORT, class I, class O>
  [[gnu::always_inline]] static void run_lanes(HeldRings<N>& rings, const I& in_arg, long nbr_spl, L& lanes,
                                               O& out_sink) {
    static_assert(N == 2 || N == 4, "two or four lanes");
    static_assert(std::is_same_v<FFF, FilterBypass>, "the second feedback filter is not run in lanes");
    constexpr int P = N / 2;
    // The taps as the frame-by-frame paths take them: comb k's as row k, transposed, row t
    // holding tap t of every comb (0 past the combs). Made where those paths run only: a short
    // block whose frames all go four at a time makes none.
    struct Taps {
      __m128 _t[4];
    };
    FilterComb* const* c = rings._comb;
    const auto taps = [&] {
      Taps h{{_mm_loadu_ps(c[0]->_h_fb), _mm_loadu_ps(c[1]->_h_fb),
              (N == 4) ? _mm_loadu_ps(c[N - 2]->_h_fb) : _mm_setzero_ps(),
              (N == 4) ? _mm_loadu_ps(c[N - 1]->_h_fb) : _mm_setzero_ps()}};
      _MM_TRANSPOSE4_PS(h._t[0], h._t[1], h._t[2], h._t[3]);
      return h;
    };
    // The inputs and the pointers copied, so that the loops keep them at hand rather than read
    // them again after every store.
    const I in = in_arg;
    const float* hx[N];
    for (int k = 0; k < N; ++k) hx[k] = rings._hx[k];
    // One frame's outputs from its nodes (t[t] holds node t of every comb, comb k's in float
    // k) and its inputs x (comb k's in float k).
    const auto frame_out = [&](const Taps& h, __m128 t0, __m128 t1, __m128 t2, __m128 t3, __m128 x) {
      // The scalar step's order: ((h0 v0 + h1 v1) + h2 v2) + h3 v3.
      __m128 fb = _mm_add_ps(_mm_mul_ps(h._t[0], t0), _mm_mul_ps(h._t[1], t1));
      fb = _mm_add_ps(fb, _mm_mul_ps(h._t[2], t2));
      fb = _mm_add_ps(fb, _mm_mul_ps(h._t[3], t3));
      return _mm_add_ps(lanes.step(fb), x);
    };
    // One frame from its nodes, its inputs taken from in and its outputs given out.
    const auto frame_nodes = [&](const Taps& h, __m128 t0, __m128 t1, __m128 t2, __m128 t3, long i) {
      const __m128 y = frame_out(h, t0, t1, t2, t3, in.in_1(i));
      out_sink.put_1(i, y);
      return y;
    };
    // One frame from its nodes as rows: t[k] holds comb k's four nodes (0 past the combs).
    const auto frame = [&](const Taps& h, __m128 t0, __m128 t1, __m128 t2, __m128 t3, long i) {
      // Transposed, row t holds node t of every comb.
      _MM_TRANSPOSE4_PS(t0, t1, t2, t3);
      return frame_nodes(h, t0, t1, t2, t3, i);
    };
    // Four frames far apart (far_group_4): frames i + j .. i + j + 3, read from rp[k] + j and
    // written to wp[k] + j.
    const auto group_4 = [&](const float* const rp[N], float* const wp[N], long i, long j, long o = 0)
        __attribute__((always_inline)) { far_group_4<L, N>(hx, rp, wp, o + j, lanes, in, i + j, out_sink); };
    // A block that wraps no place (most) takes the frames left before one as they were held;
    // in whole groups of four frames far apart, they go straight through. A short block of two
    // lanes whose inputs ask for it (FIRST_GROUP_APART: their frame 0 made apart from the
    // others) takes its first group apart, at offsets known here and with its first frame's
    // input known to be frame 0's.
    constexpr bool FIRST_APART = SHORT && N == 2 && requires { I::FIRST_GROUP_APART; };
    // Read once: the stores to the lines and the lanes could otherwise be taken to change it.
    const long far_room = rings._far_room;
    if (far_room >= nbr_spl && (nbr_spl & 3) == 0 && (!FIRST_APART || nbr_spl > 0)) {
      const long o = rings._adv;
      if constexpr (SHORT) {
        // The read places copied, which the loop then keeps at hand rather than loads again after
        // every store, and two lanes' write places too; four lanes' write places read where they
        // are held: a few groups take fewer loads from them than copies of all eight would spill
        // to the stack.
        const float* rp[N];
        for (int k = 0; k < N; ++k) rp[k] = rings._rp[k];
        const auto groups = [&](float* const wp[N]) __attribute__((always_inline)) {
          long j = 0;
          if constexpr (FIRST_APART) {
            group_4(rp, wp, 0, 0, o);
            j = 4;
          }
          for (; j < nbr_spl; j += 4) group_4(rp, wp, 0, j, o);
        };
        if constexpr (N == 2) {
          float* const wp[N] = {rings._wp[0], rings._wp[1]};
          groups(wp);
        } else {
          groups(rings._wp);
        }
      } else {
        const float* rp[N];
        float* wp[N];
        for (int k = 0; k < N; ++k) {
          rp[k] = rings._rp[k] + o;
          wp[k] = rings._wp[k] + o;
        }
        for (long j = 0; j < nbr_spl; j += 4) group_4(rp, wp, 0, j);
      }
      rings._adv = o + nbr_spl;
      rings._room = far_room - nbr_spl;
      rings._far_room = far_room - nbr_spl;
      return;
    }
    const long room = rings._room;
    const bool whole = (room >= nbr_spl);
    // With every read delay at least 7, frame j + 3 reads no node that frames j .. j + 2 write,
    // so that the outputs of four frames may be written after the fourth.
    const bool far = rings._far;
    // One place, delay and ring length for each pair.
    float* line[N];
    long mask[P];
    long w[P];
    long rd[P];
    for (int k = 0; k < N; ++k) {
      line[k] = rings._line[k];
      // Every comb run in lanes has its line sized (update_buffer): no test for an empty one.
      if (line[k] == nullptr) __builtin_unreachable();
    }
    for (int q = 0; q < P; ++q) {
      mask[q] = rings._mask[q];
      w[q] = rings.write_pos(q);
      rd[q] = rings._rd[q];
    }
    long i = 0;
    while (i < nbr_spl) {
      // The frames before a pair's nodes or its write place wrap round the ring read and write
      // straight on; the frame at a wrap takes each node at its place.
      long run = nbr_spl - i;
      long r0[P];
      for (int q = 0; q < P; ++q) {
        r0[q] = (w[q] - rd[q]) & mask[q];
        if (!whole) run = std::min(run, std::min(mask[q] - 2 - r0[q], mask[q] + 1 - w[q]));
      }
      if (run <= 0) {
        __m128 t[4] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
        for (int q = 0; q < P; ++q) {
          const long r = w[q] - rd[q];
          const long k1 = (r + 1) & mask[q];
          const long k2 = (r + 2) & mask[q];
          const long k3 = (r + 3) & mask[q];
          for (int m = 0; m < 2; ++m) {
            const float* b = line[2 * q + m];
            t[2 * q + m] = _mm_setr_ps(b[r0[q]], b[k1], b[k2], b[k3]);
          }
        }
        const __m128 y = frame(taps(), t[0], t[1], t[2], t[3], i);
        for (int q = 0; q < P; ++q) {
          for (int m = 0; m < 2; ++m) _mm_store_ss(line[2 * q + m] + w[q], lane(y, 2 * q + m));
          w[q] = (w[q] + 1) & mask[q];
        }
        ++i;
        continue;
      }
      const float* rp[N];
      float* wp[N];
      for (int k = 0; k < N; ++k) {
        rp[k] = line[k] + r0[k / 2];
        wp[k] = line[k] + w[k / 2];
      }
      long j = 0;
      if (far) {
        for (; j + 4 <= run; j += 4) group_4(rp, wp, i, j);
      }
      if (j < run) {
        const Taps h = taps();
        // Frame j + 1 reads nodes 1 .. 3 of frame j's again (the line is written at least four
        // nodes ahead of them, so they hold what they held) and one new node per comb.
        __m128 t0 = _mm_loadu_ps(rp[0] + j);
        __m128 t1 = _mm_loadu_ps(rp[1] + j);
        __m128 t2 = (N == 4) ? _mm_loadu_ps(rp[N - 2] + j) : _mm_setzero_ps();
        __m128 t3 = (N == 4) ? _mm_loadu_ps(rp[N - 1] + j) : _mm_setzero_ps();
        _MM_TRANSPOSE4_PS(t0, t1, t2, t3);
        for (;;) {
          const __m128 y = frame_nodes(h, t0, t1, t2, t3, i + j);
          for (int k = 0; k < N; ++k) _mm_store_ss(wp[k] + j, lane(y, k));
          ++j;
          if (j == run) break;
          // The nodes of frame j from those of frame j - 1.
          t0 = t1;
          t1 = t2;
          t2 = t3;
          t3 = _mm_unpacklo_ps(_mm_load_ss(rp[0] + j + 3), _mm_load_ss(rp[1] + j + 3));
          if constexpr (N == 4) {
            t3 = _mm_movelh_ps(t3, _mm_unpacklo_ps(_mm_load_ss(rp[N - 2] + j + 3), _mm_load_ss(rp[N - 1] + j + 3)));
          }
        }
      }
      for (int q = 0; q < P; ++q) w[q] = (w[q] + run) & mask[q];
      i += run;
    }
    rings.set_places(w);
    if (whole) {
      rings.set_room(room - nbr_spl);
    } else {
      rings.update_room(w);
    }
  }

public:
  // Moves delay and feedback linearly to those of freq and fb across the block, then sets them
  // exactly.
  void process_block_glide(float* buf, long nbr_spl, float freq, float fb) {
    freq = std::max(freq, _min_freq);
    const float d_beg = _delay;
    const float d_end = _sample_freq / freq + 1;
    const float fb_beg = _feedback;
    const float inv_n = 1.0f / float(nbr_spl);
    float h[4];
    for (long i = 0; i < nbr_spl; ++i) {
      const float r = float(i) * inv_n;
      set_delay(d_beg + (d_end - d_beg) * r);
      const float fb_cur = fb_beg + (fb - fb_beg) * r;
      for (int k = 0; k < 4; ++k) {
        h[k] = _h[k] * fb_cur;
      }
      buf[i] = step(buf[i], h);
    }
    _freq = freq;
    _feedback = fb;
    update_interpolator();
  }

  // process_block_glide of two combs, a on buf_a and b on buf_b (two buffers apart), with the
  // same freq and fb: the same outputs and states as a's glide then b's. Where the two hold
  // all that a glide reads but their lines and filters alike (glide_alike), each frame's taps
  // are worked out once for both, and the taps the glide ends on are a's given to b; else each
  // glides in turn.
  static void process_block_glide_2(FilterComb& a, float* buf_a, FilterComb& b, float* buf_b, long nbr_spl,
                                    float freq, float fb) {
    if (!glide_alike(a, b)) {
      a.process_block_glide(buf_a, nbr_spl, freq, fb);
      b.process_block_glide(buf_b, nbr_spl, freq, fb);
      return;
    }
    struct InPlace {
      float* _a;
      float* _b;
      void take(long i, float& xa, float& xb) const {
        xa = _a[i];
        xb = _b[i];
      }
      void give(long i, float ya, float yb) const {
        _a[i] = ya;
        _b[i] = yb;
      }
    };
    InPlace io{buf_a, buf_b};
    glide_2_alike(a, b, nbr_spl, freq, fb, io);
  }
  // Whether a and b hold all that a glide reads alike but their lines and filters.
  static bool glide_alike(const FilterComb& a, const FilterComb& b) {
    return a._delay == b._delay && a._feedback == b._feedback && a._sample_freq == b._sample_freq &&
           a._max_delay == b._max_delay && a._min_freq == b._min_freq;
  }
  // process_block_glide_2 of two combs that glide_alike, frame by frame from i = 0: io.take(i,
  // xa, xb) gives frame i's inputs of a and b, io.give(i, ya, yb) takes their outputs.
  template <class IO>
  static void glide_2_alike(FilterComb& a, FilterComb& b, long nbr_spl, float freq, float fb, IO& io) {
    freq = std::max(freq, a._min_freq);
    const float d_beg = a._delay;
    const float d_end = a._sample_freq / freq + 1;
    const float fb_beg = a._feedback;
    const float inv_n = 1.0f / float(nbr_spl);
    float h[4];
    float r = 0.0f * inv_n;
    // Frame 0 is at the delay the block starts from: every delay a comb takes comes with its
    // taps (set_delay), which a and b hold for it (they glide alike). Where the delay's range
    // leaves it as it is, set_delay would give them what they hold. Each later frame's delay is
    // set after the frame before.
    const float d0 = d_beg + (d_end - d_beg) * r;
    if (nbr_spl > 0 && !(d0 == d_beg && d0 >= 4.0f && d0 <= float(a._max_delay))) {
      a.set_delay(d0);
      b._read_delay = a._read_delay;  // the one member of b's that its step reads of the delay
    }
    for (long i = 0; i < nbr_spl;) {
      const float fb_cur = fb_beg + (fb - fb_beg) * r;
      for (int k = 0; k < 4; ++k) {
        h[k] = a._h[k] * fb_cur;
      }
      float xa;
      float xb;
      io.take(i, xa, xb);
      const float ya = a.step(xa, h);
      const float yb = b.step(xb, h);
      io.give(i, ya, yb);
      if (++i >= nbr_spl) break;
      r = float(i) * inv_n;
      a.set_delay(d_beg + (d_end - d_beg) * r);
      b._read_delay = a._read_delay;
    }
    a._freq = freq;
    a._feedback = fb;
    a.update_interpolator();
    b._freq = freq;
    b._feedback = fb;
    b._delay = a._delay;
    b._int_delay = a._int_delay;
    b._read_delay = a._read_delay;
    // The taps four floats a load and a store, where the three copies made as such each called
    // the runtime's copy.
    const auto copy_4 = [](const float* from, float* to) { _mm_storeu_ps(to, _mm_loadu_ps(from)); };
    copy_4(a._h, b._h);
    copy_4(a._h_fb, b._h_fb);
    for (int k = 0; k < 16; k += 4) copy_4(a._h_fb_x4 + k, b._h_fb_x4 + k);
  }

  void clear_buffers() {
    _line.clear_buffers();
    _ffb.clear_buffers();
    _fff.clear_buffers();
  }

  // Float k of v in the lowest float.
  static __m128 lane(__m128 v, int k) {
    switch (k) {
      case 0: return v;
      case 1: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1));
      case 2: return _mm_movehl_ps(v, v);
      default: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3));
    }
  }

private:

  void set_delay(float d) {
    const float d_max = float(_max_delay);
    d = std::min(std::max(d, 4.0f), d_max);
    _delay = d;
    _int_delay = long(std::ceil(d));
    _read_delay = _int_delay;
    IM::make_interpolator(_h, float(_int_delay) - d);
  }
  // Nodes r .. r + 3 of the ring, in one load where they do not wrap.
  static __m128 read_4(const float* buf, long r, long mask) {
    const long k = r & mask;
    if (k + 3 <= mask) return _mm_loadu_ps(buf + k);
    return _mm_setr_ps(buf[k], buf[(r + 1) & mask], buf[(r + 2) & mask], buf[(r + 3) & mask]);
  }
  float step(float x, const float h[4]) {
    float* buf = _line.use_data().use_buffer();
    const long mask = _line.use_data().get_mask();
    const long w = _line._write_pos;
    const long r = w - _read_delay;
    float fb = h[0] * buf[r & mask];
    fb += h[1] * buf[(r + 1) & mask];
    fb += h[2] * buf[(r + 2) & mask];
    fb += h[3] * buf[(r + 3) & mask];
    const float y = _fff.process_sample(_ffb.process_sample(fb)) + x;
    buf[w] = y;
    _line._write_pos = (w + 1) & mask;
    return y;
  }

  float _h[4] = {0, 1, 0, 0};
  float _h_fb[4] = {0, 0, 0, 0};
  // Each of _h_fb's taps four times, for four frames of a comb at once.
  alignas(16) float _h_fb_x4[16] = {};
  DelayLineFracFir4Base<float, A> _line;
  [[no_unique_address]] FFB _ffb;
  [[no_unique_address]] FFF _fff;
  long _max_delay = 4;
  long _read_delay = 99;
  float _sample_freq = 44100;
  float _freq = 441;
  float _delay = 99;
  float _min_freq = 50;
  float _feedback = 0.5f;
  long _int_delay = 99;
};

}  // namespace dsp
