#pragma once
// Tess mode "Multi-parameter Ctrl": each of the 12 keys stands for a list of program
// parameters; while keys are held the modulation wheel moves every parameter of every held key
// by the wheel's change, and the wheel does not reach the synth. The key lists are filled once
// before the algorithm is initialised; keys, wheel and resets come from the audio thread.

#include <cstdint>
#include <vector>

#include "rezi/TessAlgo.h"

class TessalyMultiParamCtrl : public rezi::TessAlgoBase {
public:
  enum { NBR_KEYS = 12 };

  void add_param_to_key(int key, int index);

  void select_group(int key) { _key_mask = std::uint16_t(_key_mask | (1u << key)); }
  void deselect_group(int key) { _key_mask = std::uint16_t(_key_mask & ~(1u << key)); }
  bool is_group_selected(int key) const { return ((_key_mask >> key) & 1u) != 0; }
  bool is_group_selected() const { return _key_mask != 0; }

  float compute_delta_from_modifier(float val);
  void modulate_param(float delta);

  // Forgets the held keys and gives the wheel back: the mode is left or the keyboard switched
  // off while keys are down, so their releases will not arrive here.
  void release_capture() {
    _key_mask = 0;
    _capturing_flag = false;
  }

  void do_set_sample_freq(float) override {}
  void do_tick(long) override {}
  void do_send_key_down(int key, float velo) override;
  void do_send_key_up(int key, float velo) override;
  void do_send_modifier(float val) override { modulate_param(compute_delta_from_modifier(val)); }
  // The capturing flag stays until the next key release.
  void do_reset() override {
    _key_mask = 0;
    _last_modifier = 0;
  }
  bool do_is_capturing_modifier() const override { return _capturing_flag; }
  int do_get_key_range() const override { return NBR_KEYS; }
  void do_activate(bool) override {}

protected:
  void do_init() override {}
  void do_restore() override {}

private:
  static bool is_key(int key) { return key >= 0 && key < NBR_KEYS; }

  std::vector<int> _key_arr[NBR_KEYS];
  float _last_modifier = 0;
  std::uint16_t _key_mask = 0;
  bool _capturing_flag = false;
};
