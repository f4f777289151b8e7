/*
 * Turns a watched signal or MIDI triggers into on and off events, at most one published per
 * sub-block. Parameter changes raise a flag that the next tick takes to recompute the smoothing
 * before any audio is processed. On the audio path, the followers, the smoothed difference and the
 * detector state carry over from one sub-block to the next, so an event may build up across
 * several. Both paths also write the state object for the editor.
 */
#include "fourbrine/EventGeneratorUnit.h"

#include <cassert>
#include <cmath>

#include "basic/SharedPtr.h"
#include "fourbrine/BufMgr.h"
#include "fourbrine/ParamBlock.h"
#include "rezi/ModChannel.h"
#include "rezi/ModWrapperBase.h"
#include "rezi/PluginInternal.h"

namespace fourbrine {

void EventGeneratorState::set_state(State state) {
  int old_bits = _bits.load(std::memory_order_relaxed);
  int new_bits;
  do {
    // An off keeps the latch. After an on the word is 3, after a following off it is 2, so the
    // next read still returns 1 and leaves 0.
    const int latched = (state == State_ON) ? 1 : (old_bits >> 1) & 1;
    new_bits = int(state) | (latched << 1);
  } while (!_bits.compare_exchange_weak(old_bits, new_bits, std::memory_order_relaxed));
}

int EventGeneratorState::get_state() {
  int old_bits = _bits.load(std::memory_order_relaxed);
  int new_bits;
  do {
    // Reading reloads the latch from the current state: while the state stays on, each read
    // returns 1. A failed exchange refreshes old_bits and the loop works the new word out again.
    new_bits = (old_bits & 1) | ((old_bits & 1) << 1);
  } while (!_bits.compare_exchange_weak(old_bits, new_bits, std::memory_order_relaxed));
  return (old_bits >> 1) & 1;
}

int EventGeneratorUnit::init(rezi::PluginInternal& plugin, BufMgr& buf_mgr, float* const* buf_ptr_arr, int block) {
  rezi::PluginInternal::ParamSPtr sens_sptr(_sens_ptr = new ParamBlockEventSensitivity);
  rezi::PluginInternal::ParamSPtr dens_sptr(_dens_ptr = new ParamBlockEventDensity);
  _sens_ptr->init(8, 0, block);
  _dens_ptr->init(0.5, 0, block);
  plugin.register_param(sens_sptr, -1);
  plugin.register_param(dens_sptr, -1);
  _sens_ptr->set_notified(this);
  _dens_ptr->set_notified(this);
  // With no hold and times half those of the slow follower, the fast one leads on both rises and
  // falls, which gives the difference its sign.
  for (dsp::EnvFollowerPeak* f : {&_fast, &_slow}) f->set_hold_time(0);
  _fast.set_attack_time(0.015f);
  _fast.set_release_time(0.015f);
  _slow.set_attack_time(0.03f);
  _slow.set_release_time(0.03f);
  _pos = 0;
  init_base(buf_mgr, buf_ptr_arr, block, "Event generator n\xB0%d");
  return 0;
}

void EventGeneratorUnit::notify(rezi::NotifierInterface& /*source*/) {
  _param_changed_flag.store(true, std::memory_order_release);
  raise_stage();
}

void EventGeneratorUnit::set_sample_freq(float fs) {
  _sample_freq = fs;
  _fast.set_sample_freq(fs);
  _slow.set_sample_freq(fs);
}

void EventGeneratorUnit::set_cur_input(int input) {
  _rest = false;
  if (input == SRC_MIDI_PITCH || input == SRC_MIDI_VELO) {
    _input = INPUT_MIDI;
    _midi_dest_ptr = (input == SRC_MIDI_PITCH) ? &_midi_pitch_trig_dest : &_midi_velo_trig_dest;
  } else {
    _input = input;
    _midi_dest_ptr = nullptr;
  }
}

void EventGeneratorUnit::update_smoother() {
  _sensitivity = float(_sens_ptr->get_val());
  _density = float(_dens_ptr->get_val());
  // This is 1000 to the power of the density: 1000 Hz at 1, about 31.6 Hz at 0.5 and 1 Hz at 0.
  const double f = 1000 * std::exp((double(_density) - 1) * std::log(1000.0));
  // The coefficient puts the one-pole's -3 dB point at f; at 44100 Hz a density of 0.5 gives about
  // 0.0045. Double precision matters: at density 0 the cosine is only about 1e-8 below 1, which a
  // float would round to 1, giving a coefficient of 0.
  const double d = 2 - std::cos(2 * M_PI * f / double(_sample_freq));
  _smooth_coef = float(1 + std::sqrt(d * d - 1) - d);
}

void EventGeneratorUnit::process_block_audio(long nbr_spl) {
  const long end = _pos + nbr_spl;
  assert(end <= BufMgr::BUF_LEN);
  float out = 0;
  rezi::ModChannel* chn = _src.get_channel();
  if (chn != nullptr) {
    update_activity();
    // The watched buffer is looked up only while the channel is listened to.
    const float* x = chn->get_status() ? use_input_buf() : nullptr;
    if (x != nullptr) {
      // The smallest threshold distance that matters, 0.08 here: closer to zero than this, neither
      // event can fire, so the tests below are skipped.
      const float bound = std::fmin(std::fmin(ON_THR, ON_RLS), std::fabs(OFF_THR));
      float event = 0;
      long i = _pos;
      while (i < end) {
        // The tiny offset keeps silence from feeding exact zeros to the followers, whose decay
        // could otherwise reach slow denormal numbers.
        const float a = std::fabs(x[i] + 1e-20f);
        const float fast = _fast.analyse_block(&a, 1);
        const float slow = _slow.analyse_block(&a, 1);
        _diff += _smooth_coef * ((fast - slow) * _sensitivity - _diff);
        ++i;
        // The last sample is always tested, so a detector due to return to idle inside the skipped
        // range does so by the end of the sub-block.
        if (i < end && std::fabs(_diff) < bound) continue;
        _pos = i;
        if (_diff > ON_THR) {
          if (_det_state != DET_ON) {
            _state.set_state(EventGeneratorState::State_ON);
            _det_state = DET_ON;
            event = 1;
          }
        } else if (_diff < ON_RLS && _det_state == DET_ON) {
          _det_state = DET_IDLE;
        }
        // Tested apart from the on side, so that a steep fall can go from on through idle to off
        // on one sample. If several events fall in a sub-block, the last one is published.
        if (_diff < OFF_THR) {
          if (_det_state != DET_OFF) {
            _state.set_state(EventGeneratorState::State_OFF);
            _det_state = DET_OFF;
            event = -1;
          }
        } else if (_diff > OFF_RLS && _det_state == DET_OFF) {
          _det_state = DET_IDLE;
        }
      }
      // At low densities only on events are emitted.
      out = (event < 0 && _density < 0.25f) ? 0.0f : event;
    } else {
      // Starting again from off, no off event can come before the difference has risen above
      // OFF_RLS.
      _det_state = DET_OFF;
    }
  }
  _pos = end;
  publish(out);
}

void EventGeneratorUnit::process_block_midi(long nbr_spl) {
  // A zero trigger publishes 0 and leaves the editor's state as it was.
  const float v = _midi_dest_ptr != nullptr ? rezi::ModWrapperBase::read_trigger(*_midi_dest_ptr) : 0.0f;
  // The editor's LED shows the MIDI events as it shows the detected ones.
  if (v > 0) {
    _state.set_state(EventGeneratorState::State_ON);
  } else if (v < 0) {
    _state.set_state(EventGeneratorState::State_OFF);
  }
  _pos += nbr_spl;
  publish(v);
}

void EventGeneratorUnit::clear_buffers() {
  _fast.clear_buffers();
  _slow.clear_buffers();
  publish(0);
  _diff = 0;
  _pos = 0;
  _rest = false;
}

void EventGeneratorUnit::set_default_state() {
  _sens_ptr->set_val(8);
  _dens_ptr->set_val(0.5);
  clear_buffers();
}

}  // namespace fourbrine
