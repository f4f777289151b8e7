/*
 * Feeds sines and noise through the band splitter and checks the level of each band, the flatness
 * of the recombined sum and the bookkeeping of splits and active bands. Most tests go through a
 * fixture: start sets the rate and splits, run pushes a signal through in blocks, and level_db
 * measures the settled part. The splitter and the tests share one set of work buffers: input in 0
 * and 1, the four bands in 2 to 9 as left and right pairs, sums in 12 and 13. The last test
 * instead runs two splitters on the same noise and compares their forms bit for bit.
 */
#include "grindace/BandSplitter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "lib/dsp/SignalMeasure.h"
#include "zolt/dsp/BasicMixingAlign.h"

namespace {

// Held through make_unique, which keeps the 64-byte alignment since C++17's operator new honours
// alignas.
struct alignas(64) AlignedBufs {
  WorkBufArray arr;
};

struct Render {
  std::array<std::vector<float>, 4> band;  // left channel
  std::vector<float> sum_l;
  std::vector<float> sum_r;
};

class BandSplitterTest : public ::testing::Test {
protected:
  // The test framework builds a new fixture for each test, so this setup runs before any splitter
  // is used.
  BandSplitterTest() { zolt::dsp::BasicMixingAlign::setup(); }

  // The new rate and splits take effect in update, so it comes last. The rate is kept in _fs
  // because level_db needs it to find the tone. Returns void, as ASSERT_EQ requires.
  void start(float fs, std::array<float, 3> splits) {
    ASSERT_EQ(_split.init(&_bufs->arr), 0);
    _split.set_sample_freq(fs);
    _split.set_split_freq(splits.data());
    _split.update();
    _fs = fs;
  }

  // Splits and recombines x on both channels in blocks of 128, keeping each band's signal.
  Render run(const std::vector<float>& x) {
    Render r;
    for (auto& b : r.band) {
      b.resize(x.size());
    }
    r.sum_l.resize(x.size());
    r.sum_r.resize(x.size());
    WorkBufArray& buf = _bufs->arr;
    for (size_t pos = 0; pos < x.size(); pos += 128) {
      // The last block takes what is left, so any input length works.
      const int n = int(std::min<size_t>(128, x.size() - pos));
      std::copy_n(x.data() + pos, n, &buf[0][0]);
      std::copy_n(x.data() + pos, n, &buf[1][0]);
      _split.split_block_stereo(&buf[0][0], &buf[1][0], n);
      for (int b = 0; b < 4; ++b) {
        // Band b's left channel is in buffer 2 + 2b, so band 1 is in buffer 4. It must be copied
        // out now, as the next block overwrites it.
        std::copy_n(&buf[2 + 2 * b][0], n, r.band[b].data() + pos);
      }
      _split.combine_block_stereo(&buf[12][0], &buf[13][0], n);
      std::copy_n(&buf[12][0], n, r.sum_l.data() + pos);
      std::copy_n(&buf[13][0], n, r.sum_r.data() + pos);
    }
    return r;
  }

  // Level in dB of the sine at f in the second half of v.
  double level_db(const std::vector<float>& v, double f) const {
    // The first half is skipped to let the filters' start-up transient die away: of 8192 samples,
    // only the last 4096 are measured.
    const long h = long(v.size()) / 2;
    return dsptest::to_db(dsptest::tone_amp(v.data() + h, h, f, _fs));
  }

  // Declared before _split, so it is destroyed after the splitter that was given its address.
  std::unique_ptr<AlignedBufs> _bufs = std::make_unique<AlignedBufs>();
  BandSplitter _split;
  float _fs = 44100;
};

TEST_F(BandSplitterTest, InitRefusesNullBuffers) { EXPECT_EQ(_split.init(nullptr), -1); }

TEST_F(BandSplitterTest, OneKilohertzSitsInTheSecondBand) {
  start(44100, {500, 2000, 8000});
  ASSERT_EQ(_split.get_nbr_active_bands(), 4);
  const Render r = run(dsptest::make_sine(1000, 44100, 8192));
  // 1000 Hz is one octave from both the 500 and the 2000 Hz crossover, hence the equal -30 dB in
  // the two neighbours; the top band starts three octaves up.
  EXPECT_NEAR(level_db(r.band[1], 1000), -0.01, 0.03);
  EXPECT_NEAR(level_db(r.band[0], 1000), -30, 2.0);
  EXPECT_NEAR(level_db(r.band[2], 1000), -30, 2.0);
  EXPECT_LT(level_db(r.band[3], 1000), -60);
}

TEST_F(BandSplitterTest, CrossoverFrequencyIsHalfPowerInBothNeighbours) {
  struct Case {
    double f;
    int lo_band;
  };
  for (const Case c : {Case{500, 0}, Case{2000, 1}, Case{8000, 2}}) {
    SCOPED_TRACE(c.f);
    start(44100, {500, 2000, 8000});
    _split.clear_buffers();
    const Render r = run(dsptest::make_sine(c.f, 44100, 8192));
    // Half the power is 10 log10(0.5) = -3.01 dB, an amplitude of about 0.707 in each neighbour.
    EXPECT_NEAR(level_db(r.band[c.lo_band], c.f), -3.01, 0.05);
    EXPECT_NEAR(level_db(r.band[c.lo_band + 1], c.f), -3.01, 0.05);
  }
}

TEST_F(BandSplitterTest, RecombinedBandsAreFlat) {
  start(44100, {500, 2000, 8000});
  for (double f : {60.0, 500.0, 1000.0, 2000.0, 3500.0, 8000.0, 12000.0, 18000.0}) {
    SCOPED_TRACE(f);
    // The splitter is not started anew for each tone, so the clear keeps the previous one from
    // ringing into this measurement.
    _split.clear_buffers();
    const Render r = run(dsptest::make_sine(f, 44100, 8192, 0.5));
    EXPECT_NEAR(level_db(r.sum_l, f), dsptest::to_db(0.5), 0.02);
    EXPECT_NEAR(level_db(r.sum_r, f), dsptest::to_db(0.5), 0.02);
  }
}

// Below 40960 Hz the default splits lie above half the rate: their crossovers still run and
// must stay stable, and the sum stays flat.
TEST_F(BandSplitterTest, StableWhenSplitsExceedHalfTheRate) {
  struct Case {
    float fs;
    std::array<float, 3> splits;
    int active;
  };
  // The count is one more than the splits low enough to count: at 8000 Hz, 500 and 2000 do and
  // 7000 does not, which gives 3.
  for (const Case c : {Case{8000, {20480, 20480, 20480}, 1}, Case{8000, {500, 2000, 7000}, 3},
                       Case{22050, {500, 12000, 20480}, 2}, Case{32000, {500, 2000, 16000}, 3},
                       Case{32000, {20480, 20480, 20480}, 1}}) {
    SCOPED_TRACE(c.fs);
    start(c.fs, c.splits);
    EXPECT_EQ(_split.get_nbr_active_bands(), c.active);
    const Render r = run(dsptest::make_sine(300, c.fs, 8192, 0.5));
    for (size_t i = 0; i < r.sum_l.size(); ++i) {
      ASSERT_TRUE(std::isfinite(r.sum_l[i])) << i;
      // The start-up transient may reach 8, but the settled half must stay just above the sine's
      // 0.5, so a slowly growing output fails too.
      ASSERT_LT(std::fabs(r.sum_l[i]), (i < r.sum_l.size() / 2) ? 8.0f : 0.51f) << i;
    }
    EXPECT_NEAR(level_db(r.sum_l, 300), dsptest::to_db(0.5), 0.02);
    // 300 Hz lies below every split here, so the first band holds nearly all of it; the wider
    // tolerance leaves room for what a 500 Hz crossover takes away.
    EXPECT_NEAR(level_db(r.band[0], 300), dsptest::to_db(0.5), 0.1);
  }
}

TEST_F(BandSplitterTest, UpdateSortsSplitsAndCountsActiveBands) {
  struct Case {
    float fs;
    std::array<float, 3> splits;
    std::array<float, 3> sorted;
    int active;
  };
  // The limit is not simply half the rate: at 32000 Hz a split at 15200 counts and one at 15300
  // does not, and at 44100 Hz 20000 counts and 20480 does not.
  const Case cases[] = {
      {44100, {8000, 500, 2000}, {500, 2000, 8000}, 4},
      {44100, {500, 2000, 20480}, {500, 2000, 20480}, 3},
      {44100, {20480, 20480, 20480}, {20480, 20480, 20480}, 1},
      {44100, {20480, 500, 20000}, {500, 20000, 20480}, 3},
      {44100, {500, 2000, 16000}, {500, 2000, 16000}, 4},
      {32000, {500, 2000, 16000}, {500, 2000, 16000}, 3},
      {32000, {15200, 15300, 100}, {100, 15200, 15300}, 3},
      {8000, {5000, 4000, 3000}, {3000, 4000, 5000}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fs << " " << c.splits[0] << " " << c.splits[1] << " " << c.splits[2]);
    start(c.fs, c.splits);
    for (int k = 0; k < 3; ++k) {
      // Compared exactly: splits above half the rate are reported as given, not clamped.
      EXPECT_EQ(_split.get_split_freq(k), c.sorted[k]);
    }
    EXPECT_EQ(_split.get_nbr_active_bands(), c.active);
  }
}

// The count is worked out in update, so between set_sample_freq and update it still describes the
// old rate. 16000 Hz counts at 44100 but not at 32000.
TEST_F(BandSplitterTest, RateChangeAloneKeepsTheActiveCount) {
  start(44100, {500, 2000, 16000});
  ASSERT_EQ(_split.get_nbr_active_bands(), 4);
  _split.set_sample_freq(32000);
  EXPECT_EQ(_split.get_nbr_active_bands(), 4);
  _split.update();
  EXPECT_EQ(_split.get_nbr_active_bands(), 3);
}

TEST_F(BandSplitterTest, BypassPutsEverythingInTheFirstBand) {
  start(44100, {500, 2000, 8000});
  WorkBufArray& buf = _bufs->arr;
  for (int i = 4; i <= 9; ++i) {
    // Bands 1 to 3 start at ones, so the zeros found later must have been written by the bypass.
    std::fill_n(&buf[i][0], 128, 1.0f);
  }
  const std::vector<float> l = dsptest::noise(128, 3);
  const std::vector<float> r = dsptest::noise(128, 4);
  _split.split_block_stereo_bypass(l.data(), r.data(), 128);
  for (int i = 4; i <= 9; ++i) {
    for (int s = 0; s < 128; ++s) {
      ASSERT_EQ(buf[i][s], 0.0f) << i;
    }
  }
  alignas(64) float out_l[128];
  alignas(64) float out_r[128];
  _split.combine_block_stereo_bypass(out_l, out_r, 128);
  EXPECT_TRUE(std::equal(l.begin(), l.end(), out_l));
  EXPECT_TRUE(std::equal(r.begin(), r.end(), out_r));
}

TEST_F(BandSplitterTest, MonoUsesTheLeftBank) {
  start(44100, {500, 2000, 8000});
  WorkBufArray& buf = _bufs->arr;
  const std::vector<float> x = dsptest::make_sine(1000, 44100, 4096);
  std::vector<float> band1(x.size());
  std::vector<float> out(x.size());
  // 4096 is exactly 32 blocks of 128, so no short block is needed.
  for (size_t pos = 0; pos < x.size(); pos += 128) {
    std::copy_n(x.data() + pos, 128, &buf[0][0]);
    _split.split_block_mono(&buf[0][0], 128);
    std::copy_n(&buf[4][0], 128, band1.data() + pos);
    _split.combine_block_mono(&buf[12][0], 128);
    std::copy_n(&buf[12][0], 128, out.data() + pos);
  }
  EXPECT_NEAR(level_db(band1, 1000), -0.01, 0.03);
  EXPECT_NEAR(level_db(out, 1000), 0, 0.02);
}

}  // namespace

// The stereo forms run both channels in slices; they must give exactly what one channel at a
// time over the whole block gives, whatever the block length, and leave the banks pointing at
// the start of the band buffers. They keep the sections' state between blocks: new splits, a
// clear and blocks of the channel forms in between must find it where the channel forms leave
// theirs.
TEST(BandSplitterStereo, StereoFormsEqualTheChannelForms) {
  zolt::dsp::BasicMixingAlign::setup();
  auto bufs_a = std::make_unique<AlignedBufs>();
  auto bufs_b = std::make_unique<AlignedBufs>();
  BandSplitter a;
  BandSplitter b;
  for (auto [s, bufs] : {std::pair{&a, bufs_a.get()}, std::pair{&b, bufs_b.get()}}) {
    ASSERT_EQ(s->init(&bufs->arr), 0);
    s->set_sample_freq(44100);
    const float splits[3] = {200, 1300, 5000};
    s->set_split_freq(splits);
    s->update();
  }
  uint32_t seed = 1;
  auto noise = [&seed] {
    // The unsigned product wraps by definition; read as signed and scaled by 2^-31, it gives
    // values from -1 to 1.
    seed = seed * 1664525u + 1013904223u;
    return float(int32_t(seed)) * (1.0f / 2147483648.0f);
  };
  WorkBufArray& ba = bufs_a->arr;
  WorkBufArray& bb = bufs_b->arr;
  enum Between { none, resplit, clear, channel_split, channel_combine };
  // Lengths and events mix so that state passes between the forms both ways: the 8-sample
  // channel_split block is followed by a stereo one that must carry on from it.
  const std::pair<int, Between> blocks[] = {
      {1, none},    {31, none},           {33, resplit}, {64, none},   {8, channel_split}, {8, none},
      {100, clear}, {8, channel_combine}, {512, none},   {7, resplit}, {8, none}};
  float splits[3] = {200, 1300, 5000};
  for (auto [n, between] : blocks) {
    SCOPED_TRACE(n);
    SCOPED_TRACE(int(between));
    if (between == resplit) {
      // Two resplits take 200, 1300, 5000 to 450, 2925, 11250, still well below half the rate.
      for (float& f : splits) f *= 1.5f;
      for (BandSplitter* s : {&a, &b}) {
        s->set_split_freq(splits);
        s->update();
      }
    } else if (between == clear) {
      a.clear_buffers();
      b.clear_buffers();
    }
    for (int i = 0; i < n; ++i) {
      ba[0][i] = bb[0][i] = noise();
      // The right channel gets other noise at a quarter of the level, so swapped or mixed channels
      // would show.
      ba[1][i] = bb[1][i] = 0.25f * noise();
    }
    if (between == channel_split) {
      a.split_block_channel(&ba[0][0], 0, n);
      a.split_block_channel(&ba[1][0], 1, n);
    } else if ((n & 1) != 0) {
      a.split_block_stereo(&ba[0][0], &ba[1][0], n);
    } else {
      // The form on work buffers 0 and 1, the lanes kept from and for the other.
      a.split_block_stereo(n);
    }
    // Splitter b only ever uses the channel forms here, which makes it the reference for a.
    b.split_block_channel(&bb[0][0], 0, n);
    b.split_block_channel(&bb[1][0], 1, n);
    for (int k = 2; k < 10; ++k) {
      for (int i = 0; i < n; ++i) {
        ASSERT_EQ(ba[k][i], bb[k][i]) << "band buffer " << k << " at " << i;
      }
    }
    if (between == channel_combine) {
      a.combine_block_channel(&ba[12][0], 0, n);
      a.combine_block_channel(&ba[13][0], 1, n);
    } else {
      a.combine_block_stereo(&ba[12][0], &ba[13][0], n);
    }
    b.combine_block_channel(&bb[12][0], 0, n);
    b.combine_block_channel(&bb[13][0], 1, n);
    for (int k = 12; k < 14; ++k) {
      for (int i = 0; i < n; ++i) {
        ASSERT_EQ(ba[k][i], bb[k][i]) << "output " << k << " at " << i;
      }
    }
  }
  // The mono form after a stereo block writes from the start of the band buffers.
  ba[0][0] = bb[0][0] = 0.5f;
  a.split_block_mono(&ba[0][0], 1);
  b.split_block_mono(&bb[0][0], 1);
  // Mono fills the left channel's bands only, which are the even buffers.
  for (int k = 2; k < 10; k += 2) {
    EXPECT_EQ(ba[k][0], bb[k][0]) << "band buffer " << k;
  }
}
