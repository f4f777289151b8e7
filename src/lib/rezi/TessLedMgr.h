#pragma once

#include <atomic>
#include <climits>
#include <cmath>

namespace rezi {

// The key LEDs as the editor sees them.
class TessLedMgrInterface {
public:
  struct LedValue {
    int _key;
    float _val;
  };

  virtual ~TessLedMgrInterface() = default;
  virtual int get_nbr_key() const = 0;
  virtual float get_key_led_value(int key) const = 0;
  virtual void activate(bool flag) = 0;
  virtual bool is_active() const = 0;
  // Posts a key (or -1: none lit) for a reset at the next tick; any thread.
  virtual void reset_async(int key) = 0;
};

// The key LEDs as the algorithms drive them (audio thread).
class TessLedMgrDspInterface : public TessLedMgrInterface {
public:
  virtual void init() = 0;
  virtual void restore() = 0;
  virtual void morph_to(int key, float time) = 0;
  virtual void morph_to(const LedValue* list, float time, int nbr) = 0;
  virtual void morph_back(float time) = 0;
  virtual void stop() = 0;
  virtual void reset(int key) = 0;
  virtual void set_sample_freq(float fs) = 0;
  virtual void tick(int nbr_spl) = 0;
};

// One brightness per key, moving linearly from a start pattern to a target pattern over a
// morph. Three banks take turns as start, target and shown pattern. The editor reads the
// shown values while the audio thread writes them, so every value is an atomic (relaxed: a
// display may mix two ticks). The reset mailbox is one atomic word, so the GUI thread and the
// audio thread may both post: the latest post wins and is taken once. A tick looks at the
// mailbox with a plain load and takes a post with the acquiring exchange only when there is
// one, so an idle tick costs no locked instruction; a post made meanwhile waits for the next.
// An owner may give a flag that every call that can give a tick work raises (activation, a
// post, a morph's start): while it stays down and has_tick_work() is false, a tick would do
// nothing and need not be made.
template <int N>
class TessLedMgr final : public TessLedMgrDspInterface {
public:
  TessLedMgr() { _mailbox.store(0, std::memory_order_relaxed); }
  ~TessLedMgr() override = default;

  int get_nbr_key() const override { return N; }
  float get_key_led_value(int key) const override {
    if (key < 0 || key >= N) return 0;
    return _bank[_shown.load(std::memory_order_relaxed)][key].load(std::memory_order_relaxed);
  }
  void activate(bool flag) override {
    _active.store(flag, std::memory_order_relaxed);
    if (flag) raise_due();
  }
  bool is_active() const override { return _active.load(std::memory_order_relaxed); }
  void reset_async(int key) override {
    _mailbox.store(key < 0 ? -1 : key, std::memory_order_release);
    raise_due();
  }
  // Raised (release) after each change a tick must see; null: none.
  void set_due_flag(std::atomic<bool>* due) { _due = due; }
  // A tick would go on changing something: active with a morph under way (a post raises the
  // flag itself).
  bool has_tick_work() const { return is_active() && _pos < _len; }

  void init() override {
    for (auto& bank : _bank) {
      for (auto& v : bank) v.store(0, std::memory_order_relaxed);
    }
    _start = 0;
    _target = 1;
    _shown.store(2, std::memory_order_relaxed);
    _mailbox.store(0, std::memory_order_release);  // the first active tick lights key 0
  }
  void restore() override {}

  void morph_to(int key, float time) override {
    if (!is_active()) return;
    clear_bank(_target);
    if (key >= 0 && key < N) set(_target, key, 1.0f);
    init_morph(time);
  }
  void morph_to(const LedValue* list, float time, int nbr) override {
    if (!is_active()) return;
    clear_bank(_target);
    for (int k = 0; k < nbr; ++k) {
      if (list[k]._key >= 0 && list[k]._key < N) set(_target, list[k]._key, list[k]._val);
    }
    init_morph(time);
  }
  void morph_back(float time) override {
    if (!is_active()) return;
    const int tmp = _start;
    _start = _target;
    _target = tmp;
    init_morph(time);
  }
  void stop() override { _len = 0; }
  void reset(int key) override {
    stop();
    for (int b = 0; b < 3; ++b) clear_bank(b);
    if (key >= 0) morph_to(key, 0.0f);
  }
  void set_sample_freq(float fs) override { _sample_freq = fs; }

  // Out of line: the owners' ticks test has_tick_work() or a flag first and call it rarely.
  [[gnu::noinline]] void tick(int nbr_spl) override {
    if (!is_active()) return;
    if (_mailbox.load(std::memory_order_relaxed) != EMPTY) {
      const int posted = _mailbox.exchange(EMPTY, std::memory_order_acquire);
      if (posted != EMPTY) reset(posted);
    }
    if (_pos >= _len) return;
    const int n = nbr_spl < 0 ? 0 : nbr_spl;
    _pos += n < _len - _pos ? n : _len - _pos;
    const float f = float(_pos) / float(_len);
    const int shown = _shown.load(std::memory_order_relaxed);
    for (int i = 0; i < N; ++i) {
      const float a = get(_start, i);
      set(shown, i, a + f * (get(_target, i) - a));
    }
  }

private:
  static constexpr int EMPTY = INT_MIN;

  float get(int bank, int key) const { return _bank[bank][key].load(std::memory_order_relaxed); }
  void set(int bank, int key, float v) { _bank[bank][key].store(v, std::memory_order_relaxed); }
  void clear_bank(int bank) {
    for (int i = 0; i < N; ++i) set(bank, i, 0.0f);
  }
  void init_morph(float time) {
    const int shown = _shown.load(std::memory_order_relaxed);
    for (int i = 0; i < N; ++i) set(_start, i, get(shown, i));
    const float len = std::ceil(time * _sample_freq);
    _len = !(len >= 1) ? 1 : (len >= float(INT_MAX / 2) ? INT_MAX / 2 : int(len));
    _pos = 0;
    raise_due();
  }
  void raise_due() {
    if (_due != nullptr) _due->store(true, std::memory_order_release);
  }

  std::atomic<float> _bank[3][N] = {};
  int _start = 0;
  int _target = 1;
  std::atomic<int> _shown{2};
  float _sample_freq = 0;
  int _pos = 0;
  int _len = 0;
  std::atomic<bool> _active{false};
  std::atomic<int> _mailbox{0};
  std::atomic<bool>* _due = nullptr;
};

}  // namespace rezi
