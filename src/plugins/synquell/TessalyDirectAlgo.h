#pragma once
// Shared parts of the instrument's own Tess modes, which change program parameters at once
// instead of starting morphs.

#include <cstdint>

#include "rezi/TessAlgo.h"

// No sample rate, no tick, nothing to do when activated, initialised or restored; 12 keys.
class TessalyDirectAlgoBase : public rezi::TessAlgoBase {
public:
  enum { NBR_KEYS = 12 };

  void do_set_sample_freq(float) override {}
  void do_tick(long) override {}
  int do_get_key_range() const override { return NBR_KEYS; }
  void do_activate(bool) override {}

protected:
  void do_init() override {}
  void do_restore() override {}
};

// Groups selected by held keys (a bit set of type M), the modulation wheel's last position,
// and the capture of the wheel from a selecting key until the last such key is released.
template <class M>
class TessalyWheelKeys {
public:
  void select_group(int group) { _mask = M(_mask | (1u << group)); }
  void deselect_group(int group) { _mask = M(_mask & ~(1u << group)); }
  bool is_group_selected(int group) const { return ((_mask >> group) & 1u) != 0; }
  bool is_group_selected() const { return _mask != 0; }

  // Stores the new wheel position and answers its difference to the previous one.
  float compute_delta_from_modifier(float val) {
    const float d = val - _last_modifier;
    _last_modifier = val;
    return d;
  }

  // Forgets the held keys and gives the wheel back: the mode is left or the keyboard switched
  // off while keys are down, so their releases will not arrive here.
  void release_capture() {
    _mask = 0;
    _capturing_flag = false;
  }

protected:
  void press_group(int group) {
    select_group(group);
    _capturing_flag = true;
  }
  void release_group(int group) {
    deselect_group(group);
    if (!is_group_selected()) _capturing_flag = false;
  }
  // A reset: nothing selected, the wheel counted from 0. The capture stays until the next
  // release of a selecting key.
  void reset_groups() {
    _mask = 0;
    _last_modifier = 0;
  }
  bool is_capturing() const { return _capturing_flag; }

private:
  M _mask = 0;
  float _last_modifier = 0;
  bool _capturing_flag = false;
};
