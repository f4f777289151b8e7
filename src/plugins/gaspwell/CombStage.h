#pragma once
// The control side of the comb resonator: the comb mode, the comb frequency, the feedback
// polarity and amount and the feedback filter's frequency, resonance and amount, five of them
// with their own LFOs, handed to the synth core once per sub-block. It makes no sound itself.

#include <limits>

#include "gaspwell/GaspwellParams.h"
#include "gaspwell/SynthCore.h"
#include "rezi/FullLfoParam.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PluginInternal.h"

class CombStage {
public:
  using FreqModifier = ModifierOct4;
  using LinHalfModifier = ModifierLinHalf;
  // The core works each voice's comb frequency out of the main value and the LFO offset (see
  // SynthCore::set_comb_freq): the comb frequency's own swung value is never read, so its
  // parameter leaves the swing (an exp a tick) out and its value is the smoothed main value.
  struct OffsetOnlyModifier {
    double operator()(double b, double /*o*/) const { return b; }
  };
  using CombFreqParam = rezi::FullLfoParam<OffsetOnlyModifier>;
  using FreqParam = rezi::FullLfoParam<FreqModifier>;
  using LinParam = rezi::FullLfoParam<LinHalfModifier>;

  explicit CombStage(SynthCore& core) : _core(core) {}
  virtual ~CombStage() = default;
  CombStage(const CombStage&) = delete;
  CombStage& operator=(const CombStage&) = delete;

  // Registers 22 parameters: mode, comb frequency (+3 LFO), polarity, feedback amount, filter
  // frequency, resonance and amount (+3 LFO each).
  int init(rezi::PluginInternal& plugin);
  void set_sample_freq(float fs);
  void clear_buffers();
  void set_default_state();
  // Advances the LFOs and smoothers by nbr_spl frames and hands every value to the core.
  // Resting parameters whose owner hears of no change and of no phase asked for would only
  // look for one: the sub-block finds the core holding their values (the test in line; a
  // phase asked for raises the flag too). A comb frequency or a feedback filter frequency
  // swinging alone under the four others takes tick_moving's road for it in line. The rest is
  // looked at first, in the caller: a resting stage's sub-block makes one test of its state,
  // without a call.
  [[gnu::always_inline]] void tick(long nbr_spl) {
    if (_still == Still_ALL && !_flag()) return;
    tick_unrested(nbr_spl);
  }
  // tick past the test of the rest.
  [[gnu::noinline]] void tick_unrested(long nbr_spl) {
    const Still still = _still;  // read once, before the flag's atomic load
    if (still != Still_NONE && !_flag()) {
      if (still == Still_SWING || still == Still_SWING_PERIODIC) {
        tick_swinging(nbr_spl, still == Still_SWING_PERIODIC);
      } else {
        tick_swinging_filt(nbr_spl, still == Still_SWING_FILT_PERIODIC);
      }
      return;
    }
    tick_moving(nbr_spl);
  }
  // The tempo's change reached the LFOs (which then no longer rest): the next tick looks.
  void unsettle() { _still = Still_NONE; }
  void restore() {}

  const CombFreqParam& use_freq() const { return _freq; }

private:
  // tick of a sub-block that may find something moving.
  void tick_moving(long nbr_spl);
  // tick_moving of a sub-block after one that left the comb frequency's parameter running and
  // the four others resting (Still_SWING), with no flag raised since: their ticks would find
  // nothing pending and change nothing, so the frequency's tick and its hand-over alone, as
  // tick_moving gives them there. A flag raised while it ticks (on another thread) takes the
  // next sub-block through tick_moving, which hands everything on.
  // The quick tick where it runs (a running LFO's usual step, its smoother still), which tells
  // of a change and leaves the LFO running as the usual tick would; else tick_moving itself,
  // which sends the next sub-block here again where it finds the same. Where it ran on a
  // periodic waveform, the next sub-blocks take it with PERIODIC (Still_SWING_PERIODIC), while
  // no flag is raised: the quick tick's tests would find what they found then.
  [[gnu::always_inline]] void tick_swinging(long nbr_spl, bool periodic) {
    if (!quick_tick(_freq, nbr_spl, periodic, Still_SWING_PERIODIC)) {
      tick_moving(nbr_spl);
      return;
    }
    _core.set_comb_freq(float(_freq.use_main().get_val()), float(_freq.get_offset()));
  }
  // tick_swinging for the feedback filter's frequency swinging alone (Still_SWING_FILT, or
  // Still_SWING_FILT_PERIODIC with periodic set), out of line: in the DSP's sub-block it would
  // weigh on every other road.
  void tick_swinging_filt(long nbr_spl, bool periodic);
  // The quick tick of param: tick_quick_periodic_unraised where periodic is set; else
  // tick_quick_unraised, which, where it ran on a periodic waveform, leaves then as the state.
  template <class P>
  [[gnu::always_inline]] bool quick_tick(P& param, long nbr_spl, bool periodic, unsigned char then) {
    if (periodic) return param.tick_quick_periodic_unraised(nbr_spl);
    if (!param.tick_quick_unraised(nbr_spl)) return false;
    if (param.is_periodic()) _still = Still(then);
    return true;
  }

  SynthCore& _core;
  ParamCombMode* _mode_ptr = nullptr;
  ParamCombPolarity* _polar_ptr = nullptr;
  CombFreqParam _freq;
  LinParam _fdbk_amnt;
  FreqParam _filt_freq;
  LinParam _filt_reso;
  LinParam _filt_amnt;
  // Raised by a change of a value handed on (the ticks' own steps included) and by a phase
  // asked of a resting LFO; lowered before the ticks, so that one raised while they run is seen
  // next time.
  rezi::NotificationFlag _flag;
  // The values have reached the core once: from then on only a raised flag hands them on.
  bool _pushed = false;
  // What the last tick left standing, the values having reached the core, for the next ones
  // while no flag is raised (a parameter stirs only by its notification, which raises the
  // flag, or by what ends the rest: a new rate, cleared buffers, a tempo):
  // Still_ALL: all five parameters resting: the next ticks would find the same.
  // Still_SWING: the comb frequency's parameter running and the four others resting: the next
  // ticks move the comb frequency alone.
  // Still_SWING_FILT: the same with the feedback filter's frequency the one running.
  // Still_SWING_PERIODIC, Still_SWING_FILT_PERIODIC: Still_SWING and Still_SWING_FILT where the
  // swinging parameter's last quick tick ran on a periodic waveform: until a flag is raised or
  // the steadiness ends, the next ones would too.
  enum Still : unsigned char {
    Still_NONE,
    Still_SWING,
    Still_SWING_FILT,
    Still_ALL,
    Still_SWING_PERIODIC,
    Still_SWING_FILT_PERIODIC
  };
  Still _still = Still_NONE;
  // The mode's and the polarity's last values and what they round to (NaN: none yet).
  double _mode_val = std::numeric_limits<double>::quiet_NaN();
  CombMode _mode = CombMode_CLASSIC;
  double _polar_val = std::numeric_limits<double>::quiet_NaN();
  bool _polar = false;
  float _sample_freq = 0;
};
