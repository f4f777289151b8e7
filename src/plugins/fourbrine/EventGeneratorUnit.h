#pragma once
// The event generator of a modulation block: note-like on and off events from sharp rises and
// falls of the watched signal's level (a fast against a slow peak follower, the difference
// scaled by the sensitivity and smoothed by a one-pole filter whose cut-off the density sets,
// tested against fixed thresholds with hysteresis), or the MIDI trigger values when the block
// watches MIDI. It publishes +1 in a sub-block with an on event, -1 with an off event, else 0.
//
// Audio thread only, except notify (any thread: raises a flag) and the state object, which the
// editor reads.

#include <atomic>

#include "dsp/EnvFollowerPeak.h"
#include "fourbrine/ModGeneratorBase.h"
#include "rezi/ModChannel.h"
#include "rezi/ModDest.h"
#include "rezi/NotificationFlag.h"

namespace rezi {
class PluginInternal;
}

namespace fourbrine {

class ParamBlockEventSensitivity;
class ParamBlockEventDensity;

// The activity that the editor shows: what a read returns is 1 when an on event happened since
// the previous read, even if an off event followed. Written on the audio thread, read on the
// editor's; both sides change the one word atomically, so no on event is lost between them.
class EventGeneratorState {
public:
  enum State { State_OFF = 0, State_ON = 1 };

  virtual ~EventGeneratorState() = default;

  void set_state(State state);
  int get_state();

private:
  // Bit 0 the current state, bit 1 the latched one.
  std::atomic<int> _bits{0};
};

class EventGeneratorUnit : public rezi::NotifiedInterface, public ModGeneratorBase {
public:
  enum { SRC_MIDI_PITCH = 6, SRC_MIDI_VELO = 7 };
  enum Detector { DET_IDLE = 0, DET_ON = 1, DET_OFF = 2 };
  static constexpr float ON_THR = 0.12f;
  static constexpr float ON_RLS = 0.08f;
  static constexpr float OFF_THR = -0.08f;
  static constexpr float OFF_RLS = -0.05f;

  EventGeneratorUnit() = default;
  ~EventGeneratorUnit() override = default;
  EventGeneratorUnit(const EventGeneratorUnit&) = delete;
  EventGeneratorUnit& operator=(const EventGeneratorUnit&) = delete;

  int init(rezi::PluginInternal& plugin, BufMgr& buf_mgr, float* const* buf_ptr_arr, int block);
  void notify(rezi::NotifierInterface& source) override;
  void restore() {}
  void set_sample_freq(float fs);

  rezi::ModDest& use_midi_pitch_trig_dest() { return _midi_pitch_trig_dest; }
  const rezi::ModDest& use_midi_pitch_trig_dest() const { return _midi_pitch_trig_dest; }
  rezi::ModDest& use_midi_velo_trig_dest() { return _midi_velo_trig_dest; }
  const rezi::ModDest& use_midi_velo_trig_dest() const { return _midi_velo_trig_dest; }
  EventGeneratorState& use_state() { return _state; }

  void set_cur_input(int input);
  void tick(long nbr_spl);
  void process_block(long nbr_spl);
  void process_block_audio(long nbr_spl);
  void process_block_midi(long nbr_spl);
  void clear_buffers();
  void set_default_state();
  void init_data() {
    _mute_arr.fill(false);
    _rest = false;
  }

  int get_detector_state() const { return _det_state; }
  float get_smoothing_coef() const { return _smooth_coef; }

private:
  void update_smoother();

  rezi::ModDest _midi_pitch_trig_dest;
  rezi::ModDest _midi_velo_trig_dest;
  rezi::ModDest* _midi_dest_ptr = nullptr;
  EventGeneratorState _state;
  std::atomic<bool> _param_changed_flag{false};
  ParamBlockEventSensitivity* _sens_ptr = nullptr;
  ParamBlockEventDensity* _dens_ptr = nullptr;
  dsp::EnvFollowerPeak _fast;
  dsp::EnvFollowerPeak _slow;
  float _sample_freq = 44100;
  float _sensitivity = 1;
  float _density = 1;
  int _det_state = DET_IDLE;
  float _diff = 0;
  float _smooth_coef = 1;
};

// The two calls of each sub-block, here so that the modulation stage's loop inlines them.
inline void EventGeneratorUnit::tick(long /*nbr_spl*/) {
  _pos = 0;
  if (rezi::take_raised(_param_changed_flag)) update_smoother();
}

inline void EventGeneratorUnit::process_block(long nbr_spl) {
  if (_input < 0) {
    _rest = false;
    process_block_midi(nbr_spl);
    return;
  }
  // A channel nobody listens to takes the silence of process_block_audio without the call.
  if (rezi::ModChannel* chn = _src.get_channel()) {
    if (!chn->get_status()) {
      // _pos stays at 0, where a tick would put it back.
      step_unheard([this] { _det_state = DET_OFF; });
      return;
    }
    update_activity();
  }
  _rest = false;
  process_block_audio(nbr_spl);
}

}  // namespace fourbrine
