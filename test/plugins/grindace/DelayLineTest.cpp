#include "grindace/DelayLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "dsp/InterpFirMakerLagrange4.h"
#include "lib/dsp/SignalMeasure.h"

namespace {

using Line = DelayLine<float, 4, dsp::InterpFirMakerLagrange4<float>>;

struct Fixture {
  explicit Fixture(float fs) {
    line.init(0.0625f, 512);
    line.set_sample_freq(fs);
  }
  // Runs x through the line in requests of req samples, reading tap 0; returns its output and
  // keeps every grant.
  std::vector<float> run(const std::vector<float>& x, long req) {
    std::vector<float> y(x.size());
    for (size_t pos = 0; pos < x.size();) {
      const long k = line.start_block(std::min<long>(req, long(x.size() - pos)));
      grants.push_back(k);
      line.use_tap(0).read_block(y.data() + pos, k);
      line.write_block(x.data() + pos);
      line.end_block();
      pos += size_t(k);
    }
    return y;
  }
  Line line;
  std::vector<long> grants;
};

// A signal whose value is its own sample index: Lagrange interpolation of a straight line is
// exact, so index - output is the delay the tap read at.
std::vector<float> index_ramp(long n) {
  std::vector<float> x(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    x[size_t(i)] = float(i);
  }
  return x;
}

TEST(DelayLineTest, RingLengthFollowsTheRate) {
  struct Case {
    float fs;
    long len;
  };
  for (const Case c : {Case{44100, 4096}, Case{48000, 4096}, Case{96000, 8192}, Case{192000, 16384},
                       Case{384000, 32768}}) {
    Fixture f(c.fs);
    EXPECT_EQ(f.line.use_data().get_len(), c.len) << c.fs;
    EXPECT_EQ(f.line.use_data().get_storage_len(), 1 + c.len + 2) << c.fs;
  }
}

// A tap starts at 44 samples whatever the rate and limits the blocks by that until it is read.
TEST(DelayLineTest, FreshTapSitsAtFortyFourSamples) {
  Fixture f(44100);
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(f.line.use_tap(t).get_cur_delay(), 44.0);
    EXPECT_NEAR(f.line.use_tap(t).get_target_delay(), 44.1, 1e-4);
  }
  EXPECT_EQ(f.line.start_block(128), 42);
}

// At 32 kHz the default 1 ms is 32 samples: the tap glides there from 44 and then reads the
// stored samples exactly.
TEST(DelayLineTest, IntegerDelayReadsTheStoredSample) {
  Fixture f(32000);
  const std::vector<float> x = dsptest::noise(1000, 9);
  const std::vector<float> y = f.run(x, 128);
  ASSERT_EQ(f.line.use_tap(0).get_cur_delay(), 32.0);
  for (size_t i = 300; i < x.size(); ++i) {
    ASSERT_EQ(y[i], x[i - 32]) << i;
  }
}

TEST(DelayLineTest, ShortDelaySettlesAndLimitsBlocks) {
  Fixture f(44100);
  for (int t = 0; t < 4; ++t) {
    f.line.use_tap(t).set_delay_time(1.0f / 1024);
    f.line.use_tap(t).update();
  }
  const std::vector<float> y = f.run(index_ramp(2000), 128);
  EXPECT_NEAR(f.line.use_tap(0).get_cur_delay(), 43.07, 0.005);
  EXPECT_EQ(f.line.use_tap(0).get_int_delay(), 44);
  for (size_t i = 0; i + 1 < f.grants.size(); ++i) {
    ASSERT_EQ(f.grants[i], 42) << i;
  }
  EXPECT_NEAR(1999 - y[1999], 43.07, 0.01);
}

TEST(DelayLineTest, DelayGlidesOverTwoHundredFiftySixSamples) {
  Fixture f(48000);
  Line::Tap& tap = f.line.use_tap(0);
  for (int t = 0; t < 4; ++t) {
    f.line.use_tap(t).set_delay_time(0.01f);
    f.line.use_tap(t).update();
  }
  const long n0 = 5000;
  std::vector<float> x = index_ramp(n0 + 3000);
  std::vector<float> head(x.begin(), x.begin() + n0);
  f.run(head, 64);
  ASSERT_NEAR(tap.get_cur_delay(), 480, 1e-3);
  for (int t = 0; t < 4; ++t) {
    f.line.use_tap(t).set_delay_time(0.02f);
    f.line.use_tap(t).update();
  }
  std::vector<float> tail(x.begin() + n0, x.end());
  const std::vector<float> y = f.run(tail, 64);
  const auto delay_at = [&](long j) { return double(n0 + j) - double(y[size_t(j)]); };
  EXPECT_NEAR(delay_at(0), 481.875, 0.01);
  EXPECT_NEAR(delay_at(127), 480 + 128 * 1.875, 0.01);
  EXPECT_NEAR(delay_at(255), 960, 0.01);
  for (long j = 256; j < long(y.size()); j += 97) {
    EXPECT_NEAR(delay_at(j), 960, 0.01) << j;
  }
  // The ring (4096) wrapped several times: the margins kept the reads exact across the end.
  for (long j = 256; j < long(y.size()); ++j) {
    ASSERT_NEAR(delay_at(j), 960, 0.01) << j;
  }
}

TEST(DelayLineTest, BlockAtTheRingEndWrapsAndFillsTheMargins) {
  Fixture f(44100);
  for (int t = 0; t < 4; ++t) {
    f.line.use_tap(t).set_block_limit(false);
  }
  const long len = f.line.use_data().get_len();
  const std::vector<float> x = dsptest::noise(len + 100, 2);
  long pos = 0;
  // Advance to 300 samples before the end, then ask for more than the room left.
  while (pos < len - 300) {
    const long k = f.line.start_block(std::min<long>(512, len - 300 - pos));
    f.line.write_block(x.data() + pos);
    f.line.end_block();
    pos += k;
  }
  ASSERT_EQ(f.line.get_write_pos(), len - 300);
  EXPECT_EQ(f.line.start_block(512), 300);
  f.line.write_block(x.data() + pos);
  f.line.end_block();
  pos += 300;
  const float* d = f.line.use_data().use_buffer();
  EXPECT_EQ(f.line.get_write_pos(), 0);
  EXPECT_EQ(d[-1], d[len - 1]);
  EXPECT_EQ(f.line.start_block(2), 2);
  f.line.write_block(x.data() + pos);
  f.line.end_block();
  EXPECT_EQ(d[len], x[size_t(pos)]);
  EXPECT_EQ(d[len + 1], x[size_t(pos + 1)]);
}

// A glide down from 441 samples to 22 in the longest requests, tap 0 (the one read) the only
// one to limit the blocks: each grant follows the integer delay the glide has reached at the
// block's start, not the one it started from, down to the delay it settles at.
TEST(DelayLineTest, GlideDownKeepsEachBlockWithinTheDelayReached) {
  Fixture f(44100);
  for (int t = 1; t < 4; ++t) f.line.use_tap(t).set_block_limit(false);
  f.line.use_tap(0).set_delay_time(0.01f);
  f.line.use_tap(0).update();
  const long n0 = 5000;
  const std::vector<float> x = index_ramp(n0 + 3000);
  f.run(std::vector<float>(x.begin(), x.begin() + n0), 512);
  ASSERT_NEAR(f.line.use_tap(0).get_cur_delay(), 441, 1e-3);
  f.line.use_tap(0).set_delay_time(0.0005f);
  f.line.use_tap(0).update();
  f.grants.clear();
  std::vector<long> int_delays;
  std::vector<float> y(x.size() - size_t(n0));
  for (size_t pos = 0; pos < y.size();) {
    int_delays.push_back(f.line.use_tap(0).get_int_delay());
    const long k = f.line.start_block(std::min<long>(512, long(y.size() - pos)));
    f.grants.push_back(k);
    f.line.use_tap(0).read_block(y.data() + pos, k);
    f.line.write_block(x.data() + n0 + long(pos));
    f.line.end_block();
    pos += size_t(k);
  }
  ASSERT_GT(f.grants.size(), size_t(20));
  for (size_t i = 0; i + 1 < f.grants.size(); ++i) {
    ASSERT_EQ(f.grants[i], std::min<long>(512, int_delays[i] - 2)) << i;
  }
  EXPECT_EQ(f.grants[f.grants.size() - 2], 21);
  EXPECT_NEAR(double(n0 + long(y.size()) - 1) - double(y.back()), 22.05, 0.01);
}

// Two taps at the same delay over noise: one reads each granted block whole, the other one
// sample at a time (no run of four to take together), bit for bit, for delays on and between
// samples, through glides to another delay and across many ring wraps, in requests of many
// lengths; and in requests of eight alone at a steady delay that is no multiple of eight, so
// that some blocks read across the ring's end.
TEST(DelayLineTest, ABlockReadWholeIsTheBlockReadSampleBySampleBitForBit) {
  struct Case {
    float fs;
    float delay_a;
    float delay_b;
    bool eights;
  };
  const Case cases[] = {{44100, 0.00123f, 0.0301f, false},
                        {48000, 0.01f, 0.002f, false},
                        {44100, 0.0624f, 0.0005f, false},
                        {44100, 0.00123f, 0.00123f, true}};
  const long req_arr[] = {1, 3, 4, 5, 7, 8, 64, 130, 512, 2, 300, 8};
  for (const Case& cs : cases) {
    Fixture f(cs.fs);
    const std::vector<float> x = dsptest::noise(30000, 5);
    std::vector<float> whole(x.size());
    std::vector<float> single(x.size());
    size_t pos = 0;
    for (int round = 0; pos < x.size(); ++round) {
      if (round % 40 == 0) {
        const float t = ((round / 40) % 2 == 0) ? cs.delay_a : cs.delay_b;
        for (int k = 0; k < 2; ++k) {
          f.line.use_tap(k).set_delay_time(t);
          f.line.use_tap(k).update();
        }
      }
      const long req =
          std::min<long>(cs.eights ? 8 : req_arr[size_t(round) % std::size(req_arr)], long(x.size() - pos));
      const long k = f.line.start_block(req);
      f.line.use_tap(0).read_block(whole.data() + pos, k);
      for (long j = 0; j < k; ++j) {
        f.line.use_tap(1).read_block(single.data() + pos + size_t(j), 1);
      }
      f.line.write_block(x.data() + pos);
      f.line.end_block();
      pos += size_t(k);
    }
    ASSERT_EQ(std::memcmp(whole.data(), single.data(), x.size() * sizeof(float)), 0) << cs.fs << " " << cs.delay_a;
    EXPECT_GT(dsptest::rms(whole.data() + 5000, long(x.size()) - 5000), 0.1);
  }
}

TEST(DelayLineTest, RateChangeRampsFromTheOldSampleCount) {
  Fixture f(44100);
  for (int t = 0; t < 4; ++t) {
    f.line.use_tap(t).set_delay_time(0.01f);
    f.line.use_tap(t).update();
  }
  f.run(index_ramp(1000), 128);
  ASSERT_NEAR(f.line.use_tap(0).get_cur_delay(), 441, 1e-3);
  f.line.set_sample_freq(88200);
  EXPECT_NEAR(f.line.use_tap(0).get_cur_delay(), 441, 1e-3);
  EXPECT_NEAR(f.line.use_tap(0).get_target_delay(), 882, 1e-3);
  f.grants.clear();
  f.run(index_ramp(2000), 128);
  EXPECT_NEAR(f.line.use_tap(0).get_cur_delay(), 882, 1e-2);
}

}  // namespace
