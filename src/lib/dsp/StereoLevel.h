#pragma once

namespace dsp {

// 2x2 stereo gain matrix: l_to_r is the gain from the left input to the right output.
struct StereoLevel {
  float l_to_l;
  float l_to_r;
  float r_to_l;
  float r_to_r;
};

}  // namespace dsp
