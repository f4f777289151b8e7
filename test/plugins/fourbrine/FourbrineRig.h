#pragma once
// The multi-band effect's DSP object driven through rezi::DspInterface as the host adapter
// drives it (the effects' rig, the host bridge double handed over to the DSP object, which deletes
// it), rendering stereo buffers.

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fourbrine/FourbrineDsp.h"
#include "rezi/NormalizedParamInterface.h"
#include "lib/dsp/SignalMeasure.h"
#include "support/EffectDspRig.h"

namespace fourbrine::test {

struct Stereo {
  std::vector<float> l;
  std::vector<float> r;
  explicit Stereo(long n = 0, float v = 0) : l(std::size_t(n), v), r(std::size_t(n), v) {}
  long size() const { return long(l.size()); }
};

struct FourbRig : zolt::test::EffectDspRig<FourbrineDsp, true> {
  static constexpr float FS = 44100;

  explicit FourbRig(bool right_in = true, bool right_out = true) : EffectDspRig(right_in, right_out, FS) {}

  rezi::NormalizedParamInterface& param(int i) const { return dsp.get_param_ref(i); }
  std::string name(int i) const {
    char txt[256] = {};
    param(i).get_name(txt, sizeof(txt));
    return txt;
  }
  // Renders the input in host blocks of blk frames (the last one shorter).
  Stereo render(const Stereo& in, long blk = 512, bool mix = false, Stereo out = Stereo()) {
    if (out.size() != in.size()) out = Stereo(in.size());
    for (long pos = 0; pos < in.size(); pos += blk) {
      const long m = std::min(blk, in.size() - pos);
      float* dst[2] = {&out.l[std::size_t(pos)], &out.r[std::size_t(pos)]};
      const float* src[2] = {&in.l[std::size_t(pos)], &in.r[std::size_t(pos)]};
      if (mix) {
        dsp.do_process_mix(dst, src, m, false);
      } else {
        dsp.do_process_replacing(dst, src, m, false);
      }
    }
    return out;
  }
  // Renders the input in host blocks of blk frames, before(pos) called ahead of the block at
  // pos (the place for a change the host makes between blocks).
  template <class Before>
  Stereo render_changing(const Stereo& in, long blk, Before before) {
    Stereo out(in.size());
    for (long pos = 0; pos < in.size(); pos += blk) {
      before(pos);
      const long m = std::min(blk, in.size() - pos);
      float* dst[2] = {&out.l[std::size_t(pos)], &out.r[std::size_t(pos)]};
      const float* src[2] = {&in.l[std::size_t(pos)], &in.r[std::size_t(pos)]};
      dsp.do_process_replacing(dst, src, m, false);
    }
    return out;
  }
  // One host block of n frames (0 allowed) from the start of the buffers.
  void process(Stereo& out, const Stereo& in, long n, bool mix = false) {
    float* dst[2] = {out.l.data(), out.r.data()};
    const float* src[2] = {in.l.data(), in.r.data()};
    if (mix) {
      dsp.do_process_mix(dst, src, n, false);
    } else {
      dsp.do_process_replacing(dst, src, n, false);
    }
  }
  Stereo render_dc(long n, float v = 1.0f, long blk = 512) { return render(Stereo(n, v), blk); }
};

// Uniform noise of ±0.5 on the left, scaled by right_gain on the right.
inline Stereo noise(long n, unsigned seed, float right_gain = 1) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> d(-0.5f, 0.5f);
  Stereo s(n);
  for (long i = 0; i < n; ++i) {
    s.l[std::size_t(i)] = d(gen);
    s.r[std::size_t(i)] = right_gain * d(gen);
  }
  return s;
}

inline double rms(const std::vector<float>& x, long beg, long end) {
  return end > beg ? dsptest::rms(&x[std::size_t(beg)], end - beg) : 0.0;
}

}  // namespace fourbrine::test
