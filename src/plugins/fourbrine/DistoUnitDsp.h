#pragma once
// The distortion of one channel of one band, in place on a sub-block of at most 64 frames: the
// input RMS is measured, the signal driven into the overdrive (arctangent) and the puncher
// (sine folder) shapers weighted by the type, a 10 Hz high-pass removes DC, the output RMS is
// measured and a post gain brings the loudness back towards the input's by (1 - density),
// never above an output RMS of 2. A level change is cross-faded over one sub-block by running
// the shapers at the old and the new drive side by side; at a level of 0.005 or less the shapers
// are bypassed.
//
// The output detector rests while the shapers are bypassed; when they come back in it starts
// from the input detector's state, since up to then the output was the input (through the
// DC blocker only). Resting at zero, or at a level long gone, it would set the first post
// gains against the RMS of a few frames: a sub-block of one small frame as the shapers come
// in gave gains in the thousands, ramped down over the next sub-block.
//
// A silent sub-block (output RMS below 1e-9) gets a post gain of 0; the block after it takes
// its own gain from its first frame rather than gliding up from 0, so that an onset after
// digital silence passes whole.

#include <cmath>

#include <emmintrin.h>
#include <xmmintrin.h>

#include "dsp/BiquadLanes.h"
#include "dsp/Filter2p.h"
#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/InterpFncPeriodic.h"
#include "dsp/RmsDetector.h"
#include "dsp/RmsDetectorLanes.h"
#include "rezi/HostBlockGuards.h"

namespace dsp {
class BiquadTpt;
}

namespace fourbrine {

class DistoUnitDsp {
public:
  class Lanes;

  class BoostFnc {
  public:
    double operator()(double x) const { return std::atan(x * 3.141592653589793 * 0.5) * 0.6366197723675814; }
  };
  // One period over the phase 0..1; the table's positions are sixteenths of it.
  class PunchFnc {
  public:
    double operator()(double u) const { return std::sin(2 * 3.141592653589793 * u); }
  };
  // A NaN drive reads the top of the overdrive curve.
  using BoostTable = dsp::InterpFncFiniteAsym<-16, 16, BoostFnc, dsp::InterpNanPolicy::HIGH_END>;
  using PunchTable = dsp::InterpFncPeriodic<4, PunchFnc>;
  static constexpr float PUNCH_RANGE = 1048576.0f;  // 2^20 table units

  DistoUnitDsp();
  // A Lanes holding its state gives it back first.
  virtual ~DistoUnitDsp() { reclaim(); }

  void set_sample_freq(float fs);
  void clear_buffers();
  void restore() {}
  void save_old() {
    _type_prev = _type;
    _level_prev = _level;
    _od_drive_prev = _od_drive;
    _pn_drive_prev = _pn_drive;
    note_mode();
  }
  void set_type(float type) {
    _type = type;
    note_mode();
  }
  void set_level(float level) {
    _level = level;
    note_mode();
  }
  void set_density(float density) {
    _density = density;
    _density_0_flag = density == 0;
  }
  void update(long nbr_spl);
  // update for a unit whose level is ref's, ref brought up to date at that level just before:
  // the drives come from ref rather than being worked out again.
  void update_like(const DistoUnitDsp& ref, long nbr_spl);
  void process_block(float* data_ptr, long nbr_spl);
  // The two channels of a band, each as process_block gives it, their detectors, DC blockers
  // and gliding post gains run side by side as SIMD lanes; with both channels driven (or both
  // bypassed) the detectors and DC blockers share one pass.
  // The two channels' detectors and DC blockers stay in lanes from one such block to the next.
  static void process_block_pair(Lanes& lanes, DistoUnitDsp& l, float* l_ptr, DistoUnitDsp& r, float* r_ptr,
                                 long nbr_spl);
  // Two bands' channel pairs, unit[2 * p + k] (channel k of pair p) on buf[2 * p + k], each
  // channel as process_block gives it: with all four channels driven or all four bypassed, the
  // four DC blockers run as the lanes of one vector beside the detectors; otherwise each pair
  // as process_block_pair, on pair_lanes[p]. The four channels' detectors and DC blockers stay
  // in quad from one block of the four side by side to the next.
  // Whether process_block_pair_filtered can take the pair: both channels driven, or both
  // bypassed.
  static bool is_pair_of_one_mode(const DistoUnitDsp& l, const DistoUnitDsp& r) {
    return l.is_bypassed() == r.is_bypassed();
  }
  // process_block_pair on what a stereo pair of filter sections makes of the block (section k
  // on channel k, its output multiplied by gain[k], the sections' states moving on as
  // dsp::BiquadTpt::process_block_pair moves them), the sections run in the same pass as the
  // detectors and DC blockers, with the shapers between them. False when a filtered sample is
  // not finite: the distortions then go on as though the call had not been made (but for the
  // cross-fades of the shapers, which the next change of level starts afresh), for the caller
  // to run process_block_pair on what it makes of the block.
  // With mono_ptr, the pass of the post gains also writes (left + right) * 0.5 of the pair's
  // output there and *out_finite tells whether that output is all finite (after a true return).
  static bool process_block_pair_filtered(Lanes& lanes, DistoUnitDsp& l, float* l_ptr, DistoUnitDsp& r, float* r_ptr,
                                          long nbr_spl, dsp::BiquadTpt* const f[2], const float gain[2],
                                          float* mono_ptr = nullptr, bool* out_finite = nullptr);
  // Returns whether the four channels' output may hold a sample that is not a finite number
  // (false only when it is all finite), for the caller's exact look.
  static bool process_block_pairs(Lanes& quad, Lanes* const pair_lanes[2], DistoUnitDsp* const unit[4],
                                  float* const buf[4], long nbr_spl);
  // Whether four channels may hold a sample that is not a finite number: false only when all
  // are finite. Of 4 to 8 frames, their spans' sum tells (and, rarely, finite ones overflowing
  // it); longer blocks are looked at sample by sample.
  [[gnu::always_inline]] static bool may_hold_non_finite_pairs(const float* const chn[4], long n) {
    if (static_cast<unsigned long>(n) - 4u <= 4u) {
      __m128 acc = _mm_add_ps(_mm_loadu_ps(chn[0]), _mm_loadu_ps(chn[0] + n - 4));
      for (int k = 1; k < 4; ++k) {
        acc = _mm_add_ps(acc, _mm_loadu_ps(chn[k]));
        acc = _mm_add_ps(acc, _mm_loadu_ps(chn[k] + n - 4));
      }
      const __m128 d = _mm_sub_ps(acc, acc);  // 0 for a finite sum, NaN otherwise
      return _mm_movemask_ps(_mm_cmpunord_ps(d, d)) != 0;
    }
    return rezi::FiniteInput::has_non_finite_in(chn, 4, n);
  }
  void process_disto(float* data_ptr, long nbr_spl);
  void process_disto_overdrive(float* data_ptr, long nbr_spl);
  void process_disto_puncher(float* data_ptr, long nbr_spl);
  void process_disto_mix(float* data_ptr, long nbr_spl);
  void process_post_gain(float* data_ptr, long nbr_spl) {
    // A gain of 1 that stays leaves the block as it is (no offsets either).
    if (_post_gain == 1.0f && _post_gain_prev == 1.0f) return;
    apply_post_gain(data_ptr, nbr_spl);
  }
  static float get_disto_threshold() { return 0.005f; }

  // The shapers at one driven value. The puncher's position is clamped into +/-2^20 table
  // units before any conversion, a NaN reading the upper end.
  static float eval_boost(float v) { return BoostTable::eval(v); }
  static float eval_punch(float w);
  // eval_punch on four values, bit for bit.
  static __m128 eval_punch_4(__m128 w) {
    const __m128 range = _mm_set1_ps(PUNCH_RANGE);
    // A NaN comes out of max as the lower end, whole periods below the upper end that
    // eval_punch reads for it: the same point of the table.
    const __m128 c = _mm_min_ps(_mm_max_ps(w, _mm_xor_ps(range, _mm_set1_ps(-0.0f))), range);
    return PunchTable::eval_lanes(c);
  }

  float get_post_gain() const { return _post_gain; }
  float get_od_drive() const { return _od_drive; }
  float get_od_gain() const { return _od_gain; }
  float get_pn_drive() const { return _pn_drive; }

  // The detectors and DC blockers of two or four channels as the SIMD lanes of the paired
  // paths, kept there between their blocks, so that a block does not gather and scatter them.
  // Whatever else works on one of the channels takes its state back first; it goes back too
  // when the Lanes or one of the channels goes.
  class Lanes {
  public:
    Lanes() = default;
    ~Lanes() { give_back(); }
    Lanes(const Lanes&) = delete;
    Lanes& operator=(const Lanes&) = delete;
    // Whether it holds exactly these NBR channels' state.
    template <int NBR>
    bool holds(DistoUnitDsp* const unit[]) const {
      if (_nbr != NBR) return false;
      if constexpr (NBR == 4) {
        // The four pointers in two vector compares (halves equal, pointers equal), without a
        // branch a channel.
        const auto* held = reinterpret_cast<const __m128i*>(_unit);
        const auto* asked = reinterpret_cast<const __m128i*>(unit);
        const __m128i eq = _mm_and_si128(_mm_cmpeq_epi32(_mm_loadu_si128(held), _mm_loadu_si128(asked)),
                                         _mm_cmpeq_epi32(_mm_loadu_si128(held + 1), _mm_loadu_si128(asked + 1)));
        return _mm_movemask_epi8(eq) == 0xffff;
      } else {
        for (int k = 0; k < NBR; ++k) {
          if (_unit[k] != unit[k]) return false;
        }
        return true;
      }
    }
    // The channels' state from their objects into the lanes (after giving back any other's).
    void take(DistoUnitDsp* const unit[], int nbr);
    // The lanes back into the channels' objects; nothing held after.
    void give_back();
    // After a block of nbr_spl frames: each channel's input and output RMS (the input's for a
    // bypassed one). With BYPASSED, every channel is.
    template <int NBR, bool BYPASSED = false>
    void levels(long nbr_spl, const bool bypass[], float a_in[], float a_out[]);
    // levels of two channels both bypassed or both driven, as lanes 0 and 1 of x_in and x_out
    // (the lanes above 0).
    void levels_pair(long nbr_spl, bool bypassed, __m128& x_in, __m128& x_out);

  private:
    friend class DistoUnitDsp;
    DistoUnitDsp* _unit[4] = {};
    int _nbr = 0;  // channels held, 0 for none
    long _nbr_spl = 0;  // steps since take, for the DC blockers' memory positions
    dsp::RmsDetectorLanes _in[2];
    dsp::RmsDetectorLanes _out[2];
    dsp::BiquadLanes _dc;
  };

private:
  // The state held by a Lanes comes back into the objects.
  void reclaim() {
    if (_lanes_ptr != nullptr) _lanes_ptr->give_back();
  }

  // Before a paired block whose channels all run one way (driven or bypassed): the bypass
  // followed, the post gains saved, and the channels' state in lanes.
  template <int NBR>
  static void enter_lanes(Lanes& lanes, DistoUnitDsp* const unit[], const bool bypass[]);

  // Frames of a paired block shaped beside the block at a time.
  static constexpr int MAX_PASS = 64;

  // At a level of 0.005 or less, before and after the block, the shapers stay out.
  bool is_bypassed() const { return _bypassed_flag; }
  // Before the detectors of a block: notes a bypassed one, or brings the resting output
  // detector to the input detector's state as the shapers come in.
  void follow_bypass(bool bypass);
  // update past the drives: the shapers' gains and their cross-fades, k from the level.
  void update_gains(float k, long nbr_spl);
  // The post gain from the block's input and output RMS.
  void set_post_gain(float a_in, float a_out);
  // set_post_gain of a pair's two channels as the lanes of one vector, for the pair's usual
  // block: both at a density of 0 and both output levels at 1e-9 or above. both_ramp then tells
  // whether both post gains glide (is_post_gain_ramp). False, with nothing done, otherwise.
  // The levels come as lanes 0 and 1 of x_in and x_out.
  static bool set_post_gains(DistoUnitDsp& l, DistoUnitDsp& r, __m128 x_in, __m128 x_out, bool& both_ramp);
  void finish_block(float* data_ptr, long nbr_spl, float a_in, float a_out);
  // Whether set_post_gain on these levels would give a post gain of 1 again, with 1 before it
  // (process_post_gain then leaves the block as it is): equal levels (a bypassed channel's) give
  // a ratio of 1, and MAX_RMS / a_out is not below 1 while a_out is at most MAX_RMS. A level
  // below 1e-6 (near the silent block's bound), not finite or above MAX_RMS answers false.
  bool keeps_unit_gain(float a_in, float a_out) const {
    return _post_gain == 1.0f && _post_gain_prev == 1.0f && a_in == a_out && a_out >= 1e-6f && a_out <= MAX_RMS;
  }
  // The post gain glides across the block (it moved, and not to 0).
  bool is_post_gain_ramp() const { return _post_gain != _post_gain_prev && _post_gain != 0; }
  // process_post_gain past its steady gain of 1.
  void apply_post_gain(float* data_ptr, long nbr_spl);
  // Both channels' gliding post gains in one pass, each as process_post_gain gives it; with
  // MONO the pass also writes (left + right) * 0.5 of the result to mono_ptr. True when the
  // result is all finite (always without MONO).
  template <bool MONO>
  static bool ramp_post_gain_pair(DistoUnitDsp& l, float* l_ptr, DistoUnitDsp& r, float* r_ptr, float* mono_ptr,
                                  long nbr_spl);
  // A pair's post gains from its levels, applied (gliding side by side when both glide); with
  // mono_ptr, the result's (left + right) * 0.5 written there too. True when mono_ptr is null or
  // the result is all finite.
  static bool finish_pair(DistoUnitDsp& l, float* l_ptr, DistoUnitDsp& r, float* r_ptr, long nbr_spl,
                          const float a_in[2], const float a_out[2], float* mono_ptr = nullptr);
  // finish_pair on the levels as lanes 0 and 1 of x_in and x_out, the post gains through
  // set_post_gains where it takes them.
  static bool finish_pair_lanes(DistoUnitDsp& l, float* l_ptr, DistoUnitDsp& r, float* r_ptr, long nbr_spl,
                                __m128 x_in, __m128 x_out, float* mono_ptr);
  // finish_pair past the post gains: applied, gliding side by side when both glide.
  static bool apply_pair_gains(DistoUnitDsp& l, float* l_ptr, DistoUnitDsp& r, float* r_ptr, long nbr_spl,
                               bool both_ramp, float* mono_ptr);
  // Whether both channels keep a post gain of 1 (keeps_unit_gain), so that finish_pair, without
  // a mono mix, would leave them and their blocks as they are.
  static bool keep_unit_gains(const DistoUnitDsp& l, const DistoUnitDsp& r, const float a_in[2], const float a_out[2]) {
    return l.keeps_unit_gain(a_in[0], a_out[0]) && r.keeps_unit_gain(a_in[1], a_out[1]);
  }
  // keeps_unit_gain of four bypassed channels (their levels a[k] in and out) whose post gains
  // were just saved as their old ones, a bit a channel: with the old gain the new one and the
  // levels equal, a gain of 1 and a level within 1e-6 .. MAX_RMS (a NaN is neither) answer it.
  static int keep_unit_gains_bypassed(const DistoUnitDsp* const unit[4], const float a[4]) {
    const __m128 x = _mm_loadu_ps(a);
    const __m128 g =
        _mm_setr_ps(unit[0]->_post_gain, unit[1]->_post_gain, unit[2]->_post_gain, unit[3]->_post_gain);
    const __m128 in_range = _mm_and_ps(_mm_cmpge_ps(x, _mm_set1_ps(1e-6f)), _mm_cmple_ps(x, _mm_set1_ps(MAX_RMS)));
    return _mm_movemask_ps(_mm_and_ps(_mm_cmpeq_ps(g, _mm_set1_ps(1.0f)), in_range));
  }
  // The shapers from src into dst (which may be src): process_disto's choice of shaper, then
  // the steady or the cross-faded form by the level.
  void shape_block(float* dst, const float* src, long nbr_spl);
  template <bool OD, bool PN>
  void shape_level(float* dst, const float* src, long nbr_spl);
  template <bool OD, bool PN, bool FADE>
  void shape(float* dst, const float* src, long nbr_spl);
  // shape_block's choice is the steady overdrive alone, which shape_od_4 gives four samples
  // at a time.
  bool is_steady_overdrive() const { return _steady_od_flag; }
  // is_bypassed and is_steady_overdrive worked out again after a change of the type, the
  // level or their old values (only those move them), so that a block only reads them.
  void note_mode() {
    _bypassed_flag = _level <= get_disto_threshold() && _level_prev <= get_disto_threshold();
    _steady_od_flag = _type == _type_prev && _type == 0 && _level == _level_prev;
  }
  // The steady overdrive's drive and gain as vectors, which a loop makes once before it: read
  // through the object at each call, they would be loaded again after every store of the block
  // (which might alias them).
  struct SteadyOd {
    __m128 drive;
    __m128 gain;
    explicit SteadyOd(const DistoUnitDsp& u) : drive(_mm_set1_ps(u._od_drive)), gain(_mm_set1_ps(u._od_gain)) {}
    // Lane by lane, for lanes that belong to different units.
    SteadyOd(__m128 d, __m128 g) : drive(d), gain(g) {}
  };
  // The steady overdrive on four samples.
  static __m128 shape_od_4(__m128 x, const SteadyOd& k) {
    const __m128 v = BoostTable::eval_lanes(_mm_mul_ps(x, k.drive));
    return _mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(v, k.gain));
  }
  // The steady puncher's drive and gain as vectors, made once before a loop as SteadyOd is.
  struct SteadyPn {
    __m128 drive;
    __m128 gain;
    explicit SteadyPn(const DistoUnitDsp& u) : drive(_mm_set1_ps(u._pn_drive)), gain(_mm_set1_ps(u._pn_gain)) {}
  };
  // y plus the steady puncher on four samples.
  static __m128 add_pn_4(__m128 y, __m128 x, const SteadyPn& k) {
    const __m128 v = eval_punch_4(_mm_mul_ps(x, k.drive));
    return _mm_add_ps(y, _mm_mul_ps(v, k.gain));
  }
  // The overdrive alone cross-faded from the old drive to the new one on four samples, the
  // fades moving on as the per-sample loop moves them.
  __m128 shape_od_fade_4(__m128 x);

  dsp::RmsDetector _rms_in;
  dsp::RmsDetector _rms_out;
  dsp::Filter2p _dc_block;
  // The post gain's ceiling on the output RMS.
  static constexpr float MAX_RMS = 2.0f;
  float _type = 0;
  float _density = 0;
  float _type_prev = 0;
  float _level = 0;
  float _level_prev = 0;
  float _od_drive = 0.25f;
  float _od_drive_prev = 0.25f;
  float _od_gain = 4;
  float _od_fade_out = 4;
  float _od_fade_out_step = 0;
  float _od_fade_in = 0;
  float _od_fade_in_step = 0;
  float _pn_drive = 0.25f;
  float _pn_drive_prev = 0.25f;
  float _pn_gain = 4;
  float _pn_fade_out = 4;
  float _pn_fade_out_step = 0;
  float _pn_fade_in = 0;
  float _pn_fade_in_step = 0;
  float _post_gain = 1;
  float _post_gain_prev = 1;
  bool _rms_out_idle = false;  // the output detector missed the last blocks (bypassed)
  bool _bypassed_flag = false;  // is_bypassed, as note_mode left it
  bool _steady_od_flag = false;  // is_steady_overdrive, as note_mode left it
  bool _density_0_flag = true;  // a density of 0, as set_density left it (set_post_gains reads it)
  Lanes* _lanes_ptr = nullptr;  // the Lanes holding the detectors' and DC blocker's state, if any
};

}  // namespace fourbrine
