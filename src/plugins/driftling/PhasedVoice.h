#pragma once
// One phaser voice: a frequency shifter in a feedback loop. The input plus the feedback goes
// through a 90-degree phase network; the analytic pair times a complex oscillator gives the
// input shifted up (buffer 1) and down (buffer 2). Each goes through its own band-pass, which
// can be off, and an asymmetric output shaper, and both are mixed into the stereo output by
// the Pan law.

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "basic/SharedPtr.h"
#include "driftling/BandPassPrewarp.h"
#include "driftling/DriftlingParams.h"
#include "driftling/SharedTempBuf.h"
#include "dsp/Filter2p.h"
#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/OscSinCosEuler.h"
#include "dsp/Phase90IirInterface.h"
#include "dsp/StereoLevel.h"
#include "dsp/SwitchFade.h"
#include "dsp/TimesExp.h"
#include "rezi/FullLfoParam.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PluginInternal.h"

class PhasedVoice {
public:
  struct PanModifier {
    double operator()(double a, double b) const { return limit(a + (1 - std::fabs(a)) * b, -1, 1); }
    // At a side the swing has no room: a + 0 b is a.
    static bool holds(double a) { return std::fabs(a) == 1; }
  };
  struct OscRateModifier {
    double operator()(double a, double b) const {
      return limit(a * std::exp(b * 5.545177444479562), ParamVoiceOscRate::MIN_BEATS, ParamVoiceOscRate::MAX_BEATS);
    }
  };
  struct ManPhaseModifier {
    double operator()(double a, double b) const { return limit(a + 0.5 * b, -2, 2); }
  };
  struct FdbkLvlModifier {
    // The parameter's range (ParamVoiceFdbkLvl::MIN_VALUE and MAX_VALUE, which are not constant
    // expressions): known here, the clamp reads no float to widen at each tick.
    static constexpr double MIN_VALUE = 0;
    static constexpr double MAX_VALUE = 1;
    double operator()(double a, double b) const { return limit(a + 0.5 * b, MIN_VALUE, MAX_VALUE); }
  };
  struct FdbkColModifier {
    double operator()(double a, double b) const {
      const double r = a + 0.5 * b;
      return r < 0 ? r + 1 : (r > 1 ? r - 1 : r);
    }
  };
  // The voice takes the frequency as a float (take_bandpass), the float libm's exp gives: the
  // exponential from dsp::TimesExp, its double maybe not libm's (the bounds are floats).
  struct FiltFreqModifier {
    double operator()(double a, double b) const {
      return limit(dsp::TimesExp::eval(a, b * 2.0794415416798357), ParamVoiceFiltFreq::MIN_FREQ,
                   ParamVoiceFiltFreq::MAX_FREQ);
    }
  };
  struct FdbkClipper {
    double operator()(double x) const { return std::tanh(x); }
  };
  struct OutputClipper {
    double operator()(double x) const;
  };
  // A NaN reaching a table gives 0: silence rather than a rail.
  using FdbkTable = dsp::InterpFncFiniteAsym<-4, 4, FdbkClipper, dsp::InterpNanPolicy::ZERO>;
  using OutputTable = dsp::InterpFncFiniteAsym<-26, 6, OutputClipper, dsp::InterpNanPolicy::ZERO>;

  enum { NBR_NETWORKS = 3, MAX_BLOCK = SharedTempBuf::BUF_LEN, BP_CHUNK = 64 };

  PhasedVoice();
  virtual ~PhasedVoice() = default;
  PhasedVoice(const PhasedVoice&) = delete;
  PhasedVoice& operator=(const PhasedVoice&) = delete;

  int init(int index, rezi::PluginInternal& plugin, SharedTempBuf& tmp);
  void set_sample_freq(float fs);
  void set_default_state();
  void clear_buffers();
  void restore() {}
  // Inline: with nothing raised and every LFO resting, a tick only moves the old values on;
  // with nothing raised but by the running LFOs themselves, it only takes what they give.
  // Without LOOK the change flag is known to be down (see tick_and_mix).
  template <bool LOOK = true>
  [[gnu::always_inline]] void tick(long nbr_spl) {
    if (_olds_stale) {
      _colour_old = _colour;
      _man_phase_old = _man_phase;
      _man_phase_start = double(_man_phase);
      _osc_phase_old = _osc_phase;
      _olds_stale = false;
    }
    // The tests' full ticks and a matrix to work out again keep the flag raised (set_full_ticks,
    // set_master_vol).
    if (LOOK && _flag_any()) {
      tick_changes(nbr_spl);
    } else if (_lfo_running != 0) {
      tick_lfos_alone(nbr_spl);
    }
  }
  // Adds the voice into both buffers (which may be the same); nbr_spl 1..256; in_ptr is none
  // of the scratch buffers. A voice that is silent with its oscillator's rate settled only
  // turns its phase, here, without the call.
  void process_block_mix(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl) {
    if (!_freq_dirty && is_silent() && !_full_blocks) {
      turn_phase(nbr_spl);
      rest();
      _at_rest = is_settled();
      return;
    }
    _at_rest = false;
    run_block_mix(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
  }
  // tick, then process_block_mix. A voice at rest (silent after a block that changed nothing,
  // nothing raised since) only turns its phase: the two would do no more. A steady voice (see
  // _steady) that the tick leaves so runs its block without the looks; with nothing raised and
  // no LFO running, its tick would do nothing (its olds are moved on). Without LOOK the change
  // flag is known to be down, and not looked at: the owner's sub-blocks that visit the voices
  // not at rest alone, nothing raised since the visit of all that took each voice's flag.
  template <bool LOOK = true>
  [[gnu::always_inline]] void tick_and_mix(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl) {
    if (_steady) {
      if (!(LOOK && _flag_any())) {
        if (_lfo_running == 0) {
          run_steady_mix(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
          return;
        }
        if (_lfo_running == LFO_PAN && _pan_lfo.is_held()) {
          // The held pan's tick (see tick_lfos_alone) moves its LFO alone: the voice stays steady.
          _pan_lfo.tick_held(nbr_spl);
          run_steady_mix(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
          return;
        }
        // tick_running_lfos's roads, the feedback level's LFO alone ticked and run in one call.
        const unsigned r = _lfo_running;
        if (r == LFO_PAN) {
          tick_one_lfo<LFO_PAN>(nbr_spl);
        } else if (r == LFO_MAN_PH) {
          tick_one_lfo<LFO_MAN_PH>(nbr_spl);
        } else if (r == LFO_FDBK_LVL) {
          tick_lvl_and_mix(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
          return;
        } else if (r == LFO_FREQ) {
          tick_one_lfo<LFO_FREQ>(nbr_spl);
        } else {
          tick_lfos(nbr_spl);
        }
      } else {
        tick(nbr_spl);
      }
      mix_ticked(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
      return;
    }
    // Never steady: the silent block that leaves it so lowers the flag.
    if (_at_rest && !(LOOK && _flag_any())) {
      turn_phase(nbr_spl);
      return;
    }
    tick<LOOK>(nbr_spl);
    process_block_mix(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
  }
  // The block after the tick of a voice that was steady before it: steady still, steady but for
  // the feedback level's ramp, or neither.
  [[gnu::always_inline]] void mix_ticked(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl) {
    if (_steady) {
      run_steady_mix(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
      return;
    }
    if (_lvl_ramp) {
      run_steady_ramp_mix(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
      return;
    }
    process_block_mix(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
  }
  // Steady with nothing raised, its band-pass off (which a take switches), no LFO running but a
  // pan's held at a side: while its change flag stays down, a tick_and_mix only moves that LFO on
  // and runs the steady block, which is what tick_held_pan (where runs_held_pan) and
  // mix_steady_alone do, without the looks, in either order: the block reads nothing of the
  // pan's LFO, and each touches its voice alone.
  bool is_steady_still() const {
    return _steady && !_flag_any() && _bp_off &&
           (_lfo_running == 0 || (_lfo_running == LFO_PAN && _pan_lfo.is_held()));
  }
  // Of a voice steady and still: whether the held pan's LFO runs (tick_held_pan moves it on).
  bool runs_held_pan() const { return _lfo_running != 0; }
  void tick_held_pan(long nbr_spl) { _pan_lfo.tick_held(nbr_spl); }
  void mix_steady_alone(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl) {
    run_steady_plain_mix(out_l_ptr, out_r_ptr, in_ptr, nbr_spl);
  }
  // At rest (see tick_and_mix): while its change flag stays down, a tick_and_mix only turns the
  // phase, which turn_phase_times does for that many in a row, each sum rounded as there.
  bool is_at_rest() const { return _at_rest; }
  void turn_phase_times(long nbr_spl, long turns) {
    if (_hold_flag) return;
    const double d = double(nbr_spl) * _phase_inc;
    double acc = _phase_acc;
    long t = turns;
    for (; t >= 4; t -= 4) acc = acc + d + d + d + d;
    for (; t > 0; --t) acc += d;
    _phase_acc = acc;
  }
  // turn_phase_times of the voices among the four of v whose bits are set in mask, side by side:
  // each phase takes the same sums.
  static void turn_phases_times(PhasedVoice v[4], unsigned mask, long nbr_spl, long turns);
  // The flag that the voice's change flag raises in its turn (the owner's look at all the
  // voices at rest at once).
  void set_change_notified(rezi::NotifiedInterface* flag) { _flag_any.set_notified(flag); }
  void set_master_vol(float vol);
  void report_tempo_change();
  // Radians. Set from a program (taken at the next tick) and read to store one.
  void set_osc_phase(float phase);
  float get_osc_phase() const { return _osc_phase_pub.load(std::memory_order_relaxed); }

  // The output level for a gain through a band-pass at freq and q: the gain times the
  // compensation of the band-pass loss.
  static double gain_modifier(double gain, double freq, double q);
  // A level that a ramp to itself keeps, bit for bit, at every frame: finite (its step 0), not -0
  // (which a step of 0 would make 0) and not subnormal (which a flush to zero would make 0): its
  // exponent's bits neither all set nor, but for 0, all clear. Looked at in its bits, with no
  // arithmetic: shifted out of its sign, a normal's exponent of 1 to 254 is one unsigned range
  // (what lies below it, 0 and the subnormals, wraps past its top), and 0 the one look after it.
  static bool stands(float v) {
    const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
    return (b << 1) - 0x01000000u < 0xfe000000u || b == 0;
  }
  // Chunks the last band-pass change was spread over (for the tests).
  int get_nbr_bp_chunks() const { return _nbr_bp_chunks; }
  // Blocks whose rotator started from the last block's start turned on (for the tests): those
  // of the runs before, and the live run's (its k-th turn's start is its seed's plus k steps).
  long get_nbr_start_turns() const {
    return _nbr_start_turns + (_run.live ? std::lround((_run.prev - _run.seed) / _run.step) : 0L);
  }
  const dsp::Filter2p& use_bandpass(int k) const { return _bp_arr[k]; }
  double get_phase_acc() const { return _phase_acc; }
  float get_fdbk() const { return _fdbk; }
  // Ticks that took the whole look so far (for the tests).
  long get_nbr_whole_ticks() const { return _nbr_whole_ticks; }
  // Blocks run as steady so far (for the tests).
  long get_nbr_steady_blocks() const { return _nbr_steady_blocks; }
  // For the tests: every tick looks at each flag and LFO, as when something has changed.
  void set_full_ticks(bool flag) {
    _full_ticks = flag;
    _at_rest = false;
    _flag_any.set();
  }
  // For the tests: every block takes the whole path, silent or not, the network through its
  // interface.
  void set_full_blocks(bool flag) {
    _full_blocks = flag;
    _at_rest = false;
    _steady = false;
    _mat_still = false;
    _run.until = -std::numeric_limits<double>::infinity();
  }

private:
  static double limit(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

  // Silent: the gain is 0 and has ramped down to it (or is 0 from the start).
  bool is_silent() const { return _gain_zero && (std::fabs(_gain_old) < 1e-9f || _net_fresh); }
  void turn_phase(long nbr_spl) { turn_phase_times(nbr_spl, 1); }
  // A silent block: nothing runs, and the next block that runs starts the voice afresh.
  void rest() {
    if (!_net_fresh) _resting = true;
    _gain_old = 0;
  }
  // After a silent block: the next tick would find nothing to take (but a raised flag) and only
  // move equal values on, the block after it would be silent again.
  bool is_settled() const {
    return !_full_ticks && _lfo_running == 0 && !_mat_dirty && _colour_old == _colour && _man_phase_old == _man_phase &&
           _osc_phase_old == _osc_phase;
  }
  // The tick with nothing raised and an LFO running: what they give taken.
  [[gnu::always_inline]] void tick_lfos_alone(long nbr_spl) {
    if (_lfo_running == LFO_PAN && _pan_lfo.is_held()) {
      // The pan's LFO alone running, the pan held at a side: with nothing raised, nothing is
      // pending there either, and its tick only moves it on.
      _pan_lfo.tick_held(nbr_spl);
    } else {
      tick_running_lfos<LFO_PAN, LFO_MAN_PH, LFO_FDBK_LVL, LFO_FREQ>(nbr_spl);
    }
  }
  void run_block_mix(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl);
  // run_block_mix of a steady voice: what its looks would find left out.
  void run_steady_mix(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl);
  // run_steady_mix with the band-pass off, and its call without the look at it.
  void run_steady_plain(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl);
  void run_steady_plain_mix(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl);
  // run_steady_mix's (or run_steady_ramp_mix's) start from a call (see run_steady_started), then
  // its frames.
  template <bool RAMP>
  [[gnu::noinline]] void run_steady_seeded(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl,
                                           double start);
  // run_steady_mix's frames from the rotator's start c, s; with RAMP, the feedback level going to
  // its target as in run_block_mix. Out of line, each (the attribute here: on the definitions
  // alone, which follow their callers, the one caller of the ramp's took it in).
  template <bool RAMP>
  [[gnu::noinline]] void run_steady_frames(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl,
                                           float c, float s);
  // run_steady_mix of a voice whose feedback level moves to a target that stands (see _lvl_ramp).
  void run_steady_ramp_mix(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl);
  // Its block, the flags left to the caller (steady raised, the ramp's lowered).
  void run_steady_ramp(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl);
  // tick_and_mix of a steady voice, nothing raised, whose feedback level's LFO alone runs (see
  // the .cpp).
  void tick_lvl_and_mix(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl);
  // mix_ticked, after tick_lfos if tick, for tick_lvl_and_mix's other roads.
  void mix_ticked_apart(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl, bool tick);
  // run_steady_mix of a voice whose band-pass is on: run_block_mix without its looks, the
  // band-pass's shaping and the mix on the scratch pair as there.
  void run_steady_bp_mix(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl);
  // Its frames into the scratch pair from the rotator's start c, s (out of line, see the .cpp).
  template <class Net>
  void run_steady_bp_frames(Net& net, float* b1, float* b2, const float in_ptr[], long nbr_spl, float c, float s);
  // Whether the block that ran leaves the voice steady for the next one (see _steady).
  bool leaves_steady() const;
  // The rotator's start for the block, its cosine and sine (see run_block_mix).
  void take_start(double start, float& c, float& s);
  // The rotator's rate for a block, after a change of the oscillator's.
  void retune(long nbr_spl);
  // The rotator's start for a held oscillator: the cosine and sine of the start its last block
  // took again when the start stands still (the tests' whole path works them out).
  struct HeldStart {
    float c;
    float s;
  };
  HeldStart start_held(double start);
  // take_start where it would make no call, then the frames; run_steady_seeded where it would
  // (see the .cpp).
  template <bool RAMP>
  void run_steady_started(float out_l_ptr[], float out_r_ptr[], const float in_ptr[], long nbr_spl, double start);
  // The rotator's start for a running oscillator: while the start moves by one step from block
  // to block, its cosine and sine (doubles) are turned on by the step's, the library's taken
  // again every RUN_TURNS blocks (see start_running in the .cpp for why the floats are the
  // library's bit for bit); the tests' whole path works them out at every block.
  HeldStart start_running(double start);
  bool turn_start(double start, HeldStart& h);
  HeldStart start_seed(double start, double prev);

  void create_phase_filters();
  void init_phase_filters();
  void init_bandpass_filters();
  void update_fdbk_color();
  void calculate_pan_matrix();
  void output_stage(float* b1, float* b2, long nbr_spl);
  void shape_output(float* b1, float* b2, long nbr_spl, bool bp_on);
  // shape_output with the band-pass on: its change, its switching off or its standing still.
  void shape_bandpass(float* b1, float* b2, long nbr_spl);
  // shape_bandpass's change in one chunk under a Q that stands still (see the .cpp).
  void shape_bandpass_moved(float* b1, float* b2, long nbr_spl);
  // Its body; with MIX (the steady blocks'), each shaped frame mixed out at once by the still
  // matrix, with the roundings of the scratch pair's mix: the buffers are left as they came out
  // of the filters.
  template <bool MIX>
  void move_bandpass(float* b1, float* b2, long nbr_spl, float out_l_ptr[], float out_r_ptr[]);
  void map_bandpass_pair(float f);
  // With the band-pass on and changed: whether the change takes shape_bandpass_moved.
  bool moves_in_one_chunk(long nbr_spl) const;
  void resume();
  void tick_changes(long nbr_spl);
  void tick_lfos(long nbr_spl);
  // One LFO alone running, of BITS (those a voice most often runs alone), in a tick of its own
  // (tick_one_lfo); any other set through tick_lfos.
  template <unsigned... BITS>
  [[gnu::always_inline]] void tick_running_lfos(long nbr_spl) {
    const unsigned r = _lfo_running;
    if (!((r == BITS && (tick_one_lfo<BITS>(nbr_spl), true)) || ...)) tick_lfos(nbr_spl);
  }
  template <unsigned BIT>
  void tick_one_lfo(long nbr_spl);
  template <unsigned BIT, bool QUICK = false>
  unsigned run_lfo_bit(long nbr_spl);
  template <bool SAME_SKIPS, bool QUICK, class L>
  unsigned run_lfo(unsigned bit, L& lfo, rezi::NotificationFlag& flag, void (PhasedVoice::*take)(), long nbr_spl);
  // What a raised flag of an LFO parameter changes, in either tick.
  void take_pan();
  void take_man_phase();
  void take_period();
  void take_fdbk_lvl();
  void take_fdbk_col();
  void take_bandpass();
  // take_bandpass's frequency alone, for the quick tick (see the .cpp).
  void take_bp_freq();
  // The LFOs among mask (LFO_ bits) that do not rest.
  unsigned find_running_lfos(unsigned mask) const;
  // gain_modifier for the start of a band-pass change, and the end of the last one kept.
  double bp_start_level(double gain, double freq, double q) const;
  void keep_bp_end_level(double gain, double freq, double q, double lvl);
  void set_bandpass_eq(float q, float f);

  rezi::TimeUnit* _time_unit_ptr = nullptr;
  ParamVoiceGain* _gain_ptr = nullptr;
  rezi::FullLfoParam<PanModifier> _pan_lfo;
  ParamVoiceDepth* _depth_ptr = nullptr;
  ParamVoiceOscHold* _hold_ptr = nullptr;
  rezi::FullLfoParam<OscRateModifier> _period_lfo;
  rezi::FullLfoParam<ManPhaseModifier> _man_ph_lfo;
  rezi::FullLfoParam<FdbkLvlModifier> _fdbk_lvl_lfo;
  rezi::FullLfoParam<FdbkColModifier> _fdbk_col_lfo;
  rezi::FullLfoParam<FiltFreqModifier> _freq_lfo;
  ParamVoiceFiltBw* _bw_ptr = nullptr;

  // An LFO parameter's four parameters tell it of their changes through one of these, which
  // then raises the voice's change flag: a change from outside, which the LFO's own ticks,
  // raising its flag alone, are not.
  class OutsideChange : public rezi::NotifiedInterface {
  public:
    void init(rezi::NotifiedInterface& lfo, rezi::NotificationFlag& flag) {
      _lfo_ptr = &lfo;
      _flag_ptr = &flag;
    }
    void notify(rezi::NotifierInterface& source) override {
      _lfo_ptr->notify(source);
      _flag_ptr->set();
    }

  private:
    rezi::NotifiedInterface* _lfo_ptr = nullptr;
    rezi::NotificationFlag* _flag_ptr = nullptr;
  };
  template <class L>
  void hear_outside(L& lfo, OutsideChange& relay);

  // Raised with the flags of the parameters without an LFO, by any change of an LFO parameter's
  // parameters, by the LFOs' wake-ups, a tempo change and a clear: while it is down, the flags
  // of the LFO parameters (below) are raised by their running LFOs alone. It raises the
  // owner's flag in its turn (set_change_notified).
  rezi::NotificationFlagCascade _flag_any{true};
  rezi::NotificationFlagCascade _flag_gain;
  rezi::NotificationFlagCascade _flag_depth;
  rezi::NotificationFlagCascade _flag_hold;
  rezi::NotificationFlagCascade _flag_bw;
  rezi::NotificationFlagCascade _flag_osc_phase;
  rezi::NotificationFlag _flag_pan;
  rezi::NotificationFlag _flag_period;
  rezi::NotificationFlag _flag_man_ph;
  rezi::NotificationFlag _flag_fdbk_lvl;
  rezi::NotificationFlag _flag_fdbk_col;
  rezi::NotificationFlag _flag_bp;  // the band-pass frequency's
  OutsideChange _outside[6];
  static constexpr unsigned LFO_PAN = 1, LFO_PERIOD = 2, LFO_MAN_PH = 4, LFO_FDBK_LVL = 8, LFO_FDBK_COL = 16,
                            LFO_FREQ = 32, LFO_ALL = 63;
  unsigned _lfo_running = LFO_ALL;  // the LFOs not resting after the last tick that looked
  bool _full_ticks = false;
  bool _full_blocks = false;
  bool _at_rest = false;  // see tick_and_mix
  // Steady: the last block ran with every fade done, the rate, the colour, the feedback level,
  // the gain and the pan matrix standing, the band-pass on or off (see leaves_steady), and nothing
  // has been taken since: the next block would find the same in its looks. Lowered by the whole
  // tick (which a clear, the master volume, the tempo and any parameter set raise), by the takes
  // of the LFOs' own ticks that leave no old to move on (the period's, the feedback level's, which
  // hands a level that stands to _lvl_ramp; the pan's through its matrix) and by a manual phase
  // that moves (its LFO's take, which a phase standing under it leaves steady), the rate and the
  // tests' whole path.
  bool _steady = false;
  // Lowered with _steady by the feedback level's take under its LFO, to a level that stands: the
  // block after the take, steady but for the level's ramp (run_steady_ramp_mix), raises _steady
  // again (tick_lvl_and_mix, which runs that block at once, sets neither). The pan matrix worked
  // out later in the same tick lowers it; a band-pass on never raises it (run_block_mix ramps the
  // level there).
  bool _lvl_ramp = false;

  int _network_index = 0;
  float _master_vol = 1.0f;
  float _gain = 0.5f;
  bool _gain_zero = false;  // |_gain| below 1e-9, worked out where _gain is set
  float _pan = 0;
  double _osc_freq = double(1.0f / 3);
  bool _hold_flag = false;
  float _fdbk_lvl_target = 0;
  float _colour = 0;
  float _colour_old = 0;
  int _index = -1;
  float _default_gain = 0.5f;
  float _sample_freq = 44100;
  double _phase_acc = 0;
  double _phase_inc = 0;
  float _man_phase = 0;
  float _man_phase_old = 0;
  // _man_phase_old widened, as each steady block's start adds it (run_block_mix widens it there).
  double _man_phase_start = 0;
  float _osc_phase = 0;
  float _osc_phase_old = 0;
  // Raised where the colour, the manual phase or the oscillator's phase is set: while it is
  // down, each _old is the value itself and a tick has nothing to move on.
  bool _olds_stale = true;
  std::atomic<float> _osc_phase_req{0.0f};
  std::atomic<float> _osc_phase_pub{0.0f};
  bool _freq_dirty = true;
  bool _mat_dirty = true;
  bool _bp_dirty = true;
  float _fdbk_lvl = 0;
  float _gain_old = 0.5f;
  float _bp_q = 0.1f;
  float _bp_freq = 640;
  float _bp_q_old = 0.1f;
  float _bp_freq_old = 640;
  float _fdbk = 0;
  float _colour_cos = 1;
  float _colour_sin = 0;
  // The rotator's step (_c, _s) at its rate (_freq): each block's rotator starts from the block's
  // start (take_start), and where it ends is not kept.
  dsp::OscSinCosEuler _osc;
  // The start a held oscillator's last block took (its bits) and its cosine and sine: those of 0
  // to begin with.
  std::uint64_t _held_start_key = 0;
  HeldStart _held_start{1, 0};
  // start_running's: the last start, its cosine and sine, the step it moved by from the one
  // before (its cosine and sine once worked out), and the start the turns stay below, which ends
  // them RUN_TURNS turns after the library's values, or sooner (no turn while the cosine and sine
  // are not the start's: minus infinity).
  enum { RUN_TURNS = 80 };
  struct RunStart {
    double prev = 0;
    double step = 0;
    alignas(16) double c = 1;  // c and s side by side: a turn takes them as a pair
    double s = 0;
    // The window's half (RUN_MARGIN in the .cpp, 2^-44) twice, beside the pair: a turn reads it
    // from the voice, with no address of its own to work out.
    alignas(16) double margin[2] = {0x1p-44, 0x1p-44};
    alignas(16) double step_c[2] = {1, 1};  // twice each, for the turn's pair
    alignas(16) double step_s[2] = {0, 0};  // the sine negated for the cosine's lane
    bool step_trig = false;
    bool step_seen = false;  // the last block moved by the step as well
    double until = -std::numeric_limits<double>::infinity();
    double seed = 0;    // the start that set until, where a run's turns are counted from
    bool live = false;  // until was set since the turns were last counted
  } _run;
  long _nbr_start_turns = 0;
  long _nbr_whole_ticks = 0;
  long _nbr_steady_blocks = 0;
  dsp::OscSinCosEulerBase _colour_osc;
  basic::SharedPtr<dsp::Phase90IirInterface> _net_arr[NBR_NETWORKS];
  dsp::Phase90IirInterface* _net_ptr = nullptr;
  // A Depth switch fades from the old network's output to the new one's, which starts empty;
  // the old network runs beside it meanwhile.
  dsp::Phase90IirInterface* _old_net_ptr = nullptr;
  dsp::SwitchFade _net_fade;
  bool _net_fresh = true;  // no block since the networks were cleared: a switch has nothing to fade
  dsp::Filter2p _bp_arr[2];
  // The first band-pass's mapping under a width that stands (the second takes its equations).
  BandPassPrewarp _bp_prewarp;
  bool _bp_on = false;
  bool _bp_off = true;  // !_bp_on, for the feedback level's take (see take_fdbk_lvl)
  // A band-pass switched on or off: the other setting's output fades out over 20 ms.
  dsp::SwitchFade _bp_fade;
  // Silent (gain 0) since a block that ran: the next block that runs starts the voice afresh,
  // its input fading in over 20 ms.
  bool _resting = false;
  dsp::SwitchFade _start_fade;
  // A phase loaded while the oscillator holds moves it at once: the output at the phase before
  // (this much behind) fades out over 20 ms.
  dsp::SwitchFade _phase_fade;
  double _phase_jump = 0;
  dsp::StereoLevel _mat{1, 0, 0, 1};
  dsp::StereoLevel _mat_old{1, 0, 0, 1};
  // _mat_old is _mat (nothing worked it out again since the last mix): the mix needs no ramp nor
  // the look at both.
  bool _mat_still = false;
  SharedTempBuf* _tmp_ptr = nullptr;
  int _nbr_bp_chunks = 0;
  // The last band-pass change's end: gain_modifier's arguments (their bits) and result.
  std::uint64_t _bp_lvl_key[3] = {0, 0, 0};
  double _bp_lvl = 0;
  bool _bp_lvl_valid = false;
};
