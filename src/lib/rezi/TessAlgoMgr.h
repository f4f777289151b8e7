#pragma once

#include "basic/SharedPtr.h"
#include "basic/fnc.h"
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

  void do_tick(long nbr_spl) override {
    if (_tick_algo != nullptr) _tick_algo->do_tick(nbr_spl);
  }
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
    _tick_algo = nullptr;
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
  TessAlgoInterface* _tick_algo = nullptr;  // _cur_algo when it has a tick, else null
};

// A manager of N modes, one algorithm each, named by a table of N texts: it owns the
// algorithms and the toolkit they share, passes rates and morph times to all of them and
// switches the current one. A product's manager creates its algorithms with set_algo, links
// them (link_algos, init_algos) and undoes that with restore_modes.
template <int N>
class TessAlgoMgrModes : public virtual TessAlgoMgrMultiInterface, public virtual TessAlgoMgrMixin {
public:
  using AlgoSPtr = basic::SharedPtr<TessAlgoInterface>;

  explicit TessAlgoMgrModes(const char* const* name_arr) : _name_arr(name_arr) {}

  TessAlgoInterface* use_algo(int mode) const { return mode >= 0 && mode < N ? _algo_arr[mode].get() : nullptr; }

  void do_set_sample_freq(float fs) override {
    for (TessAlgoBase* algo : _base_arr) {
      if (algo != nullptr) algo->do_set_sample_freq(fs);
    }
  }
  void do_set_max_morph_time(float t) override {
    TessAlgoMgrMixin::do_set_max_morph_time(t);
    for (TessAlgoBase* algo : _base_arr) {
      if (algo != nullptr) algo->do_set_max_morph_time(t);
    }
  }
  // A mode outside 0 .. N - 1, or the current one, changes nothing; a mode without algorithm
  // only becomes the mode. Otherwise its algorithm becomes current and every key LED goes dark.
  void do_set_mode(int mode) override {
    if (mode == _mode || mode < 0 || mode >= N) return;
    _mode = mode;
    if (_algo_arr[mode].is_null()) return;
    before_mode_change();
    change_cur_algo(_algo_arr[mode].get(), _toolkit.use_led_mgr());
  }
  int do_get_mode() const override { return _mode; }
  int do_get_nbr_modes() const override { return N; }
  // At most len - 1 characters, always terminated; an empty text for a mode outside 0 .. N - 1.
  void do_get_mode_name(int mode, char* txt, int len) const override {
    basic::strncpy_0(txt, mode >= 0 && mode < N ? _name_arr[mode] : "", len);
  }

protected:
  template <class T>
  T* set_algo(int mode, T* algo) {
    _algo_arr[mode] = AlgoSPtr(algo);
    _base_arr[mode] = algo;
    return algo;
  }
  void link_algos() {
    for (TessAlgoBase* algo : _base_arr) {
      if (algo != nullptr) algo->set_toolkit(_toolkit);
    }
  }
  void init_algos() {
    for (TessAlgoBase* algo : _base_arr) {
      if (algo != nullptr) algo->init();
    }
  }
  // Every algorithm restored, the toolkit cleared, no mode and no current algorithm.
  void restore_modes() {
    for (TessAlgoBase* algo : _base_arr) {
      if (algo != nullptr) algo->restore();
    }
    _toolkit.restore();
    _mode = -1;
    clear_cur_algo();
  }
  // Called before another algorithm becomes current.
  virtual void before_mode_change() {}

  TessToolkit _toolkit;
  int _mode = -1;
  AlgoSPtr _algo_arr[N];
  TessAlgoBase* _base_arr[N] = {};  // typed views of _algo_arr

private:
  const char* const* _name_arr;
};

}  // namespace rezi
