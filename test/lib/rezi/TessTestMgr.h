/*
 * Calls reaching an algorithm are appended to its public vectors or counted, and a test reads them
 * back afterwards. The manager indexes plain pointers to such algorithms by mode, and a change of
 * mode hands the chosen one to the inherited change_cur_algo together with leds. The key range and
 * the capture answer are fixed at construction.
 */
#pragma once
// Test doubles of the keyboard morph toolkit: an algorithm that records what reaches it and a
// manager of such algorithms, one per mode.

#include <cstdio>
#include <string>
#include <vector>

#include "basic/fnc.h"
#include "rezi/TessAlgoMgr.h"
#include "rezi/TessLedMgr.h"

namespace zolt::test {

class RecordingAlgo : public rezi::TessAlgoBase {
public:
  explicit RecordingAlgo(int range = 12, bool capture = false) : _range(range), _capture(capture) {}

  struct Key {
    bool down;
    int key;
    float velo;
  };
  // Downs and ups share one list, which keeps their relative order; their order against modifiers
  // or ticks is not kept.
  std::vector<Key> keys;
  std::vector<float> modifiers;
  std::vector<long> ticks;
  std::vector<bool> activations;
  int resets = 0;
  int inits = 0;

  void do_set_sample_freq(float) override {}
  void do_tick(long n) override { ticks.push_back(n); }
  void do_send_key_down(int key, float velo) override { keys.push_back({true, key, velo}); }
  void do_send_key_up(int key, float velo) override { keys.push_back({false, key, velo}); }
  void do_send_modifier(float v) override { modifiers.push_back(v); }
  void do_reset() override { ++resets; }
  bool do_is_capturing_modifier() const override { return _capture; }
  int do_get_key_range() const override { return _range; }
  void do_activate(bool flag) override { activations.push_back(flag); }

protected:
  void do_init() override { ++inits; }
  void do_restore() override {}

private:
  int _range;
  bool _capture;
};

// Modes 0 .. n-1 named "Mode 0" ...; the algorithms belong to the test.
class TestAlgoMgr : public virtual rezi::TessAlgoMgrMultiInterface, public virtual rezi::TessAlgoMgrMixin {
public:
  std::vector<RecordingAlgo*> algos;
  // Read at each change of mode, so a pointer set later takes effect from the next change.
  rezi::TessLedMgrDspInterface* leds = nullptr;

  void do_set_sample_freq(float fs) override {
    for (RecordingAlgo* a : algos) a->do_set_sample_freq(fs);
  }
  void do_set_mode(int mode) override {
    if (mode == _mode) return;
    // Stored before the range check: with two algorithms, mode 5 is reported by do_get_mode while
    // the current algorithm stays. Fill algos first, since mode 0 set on an empty list makes a
    // second do_set_mode(0) return early.
    _mode = mode;
    if (mode >= 0 && mode < int(algos.size())) change_cur_algo(algos[std::size_t(mode)], leds);
  }
  int do_get_mode() const override { return _mode; }
  int do_get_nbr_modes() const override { return int(algos.size()); }
  void do_get_mode_name(int mode, char* txt, int len) const override {
    char work[32];
    std::snprintf(work, sizeof(work), "Mode %d", mode);
    basic::strncpy_0(txt, work, len + 1);
  }

private:
  // Starts at -1 so that the first do_set_mode(0) counts as a change.
  int _mode = -1;
};

}  // namespace zolt::test
