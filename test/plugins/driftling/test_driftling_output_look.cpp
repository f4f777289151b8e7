// The phaser's look at its own output for NaN and infinity, which starts at the last frame of
// each channel (the output shelves carry a bad frame on to every later one), and the output pair
// mixed into the destination.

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

// The DSP object deletes its host bridge.
using Rig = zolt::test::EffectDspRig<DriftlingDsp, true>;

double rms_from(const std::vector<float>& x, std::size_t from) {
  double sum = 0;
  for (std::size_t i = from; i < x.size(); ++i) sum += double(x[i]) * double(x[i]);
  return std::sqrt(sum / double(x.size() - from));
}

// The bad value at frame start + offset of the left or the right input, the other input clean,
// rendered in sub-blocks of blk: the sub-block from start goes out silent in every channel written,
// no frame is bad, and the effect plays on from clear state in every channel written.
void expect_bad_frame_silenced(Rig& rig, const std::vector<float>& clean, long blk, long start, long offset,
                               bool right, float value, bool stereo_out) {
  std::vector<float> bad = clean;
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
  EXPECT_GT(rms_from(l, tail), 1e-3);
  if (stereo_out) {
    EXPECT_GT(rms_from(r, tail), 1e-3);
  }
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
            expect_bad_frame_silenced(rig, clean, blk, BAD_BLOCK * blk, offset, right, value, true);
          }
        }
      }
    }
  }
}

// The same at lengths from 1 frame to the longest sub-block, stereo and mono out, at the lowest and
// the highest rate, a bad value at the first, a middle or the last frame.
TEST(DriftlingOutputLook, ABadFrameSilencesItsSubBlockAtEveryLengthRateAndOutput) {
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
              expect_bad_frame_silenced(rig, clean, blk, blk * std::min(BAD_BLOCK, 1024 / blk), offset, right, value,
                                        stereo_out);
            }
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
