// The phaser's look at its own output for NaN and infinity, at the short sub-blocks that it
// looks at inline (4 to 8 frames: each channel's first four frames and its last four).

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "DriftlingTestSupport.h"
#include "driftling/DriftlingDsp.h"
#include "support/EffectDspRig.h"

namespace {

// The DSP object deletes its host bridge.
using Rig = zolt::test::EffectDspRig<DriftlingDsp, true>;

double rms_from(const std::vector<float>& x, std::size_t from) {
  double sum = 0;
  for (std::size_t i = from; i < x.size(); ++i) sum += double(x[i]) * double(x[i]);
  return std::sqrt(sum / double(x.size() - from));
}

// A bad value in one input channel, the other clean, at each frame of a sub-block of 4 to 8
// frames: the dry path alone carries it to its own channel from that frame on, the voice to
// both. The sub-block goes out silent in both channels, no later frame is bad, and the effect
// plays on from clear state.
TEST(DriftlingOutputLook, ABadFrameAnywhereInAShortSubBlockSilencesIt) {
  constexpr long BAD_BLOCK = 100;
  const std::vector<float> clean = driftling_test::noise(2048, 5);
  const float inf = std::numeric_limits<float>::infinity();
  for (const bool dry_alone : {true, false}) {
    for (long blk = 4; blk <= 8; ++blk) {
      for (const bool right : {false, true}) {
        for (long offset = 0; offset < blk; ++offset) {
          for (const float value : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
            const std::string where = std::string(dry_alone ? "dry path alone" : "with a voice") + ", block " +
                                      std::to_string(blk) + (right ? ", right" : ", left") + " input, frame " +
                                      std::to_string(offset) + ", " + std::to_string(value);
            SCOPED_TRACE(where);
            Rig rig;
            if (dry_alone) rig.param(11).set_val_norm(0.0f);  // V 1 Gain off: the others are off by default
            std::vector<float> bad = clean;
            const long start = BAD_BLOCK * blk;
            bad[std::size_t(start + offset)] = value;
            std::vector<float> l, r;
            rig.render(l, r, right ? clean : bad, right ? bad : clean, blk);
            long non_finite = 0;
            long loud = 0;
            for (const std::vector<float>* c : {&l, &r}) {
              for (std::size_t i = 0; i < c->size(); ++i) non_finite += std::isfinite((*c)[i]) ? 0 : 1;
              for (long i = start; i < start + blk; ++i) loud += (*c)[std::size_t(i)] != 0.0f ? 1 : 0;
            }
            EXPECT_EQ(non_finite, 0);
            EXPECT_EQ(loud, 0) << "frames of the bad sub-block that were not silenced";
            const std::size_t tail = clean.size() - clean.size() / 4;
            EXPECT_GT(rms_from(l, tail), 1e-3);
            EXPECT_GT(rms_from(r, tail), 1e-3);
          }
        }
      }
    }
  }
}

// A stereo output mixed into the destination goes through the DSP's own output pair: at an
// output gain other than 1 (where the pre-filter takes the gain in the voices' input pass, from
// its working pair into the output), at both input gains, in blocks of every remainder by four,
// it adds to zeros what the output apart gets.
TEST(DriftlingOutputLook, AMixedOutputRendersAsTheOutputApart) {
  const std::vector<float> in_l = driftling_test::noise(2048, 7), in_r = driftling_test::noise(2048, 8);
  for (const float tone_x : {0.5f, 0.8f}) {  // Tone X at 0 (an input gain of 1) and not
    for (const long blk : {4L, 5L, 6L, 7L, 8L, 300L}) {
      SCOPED_TRACE("Tone X " + std::to_string(tone_x) + ", block " + std::to_string(blk));
      Rig apart, mixed;
      for (Rig* rig : {&apart, &mixed}) {
        rig->param(2).set_val_norm(0.4f);  // Colored Vol
        rig->param(3).set_val_norm(tone_x);
      }
      std::vector<float> al, ar, ml, mr;
      apart.render(al, ar, in_l, in_r, blk);
      mixed.render(ml, mr, in_l, in_r, blk, true);
      EXPECT_GT(driftling_test::rms(al.data(), 2048), 0.01);
      EXPECT_TRUE(ml == al);
      EXPECT_TRUE(mr == ar);
    }
  }
}

}  // namespace
