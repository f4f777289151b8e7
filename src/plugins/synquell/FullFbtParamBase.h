#pragma once

#include <atomic>
#include <cstdint>

#include "basic/SharedPtr.h"
#include "dsp/ParamInertia.h"
#include "rezi/AdsrModWrapper.h"
#include "rezi/LfoModWrapper.h"
#include "rezi/ProbeLink.h"
#include "rezi/LfoParamBase.h"
#include "rezi/ModProbeInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/ParamWake.h"

namespace rezi {
class ModChannel;
class PluginInternal;
}  // namespace rezi

// A host parameter of the instrument with its own LFO, envelope and MIDI modulation, occupying
// fourteen consecutive host indices: the main parameter, then LFO period, depth, waveform,
// sample-and-hold, smoothing, resync, then envelope amount, attack, decay, sustain time,
// sustain level, release and velocity.
//
// The base value (the main parameter's normalised value) is smoothed by an inertia; the owner
// ticks the parameter once per sub-block, which recomputes the modulated value only when
// something changed. This base form adds the modulation to the normalised value; the laws of
// FullFbtParam combine them otherwise.
//
// Threads: the main parameter may change on any thread. Its notification only publishes the
// change (an atomic flag; the value is the parameter's own atomic); the audio thread restarts
// the inertia from it at its next tick. Everything else runs on the audio thread, except the
// set-up calls (init, set_inertia_time, set_sample_freq, set_poly_mode, set_default_state).
class FullFbtParamBase : public rezi::TempoParamBase,
                         public rezi::LfoParamBase,
                         public rezi::NotifiedInterface,
                         public rezi::NotifierInterface {
public:
  enum { NBR_INDICES = 14 };
  // Offsets of the setting parameters from the main parameter's host index.
  enum Index {
    Index_MAIN = 0,
    Index_LFO_PER,
    Index_LFO_DEPTH,
    Index_LFO_WF,
    Index_LFO_SNH,
    Index_LFO_SMOOTH,
    Index_LFO_RESYNC,
    Index_ADSR_AMT,
    Index_ADSR_ATK,
    Index_ADSR_DCY,
    Index_ADSR_SUS_TIME,
    Index_ADSR_SUS_LVL,
    Index_ADSR_RLS,
    Index_ADSR_VELO
  };
  using ParamSPtr = basic::SharedPtr<rezi::NormalizedParamInterface>;

  FullFbtParamBase();
  ~FullFbtParamBase() override = default;
  FullFbtParamBase(const FullFbtParamBase&) = delete;
  FullFbtParamBase& operator=(const FullFbtParamBase&) = delete;

  void set_sample_freq(float fs);
  // Takes effect at the next change of the main parameter.
  void set_inertia_time(float t) { _inertia.set_inertia_time(t); }
  void set_default_state(double default_val);
  // settings_flag: the LFO and envelope settings count as changed, so that the voices take them
  // again (after a rate change); a plain reset leaves them as the voices hold them.
  void clear_buffers(bool settings_flag = true);
  // Does nothing until the notifier target is set. The check stays inline: most parameters
  // rest in most sub-blocks.
  void tick(long nbr_spl) {
    if (get_notified() == nullptr || is_idle()) return;
    tick_full(nbr_spl);
  }
  // As tick; tells whether the parameter had anything to do (for the pass of its wake).
  bool tick_woken(long nbr_spl) {
    if (get_notified() == nullptr || is_idle()) return false;
    tick_full(nbr_spl);
    return true;
  }
  // Set-up: the wake of the owner's group. Every change, phase request, probe and reset of the
  // parameter raises it after what it raised itself.
  void set_wake(rezi::ParamWake* wake);
  virtual void update_val();

  void update_time() override;
  void notify(rezi::NotifierInterface& source) override;
  // Taken by the LFO at its next tick.
  void set_phase(float phase) override;
  float get_cur_phase() const override { return _lfo.get_cur_phase(); }

  bool is_mod_active() const;
  // The LFO (the envelope) has announced a change that the next recomputation has not taken
  // yet. May be read on any thread.
  bool is_lfo_changed() const { return _lfo_flag.get_state(); }
  bool is_adsr_changed() const { return _adsr_flag.get_state(); }
  // The real values at the two ends of the main parameter's curve, the smaller first.
  void compute_min_max(double& min_val, double& max_val) const;

  // Removing a probe returns once no tick can still be feeding it.
  void set_main_probe(rezi::ModProbeInterface& probe) { _main_probe.set(probe); }
  void remove_main_probe() { _main_probe.remove(); }
  void set_midi_probe(rezi::ModProbeInterface& probe) { _midi_probe.set(probe); }
  void remove_midi_probe() { _midi_probe.remove(); }
  rezi::ModProbeInterface* use_main_probe() const { return _main_probe.get(); }
  rezi::ModProbeInterface* use_midi_probe() const { return _midi_probe.get(); }

  double get_real_val() const { return _real_val.load(std::memory_order_relaxed); }
  float get_norm_val() const { return _norm_val.load(std::memory_order_relaxed); }
  float get_midi_mod() const { return _midi_mod.load(std::memory_order_relaxed); }
  // The inertia's current value: the smoothed normalised base value.
  float get_base_val() const { return float(_inertia._cur); }
  // The first host index of the block, -1 before init.
  int get_first_index() const { return _first_index; }

  rezi::NormalizedParamInterface& use_main_param() const { return *_main_param; }
  rezi::LfoModWrapper& use_lfo_wrapper() { return _lfo; }
  const rezi::LfoModWrapper& use_lfo_wrapper() const { return _lfo; }
  rezi::AdsrModWrapper& use_adsr_wrapper() { return _adsr; }
  const rezi::AdsrModWrapper& use_adsr_wrapper() const { return _adsr; }
  // A phase asked with set_phase that the LFO has not taken yet (the per-voice copies that
  // follow this LFO take it too).
  bool get_pending_phase(float& phase) const;
  // Goes up with every announced change of the main parameter, its MIDI modulation and its
  // LFO and envelope (an active LFO or envelope announces one each tick). A voice's copy that
  // finds the count it saw last, with nothing of its own moving, has nothing to recompute.
  // Read it acquiring: the values changed before the count went up are then seen.
  const std::atomic<std::uint32_t>& use_change_count() const { return _change_count; }

protected:
  void count_change() { _change_count.fetch_add(1, std::memory_order_acq_rel); }

  // Registers the fourteen parameters and wires the object to the plug-in, the channel and
  // the instrument's registry; throws std::bad_cast before anything is registered when the
  // plug-in is not the instrument's DSP object.
  void init_base(const ParamSPtr& main_param, rezi::PluginInternal& plugin, int id_offset, rezi::ModChannel& channel);
  // The modulation terms in normalised units: LFO and envelope outputs, and the MIDI
  // modulation, which is also stored.
  void collect_mod(float& lfo, float& env, float& midi);
  void store_val(double real, float norm);

  rezi::TimeUnit* _time_unit = nullptr;
  ParamSPtr _main_param;

private:
  void tick_full(long nbr_spl);
  // Nothing pending, moving or probed: a tick would leave every value and flag as it is. What
  // other threads and the channel change is read as one word; what only a full tick sets in
  // motion (the glide, the LFO's depth, the envelope) is the flag that tick left.
  // The words are read in two groups, each within the registers a call may clobber.
  bool is_idle() const {
    const std::uintptr_t own = std::uintptr_t(_main_changed_flag.load(std::memory_order_relaxed))
                               | std::uintptr_t(_update_flag.load(std::memory_order_relaxed))
                               | reinterpret_cast<std::uintptr_t>(_main_probe.get())
                               | reinterpret_cast<std::uintptr_t>(_midi_probe.get());
    if (own != 0 || !_state_quiet) return false;
    return (_lfo.get_pending_word() | _adsr.get_pending_word()) == 0;
  }
  void raise_update() {
    _update_flag.store(true, std::memory_order_release);
    notify_change();
  }
  void raise_wake() {
    if (_wake != nullptr) _wake->raise();
  }

  rezi::NotificationFlagCascade _lfo_flag;
  rezi::NotificationFlagCascade _adsr_flag;
  rezi::NotificationFlagCascade _midi_flag;
  rezi::LfoModWrapper _lfo;
  rezi::AdsrModWrapper _adsr;
  dsp::ParamInertia _inertia;
  std::atomic<double> _real_val{0.0};
  std::atomic<float> _norm_val{0.0f};
  std::atomic<float> _midi_mod{0.0f};
  std::atomic<bool> _update_flag{true};
  // Raised by a change of the main parameter on any thread, taken by the next tick.
  std::atomic<bool> _main_changed_flag{false};
  std::atomic<std::uint32_t> _change_count{0};
  rezi::ProbeLink _main_probe;
  rezi::ProbeLink _midi_probe;
  rezi::ParamWake* _wake = nullptr;
  int _first_index = -1;
  // At the end of the last full tick: no glide, no LFO depth, the envelope off and at rest.
  // Only a full tick sets any of them going; elsewhere (clear_buffers, set_default_state,
  // set_sample_freq) they only come to rest, so the flag errs on the side of a full tick.
  bool _state_quiet = false;
};
