// The look at the output for NaN and infinity, which starts at the last frame of each channel
// (the output shelves carry a bad frame on to every later one): a bad input value at the first,
// a middle or the last frame of a sub-block, in either input channel, silences that sub-block in
// every channel written, stereo or mono out, at lengths from 1 frame to the longest sub-block,
// at the lowest and the highest rate.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "DriftlingTestSupport.h"
#include "driftling/DriftlingDsp.h"
#include "support/EffectDspRig.h"

namespace {

using Rig = zolt::test::EffectDspRig<DriftlingDsp, true>;

TEST(DriftlingShortLook, ABadFrameSilencesItsSubBlockInEveryChannelWritten) {
  constexpr long BAD_BLOCK = 60;
  const std::vector<float> clean = driftling_test::noise(2048, 11);
  const float inf = std::numeric_limits<float>::infinity();
  for (const float fs : {44100.0f, 384000.0f}) {
    for (const bool stereo_out : {true, false}) {
      for (const long blk : {1L, 2L, 3L, 5L, 8L, 9L, 13L, 64L, long(DriftlingDsp::MAX_BLOCK)}) {
        for (const bool right : {false, true}) {
          for (const long offset : {0L, blk / 2, blk - 1}) {
            for (const float value : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
              SCOPED_TRACE(std::to_string(fs) + " Hz, " + std::string(stereo_out ? "stereo" : "mono") +
                           " out, block " + std::to_string(blk) + (right ? ", right" : ", left") +
                           " input, frame " + std::to_string(offset) + ", " + std::to_string(value));
              Rig rig(true, stereo_out, fs);
              std::vector<float> bad = clean;
              const long start = blk * std::min(BAD_BLOCK, 1024 / blk);
              bad[std::size_t(start + offset)] = value;
              std::vector<float> l, r;
              rig.render(l, r, right ? clean : bad, right ? bad : clean, blk);
              long non_finite = 0;
              long loud = 0;
              for (const std::vector<float>* c : {&l, &r}) {
                if (c == &r && !stereo_out) continue;
                for (const float x : *c) non_finite += std::isfinite(x) ? 0 : 1;
                for (long i = start; i < start + blk; ++i) loud += (*c)[std::size_t(i)] != 0.0f ? 1 : 0;
              }
              EXPECT_EQ(non_finite, 0);
              EXPECT_EQ(loud, 0) << "frames of the bad sub-block that were not silenced";
              const std::size_t tail = clean.size() - clean.size() / 4;
              EXPECT_GT(driftling_test::rms(&l[tail], clean.size() - tail), 1e-3);
            }
          }
        }
      }
    }
  }
}

}  // namespace
