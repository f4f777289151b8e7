#pragma once
// One comb resonator of the synth core: the input, level-compensated, excites a feedback comb
// per channel whose delay sets the pitch and whose feedback path holds a resonant filter, a
// high shelf and an RMS limiter. The pitch is the "Comb" frequency ("Classic") or the note
// with its group's pitch bend (the MIDI modes), shifted by the comb LFO's octaves. The gain per
// pass is the feedback amount raised to 160 / frequency: the same decay per second at every
// pitch. A note-off fades the voice out over 6615 frames while the comb rings on without input.
// The filters in the feedback path delay the wave by their phase delay at the pitch; the delay
// line is shortened by as much, so that the comb rings at the pitch shown at every filter
// setting.
// Audio thread only.

#include <array>
#include <complex>
#include <cstdint>
#include <limits>
#include <memory>

#include <xmmintrin.h>

#include "dsp/BiquadS.h"
#include "dsp/FilterBypass.h"
#include "dsp/FilterCascade.h"
#include "dsp/FilterComb.h"
#include "dsp/InterpFirMakerLagrange4.h"
#include "dsp/LimiterRms1p.h"
#include "dsp/ParamInertia.h"
#include "dsp/Shelf.h"
#include "gaspwell/CombMode.h"
#include "gaspwell/FdbkFilterLanes.h"
#include "rezi/SVoiceAllocator.h"

namespace loop_period {
struct Responses;
}

class SynthCore;
class SynthGroup;

class Voice final : public rezi::SVoiceEvalInterface {
public:
  using FdbkFilter = dsp::FilterCascade<dsp::BiquadS, dsp::Shelf, dsp::LimiterRms1p, dsp::FilterBypass>;
  using Comb = dsp::FilterComb<dsp::InterpFirMakerLagrange4<float>, FdbkFilter, dsp::FilterBypass, std::allocator<float> >;
  enum { MAX_CHN = 2 };
  static constexpr float MIN_FREQ = 20;
  static constexpr float MIN_SAMPLE_FREQ = 44100;
  static constexpr float MAX_SAMPLE_FREQ = 384000;

  Voice();
  ~Voice() override = default;

  void set_core(SynthCore& core) { _core_ptr = &core; }
  // As after a change from outside: the next block looks at every setting again (a reference
  // render that never runs steady).
  void forget_steadiness() { unsteady(); }
  // Every change from outside (all but set_core and set_velo, whose gain is read as it is)
  // ends the voice's steadiness (unsteady): begin_settings looks at everything again.
  void set_nbr_chn(int nbr_chn) {
    unsteady();
    _nbr_chn = nbr_chn;
  }
  void set_comb_mode(CombMode mode) {
    unsteady();
    _comb_mode = mode;
  }
  // A rate outside 44100 .. 384000 Hz is refused: the delay lines stay as they are.
  void set_sample_freq(float fs);

  void set_note_on(int group, int note, float pitch, float glide, float velo, bool flag);
  void set_note_off(float velo);
  // Released as a note, but the input keeps feeding the comb while its output fades to 0 over
  // the fade time (a single comb that gives way to MIDI Poly: cutting its input would step).
  void fade_out_fed() {
    set_note_off(0);
    _fed_while_fading = true;
  }
  // Started from empty lines, its output rising from silence over the fade time (a comb that
  // takes over from silence: leaving MIDI Poly without a note held).
  void fade_in_from_silence() {
    clear_buffers();  // unsteady
    _fade.jump(0.0f);
    _fade.set_val(1.0f);
  }
  void set_velo(float velo) { _velo_gain = velo * velo; }
  void set_pitch_bend(float bend);
  // In line: the comb stage's LFO hands a frequency to every voice at each sub-block.
  void set_comb_freq(float freq, float octaves) {
    unsteady();
    _comb_freq = freq;
    _octaves = octaves;
    if (_active) update_pitch();
  }
  void set_fdbk_amnt(float amnt);
  void set_fdbk_polar(bool neg_flag);
  // In line, as set_comb_freq.
  void set_fdbk_filt_freq(float freq) {
    unsteady();
    _filt_freq = freq;
    // A voice at rest takes it at its next note, whose set_note_on works its filters out anew.
    if (_active) update_filt_freq();
  }
  void set_fdbk_filt_reso(float reso);
  void set_fdbk_filt_amnt(float amnt);
  // The settings of set_comb_freq, set_fdbk_amnt, set_fdbk_filt_freq, set_fdbk_filt_reso and
  // set_fdbk_filt_amnt taken as they are, for a voice whose note is about to start (set_note_on
  // works out all that depends on them) and that may have missed their changes at rest.
  void take_settings(float comb_freq, float octaves, float fdbk_amnt, float filt_freq, float filt_reso,
                     float filt_amnt) {
    _comb_freq = comb_freq;
    _octaves = octaves;
    _fdbk_amnt = fdbk_amnt;
    _filt_freq = filt_freq;
    _filt_reso = filt_reso;
    _filt_amnt = filt_amnt;
  }
  void deactivate();
  // Empties the combs' delay lines and feedback filters (a host reset), when the voice has
  // played since they were last emptied: a reset costs the voices that sounded only.
  void clear_buffers() {
    unsteady();
    release_lanes();
    if (!_combs_written) return;
    for (Comb& c : _comb_arr) c.clear_buffers();
    _combs_written = false;
  }

  // Adds the voice's output to dst; n <= 64.
  void process_block(float** dst, const float** src, long n);
  // process_block in three parts, for an owner that runs two voices' combs side by side: the
  // settings moved on and the combs' input written to work; the combs run in place on work,
  // this voice's alone (run_combs) or with another's (run_combs_2, when both begin_block gave
  // true); the output added to dst.
  bool begin_block(float* const work[MAX_CHN], const float* const src[MAX_CHN], long n) {
    const bool lanes = begin_settings(n);
    write_input(work, src, n);
    return lanes;
  }
  void run_combs(float* const work[MAX_CHN], long n);
  void end_block(float* const dst[MAX_CHN], float* const work[MAX_CHN], long n) {
    mix_output(dst, work, n);
    finish_block();
  }
  // begin_block without the input: the settings moved on; true when the voice may run beside
  // another (run_pair). A voice whose filters are held in lanes has its combs in step (all
  // that moves them apart lets the lanes go first).
  bool begin_settings(long n) {
    _combs_written = true;
    _blk_a0 = float(_fade._cur);
    if (!_steady) {
      if (_pitch._step != 0 || _shape_upd_flag || _filt_upd_flag || _loop_freq_stale) move_settings(n);
      _fade.tick(n);
      _blk_glide_flag = (_loop_freq != _prev_loop_freq || _cur_fdbk != _prev_fdbk);
      _steady = !_blk_glide_flag && _pitch._step == 0 && _fade._step == 0 && !_shape_upd_flag && !_filt_upd_flag &&
                !_loop_freq_stale;
    }
    return !_blk_glide_flag && _nbr_chn == 2 && (_held_by != nullptr || _comb_arr[0].is_in_step_with(_comb_arr[1]));
  }
  // begin_block's input: the source at the voice's input gain, or silence, written to work.
  void write_input(float* const work[MAX_CHN], const float* const src[MAX_CHN], long n);
  // The rest of process_block for two voices whose begin_settings both gave true, their combs
  // side by side: each voice's input taken from its src, its output added to its dst (a's
  // first, where the two are the same); work is four buffers of n floats, 16-byte aligned.
  // Returns true when it ran the usual block (both voices fed, their input gains and output
  // gains held, one source and one pair of buffers for both): the block run_steady_pairs runs.
  static bool run_pair(Voice& a, const float* const src_a[MAX_CHN], float* const dst_a[MAX_CHN], Voice& b,
                       const float* const src_b[MAX_CHN], float* const dst_b[MAX_CHN], float* const work[4], long n);
  // The usual block of run_pair without its tests, for each pair of a steady plan, plan[2 k]
  // and plan[2 k + 1] (len voices): two voices that ran it in the block before and are both
  // still steady (is_steady) with nothing else told them since, whose begin_settings would find
  // everything as it was and whose run_pair would take the usual block. One call for all the
  // pairs, which share the source, the buffers and the block.
  static void run_steady_pairs(Voice* const plan[], int len, const float* const src[MAX_CHN],
                               float* const dst[MAX_CHN], long n);
  // The rest of process_block after begin_settings for a stereo voice run alone in its usual
  // block (fed, its delay and feedback held, its input and output gains held, its combs in
  // step): its combs take their input as it is made from src and add their output straight
  // to dst. Returns false, having done nothing, for any other block.
  bool run_alone_usual(const float* const src[MAX_CHN], float* const dst[MAX_CHN], long n) {
    const float g0 = _blk_a0 * _velo_gain;
    if (!(_nbr_chn == 2 && !_blk_glide_flag && is_fed() && _prev_in_gain == _cur_in_gain &&
          g0 == float(_fade._cur) * _velo_gain && _comb_arr[0].is_in_step_with(_comb_arr[1]))) {
      return false;
    }
    keep_settings();
    hold_self();
    run_alone_held(src, dst, _mm_set1_ps(g0), n);
    finish_steady_block();
    return true;
  }
  // The rest of process_block after begin_settings for a fed stereo voice run alone whose combs
  // glide alike (their delays and feedbacks move, together): its combs take their input as
  // write_input makes it, from src frame by frame, and add their output straight to dst as
  // mix_output adds it. Returns false, having done nothing, for any other block.
  bool run_alone_glide(const float* const src[MAX_CHN], float* const dst[MAX_CHN], long n);
  // For a voice whose run_alone_usual took its block and left it steady, put in the steady plan:
  // the gain run_alone_steady takes, the fade's level now, which it keeps (that block's, at the
  // level it started from, is the same but for the sign of a zero).
  void keep_steady_gain() { _steady_gain_v = _mm_set1_ps(float(_fade._cur) * _velo_gain); }
  // run_alone_usual's block without its tests, for a voice that ran it in the block before and
  // is still steady with nothing else told it since (its begin_settings would find everything
  // as it was, and run_alone_usual would take its block), its gain kept (keep_steady_gain);
  // _blk_a0 is as that block's begin_settings stored it: the fade and the velocity stand still.
  // Its filters and rings are in its own lanes as that block left them: all that lets lanes go
  // ends its steadiness first, which drops the plan, or comes in a block run outside it.
  void run_alone_steady(const float* const src[MAX_CHN], float* const dst[MAX_CHN], long n) {
    run_alone_held(src, dst, _steady_gain_v, n);
  }
  // The block begun found nothing to move, and nothing has changed since.
  bool is_steady() const { return _steady; }

  bool is_active() const override { return _active; }
  bool is_key_on() const override { return _key_on; }
  float do_evaluate_activity() override { return _active ? float(_fade._cur) : 0.0f; }
  int get_group_id() const { return _group; }
  int get_note_id() const { return _note; }
  float get_cur_base_pitch() const { return float(_pitch._cur); }
  SynthGroup& use_group() const;

  float get_cur_freq() const { return _cur_freq; }
  float get_cur_fdbk() const { return _cur_fdbk; }
  float get_cur_in_gain() const { return _cur_in_gain; }
  const Comb& use_comb(int chn) const { return _comb_arr[chn]; }

private:
  // The feedback filters' states stored back from the lanes that hold them (a run_combs_2 of
  // this voice's), before anything else reads or changes the filters.
  void release_lanes();
  // release_lanes with its test in line, for the voice's own calls: a voice that glides or takes
  // a filter setting finds its filters released, block after block, and calls nothing.
  void let_lanes_go();
  // run_alone_usual's block, at the output gain g0, its filters and rings in its own lanes
  // (hold_self), without its end: run_alone_usual keeps the settings, which a steady block finds
  // kept by the block before, and ends the block (finish_steady_block), which a steady block has
  // no need of (see finish_steady_block). g0 in every float.
  void run_alone_held(const float* const src[MAX_CHN], float* const dst[MAX_CHN], const __m128& g0, long n);
  // The voice's two filters and its combs' rings in its own lanes (loaded unless they are
  // there, as they are block after block while it runs alone).
  void hold_self() {
    if (_held_by != this || _held_partner != nullptr) load_self();
  }
  // hold_self where they are not there.
  void load_self();
  // The feedback filters of a and b in a's lanes, a's first (loaded unless they are there, as
  // they are block after block while the two run together).
  static void hold_pair(Voice& a, Voice& b) {
    if (a._held_by != &a || a._held_partner != &b) load_pair(a, b);
  }
  // hold_pair where they are not there.
  static void load_pair(Voice& a, Voice& b);
  // run_pair's usual block: the one source both take and the one pair of buffers both add to,
  // their output gains held over the block.
  static void run_usual_pair(Voice& a, Voice& b, const float* const src[MAX_CHN], float* const dst[MAX_CHN], float ga0,
                             float gb0, long n);
  // run_usual_pair's body, the source's channels s0 and s1 and the buffers' d0 and d1, without the
  // voices' end (finish_steady_block), which run_usual_pair makes and a steady plan's pairs need not.
  static void usual_pair(Voice& a, Voice& b, const float* s0, const float* s1, float* d0, float* d1, const __m128& ga,
                         const __m128& gb, long n);
  // usual_pair with the filters of a and b known to be in a's lanes already (hold_pair would find
  // them there), as in a steady plan.
  static void held_pair(Voice& a, Voice& b, const float* s0, const float* s1, float* d0, float* d1, const __m128& ga,
                        const __m128& gb, long n);
  // Ends the steadiness (every change from outside, a deactivation): the core's steady plan goes
  // with it. The plan holds steady voices only: a voice that was not steady is in none and drops
  // nothing (a voice that starts sounding drops it by its event), in line.
  void unsteady() {
    if (_steady) end_steadiness();
  }
  void end_steadiness();
  // run_pair of all but the usual block, out of line: its set-up is not the usual block's.
  static void run_pair_written(Voice& a, const float* const src_a[MAX_CHN], float* const dst_a[MAX_CHN], Voice& b,
                               const float* const src_b[MAX_CHN], float* const dst_b[MAX_CHN], float* const work[4],
                               long n);
  // process_block's output and its end.
  void mix_output(float* const dst[MAX_CHN], float* const work[MAX_CHN], long n);
  void finish_block() {
    finish_steady_block();
    keep_settings();
  }
  // What finish_block stores beside finish_steady_block: the block's delay, feedback and input
  // gain, the next block's "before" (nothing else reads or changes them in between).
  void keep_settings() {
    _prev_loop_freq = _loop_freq;
    _prev_fdbk = _cur_fdbk;
    _prev_in_gain = _cur_in_gain;
  }
  // finish_block of a block whose delay, feedback and input gain were each equal to the
  // block's before (a pair's with its input gains held): what it would store is there already.
  // A steady plan's blocks end none of their voices and leave it out: a voice ends (its key up,
  // its fade at 0) at the block whose fade came to rest at 0, and its deactivation ends its
  // steadiness and drops the plan that block was making; nothing moves the key or the fade after
  // that without ending the steadiness, which drops the plan.
  void finish_steady_block() {
    if (!_key_on && float(_fade._cur) == 0) deactivate();
  }
  // A glide's step, the filters' pending changes, the loop's delay when stale.
  void move_settings(long n);
  // Whether the input feeds the combs (else they take silence).
  bool is_fed() const { return _key_on || _fed_while_fading; }

  void update_pitch();
  void update_fdbk();
  void update_filt_shape();
  // In line: the comb stage's feedback filter LFO hands a frequency to every voice at each
  // sub-block (set_fdbk_filt_freq).
  void update_filt_freq() {
    if (_held_by != nullptr) release_lanes();  // let_lanes_go
    for (Comb& c : _comb_arr) {
      FdbkFilter& f = c.use_fdbk_filter_1();
      f.use<0>().set_freq(_filt_freq);
      f.use<1>().set_freq(_filt_freq);
    }
    _filt_upd_flag = true;
  }
  void validate_filt_update();
  // The frequency whose period the delay line takes: the current comb frequency's period less
  // the feedback filters' phase delay at the pitch that rings.
  void update_loop_freq();
  void compute_loop_freq();

  SynthCore* _core_ptr = nullptr;
  int _nbr_chn = 1;
  float _sample_freq = 44100;
  int _group = -1;
  int _note = -1;
  dsp::ParamInertia _pitch;
  bool _active = false;
  int _comb_mode = -1;
  float _comb_freq = 440;
  float _octaves = 0;
  float _fdbk_amnt = 0.9f;
  // The logarithm of the amount _fdbk_log_of (update_fdbk; NaN: none yet).
  float _fdbk_log_of = std::numeric_limits<float>::quiet_NaN();
  float _fdbk_log = 0;
  bool _neg_flag = false;
  float _filt_freq = 1000;
  float _filt_reso = 0;
  float _filt_amnt = 1;
  float _shelf_gain = 1;
  Comb _comb_arr[MAX_CHN];
  bool _combs_written = false;
  float _velo_gain = 1;
  float _max_freq = 11025;
  bool _key_on = false;
  bool _fed_while_fading = false;
  dsp::ParamInertia _fade;
  float _cur_freq = 440;
  float _cur_fdbk = 0;
  float _cur_in_gain = 0;
  // _cur_in_gain in every float, as the comb lanes' input takes it (kept with it by update_fdbk).
  alignas(16) __m128 _in_gain_v = _mm_setzero_ps();
  float _loop_freq = 440;
  // What _loop_freq was last computed from (a NaN among them never matches), in 12 words for
  // a comparison of their bits, three vectors wide (the twelfth is always 0).
  struct LoopFreqInputs {
    std::array<float, 12> _val{};
    bool _neg_flag = false;
    bool operator==(const LoopFreqInputs& other) const {
      return _val == other._val && _neg_flag == other._neg_flag;
    }
  };
  LoopFreqInputs _loop_freq_inputs{{std::numeric_limits<float>::quiet_NaN()}, false};
  bool _loop_freq_known = false;  // _loop_freq was computed from _loop_freq_inputs
  // Set by every change to what _loop_freq depends on (the pitch, the feedback, its polarity, the
  // rate, the feedback filters' coefficients): a sub-block that finds it clear compares nothing.
  bool _loop_freq_stale = true;
  static bool same_bits(const LoopFreqInputs& a, const LoopFreqInputs& b);
  // The points e^(-i w) of the unit circle and their squares at which compute_loop_freq takes
  // the filters' responses (w: the angle of the pitch that rings, a thousandth less, a
  // thousandth more), a function of the pitch, the rate and the polarity alone. The call that
  // finds the three as the one before did keeps its points for the next (_kept): a pitch that
  // moves call after call stores nothing but the three (a NaN frequency matches none) and, where
  // the near points found no answer, their rest.
  struct LoopPoints {
    float _freq = std::numeric_limits<float>::quiet_NaN();
    float _fs = 0;
    bool _neg_flag = false;
    bool _kept = false;
    // How a pitch that moves takes them (MAKE_NEAR, or MAKE while the near points rest), and the
    // calls left in the rest. The near points' bounds are wider than the library's points' (the
    // turn from lo to hi over 2 dw most of all), so that where the quick form is near a rounding
    // edge (a feedback filter tuned far below the pitch, a strong resonance) it gives no answer
    // from them on about one call in five, each paying for both tries: a call whose near points
    // found none makes the next NEAR_REST such calls take the library's at once. Either way the
    // same float: the choice costs instructions only.
    std::uint8_t _moving_use = MAKE_NEAR;
    std::uint8_t _near_rest = 0;
    static constexpr std::uint8_t NEAR_REST = 16;
    std::complex<double> _z1[3];
    std::complex<double> _z2[3];
    // How compute_loop_freq's call takes them: works them out near the library's for the quick
    // form first (near_points), works them out and keeps them, reads them, or works them out.
    enum : std::uint8_t { MAKE_NEAR, MAKE_AND_KEEP, KEPT, MAKE };
    bool is_for(float freq, float fs, bool neg_flag) const {
      return freq == _freq && fs == _fs && neg_flag == _neg_flag;
    }
    // Those of another pitch, rate or polarity, not kept yet.
    void expect(float freq, float fs, bool neg_flag) {
      _freq = freq;
      _fs = fs;
      _neg_flag = neg_flag;
      _kept = false;
    }
  };
  LoopPoints _loop_points;
  // compute_loop_freq with the points of the circle taken as use says (LoopPoints), with the
  // near points (the library's where they give no answer), and the responses' values other than
  // the points'.
  void loop_freq_from(int use);
  void loop_freq_near();
  void start_responses(loop_period::Responses& r) const;
  float _prev_loop_freq = 440;
  float _prev_fdbk = 0;
  float _prev_in_gain = 0;
  // The block begun: the fade's level at its start (a steady plan's voices leave it as their
  // last begin_settings stored it), and whether the delay or feedback moves.
  float _blk_a0 = 1;
  // The output gain of the usual block (a pair's, or run_alone_usual's: keep_steady_gain) that
  // last put the voice in a steady plan, as run_steady_pairs and run_alone_steady would make it,
  // in every float (every event, and all that changes the fade or the velocity, drops the plan,
  // which the next usual block makes again).
  alignas(16) __m128 _steady_gain_v = _mm_set1_ps(1.0f);
  bool _blk_glide_flag = false;
  // The block begun found nothing to move and the delay and feedback as they were, and nothing
  // has changed since: the next finds the same (no glide, nothing pending, the fade at rest)
  // without looking.
  bool _steady = false;
  bool _shape_upd_flag = true;
  bool _filt_upd_flag = true;
  // Two voices run side by side block after block keep their four feedback filters in the
  // lanes of the first one's _held (its partner _held_partner, the steps taken since they were
  // loaded _held_spl, or as many give or take a multiple of four: its parity is what the lanes'
  // store reads), and their combs' rings in _held_rings (their write places there, not in
  // the combs, while held); _held_by is the voice whose lanes hold this one's filters, or none. A
  // stereo voice run alone block after block keeps its two in _held_self (held by itself,
  // with no partner) and their combs' rings in _held_self_rings.
  FdbkFilterLanes<FdbkFilter, 4> _held;
  Comb::HeldRings<4> _held_rings;
  FdbkFilterLanes<FdbkFilter, 2> _held_self;
  Comb::HeldRings<2> _held_self_rings;
  Voice* _held_partner = nullptr;
  long _held_spl = 0;
  Voice* _held_by = nullptr;
};
