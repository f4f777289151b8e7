#pragma once
// A DSP parameter with its own tempo-synchronised LFO. The owner stage hands over its main
// parameter; the instance creates the LFO's period, depth and waveform parameters, registers
// the four in that order, smooths the main value and runs the LFO once per processing block.
// The owner reads the modulated value after tick() whenever its notification target was
// raised. How the swing is applied is the owner's Modifier: a functor (base, offset) -> value,
// base being the smoothed main value and offset the waveform value times the LFO amplitude.
// A Modifier may also tell, with a static bool holds(double base), the bases at which it gives
// base itself (its bits) whatever the offset (a finite one, as every offset is): a pan at one
// side, where the swing has no room. At such a base a running LFO's tick only moves the LFO on
// (update_val reads no waveform), and get_offset() works the offset out when asked.
//
// Threads: tick(), update_time() and the owner's reads run on the audio thread; notify() runs
// on whichever thread sets one of the four parameters. notify() only publishes the new
// smoother target and raises the pending flags (release); tick() takes them (acquire) and
// changes the smoother and the LFO itself, so those are touched by the audio thread alone.
// init(), set_sample_freq(), clear_buffers() and set_default_state() run where the DSP
// initialises, changes its rate, clears and resets, never beside a tick.

#include <atomic>
#include <cmath>

#include "basic/SharedPtr.h"
#include "dsp/Lfo.h"
#include "dsp/ParamInertia.h"
#include "rezi/LfoParamBase.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/ParamLfo.h"
#include "rezi/PluginInternal.h"
#include "rezi/TimeUnit.h"

namespace rezi {

template <class Modifier, TimeUnit::BasicUnitType U = TimeUnit::UnitType_BEAT,
          class AmpModifier = FullLfoParamBase::DefaultAmpModifier>
class FullLfoParam : public FullLfoParamBase, public NotifiedInterface, public NotifierInterface {
public:
  using ParamSPtr = basic::SharedPtr<NormalizedParamInterface>;
  using ParamPer = ParamLfoPer<U>;
  enum { NAME_LEN = 128 };

  FullLfoParam() = default;
  FullLfoParam(const FullLfoParam&) = delete;
  FullLfoParam& operator=(const FullLfoParam&) = delete;
  ~FullLfoParam() override = default;

  // The main parameter must be initialised (its name is the stem of the three others).
  void init(ParamSPtr main, PluginInternal& plugin, int depth_index, int per_index, int wf_index) {
    _time_unit_ptr = &plugin.get_time_unit();
    char name[NAME_LEN + 1];
    main->get_name(name, NAME_LEN);
    auto* per_ptr = new ParamPer;
    ParamSPtr per_sp(per_ptr);
    auto* depth_ptr = new ParamLfoDepth;
    ParamSPtr depth_sp(depth_ptr);
    auto* wf_ptr = new ParamLfoWf;
    ParamSPtr wf_sp(wf_ptr);
    _main_sp = main;
    _per_ptr = per_ptr;
    _depth_ptr = depth_ptr;
    _wf_ptr = wf_ptr;
    _depth_ptr->init(0.0, depth_index, name);
    _per_ptr->init(1.0, per_index, name, *_time_unit_ptr);
    _wf_ptr->init(0.0, wf_index, name);
    main->set_notified(this);
    per_sp->set_notified(this);
    depth_sp->set_notified(this);
    wf_sp->set_notified(this);
    plugin.register_param(main, -1);
    plugin.register_param(per_sp, -1);
    plugin.register_param(depth_sp, -1);
    plugin.register_param(wf_sp, -1);
    plugin.register_lfo(static_cast<FullLfoParamBase&>(*this));
    _lfo._amp = AmpModifier()(_depth_ptr->get_val());
    update_time();
    _lfo._type = ParamLfoWf::conv_val_to_wf(_wf_ptr->get_val());
    _lfo.update_param();
    _smoother.set_inertia_time(0);
    _smoother.set_val(float(main->get_val()));
    update_val();
  }

  // All three sub-parameters at index_offset + the main parameter's own index.
  void init(ParamSPtr main, PluginInternal& plugin, int index_offset) {
    const int index = index_offset + main->get_index();
    init(main, plugin, index, index, index);
  }

  // Once per processing block, before the owner looks at its flags. A parameter whose LFO is
  // off, whose smoother stands still and whose value is up to date rests: its ticks change
  // nothing, so they only look for a change of its own parameters or a phase asked for, and
  // rest until one comes (the calls below on the audio thread wake it as well). Inline in the
  // owner's tick: a running LFO costs no call but its notice and its Modifier's own.
  [[gnu::always_inline]] void tick(long nbr_spl) { tick_and_tell<true>(nbr_spl); }
  // tick() without the notice of its own change: whether it would have given one. For an owner
  // that takes the value at once (the notices of the four parameters' changes still come).
  [[gnu::always_inline]] bool tick_quiet(long nbr_spl) { return tick_and_tell<false>(nbr_spl); }
  // tick_quiet for an owner that hears of every change of the four parameters and of every phase
  // asked for (set_wake) and has heard of none since the tick before: nothing is pending, so the
  // pending flags are not looked at. One raised meanwhile on another thread, whose notice is
  // then on its way, is taken at the next tick, which the notice makes a plain one.
  [[gnu::always_inline]] bool tick_quiet_unraised(long nbr_spl) { return tick_and_tell<false, false>(nbr_spl); }
  // tick_quiet_unraised where it is quick (see dsp::Lfo::tick_quick), the smoother still: tells
  // whether it ran, having done what tick_quiet_unraised does (which would tell of a change);
  // where it did not, nothing changed and the owner ticks as usual. Inline in the owner's tick:
  // no call of its own (the Modifier's aside), where the usual tick may make several. The glide's
  // look is one test of the step's bits.
  [[gnu::always_inline]] bool tick_quick_unraised(long nbr_spl) {
    if (_resting || dsp::ParamInertia::any_glides(_smoother) || !(_lfo._amp > 0)) return false;
    const dsp::Lfo::Quick q = _lfo.tick_quick(nbr_spl);
    if (q == dsp::Lfo::QUICK_NONE) return false;
    // The periodic waveform's value without the look for the others: each road its own, as the
    // compiler takes the type's range on the road where it did not join another.
    if (q == dsp::Lfo::QUICK_MOVED) {
      take_periodic_tick();
      return true;
    }
    if (q == dsp::Lfo::QUICK_WRAPPED) {
      take_periodic_tick();
      return true;
    }
    if (q == dsp::Lfo::QUICK_DRAWN) {
      update_val();
    } else if (_stale) {
      _stale = false;
      update_val();
    }
    drop_held();  // not periodic
    return true;
  }
  // tick_quick_unraised for an owner whose last tick of this parameter was a tick_quick_unraised
  // (or this) that ran on a periodic waveform (is_periodic), with nothing but these two ticks and
  // update_time having touched the parameter since (no notice, no phase asked for, no new rate, no
  // clear, no state): its tests found the LFO running, not resting, its smoother still and its
  // waveform periodic, and would find them so again, as neither tick changes one of them. Tells
  // whether it ran as tick_quick_unraised; where it did not, nothing changed. With IN_LINE, a
  // Modifier kept out of line for its many callers gives its value in line here where it has a
  // form for it (Modifier::in_line, the same value), for an owner whose road this is at most
  // sub-blocks.
  template <bool IN_LINE = false>
  [[gnu::always_inline]] bool tick_quick_periodic_unraised(long nbr_spl) {
    if (!_lfo.tick_quick_periodic(nbr_spl)) return false;
    take_periodic_running<IN_LINE>();
    return true;
  }
  bool is_periodic() const { return unsigned(_lfo._type) <= 6; }
  // tick_quiet or tick_quiet_unraised, as heard tells whether the owner heard of a change or a
  // phase since the tick before (one tick in line where the two are chosen at each call).
  [[gnu::always_inline]] bool tick_quiet_heard(long nbr_spl, bool heard) {
    return tick_and_tell<false, false, true>(nbr_spl, heard);
  }

  void notify(NotifierInterface& source) override {
    if (&source == static_cast<NotifierInterface*>(_main_sp.get())) {
      _target.store(float(_main_sp->get_val()), std::memory_order_relaxed);
      _target_pending.store(true, std::memory_order_release);
    }
    _update_pending.store(true, std::memory_order_release);
    notify_change();
  }

  [[gnu::always_inline]] void update_val() {
    const double base = double(float(_smoother._cur));
    if (_lfo._amp > 0) {
      // A base the Modifier holds is the value: the waveform is not read (get_offset reads it).
      if constexpr (HOLDS) {
        if (Modifier::holds(base)) {
          _mod_val = base;
          return;
        }
      }
      _offset = double(_lfo.get_val()) * double(_lfo._amp);
      _mod_val = Modifier()(base, _offset);
    } else {
      _offset = 0;
      _mod_val = base;
    }
  }

  // The period at the current tempo; a tempo that gives no finite positive period is ignored.
  // The LFO keeps its phase.
  void update_time() override {
    _resting = false;
    drop_held();
    const double per = _time_unit_ptr->convert_beats_to_time(_per_ptr->get_val());
    if (!(std::isfinite(per) && per > 0)) return;
    _lfo._period = per;
    _lfo.update_param();
  }

  void set_phase(float phase) override {
    _req_phase.store(phase, std::memory_order_relaxed);
    _phase_req.store(true, std::memory_order_release);
    if (_wake != nullptr) _wake->set();
  }

  // A resting LFO holds its value until one of its parameters changes, which notifies the
  // owner: an owner may skip the ticks of its resting LFOs until it hears of a change. A phase
  // asked for meanwhile raises the wake flag (after the request), so that it is taken at the
  // next tick as when every tick runs (a later change of waveform would set the LFO back to its
  // start before a late request). Set before the first tick.
  void set_wake(NotificationFlag* flag) { _wake = flag; }
  bool is_resting() const { return _resting; }
  // With a Modifier that holds bases: the last tick left the LFO running at a base the Modifier
  // holds, its smoother still, its waveform periodic (Random and the noises are left to the
  // usual tick). While nothing is pending (an owner that hears of every change of the four
  // parameters and of every phase request knows), a tick there would only move the LFO on,
  // which tick_held does.
  bool is_held() const { return _held; }
  [[gnu::always_inline]] void tick_held(long nbr_spl) { _lfo.tick_periodic(nbr_spl); }

  void set_sample_freq(float fs) {
    _resting = false;
    drop_held();
    _lfo._sample_freq = fs;
    _lfo.update_param();
    _smoother.set_sample_freq(fs);
  }

  void clear_buffers() {
    _resting = false;
    drop_held();
    take_target();
    _smoother._cur = _smoother._target;
    _smoother._start = _smoother._target;
    _smoother._step = 0;
    _lfo.clear_buffers();
    if (take_raised(_update_pending)) refresh_lfo();
    update_val();
    notify_change();
  }

  void set_default_state(double val) {
    _main_sp->set_val(val);
    _depth_ptr->set_val(0.0);
    _per_ptr->set_val(1.0);
    _wf_ptr->set_val(0.0);
    _target_pending.store(false, std::memory_order_relaxed);
    _smoother.set_val(float(val));
    _lfo._amp = AmpModifier()(_depth_ptr->get_val());
    update_time();
    _lfo._type = ParamLfoWf::conv_val_to_wf(_wf_ptr->get_val());
    _lfo.update_param();
    clear_buffers();
  }

  double get_val() const { return _mod_val; }
  double get_offset() const {
    // The offset as update_val gives it from the LFO as it stands: at a base the Modifier
    // holds, update_val leaves _offset behind.
    if constexpr (HOLDS) return _lfo._amp > 0 ? double(_lfo.get_val()) * double(_lfo._amp) : 0.0;
    return _offset;
  }
  void set_inertia_time(float t) { _smoother.set_inertia_time(t); }
  const dsp::Lfo& use_lfo() const { return _lfo; }
  const dsp::ParamInertia& use_smoother() const { return _smoother; }
  NormalizedParamInterface& use_main() const { return *_main_sp; }
  ParamLfoDepth& use_depth() const { return *_depth_ptr; }
  ParamPer& use_period() const { return *_per_ptr; }
  ParamLfoWf& use_wf() const { return *_wf_ptr; }

private:
  static constexpr bool HOLDS = requires { Modifier::holds(0.0); };

  // LOOK: the pending flags are looked at (tick_quiet_unraised knows them down); with HEARD,
  // they are looked at where heard is set.
  template <bool NOTIFY, bool LOOK = true, bool HEARD = false>
  [[gnu::always_inline]] bool tick_and_tell(long nbr_spl, bool heard = true) {
    if (_resting) {
      if constexpr (!LOOK && !HEARD) return false;
      if constexpr (HEARD) {
        if (!heard) return false;
      }
      if (!_update_pending.load(std::memory_order_relaxed) && !_phase_req.load(std::memory_order_relaxed)) return false;
      _resting = false;
    }
    // Most ticks find the three flags down: one look at them all skips taking each in turn.
    bool update_flag = false;
    if constexpr (HEARD) {
      if (heard && (_update_pending.load(std::memory_order_relaxed) ||
                    _target_pending.load(std::memory_order_relaxed) || _phase_req.load(std::memory_order_relaxed))) {
        update_flag = take_changes();
      }
    } else if constexpr (LOOK) {
      if (_update_pending.load(std::memory_order_relaxed) || _target_pending.load(std::memory_order_relaxed) ||
          _phase_req.load(std::memory_order_relaxed)) {
        update_flag = take_changes();
      }
    }
    constexpr bool SKIPS = !LOOK && !HEARD;
    if constexpr (SKIPS) {
      if (_smoother._step != 0) {
        _smoother.tick(nbr_spl);
        _stale = true;
      }
    } else {
      _smoother.tick(nbr_spl);
    }
    bool changed = false;
    if (_lfo._amp > 0) {
      if constexpr (SKIPS) {
        // With nothing pending, a noise between its draws gives the value it gave unless a glide
        // moved its base since the value was last worked out at such a tick (every other tick
        // and every call that changes the LFO or the smoother works it out): update_val would
        // only give the same bits again.
        if (_lfo.tick_moved(nbr_spl)) {
          update_flag = true;
        } else if (_stale) {
          _stale = false;
          update_flag = true;
        }
      } else {
        _lfo.tick(nbr_spl);
        update_flag = true;
      }
      changed = true;
      if constexpr (NOTIFY) notify_change();
    } else if (double(float(_smoother._cur)) != _mod_val) {
      update_flag = true;
      changed = true;
      if constexpr (NOTIFY) notify_change();
    }
    if (update_flag) update_val();
    _resting = !(_lfo._amp > 0) && _smoother._step == 0 && double(float(_smoother._cur)) == _mod_val;
    if constexpr (HOLDS) {
      _held = _lfo._amp > 0 && _smoother._step == 0 && unsigned(_lfo._type) <= 6 &&
              Modifier::holds(double(float(_smoother._cur)));
    }
    return changed;
  }

  // The pending changes taken; tells whether the value must be worked out again. The update
  // flag first: a setter raises it after the target, so a target raised while this runs is
  // taken here or leaves the flag up for the next tick, which then does not rest.
  [[gnu::noinline]] bool take_changes() {
    bool update_flag = take_raised(_update_pending);
    take_target();
    if (update_flag) refresh_lfo();
    if (take_raised(_phase_req)) {
      _lfo._pos = 16.0 * double(_req_phase.load(std::memory_order_relaxed));
      update_flag = true;
    }
    return update_flag;
  }
  void drop_held() {
    if constexpr (HOLDS) _held = false;
  }
  // tick_quick_unraised's take where a periodic waveform moved.
  [[gnu::always_inline]] void take_periodic_tick() {
    if (unsigned(_lfo._type) > 6) __builtin_unreachable();
    update_val();
    if constexpr (HOLDS) _held = Modifier::holds(double(float(_smoother._cur)));
  }
  // take_periodic_tick with the LFO known to run (its amplitude above 0): update_val's look at
  // the amplitude and the waveform's at its type left out; IN_LINE as tick_quick_periodic_unraised.
  template <bool IN_LINE>
  [[gnu::always_inline]] void take_periodic_running() {
    const double base = double(float(_smoother._cur));
    if constexpr (HOLDS) {
      _held = Modifier::holds(base);
      if (_held) {
        _mod_val = base;
        return;
      }
    }
    _offset = double(_lfo.get_val_periodic()) * double(_lfo._amp);
    if constexpr (IN_LINE && requires { Modifier::in_line(base, 0.0); }) {
      _mod_val = Modifier::in_line(base, _offset);
    } else {
      _mod_val = Modifier()(base, _offset);
    }
  }
  void take_target() {
    if (take_raised(_target_pending)) _smoother.set_val(_target.load(std::memory_order_relaxed));
  }
  void refresh_lfo() {
    _lfo._type = ParamLfoWf::conv_val_to_wf(_wf_ptr->get_val());
    _lfo.update_param();
    update_time();
    _lfo._amp = AmpModifier()(_depth_ptr->get_val());
    if (_lfo._amp == 0) _lfo._pos = 0;
  }

  TimeUnit* _time_unit_ptr = nullptr;
  ParamSPtr _main_sp;
  ParamLfoDepth* _depth_ptr = nullptr;
  ParamPer* _per_ptr = nullptr;
  ParamLfoWf* _wf_ptr = nullptr;
  dsp::Lfo _lfo;
  dsp::ParamInertia _smoother;
  double _mod_val = 0;
  double _offset = 0;
  std::atomic<float> _target{0.0f};
  std::atomic<bool> _target_pending{false};
  std::atomic<bool> _update_pending{false};
  std::atomic<bool> _phase_req{false};
  std::atomic<float> _req_phase{0.0f};
  bool _resting = false;  // the audio thread's alone
  bool _held = false;     // the same (is_held)
  // The same: a glide at a tick_quiet_unraised since it last worked a noise's value out (raised
  // at times it need not be, which only costs an update).
  bool _stale = true;
  NotificationFlag* _wake = nullptr;
};

}  // namespace rezi
