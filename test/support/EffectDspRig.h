#pragma once
// An effect's DSP object driven through rezi::DspInterface as its host adapter drives it: a
// host bridge double, init, the default state and the rate; blocks rendered replacing or
// mixing into the destination.

#include <algorithm>
#include <memory>
#include <vector>

#include "rezi/DspInterface.h"
#include "support/HostDspDouble.h"

namespace zolt::test {

// DSP_OWNS_HOST: the DSP object deletes the host bridge it is given, so the rig hands it one on
// the heap and leaves its deletion to it.
template <class Dsp, bool DSP_OWNS_HOST = false>
struct EffectDspRig {
  std::unique_ptr<HostDspDouble> host_owner = DSP_OWNS_HOST ? nullptr : std::make_unique<HostDspDouble>();
  HostDspDouble& host = DSP_OWNS_HOST ? *new HostDspDouble : *host_owner;
  std::unique_ptr<Dsp> owner = std::make_unique<Dsp>();
  rezi::DspInterface& dsp = *owner;
  bool init_ok = false;

  explicit EffectDspRig(bool right_in = true, bool right_out = true, float fs = 44100) {
    host.in_right = right_in;
    host.out_right = right_out;
    dsp.set_host(host);
    init_ok = dsp.init() == 0;
    EXPECT_TRUE(init_ok);
    dsp.set_default_state();
    dsp.set_sample_freq(fs);
  }
  ~EffectDspRig() { dsp.restore(); }
  EffectDspRig(const EffectDspRig&) = delete;
  EffectDspRig& operator=(const EffectDspRig&) = delete;

  rezi::NormalizedParamInterface& param(int i) { return dsp.get_param_ref(i); }
  void render(std::vector<float>& l, std::vector<float>& r, const std::vector<float>& in_l,
              const std::vector<float>& in_r, long blk = 512, bool mix = false) {
    l.resize(in_l.size());
    r.resize(in_l.size());
    for (long pos = 0; pos < long(in_l.size()); pos += blk) {
      const long m = std::min(blk, long(in_l.size()) - pos);
      float* dst[2] = {&l[std::size_t(pos)], &r[std::size_t(pos)]};
      const float* src[2] = {&in_l[std::size_t(pos)], &in_r[std::size_t(pos)]};
      if (mix) {
        dsp.do_process_mix(dst, src, m, false);
      } else {
        dsp.do_process_replacing(dst, src, m, false);
      }
    }
  }
};

}  // namespace zolt::test
