#pragma once
// The outermost processor of every distortion type: smooths the steps of pre-gain, bias and
// additional parameter into 64-sample ramps that it feeds to the inner processor sample by
// sample, and scales the output by the gain map's compensation gain. With no ramp running the
// inner processor runs whole blocks.
//
// Parameters by index: 0 additional parameter, 1 bias, 2 pre-gain; ramp bit 1 << index. Bias and
// additional parameter reach the inner processor only when it uses them. The wrapper is driven
// by blocks only: its single-sample forms answer 0.

#include "grindace/DistoDspInterface.h"
#include "grindace/DistoGainMap.h"
#include "dsp/InterpFncFiniteAsym.h"
#include "zolt/dsp/BasicMixing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <xmmintrin.h>

// What every wrapper type shares, in one copy for all of them.
class DistoDspInterpolatorBase : public DistoDspInterface {
protected:
  // The block times the gain, four samples at a time (each product the scalar one); inlined into
  // each block form, where a call would cost short blocks more than the products. The groups'
  // end and the samples past it come from the length alone, so that blocks of several of one
  // length work them out once.
  [[gnu::always_inline]] static void scale_block(float* ptr, long nbr_spl, float gain) {
    if (nbr_spl <= 0) return;
    scale_groups(ptr, nbr_spl & ~3L, int(nbr_spl & 3L), gain);
  }
  // scale_block's steps: the groups of four up to end, then the left samples past it.
  [[gnu::always_inline]] static void scale_groups(float* ptr, long end, int left, float gain) {
    const __m128 g = _mm_set1_ps(gain);
    for (long i = 0; i < end; i += 4) _mm_storeu_ps(ptr + i, _mm_mul_ps(g, _mm_loadu_ps(ptr + i)));
    // The last one to three samples (the bound keeps the compiler's loop analysis finite).
    for (int k = 0; k < left && k < 4; ++k) ptr[end + k] = gain * ptr[end + k];
  }
  // scale_block on two blocks of one length, in one loop.
  [[gnu::always_inline]] static void scale_block_2(float* a_ptr, float* b_ptr, long nbr_spl, float a_gain,
                                                   float b_gain) {
    if (nbr_spl <= 0) return;
    const __m128 ga = _mm_set1_ps(a_gain);
    const __m128 gb = _mm_set1_ps(b_gain);
    const long end = nbr_spl & ~3L;
    for (long i = 0; i < end; i += 4) {
      _mm_storeu_ps(a_ptr + i, _mm_mul_ps(ga, _mm_loadu_ps(a_ptr + i)));
      _mm_storeu_ps(b_ptr + i, _mm_mul_ps(gb, _mm_loadu_ps(b_ptr + i)));
    }
    const int left = int(nbr_spl & 3L);
    for (int k = 0; k < left && k < 4; ++k) {
      a_ptr[end + k] = a_gain * a_ptr[end + k];
      b_ptr[end + k] = b_gain * b_ptr[end + k];
    }
  }
  // scale_block on the four (eight) blocks p[0] .. p[3] (p[7]) of one length, block k by
  // gain[k]: out of line, one copy for every wrapper type's quad (octet), four blocks to a loop.
  static void scale_blocks_4(float* const p[4], const float gain[4], long nbr_spl);
  static void scale_blocks_8(float* const p[8], const float gain[8], long nbr_spl);
  // inner[k] and gain[k] from d[k]->use_whole_block_inner for the N (4, 6 or 8) processors of a
  // block of nbr_spl samples; false for an empty block or at the first processor with none. Out
  // of line, one copy for every wrapper type, its loop unrolled.
  template <int N>
  static bool take_whole_inner(DistoDspInterface* const d[], DistoDspInterface* inner[], float gain[], long nbr_spl);
  // A gain so small (or infinite, or NaN) that the block is a constant in place of the signal.
  static bool passes_signal(float gain) {
    const double g = std::fabs(double(gain));
    return !(g * double(1e-20f) >= g);
  }
  // A ramp's state for shaper_ramp: its position before the first sample, the bias and
  // pre-gain's ends and steps, and the values standing where one does not ramp.
  struct RampTerms {
    std::int64_t pos;
    float bias_end;
    float bias_step;
    float pre_end;
    float pre_step;
    float bias_fix;
    float pre_fix;
    bool bias_flag;
    bool pre_flag;
  };
  // The n (a multiple of 4) first samples of a ramp around a waveshaper whose law is its table's
  // lookup of (x + b_e) g, b_e = b / sqrt(g) in doubles as its update() takes it, scaled by the
  // gain map's gain at the ramp's pre-gain: four samples at a time, each the sample loop's bits.
  static void shaper_ramp(float* out_ptr, const float* in_ptr, long n, const RampTerms& t,
                          const dsp::InterpLaneTable& law, const DistoGainLanes& map);

  // A one-column map's gains at the n (at most a ramp's length) next samples of a ramp whose
  // position before the first is pos, each get_gain's bits at pre_end - k pre_step for the
  // sample's k; the array takes n rounded up to a multiple of 4.
  static void ramp_gains(float* gain_ptr, long n, std::int64_t pos, float pre_end, float pre_step,
                         const DistoGainLanes& map);
  // The longest ramp ramp_pair takes.
  static constexpr long MAX_RAMP_GAINS = 64;
  // A wrapper of a pair that ramps its pre-gain alone: its inner processor, ramp position and
  // gain at the ramp's end.
  struct RampSide {
    DistoDspInterpolatorBase* wrapper;
    DistoDspInterface* inner;
    std::int64_t* ramp_pos;
    float gain;
  };
  // The inner processors' pair form of a ramp: run(a, b, a_ptr, b_ptr, n, pos, pre_end, pre_step,
  // gain) gives n samples of each as set_pre_gain then process_sample on each sample, sample j
  // times gain[j], or false.
  using RampRun = bool (*)(DistoDspInterface&, DistoDspInterface&, float*, float*, long, std::int64_t, float, float,
                           const float*);
  // The wrappers' blocks of a pair ramping its pre-gain alone in step (the same position, end
  // and step, a one-column gain map's gains), each as its do_process_block gives it, the ramp's
  // samples through run; false, with nothing done, where run cannot take them.
  static bool ramp_pair(const RampSide& a, const RampSide& b, float pre_end, float pre_step, const DistoGainLanes& map,
                        float* a_ptr, float* b_ptr, long nbr_spl, RampRun run);

  // Two waveshapers' whole blocks in one pass, each sample the bits of the inner block form
  // ((x + b_e) g through the table) scaled by its wrapper's gain: the terms on four lanes.
  struct PairTerms {
    __m128 bias_eff[2];
    __m128 pre_gain[2];
    __m128 gain[2];
  };
  static void shaper_pair(float* a_ptr, float* b_ptr, long nbr_spl, const PairTerms& t,
                          const dsp::InterpLaneTable& law);

  // a's block, then b's (the pair form's road apart), out of line: a pair block that takes
  // its own road saves no register for it.
  [[gnu::noinline]] static void blocks_apart(DistoDspInterface& a, DistoDspInterface& b, float* a_ptr, float* b_ptr,
                                             long nbr_spl);

  // use_whole_block_inner's answer after a change of the ramp or the gain: inner, scaled by
  // gain, while no ramp runs and the gain passes a signal; otherwise none.
  void note_whole_blocks(DistoDspInterface* inner, std::int64_t ramp_pos, float gain);

  // DistoDspInterface's form of a block of six (wrappers of "3x" processors first), where two of
  // its pairs each ramp their pre-gain alone in step over the whole block (wrappers of
  // use_lane_ramp): those two run as one ramp of four lanes (their inner processors'
  // process_ramp_quad, each block then scaled as its wrapper's ramp gives it), the other pair
  // its own pair form.
  [[gnu::noinline]] static void quad_pair_apart(DistoDspInterface* const d[6], float* const p[6], long nbr_spl);

  // The wrapper's state (DistoDspInterpolator's): the parameters' targets, the ramp's ends,
  // steps and the parameters that ramp (bit 1 << index), the samples left, and the gain map's
  // gain at the ends. Here, where a block of six reads the ramps of wrappers of several types.
  float _target_arr[3] = {0, 0, 1};
  bool _changed_flag = true;
  float _end_arr[3] = {0, 0, 0.5f};
  float _step_arr[3] = {0, 0, 0};
  std::int32_t _ramp_mask = 0;
  bool _update_disto_flag = true;
  // Set by the wrapper types of use_lane_ramp alone (and read only through it), in room the
  // layout leaves free: where in the wrapper its LaneInner lies, from this base.
  std::int32_t _lane_inner_at;
  std::int64_t _ramp_pos = 0;
  float _gain = 1;

  // True when this wrapper and o run a ramp of the pre-gain alone, at the same place with the
  // same end and step (bit for bit): their samples then take the same pre-gains.
  bool ramps_pre_gain_with(const DistoDspInterpolatorBase& o) const {
    return _ramp_pos > 0 && _ramp_mask == 4 && o._ramp_mask == 4 && o._ramp_pos == _ramp_pos &&
           std::bit_cast<std::uint32_t>(_end_arr[2]) == std::bit_cast<std::uint32_t>(o._end_arr[2]) &&
           std::bit_cast<std::uint32_t>(_step_arr[2]) == std::bit_cast<std::uint32_t>(o._step_arr[2]);
  }

  // The wrapper's inner processor, and its map's lane form in map.
  using LaneInner = DistoDspInterface* (*)(DistoDspInterpolatorBase& w, DistoGainLanes& map);
  LaneInner lane_inner() const {
    LaneInner f;
    std::memcpy(&f, reinterpret_cast<const char*>(this) + _lane_inner_at, sizeof(f));
    return f;
  }

private:
  static int ramp_six(DistoDspInterface* const d[6], float* const p[6], long nbr_spl);
};

inline DistoDspInterpolatorBase* DistoDspInterface::use_lane_ramp() {
  return (_family == Family::LANE_RAMP_WRAPPER) ? static_cast<DistoDspInterpolatorBase*>(this) : nullptr;
}

// Wrapper types whose pre-gain ramps a block of six may take as table lanes: an inner "3x"
// processor whose algorithm has a table lane, and a one-column gain map.
template <class Disto, class GainMap>
concept DistoRampsAsLanes = requires {
  requires Disto::RAMP_AS_LANES;
  GainMap::lanes();
};

template <class Disto, class GainMap>
class DistoDspInterpolator : public DistoDspInterpolatorBase {
  static constexpr bool LANE_RAMP = DistoRampsAsLanes<Disto, GainMap>;
  // The inner type's families run blocks of four, six and eight of their own (their processors
  // side by side as lanes). Another inner type's are DistoDspInterface's, its pairs one after the
  // other, which the wrappers' own pair forms give too, their gains taken with them (a
  // waveshaper pair in one pass): there the wrappers' blocks go to their pairs, not through the
  // inner processors.
  static constexpr bool INNER_BLOCKS =
      std::is_base_of_v<DistoDspFreqShiftBase, Disto> || std::is_base_of_v<DistoDspAmpTubeLanes, Disto>;
  static DistoDspInterface* lane_inner_of(DistoDspInterpolatorBase& w, DistoGainLanes& map) {
    map = GainMap::lanes();
    return &static_cast<DistoDspInterpolator&>(w)._disto;
  }

public:
  static constexpr int RAMP_LEN = 64;

  DistoDspInterpolator() {
    zolt::dsp::BasicMixing::setup();
    _disto.set_additional_parameter(0);
    _disto.set_bias(0);
    _disto.set_pre_gain(0.5f);
    _disto.set_sample_freq(44100);
    _disto.update();
    if constexpr (LANE_RAMP) {
      _family = Family::LANE_RAMP_WRAPPER;
      _lane_tail = &lane_inner_of;
      _lane_inner_at = std::int32_t(reinterpret_cast<const char*>(&_lane_tail) -
                                    reinterpret_cast<const char*>(static_cast<DistoDspInterpolatorBase*>(this)));
    }
    note_whole_blocks();
    // The table as data, made once for the type (its coefficients are built with the inner
    // processor): the pair blocks read it where it is.
    if constexpr (requires { Disto::law_table(); }) {
      static const dsp::InterpLaneTable law = Disto::law_table();
      _pair_law = &law;
    }
  }
  DistoDspInterpolator(const DistoDspInterpolator&) = delete;
  DistoDspInterpolator& operator=(const DistoDspInterpolator&) = delete;

  // The inner processor, for tests and the type information.
  const Disto& use_disto() const { return _disto; }
  long get_ramp_pos() const { return long(_ramp_pos); }
  float get_gain() const { return _gain; }

protected:
  void do_set_sample_freq(float fs) override {
    _disto.set_sample_freq(fs);
    _disto.update();
  }
  void do_make_room(float fs) override { _disto.make_room(fs); }

  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override {
    if (nbr_spl <= 0) {
      return;
    }
    if (_ramp_pos > 0) {
      const long m = long(std::min<std::int64_t>(_ramp_pos, nbr_spl));
      const bool bias_flag = _disto.has_bias() && (_ramp_mask & 2) != 0;
      const bool add_flag = _disto.has_additional_parameter() && (_ramp_mask & 1) != 0;
      const bool pre_flag = (_ramp_mask & 4) != 0;
      long j = 0;
      if constexpr (requires {
                      Disto::law_table();
                      GainMap::lanes();
                    }) {
        if (!add_flag) j = ramp_quads(out_ptr, in_ptr, m, bias_flag, pre_flag);
      }
      // A one-column map's gains for the samples left, four at a time ahead of the loop (each
      // get_gain's bits: the map reads the pre-gain alone).
      [[maybe_unused]] alignas(16) float gain_arr[RAMP_LEN];
      [[maybe_unused]] const long j0 = j;
      if constexpr (requires { GainMap::lanes(); }) {
        if (j < m) ramp_gains(gain_arr, m - j, _ramp_pos, _end_arr[2], _step_arr[2], GainMap::lanes());
      }
      for (; j < m; ++j) {
        --_ramp_pos;
        const float k = float(_ramp_pos);
        float add_cur = _end_arr[0];
        if (bias_flag) {
          _disto.set_bias(_end_arr[1] - k * _step_arr[1]);
        }
        if (add_flag) {
          add_cur = _end_arr[0] - k * _step_arr[0];
          _disto.set_additional_parameter(add_cur);
        }
        const float pre_cur = _end_arr[2] - k * _step_arr[2];
        if (pre_flag) {
          _disto.set_pre_gain(pre_cur);
        }
        if (_update_disto_flag) {
          _disto.update();
        }
        const float y = _disto.process_sample(in_ptr[j]);
        if constexpr (requires { GainMap::lanes(); }) {
          out_ptr[j] = gain_arr[j - j0] * y;
        } else {
          out_ptr[j] = _gain_map.get_gain(pre_cur, add_cur) * y;
        }
      }
      note_whole_blocks();
      if (m < nbr_spl) {
        _disto.process_block(out_ptr + m, in_ptr + m, nbr_spl - m);
        scale_block(out_ptr + m, nbr_spl - m, _gain);
      }
      return;
    }
    if (!runs_whole_blocks()) {
      zolt::dsp::BasicMixing::fill(out_ptr, nbr_spl, 1e-10f);
      return;
    }
    _disto.process_block(out_ptr, in_ptr, nbr_spl);
    scale_block(out_ptr, nbr_spl, _gain);
  }
  void do_process_block(float* data_ptr, long nbr_spl) override { do_process_block(data_ptr, data_ptr, nbr_spl); }

  // Two processors of this type with no ramp running and a gain that passes a signal give their
  // inner processors the pair (waveshapers run both in one pass, shaper_pair); otherwise each
  // takes its own block.
  // Waveshapers: the pair is of this type when other's type_info is this one's (the type's one
  // copy in the bundle; a type_info elsewhere takes the blocks apart, which give the pair's
  // bits), so that the block's road makes no call but its last: it saves no register.
  void do_process_block_pair(DistoDspInterface& other, float* a_ptr, float* b_ptr, long nbr_spl) override {
    if constexpr (requires { Disto::law_table(); }) {
      if (&typeid(other) == &typeid(*this) && nbr_spl > 0 && runs_whole_blocks()) {
        const auto& o = static_cast<const DistoDspInterpolator&>(other);
        if (o.runs_whole_blocks()) {
          PairTerms t;
          _disto.law_terms(t.bias_eff[0], t.pre_gain[0]);
          o._disto.law_terms(t.bias_eff[1], t.pre_gain[1]);
          t.gain[0] = _mm_set1_ps(_gain);
          t.gain[1] = _mm_set1_ps(o._gain);
          shaper_pair(a_ptr, b_ptr, nbr_spl, t, *_pair_law);
          return;
        }
      }
      blocks_apart(*this, other, a_ptr, b_ptr, nbr_spl);
    } else {
      auto* const o = same_kind(other, *this);
      if (o == nullptr || nbr_spl <= 0 || !runs_whole_blocks() || !o->runs_whole_blocks()) {
        // Two 3x processors ramping their pre-gain alone, in step: the ramp's samples as lanes.
        if constexpr (LANE_RAMP) {
          static_assert(RAMP_LEN <= MAX_RAMP_GAINS);
          if (o != nullptr && nbr_spl > 0 && ramps_pre_gain_with(*o) &&
              ramp_pair(RampSide{this, &_disto, &_ramp_pos, _gain}, RampSide{o, &o->_disto, &o->_ramp_pos, o->_gain},
                        _end_arr[2], _step_arr[2], GainMap::lanes(), a_ptr, b_ptr, nbr_spl, &Disto::process_ramp_pair)) {
            return;
          }
        }
        DistoDspInterface::do_process_block_pair(other, a_ptr, b_ptr, nbr_spl);
        return;
      }
      _disto.process_block_pair(o->_disto, a_ptr, b_ptr, nbr_spl);
      scale_block_2(a_ptr, b_ptr, nbr_spl, _gain, o->_gain);
    }
  }

  // Four processors that each hand whole blocks to an inner one of a family with blocks of its
  // own give the inner ones the four; otherwise the pairs take their own roads.
  void do_process_block_quad(DistoDspInterface* const d[4], float* const p[4], long nbr_spl) override {
    if constexpr (INNER_BLOCKS) {
      with_inner<4>(d, p, nbr_spl, [&](DistoDspInterface* const inner[]) { process_block_quad(inner, p, nbr_spl); },
                    [&] { DistoDspInterface::do_process_block_quad(d, p, nbr_spl); });
    } else {
      DistoDspInterface::do_process_block_quad(d, p, nbr_spl);
    }
  }
  // The same for six.
  void do_process_block_quad_pair(DistoDspInterface* const d[6], float* const p[6], long nbr_spl) override {
    if constexpr (INNER_BLOCKS) {
      with_inner<6>(
          d, p, nbr_spl, [&](DistoDspInterface* const inner[]) { process_block_quad_pair(inner, p, nbr_spl); },
          [&] {
            if constexpr (requires { requires Disto::RAMP_AS_LANES; }) {
              quad_pair_apart(d, p, nbr_spl);
            } else {
              DistoDspInterface::do_process_block_quad_pair(d, p, nbr_spl);
            }
          });
    } else {
      DistoDspInterface::do_process_block_quad_pair(d, p, nbr_spl);
    }
  }
  // The same for eight.
  void do_process_block_octet(DistoDspInterface* const d[8], float* const p[8], long nbr_spl) override {
    if constexpr (INNER_BLOCKS) {
      with_inner<8>(d, p, nbr_spl, [&](DistoDspInterface* const inner[]) { process_block_octet(inner, p, nbr_spl); },
                    [&] { DistoDspInterface::do_process_block_octet(d, p, nbr_spl); });
    } else {
      DistoDspInterface::do_process_block_octet(d, p, nbr_spl);
    }
  }
  // run on the N processors' inner ones, each block then scaled by its processor's gain, when
  // every one hands whole blocks to an inner one; otherwise fall_back.
  template <int N, class Run, class FallBack>
  static void with_inner(DistoDspInterface* const d[], float* const p[], long nbr_spl, Run run, FallBack fall_back) {
    DistoDspInterface* inner[N];
    float gain[N];
    if (!take_whole_inner<N>(d, inner, gain, nbr_spl)) {
      fall_back();
      return;
    }
    run(inner);
    // The quad's and the octet's in one call for every wrapper type, where the rolled loop's
    // steps for each block cost short blocks more than the products. The quad pair's stays
    // inline: out of line, it made the 3x types' blocks dearer a frame.
    if constexpr (N == 4) {
      scale_blocks_4(p, gain, nbr_spl);
    } else if constexpr (N == 8) {
      scale_blocks_8(p, gain, nbr_spl);
    } else {
      // scale_block on each, the groups' end and the samples past it worked out once.
      const long end = nbr_spl & ~3L;
      const int left = int(nbr_spl & 3L);
#pragma GCC unroll 1
      for (int k = 0; k < N; ++k) {
        scale_groups(p[k], end, left, gain[k]);
      }
    }
  }

  float do_process_sample(float) override { return 0; }
  float do_process_sample_tube(float) override { return 0; }
  void do_clear_buffers() override { _disto.clear_buffers(); }

  void do_set_pre_gain(float gain) override { set_target(2, gain); }
  void do_set_bias(float bias) override {
    if (_disto.has_bias()) {
      set_target(1, bias);
    }
  }
  bool do_has_bias() const override { return _disto.has_bias(); }
  void do_set_additional_parameter(float param) override {
    if (_disto.has_additional_parameter()) {
      set_target(0, param);
    }
  }
  bool do_has_additional_parameter() const override { return _disto.has_additional_parameter(); }

  void do_update() override {
    if (!_changed_flag) {
      return;
    }
    _changed_flag = false;
    _ramp_mask = 0;
    const float k = float(_ramp_pos);
    for (int i = 0; i < 3; ++i) {
      const float cur = _end_arr[i] - k * _step_arr[i];
      _end_arr[i] = _target_arr[i];
      _step_arr[i] = (_target_arr[i] - cur) * 0.015625f;
      if (!(_step_arr[i] == 0)) {
        _ramp_mask |= 1 << i;
      }
    }
    _update_disto_flag = (_ramp_mask & 7) != 0;
    _gain = _gain_map.get_gain(_end_arr[2], _end_arr[0]);
    _ramp_pos = RAMP_LEN;
    note_whole_blocks();
  }

private:
  // The ramp's first samples four at a time, for an inner waveshaper and a one-column gain map,
  // with no additional parameter ramping, in code all such types share (shaper_ramp): each
  // sample the sample loop's bits, the inner processor then left with the last sample's
  // parameters. Gives the number of samples done.
  long ramp_quads(float* out_ptr, const float* in_ptr, long m, bool bias_flag, bool pre_flag) {
    const long n = (m / 4) * 4;
    if (n <= 0) {
      return 0;
    }
    const RampTerms t{_ramp_pos,
                      _end_arr[1],
                      _step_arr[1],
                      _end_arr[2],
                      _step_arr[2],
                      bias_flag ? 0.0f : _disto.get_bias(),
                      pre_flag ? 0.0f : _disto.get_pre_gain(),
                      bias_flag,
                      pre_flag};
    shaper_ramp(out_ptr, in_ptr, n, t, Disto::law_table(), GainMap::lanes());
    _ramp_pos -= n;
    const float k = float(_ramp_pos);
    if (bias_flag) {
      _disto.set_bias(_end_arr[1] - k * _step_arr[1]);
    }
    if (pre_flag) {
      _disto.set_pre_gain(_end_arr[2] - k * _step_arr[2]);
    }
    if (_update_disto_flag) {
      _disto.update();
    }
    return n;
  }

  // As note_whole_blocks keeps it: no ramp running and a gain that passes a signal.
  bool runs_whole_blocks() const { return _whole_inner != nullptr; }
  void note_whole_blocks() { DistoDspInterpolatorBase::note_whole_blocks(&_disto, _ramp_pos, _gain); }

  // A NaN on either side always counts as a change.
  void set_target(int index, float val) {
    if (!(val == _target_arr[index])) {
      _target_arr[index] = val;
      _changed_flag = true;
    }
  }

  GainMap _gain_map;
  Disto _disto;
  const dsp::InterpLaneTable* _pair_law = nullptr;  // waveshapers: the type's table as data
  // The wrapper types of use_lane_ramp: lane_inner_of, last, where it moves nothing else.
  struct NoLaneInner {};
  [[no_unique_address]] std::conditional_t<LANE_RAMP, LaneInner, NoLaneInner> _lane_tail;
};
