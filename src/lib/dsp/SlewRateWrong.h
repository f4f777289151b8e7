#pragma once
// Moves a value towards its target at a fixed rate: one unit per time_per_unit seconds, so a
// long move takes longer than a short one. Owners read _cur (and _step != 0 while moving).

namespace dsp {

class SlewRateWrong {
public:
  // A running move keeps its speed in units per second.
  void set_time_per_unit(float t);
  void set_sample_freq(float fs);
  void set_val(float v);
  void tick(long nbr_spl);
  // Stops at the target at once.
  void jump_to_target();

  float _time_per_unit = 10.0f;
  float _sample_freq = 44100;
  float _val = 0;
  float _target = 0;
  double _cur = 0;
  double _step = 0;
};

}  // namespace dsp
