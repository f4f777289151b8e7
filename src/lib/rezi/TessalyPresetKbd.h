#pragma once
// Preset keyboards: key k glides to program k of the bank. TessalyPresetKbd holds the sound
// where the glide got to when the keys are released; TessalyPresetBfKbd glides back to the
// sound from before the first key. While several keys are held, the highest one wins.
// TessalyPresetTrigKbd toggles: a press glides to the key's program, a second press of the
// same key stops the glide where it is; releases do nothing.

#include "rezi/BankManager.h"
#include "rezi/DspInterface.h"
#include "rezi/Keyboard.h"
#include "rezi/PMorpher.h"
#include "rezi/ProgramSlot.h"
#include "rezi/TessAlgo.h"
#include "rezi/TessLedMgr.h"

namespace rezi {

template <int NK>
class TessalyPresetKbdBase : public TessAlgoBase {
public:
  void do_set_sample_freq(float) override {}
  void do_tick(long) override {}
  bool do_has_tick() const override { return false; }
  void do_send_modifier(float) override {}
  // Forgets the held keys; a glide in progress goes on.
  void do_reset() override { _keys.all_notes_off(); }
  int do_get_key_range() const override { return NK; }
  void do_activate(bool) override {}

protected:
  bool is_in_range(int key) const {
    const BankManager* bank = use_toolkit().use_bank();
    return bank != nullptr && key >= 0 && key < bank->get_nbr_prog();
  }
  void glide_to_prog(int key, float time) {
    if (PMorpherCmdInterface* m = use_toolkit().use_morpher()) m->do_start((*use_toolkit().use_bank())[key], time);
    if (TessLedMgrDspInterface* leds = use_toolkit().use_led_mgr()) leds->morph_to(key, time);
  }
  // An in-range key: glide to its program and mark it held.
  void press(int key, float velo, float time) {
    if (!is_in_range(key)) return;
    _last_velo = velo;
    glide_to_prog(key, time);
    _keys.press_note(key);
  }
  // Releases the key; answers the highest key still held, -1 when none. While keys remain, the
  // glide goes to the highest one's program with the latest press's velocity.
  int release(int key) {
    _keys.release_note(key);
    const int high = _keys.get_nbr_notes_on() < 1 ? -1 : _keys.find_highest_note_on();
    if (high >= 0 && is_in_range(high)) glide_to_prog(high, this->compute_morph_time(_last_velo));
    return high;
  }

  float _last_velo = 0;
  Keyboard _keys;
};

template <int NK>
class TessalyPresetKbd : public TessalyPresetKbdBase<NK> {
public:
  void do_send_key_down(int key, float velo) override { this->press(key, velo, this->compute_morph_time(velo)); }
  void do_send_key_up(int key, float) override {
    if (!this->is_in_range(key) || this->release(key) >= 0) return;
    if (PMorpherCmdInterface* m = this->use_toolkit().use_morpher()) m->do_stop();
    if (TessLedMgrDspInterface* leds = this->use_toolkit().use_led_mgr()) leds->stop();
  }

protected:
  void do_init() override {}
  void do_restore() override {}
};

template <int NK>
class TessalyPresetBfKbd : public TessalyPresetKbdBase<NK> {
public:
  // The sound before the first key is captured also for a key out of range.
  void do_send_key_down(int key, float velo) override {
    const float time = this->compute_morph_time(velo);
    if (this->_keys.get_nbr_notes_on() < 1) capture_origin();
    this->press(key, velo, time);
  }
  void do_send_key_up(int key, float) override {
    if (!this->is_in_range(key) || this->release(key) >= 0) return;
    const float time = this->compute_morph_time(this->_last_velo);
    if (PMorpherCmdInterface* m = this->use_toolkit().use_morpher()) m->do_start(_origin, time);
    if (TessLedMgrDspInterface* leds = this->use_toolkit().use_led_mgr()) {
      const TessLedMgrInterface::LedValue dark{0, 0.0f};
      leds->morph_to(&dark, time, 1);
    }
  }

protected:
  void do_init() override {
    if (DspInterface* dsp = this->use_toolkit().use_dsp()) _origin.reserve_nbr_param(dsp->get_nbr_param());
  }
  void do_restore() override {}

private:
  void capture_origin() {
    if (DspInterface* dsp = this->use_toolkit().use_dsp()) dsp->do_get_program_parameters(_origin);
  }

  ProgramSlot _origin;
};

template <int NK>
class TessalyPresetTrigKbd : public TessalyPresetKbdBase<NK> {
public:
  void do_send_key_down(int key, float velo) override {
    if (_running_key >= 0 && key == _running_key) {
      _running_key = -1;
      if (PMorpherCmdInterface* m = this->use_toolkit().use_morpher()) m->do_stop();
      if (TessLedMgrDspInterface* leds = this->use_toolkit().use_led_mgr()) leds->stop();
      return;
    }
    if (!this->is_in_range(key)) return;
    _running_key = key;
    this->glide_to_prog(key, this->compute_morph_time(velo));
  }
  void do_send_key_up(int, float) override {}
  // Forgets the running glide's key; the glide itself goes on.
  void do_reset() override { _running_key = -1; }
  int get_running_key() const { return _running_key; }

protected:
  void do_init() override {}
  void do_restore() override {}

private:
  int _running_key = -1;
};

}  // namespace rezi
