#pragma once
// Driving one distortion algorithm in the tests: the band's set-up order, then a rendered block.

#include "grindace/DistoDspInterface.h"

#include <vector>

namespace grindace_test {

// Rate, bias, additional parameter and pre-gain, then the update, as the band sends them.
inline void setup(DistoDspInterface& d, float fs, float pre_gain = 1, float bias = 0, float param = 0) {
  d.set_sample_freq(fs);
  d.set_bias(bias);
  d.set_additional_parameter(param);
  d.set_pre_gain(pre_gain);
  d.update();
}

inline std::vector<float> render(DistoDspInterface& d, const std::vector<float>& in) {
  std::vector<float> out(in.size());
  d.process_block(out.data(), in.data(), long(in.size()));
  return out;
}

}  // namespace grindace_test
