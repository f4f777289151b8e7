#pragma once
// What the band splitter's tests share: its work buffers, aligned as the engine holds them, a DC
// blocker set to given coefficients and memories, and a fixture of two splitters (one for the
// road under test, one for the road it must match) with their buffers, blockers and noise.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "dsp/OnePole.h"
#include "grindace/BandSplitter.h"
#include "grindace/WorkBufArray.h"
#include "zolt/dsp/BasicMixingAlign.h"

namespace grtest {

struct alignas(64) AlignedBufs {
  WorkBufArray arr;
};

// A DC blocker's coefficients and memories, each channel's its own.
inline void set_dc(dsp::OnePole& f, float b0, float a1, float mem_x, float mem_y) {
  f.use_z_eq_b()[0] = b0;
  f.use_z_eq_b()[1] = -b0;
  f.use_z_eq_a()[1] = a1;
  f.set_mem(mem_x, mem_y);
}

// Splitters a and b on buffers ba and bb of their own, both at one rate and split; each one's
// two channels' DC blockers (dc_a, dc_b), alike; a noise of the test's seed.
class SplitterPair : public ::testing::Test {
protected:
  // 0, or the first splitter's init result that is not.
  int init(double sample_freq, const float splits[3]) {
    zolt::dsp::BasicMixingAlign::setup();
    for (auto [s, bufs] : {std::pair{&a, _bufs_a.get()}, std::pair{&b, _bufs_b.get()}}) {
      if (const int ret = s->init(&bufs->arr); ret != 0) return ret;
      s->set_sample_freq(sample_freq);
      s->set_split_freq(splits);
      s->update();
    }
    return 0;
  }
  // Both pairs of blockers with the same coefficients, each channel's memories its own.
  void set_dcs(float mem_x0, float mem_y0, float mem_x1, float mem_y1) {
    for (dsp::OnePole* dc : {dc_a, dc_b}) {
      set_dc(dc[0], 0.995f, -0.99f, mem_x0, mem_y0);
      set_dc(dc[1], 0.97f, -0.94f, mem_x1, mem_y1);
    }
  }
  float noise() {
    seed = seed * 1664525u + 1013904223u;
    return float(int32_t(seed)) * (1.0f / 2147483648.0f);
  }

  std::unique_ptr<AlignedBufs> _bufs_a = std::make_unique<AlignedBufs>();
  std::unique_ptr<AlignedBufs> _bufs_b = std::make_unique<AlignedBufs>();
  BandSplitter a;
  BandSplitter b;
  WorkBufArray& ba = _bufs_a->arr;
  WorkBufArray& bb = _bufs_b->arr;
  dsp::OnePole dc_a[2];
  dsp::OnePole dc_b[2];
  uint32_t seed = 1;
};

}  // namespace grtest
