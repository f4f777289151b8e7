#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "dsp/LfoModule.h"
#include "dsp/RampExp.h"
#include "rezi/LfoParamBase.h"
#include "rezi/ModDest.h"
#include "rezi/ModDestContainerInterface.h"
#include "rezi/ModWrapperBase.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/ParamLfo.h"

namespace rezi {

class PluginInternal;

// A tempo-based LFO as a modulation source, with an exponential fade-in after each note-on.
// It creates and registers its user parameters (period, amount and waveform, and by the mask
// sample-and-hold, smoothing, resync and delay) and gives, once per sub-block, the LFO value
// (times the fade-in), the amount and their product. The modulation base comes first: the
// owner's tick reaches do_tick without an adjustment of this through a thunk.
class LfoModWrapper : public ModWrapperBase,
                      public LfoParamBase,
                      public TempoParamBase,
                      public NotifierInterface,
                      public NotifiedInterface,
                      public ModDestContainerInterface {
public:
  enum ParamMask { PARAM_SNH = 8, PARAM_SMOOTH = 16, PARAM_RESYNC = 32, PARAM_FADE_IN = 64 };
  using TimeParamPer = ParamLfoPer<TimeUnit::UnitType_BEAT>;
  using TimeParamFadeIn = ParamLfoFadeIn<TimeUnit::UnitType_BEAT>;

  LfoModWrapper();
  ~LfoModWrapper() override = default;

  void init(const std::string& base_name, int param_mask, PluginInternal& plugin, int index);
  void set_name(const std::string& base_name);
  void set_default_state();
  void set_poly_mode(bool poly_flag);

  // Taken by the LFO at the next tick. Both may be called from any thread: the phase read is
  // the one the last tick left.
  void set_phase(float phase) override;
  float get_cur_phase() const override;
  // As set_phase, for the copies that follow this LFO too: get_shared_phase gives it until the
  // LFO has taken it (a later set_phase takes its place). Any thread.
  void set_shared_phase(float phase);
  bool get_shared_phase(float& phase) const;
  void update_time() override;
  void notify(NotifierInterface& source) override;
  int get_nbr_dest() const override { return 1; }
  const ModDest& use_dest(int /*index*/) const override { return _trig_dest; }
  ModDest& use_dest(int /*index*/) override { return _trig_dest; }
  void mod_value_changed(ModDest* dest_ptr) override;
  void dest_connection_changed(ModDest* /*dest_ptr*/) override {}

  // tick, for an owner that takes the change on the thread that ticks, just after the tick:
  // tells whether the value changed in place of notifying the subscriber (the rest as tick,
  // so the notice of a period taken with the parameters is still given).
  bool tick_taking_change(int nbr_spl);
  // A parameter change waits for the next tick.
  bool are_params_pending() const { return _param_changed_flag.load(std::memory_order_relaxed); }

  dsp::LfoModule& use_lfo() { return _lfo; }
  // A tick would change nothing: no change or phase pending, no depth, the destination at
  // rest, no probe.
  bool is_idle() const { return get_pending_word() == 0 && is_state_quiet(); }
  // The part of is_idle() that other threads and the trigger's channel change, in one word
  // that is 0 when nothing is pending (read without a branch per term).
  std::uintptr_t get_pending_word() const {
    return std::uintptr_t(_param_changed_flag.load(std::memory_order_relaxed))
           | std::uintptr_t(_phase_req.load(std::memory_order_relaxed)) | std::uintptr_t(_trig_dest.is_active())
           | reinterpret_cast<std::uintptr_t>(use_probe());
  }
  // The part that only a tick raises (set_default_state only lowers it).
  bool is_state_quiet() const { return !(_amount >= 0.001f); }
  dsp::RampExp& use_ramp() { return _ramp; }

  ParamLfoDepth* _amt_ptr = nullptr;
  ParamLfoWf* _wf_ptr = nullptr;
  TimeParamPer* _per_ptr = nullptr;
  ParamLfoSh* _snh_ptr = nullptr;
  ParamLfoSmooth* _smooth_ptr = nullptr;
  ParamLfoResync* _resync_ptr = nullptr;
  TimeParamFadeIn* _fade_in_ptr = nullptr;

protected:
  void do_tick(int nbr_spl, float& val, float& amount) override;

private:
  // The states of _phase_req: a phase pending, which the followers take too when shared.
  enum : std::uint8_t { PHASE_ASKED = 1, PHASE_SHARED = 2 };

  void ask_phase(float phase, std::uint8_t req);
  // do_tick but the notice: true when the value changed.
  bool advance(int nbr_spl, float& val, float& amount);
  void take_params();

  TimeUnit* _time_unit_ptr = nullptr;
  ModDest _trig_dest;
  dsp::LfoModule _lfo;
  dsp::RampExp _ramp;
  float _resync_phase = 0.0f;
  std::atomic<float> _req_phase{0.0f};
  std::atomic<float> _cur_phase{0.0f};
  float _sign = 1.0f;
  bool _resync_flag = false;
  std::atomic<bool> _param_changed_flag{true};
  // One word, so that the tick's take and what the followers read never part.
  std::atomic<std::uint8_t> _phase_req{0};
};

}  // namespace rezi
