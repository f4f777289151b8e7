#pragma once
// One frequency shifter driven through rezi::DspInterface as the host adapters drive it, with
// the effects' host bridge double (owned by the DSP object once handed over).

#include <algorithm>
#include <memory>
#include <vector>

#include "rezi/DspInterface.h"
#include "sanguel/SanguelDsp.h"
#include "support/HostDspDouble.h"

namespace sanguel_test {

struct Rig {
  zolt::test::HostDspDouble* host = new zolt::test::HostDspDouble;
  std::unique_ptr<SanguelDsp> owner = std::make_unique<SanguelDsp>();
  rezi::DspInterface& dsp = *owner;

  explicit Rig(float fs = 44100, bool in_right = true, bool out_right = true) {
    host->in_right = in_right;
    host->out_right = out_right;
    dsp.set_host(*host);
    EXPECT_EQ(dsp.init(), 0);
    dsp.set_default_state();
    dsp.set_sample_freq(fs);
  }
  ~Rig() { dsp.restore(); }

  rezi::NormalizedParamInterface& param(int i) { return dsp.get_param_ref(i); }
  // Sets a real value and lets it take effect at once, as after a program change and a reset.
  void set_now(int i, double real) {
    param(i).set_val(real);
    dsp.clear_buffers();
  }

  // Renders in host blocks of blk frames; r_in may be empty when the right input is not used.
  void render(std::vector<float>& l, std::vector<float>& r, const std::vector<float>& l_in,
              const std::vector<float>& r_in, long blk = 512, bool mix = false) {
    const long len = long(l_in.size());
    l.resize(std::size_t(len));
    r.resize(std::size_t(len));
    for (long pos = 0; pos < len; pos += blk) {
      const long m = std::min(blk, len - pos);
      float* dst[2] = {l.data() + pos, r.data() + pos};
      const float* src[2] = {l_in.data() + pos, (r_in.empty() ? l_in : r_in).data() + pos};
      if (mix) {
        dsp.do_process_mix(dst, src, m, false);
      } else {
        dsp.do_process_replacing(dst, src, m, false);
      }
    }
  }
  std::vector<float> render_mono_in(const std::vector<float>& in, long blk = 512) {
    std::vector<float> l, r;
    render(l, r, in, in, blk);
    return l;
  }
};

}  // namespace sanguel_test
