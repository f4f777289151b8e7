#pragma once
// Peak envelope follower with attack and release times in seconds: each coefficient is the
// fraction 1 - e^(-1 / (sample rate * time)) of the distance covered per sample. A time of 0 or
// less follows at once (coefficient 1).

#include "dsp/EnvFollowerBase.h"

namespace dsp {

class EnvFollowerPeakAR : public EnvFollowerBase {
public:
  EnvFollowerPeakAR();
  virtual ~EnvFollowerPeakAR() = default;

  void set_sample_freq(float fs);
  void set_attack_time(float t);
  void set_release_time(float t);
  void update_param();

  float get_sample_freq() const { return _sample_freq; }
  float get_attack_time() const { return _attack_time; }
  float get_release_time() const { return _release_time; }

private:
  float _sample_freq = 44100.0f;
  float _attack_time = 0.001f;
  float _release_time = 0.03f;
};

}  // namespace dsp
