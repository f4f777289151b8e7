#pragma once
// Tess mode "Multi-parameter Ctrl": each of the 12 keys stands for a list of program
// parameters; while keys are held the modulation wheel moves every parameter of every held key
// by the wheel's change, and the wheel does not reach the synth. The key lists are filled once
// before the algorithm is initialised; keys, wheel and resets come from the audio thread.

#include <cstdint>
#include <vector>

#include "synquell/TessalyDirectAlgo.h"

class TessalyMultiParamCtrl : public TessalyDirectAlgoBase, public TessalyWheelKeys<std::uint16_t> {
public:
  void add_param_to_key(int key, int index);

  void modulate_param(float delta);

  void do_send_key_down(int key, float velo) override;
  void do_send_key_up(int key, float velo) override;
  void do_send_modifier(float val) override { modulate_param(compute_delta_from_modifier(val)); }
  // The capturing flag stays until the next key release.
  void do_reset() override { reset_groups(); }
  bool do_is_capturing_modifier() const override { return is_capturing(); }

private:
  static bool is_key(int key) { return key >= 0 && key < NBR_KEYS; }

  std::vector<int> _key_arr[NBR_KEYS];
};
