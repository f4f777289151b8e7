#pragma once
// What the band module's tests share: the work buffers, aligned as the engine holds them; a band
// on a stub DSP object of its own, at 44.1 kHz, its top edge near the Nyquist frequency, in its
// default state; and a comparison of two runs of floats' bits.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "../../lib/rezi/mod/StubDsp.h"
#include "grindace/BandModule.h"
#include "grindace/WorkBufArray.h"

namespace grtest {

struct alignas(64) BandBufs {
  WorkBufArray arr;
};

struct RigBand {
  RigBand(WorkBufArray& bufs, int index) {
    EXPECT_EQ(band.init(plugin, nullptr, bufs, index), 0);
    band.set_sample_freq(44100);
    band.notify_band_cutoff(5, 0.475f * 44100);
    band.set_default_state();
  }
  rezi::test::StubDsp plugin;
  BandModule band;
};

inline bool same_floats(const float* a, const float* b, long n) {
  return std::memcmp(a, b, std::size_t(n) * sizeof(float)) == 0;
}

}  // namespace grtest
