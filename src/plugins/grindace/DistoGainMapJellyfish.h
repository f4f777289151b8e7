#pragma once
// Compensation of "Jellyfish": 1 / pre-gain above unity drive, 1 below.

class DistoGainMapJellyfish {
public:
  float get_gain(float pre_gain, float /*add_param*/) const { return (pre_gain > 1) ? 1.0f / pre_gain : 1.0f; }
};
