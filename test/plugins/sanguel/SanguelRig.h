#pragma once
// One frequency shifter driven through rezi::DspInterface as the host adapters drive it, with
// the effects' host bridge double (owned by the DSP object once handed over).

#include <vector>

#include "sanguel/SanguelDsp.h"
#include "support/EffectDspRig.h"

namespace sanguel_test {

struct Rig : zolt::test::EffectDspRig<SanguelDsp, true> {
  explicit Rig(float fs = 44100, bool in_right = true, bool out_right = true)
      : EffectDspRig(in_right, out_right, fs) {}

  // Sets a real value and lets it take effect at once, as after a program change and a reset.
  void set_now(int i, double real) {
    param(i).set_val(real);
    dsp.clear_buffers();
  }

  std::vector<float> render_mono_in(const std::vector<float>& in, long blk = 512) {
    std::vector<float> l, r;
    render(l, r, in, in, blk);
    return l;
  }
};

}  // namespace sanguel_test
