#pragma once
// A modulatable band value: its host parameter with an LFO, an ADSR envelope and an
// envelope-follower input, registered as 15 consecutive host parameters (the value, LFO period,
// depth, waveform, sample and hold, smoothing, ADSR source, amount, attack, decay, sustain time,
// sustain level, release, EF source, EF amount). Once per sub-block the owning stage ticks it;
// it routes its ADSR to one of the six event channels and its follower to one of the six
// envelope-follower channels, and combines the smoothed base value with the modulation sum
// lfo + adsr + 4 x ef through the stage's Modifier (FullFourbParam).
//
// Threads: the value parameter and the modulation parameters may change on any thread. Their
// notifications only raise flags (the new base value is the parameter's own atomic); the audio
// thread moves the inertia and recomputes at its next tick. The result is read by the editor.

#include <atomic>
#include <bit>
#include <cstdint>
#include <thread>
#include <utility>

#include "basic/SharedPtr.h"
#include "dsp/ParamInertia.h"
#include "rezi/AdsrModWrapper.h"
#include "rezi/EfModWrapper.h"
#include "rezi/LfoModWrapper.h"
#include "rezi/LfoParamBase.h"
#include "rezi/ModChannelContainerInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/ParamWake.h"
#include "rezi/ProbeLink.h"

namespace rezi {
class PluginInternal;
class TimeUnit;
}  // namespace rezi

namespace fourbrine {

class ParamModXadsrSrc;
class ParamModEfSrc;

class FullFourbParamBase : public rezi::TempoParamBase,
                           public rezi::LfoParamBase,
                           public rezi::NotifiedInterface,
                           public rezi::NotifierInterface {
public:
  enum { NBR_PARAMS = 15, LFO_PARAM_MASK = 31 };
  enum Index {
    Index_VALUE = 0,
    Index_LFO_PER,
    Index_LFO_DEPTH,
    Index_LFO_WF,
    Index_LFO_SNH,
    Index_LFO_SMOOTH,
    Index_ADSR_SRC,
    Index_ADSR_AMT,
    Index_ADSR_ATK,
    Index_ADSR_DCY,
    Index_ADSR_SUS_TIME,
    Index_ADSR_SUS_LVL,
    Index_ADSR_RLS,
    Index_EF_SRC,
    Index_EF_AMT
  };
  using ParamSPtr = basic::SharedPtr<rezi::NormalizedParamInterface>;

  FullFourbParamBase() {
    // An attached probe wakes the value as a change does.
    _value_probe.set_wake(&_wake);
    _lfo.set_probe_wake(&_wake);
    _adsr.set_probe_wake(&_wake);
    _ef.set_probe_wake(&_wake);
  }
  ~FullFourbParamBase() override = default;
  FullFourbParamBase(const FullFourbParamBase&) = delete;
  FullFourbParamBase& operator=(const FullFourbParamBase&) = delete;

  void set_sample_freq(float fs);
  void set_inertia_time(float t) { _inertia.set_inertia_time(t); }
  void clear_buffers();
  // Sets the value parameter to the default and every modulation parameter to its own.
  void set_default_state(double default_val);
  // Once per sub-block. A value at rest (nothing pending, moving or probed after its last tick)
  // sleeps until a change or a probe wakes it: its tick is then one test of the wake's count.
  // The pass's second bit tells that the wake was raised since the last tick (see tick_active).
  void tick(long nbr_spl) {
    const std::uint64_t pass = _wake.begin_pass(PASS_RAISED | PASS_AWAKE);
    if (pass == 0) return;
    tick_active(nbr_spl, pass);
  }
  // The values of a stage share a group wake (joined at set-up: a new group has every member
  // awake, so a raise made before the joining is still taken); the
  // stage's tick_group then passes over all of them in one test while they all rest.
  void join_group(rezi::ParamWake& group) { _wake.set_parent(&group); }
  // tick, telling whether the value stays awake for the next one.
  bool tick_awake(long nbr_spl) {
    const std::uint64_t pass = _wake.begin_pass(PASS_RAISED | PASS_AWAKE);
    if (pass == 0) return false;
    return tick_active(nbr_spl, pass);
  }
  // Works the result out again; the next tick looks at it.
  void update_val() {
    compute_val();
    wake();
  }

  void update_time() override;
  void set_phase(float phase) override {
    _lfo.set_phase(phase);
    wake();
  }
  float get_cur_phase() const override { return _lfo.get_cur_phase(); }
  void notify(rezi::NotifierInterface& source) override;

  double get_result() const { return _result.load(std::memory_order_relaxed); }
  // The result normalised on the value parameter's law, worked out when it is asked for (a tick
  // does not pay for it unless a probe reads it).
  float get_norm_result() const { return float(_value_param->normalize_val(get_result())); }
  // The inertia's current value: the smoothed base value in real units.
  float get_base_val() const { return float(_inertia._cur); }
  rezi::NormalizedParamInterface& use_value_param() const { return *_value_param; }
  rezi::LfoModWrapper& use_lfo_wrapper() { return _lfo; }
  rezi::AdsrModWrapper& use_adsr_wrapper() { return _adsr; }
  rezi::EfModWrapper& use_ef_wrapper() { return _ef; }
  ParamModXadsrSrc& use_adsr_src() const { return *_adsr_src_ptr; }
  ParamModEfSrc& use_ef_src() const { return *_ef_src_ptr; }

  // The editor's scope of the normalised result; removing returns once no tick feeds it.
  void set_value_probe(rezi::ModProbeInterface& probe) { _value_probe.set(probe); }
  void remove_value_probe() { _value_probe.remove(); }

protected:
  // Registers the 15 parameters and wires the object; throws std::bad_cast before anything is
  // registered when the plug-in is not the Fourbrine DSP object.
  void init_base(const ParamSPtr& value_param, rezi::PluginInternal& plugin, int id_offset,
                 rezi::ModChannelContainerInterface& ef_channels, rezi::ModChannelContainerInterface& event_channels);
  // m = lfo + adsr + 4 x ef, in single precision. Inline, so that a value's compute_val makes
  // no call for it at every tick.
  float get_mod_sum() const { return (_lfo._mod_val + _adsr._mod_val) + 4 * _ef._mod_val; }
  // Works the result out and stores it (store_result). A tick calls it without the wake that
  // update_val raises: the tick's end looks at the result.
  virtual void compute_val() {}
  // Clamps (a NaN gives the minimum) and stores the result.
  void store_result(double real, double min_val, double max_val) {
    const double r = real > min_val ? (real < max_val ? real : max_val) : min_val;
    _result.store(r, std::memory_order_relaxed);
  }

  ParamSPtr _value_param;

private:
  // A flag whose raising also wakes the value (after the flag itself is up), save when the
  // raise comes from the thread whose tick is running the generators (ticking): the tick takes
  // the flag after them, so the value, awake in it, needs no wake, nor does its group. (The
  // LFO's tick tells its change to the tick itself: the thread is asked only for the envelope,
  // the follower or the LFO's parameter change.)
  class WakingFlag : public rezi::NotificationFlag {
  public:
    WakingFlag(rezi::ParamWake& wake, const std::atomic<std::thread::id>& ticking) : _wake(wake), _ticking(ticking) {}

  protected:
    void do_set() override {
      if (_ticking.load(std::memory_order_relaxed) == std::this_thread::get_id()) return;
      _wake.raise();
    }

  private:
    rezi::ParamWake& _wake;
    const std::atomic<std::thread::id>& _ticking;
  };
  // Hands the follower's amount changes to the follower, then wakes the value.
  class EfAmtRelay : public rezi::NotifiedInterface {
  public:
    EfAmtRelay(rezi::EfModWrapper& ef, rezi::ParamWake& wake) : _ef(ef), _wake(wake) {}
    void notify(rezi::NotifierInterface& source) override {
      _ef.notify(source);
      _wake.raise();
    }

  private:
    rezi::EfModWrapper& _ef;
    rezi::ParamWake& _wake;
  };

  // The wake's mask: a tick ends its pass with PASS_AWAKE alone (or nothing), so that the next
  // one finds PASS_RAISED only where a raise came in between (or at the first pass).
  enum : std::uint64_t { PASS_AWAKE = 1, PASS_RAISED = 2 };

  void route_sources();
  // True when the value stays awake. pass: the wake's begin_pass, not 0.
  bool tick_active(long nbr_spl, std::uint64_t pass);
  void wake() { _wake.raise(); }
  // The four pointers read and combined without a branch each.
  bool is_probed() const {
    const auto bits = [](const rezi::ModProbeInterface* p) { return reinterpret_cast<std::uintptr_t>(p); };
    return (bits(_value_probe.get()) | bits(_lfo.use_probe()) | bits(_adsr.use_probe())
            | bits(_ef.use_probe())) != 0;
  }
  // _adsr.is_idle() && _ef.is_idle(), every term read and combined, then one test: both at
  // rest, the usual answer, read every term either way. A float is 0 (of either sign) when its
  // bits but the sign are; the follower's amount is within +/-0.001 when its magnitude's bits
  // are within those of 0.001f (a NaN's lie above every number's, as its compare fails).
  bool are_gens_idle() const {
    const auto bits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
    const std::uint32_t vals = (bits(_adsr._val) | bits(_adsr._mod_val) | bits(_ef._val) | bits(_ef._mod_val)) << 1;
    const std::uintptr_t pending = _adsr.get_pending_word() | _ef.get_pending_word()
                                   | std::uintptr_t(_adsr.is_active()) | std::uintptr_t(vals);
    return (pending == 0) & ((bits(_ef._amount) & 0x7FFFFFFFu) <= bits(0.001f));
  }
  // Nothing pending, moving or probed, and the result already the one the base value gives: a
  // tick would leave every value and flag as it is. A running LFO, the usual answer for a value
  // that stays awake, is looked at first.
  bool is_idle() const {
    return _lfo.is_state_quiet() && !_sources_changed.get_state() && !_mod_changed.get_state()
           && !_base_changed_flag.load(std::memory_order_relaxed) && !_dirty_flag.load(std::memory_order_relaxed)
           && _inertia._step == 0 && float(_inertia._cur) == float(get_result()) && _lfo.get_pending_word() == 0
           && are_gens_idle() && _value_probe.get() == nullptr;
  }

  rezi::ModChannelContainerInterface* _event_channels_ptr = nullptr;
  rezi::ModChannelContainerInterface* _ef_channels_ptr = nullptr;
  rezi::TimeUnit* _time_unit_ptr = nullptr;
  ParamModXadsrSrc* _adsr_src_ptr = nullptr;
  ParamModEfSrc* _ef_src_ptr = nullptr;
  // Raised by whatever may make a resting value's tick do something (the value alone its one
  // member): a tick passes over the value while it rests and nothing raised it since.
  rezi::ParamWake _wake;
  // The thread ticking the generators in tick_active, while it does (none otherwise; see
  // WakingFlag).
  std::atomic<std::thread::id> _ticking_thread{};
  WakingFlag _sources_changed{_wake, _ticking_thread};
  WakingFlag _mod_changed{_wake, _ticking_thread};
  // The envelope and the follower were at rest (are_gens_idle) at the last tick, which ticked
  // neither. Whatever may change that (a parameter, a trigger, the follower's amount, a probe)
  // raises the wake after it, on another thread or outside a tick, and so the pass's
  // PASS_RAISED: while that stays down they are at rest still, and the tick skips the look.
  // (What a tick's own thread raises without the wake comes from the generators' ticks, after
  // which this is down, or from the LFO's.)
  bool _gens_rest = false;
  rezi::LfoModWrapper _lfo;
  rezi::AdsrModWrapper _adsr;
  rezi::EfModWrapper _ef;
  EfAmtRelay _ef_amt_relay{_ef, _wake};
  dsp::ParamInertia _inertia;
  std::atomic<double> _result{0.0};
  std::atomic<bool> _dirty_flag{true};
  // Raised by a change of the value parameter on any thread, taken by the next tick.
  std::atomic<bool> _base_changed_flag{false};
  rezi::ProbeLink _value_probe;
};

// A new parameter of class P initialised with the arguments, under the shared pointer that the
// plug-in's registry (and the modulated value that binds it) hold; ptr, when given, receives it.
template <class P, class... Args>
FullFourbParamBase::ParamSPtr make_param(P** ptr, Args&&... args) {
  P* p = new P;
  FullFourbParamBase::ParamSPtr sp(p);
  p->init(std::forward<Args>(args)...);
  if (ptr != nullptr) *ptr = p;
  return sp;
}

// The value combined by the stage's Modifier, which offers
//   static T apply(float base, float mod_sum, T val_min, T val_max);
// (T float or double) returning the modulated value in real units within the range.
template <class Modifier>
class FullFourbParam : public FullFourbParamBase {
public:
  void init(ParamSPtr value_param, rezi::PluginInternal& plugin, int id_offset,
            rezi::ModChannelContainerInterface& ef_channels, rezi::ModChannelContainerInterface& event_channels) {
    init_base(value_param, plugin, id_offset, ef_channels, event_channels);
    compute_min_max();
    update_val();
  }
  void compute_min_max() {
    const double a = _value_param->denormalize_val(0.0f);
    const double b = _value_param->denormalize_val(1.0f);
    _min_val = a < b ? a : b;
    _max_val = a < b ? b : a;
  }
  void compute_val() override {
    const double r = double(Modifier::apply(get_base_val(), get_mod_sum(), _min_val, _max_val));
    store_result(r, _min_val, _max_val);
  }
  double get_min_val() const { return _min_val; }
  double get_max_val() const { return _max_val; }

private:
  double _min_val = 1;
  double _max_val = 0;
};

// One pass over the values that joined group (64 at most): each(tick) calls tick(value) for
// each of them in turn, always in the same order, member k the group's bit k. While none of
// them was raised since the last pass, only those that stayed awake at it are ticked (a member
// raises the group after itself, so one not ticked has nothing to do); the group's test passes
// over them all while they all rest. Returns the members that stay awake for the next pass.
template <class Each>
inline std::uint64_t tick_group_pass(rezi::ParamWake& group, std::uint64_t mask, long nbr_spl, Each each);
template <class Each>
inline std::uint64_t tick_group(rezi::ParamWake& group, long nbr_spl, Each each) {
  const std::uint64_t mask = group.begin_pass(~std::uint64_t(0));
  if (mask == 0) return 0;
  return tick_group_pass(group, mask, nbr_spl, each);
}
// tick_group past its begin_pass, for the members of mask (not 0).
template <class Each>
inline std::uint64_t tick_group_pass(rezi::ParamWake& group, std::uint64_t mask, long nbr_spl, Each each) {
  std::uint64_t awake = 0;
  std::uint64_t bit = 1;
  each([&](FullFourbParamBase& value) {
    if ((mask & bit) != 0 && value.tick_awake(nbr_spl)) awake |= bit;
    bit <<= 1;
  });
  group.end_pass(awake);
  return awake;
}

}  // namespace fourbrine
