#pragma once

#include "rezi/MidiReceiverInterface.h"
#include "rezi/TessAlgo.h"

namespace rezi {

// A keyboard morph manager: keyboard settings and MIDI, for the current algorithm.
class TessAlgoMgrInterface : public virtual MidiReceiverSyncInterface {
public:
  virtual void do_set_sample_freq(float fs) = 0;
  virtual void do_tick(long nbr_spl) = 0;
  virtual void do_set_activity(bool flag) = 0;
  virtual bool do_get_activity() const = 0;
  virtual void do_set_base_key(int note) = 0;
  virtual int do_get_base_key() const = 0;
  virtual void do_set_channel(int chn) = 0;  // 0 to 15, -1 all
  virtual int do_get_channel() const = 0;
  virtual void do_set_sensitivity(float s) = 0;
  virtual float do_get_sensitivity() const = 0;
  virtual void do_set_max_morph_time(float t) = 0;
  virtual float do_get_max_morph_time() const = 0;
  virtual void do_set_kbd_loop(bool flag) = 0;
  virtual bool do_get_kbd_loop() const = 0;
};

// A manager of several algorithms, one per mode (0 ...; -1 none).
class TessAlgoMgrMultiInterface : public virtual TessAlgoMgrInterface {
public:
  virtual void do_set_mode(int mode) = 0;
  virtual int do_get_mode() const = 0;
  virtual int do_get_nbr_modes() const = 0;
  // At most len characters and a terminator.
  virtual void do_get_mode_name(int mode, char* txt, int len) const = 0;
};

// The reusable part of a manager: filters notes by channel and key range, maps them to the
// current algorithm's keys and routes notes, the modulation wheel, channel commands and resets
// to it. Without a current algorithm every event passes on untouched.
class TessAlgoMgrMixin : public virtual TessAlgoMgrInterface {
public:
  bool filter_note(int chn, int note) const;
  int get_note_offset(int note) const;

  void do_tick(long nbr_spl) override;
  void do_set_activity(bool flag) override;
  bool do_get_activity() const override { return _activity; }
  void do_set_base_key(int note) override { _base_key = note; }
  int do_get_base_key() const override { return _base_key; }
  void do_set_channel(int chn) override { _channel = chn; }
  int do_get_channel() const override { return _channel; }
  void do_set_sensitivity(float s) override { _sensitivity = s; }
  float do_get_sensitivity() const override { return _sensitivity; }
  void do_set_max_morph_time(float t) override { _max_morph_time = t; }
  float do_get_max_morph_time() const override { return _max_morph_time; }
  void do_set_kbd_loop(bool flag) override { _kbd_loop = flag; }
  bool do_get_kbd_loop() const override { return _kbd_loop; }

  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override;
  int do_send_midi_note_off(int chn, int note, float velo) override;
  int do_send_midi_cc(int chn, int ctrl, int val) override;
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override;
  int do_send_midi_reset() override;

  TessAlgoInterface* use_cur_algo() const { return _cur_algo; }
  int get_key_range() const { return _key_range; }

protected:
  // Makes algo current: the old one is deactivated, the new one's key range read and the new
  // one activated; then every key LED goes dark (when leds is given). Null leaves no algorithm.
  void change_cur_algo(TessAlgoInterface* algo, TessLedMgrDspInterface* leds);
  void clear_cur_algo() {
    _cur_algo = nullptr;
    _key_range = -1;
  }

private:
  bool _activity = false;
  int _base_key = 0;
  int _channel = -1;
  float _sensitivity = 0;
  float _max_morph_time = 0;
  bool _kbd_loop = false;
  int _key_range = -1;
  TessAlgoInterface* _cur_algo = nullptr;
};

}  // namespace rezi
