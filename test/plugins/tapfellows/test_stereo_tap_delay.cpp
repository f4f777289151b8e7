// The stereo tap delay on rendered signals: delays, pans, gain ramps, gliding and
// cross-faded length changes, rates, failed growth and the tap texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "TapfellowsTestSupport.h"
#include "lib/rezi/mod/StubDsp.h"
#include "support/AllocCounter.h"
#include "tapfellows/StereoTapDelay.h"

namespace {

using tfl_test::FS;

// Index of parameter k (0 time, 4 level, 8 pan) of tap t.
int idx(int t, int k) { return 12 * t + k; }
// Each value is the first of four neighbouring parameters: the main one, then its LFO settings,
// with the depth at +2. For example, idx(3, K_PAN) is 44.
enum { K_TIME = 0, K_LVL = 4, K_PAN = 8 };

struct TapRig {
  rezi::test::StubDsp dsp;
  StereoTapDelay taps;
  // Frames rendered so far, kept across calls to run(), so a source goes on where the last call
  // stopped and impulse() fires once in a rig's life.
  long t = 0;

  explicit TapRig(float fs = float(FS)) {
    // At 120 BPM a beat lasts half a second, 22050 samples at 44100 Hz. The tap times are set in
    // beats, so the expected lengths below rest on this tempo.
    dsp.get_time_unit().set_tempo(120);
    taps.init(dsp);
    taps.set_sample_freq(fs);
    taps.set_default_state();
  }
  rezi::NormalizedParamInterface& param(int t_, int k) { return dsp.use_param(idx(t_, k)); }
  // Ticks of 256 frames cut into blocks of blk; input frame i is (src_l(i), src_r(i)).
  void run(long nbr_ticks, const std::function<float(long)>& src_l, const std::function<float(long)>& src_r,
           std::vector<float>& l, std::vector<float>& r, long blk = 256) {
    // The outputs hold this call's frames alone: index 0 is the frame that t named on entry.
    l.clear();
    r.clear();
    std::vector<float> il(256), ir(256), ol(256), or_(256);
    for (long k = 0; k < nbr_ticks; ++k) {
      // The tick comes before its blocks, so a parameter set between two runs takes effect from
      // the first frame of the next one.
      taps.tick(256);
      for (long done = 0; done < 256;) {
        // A block stops at the tick's end: with blk 100 a tick is cut into 100, 100 and 56 frames.
        const long n = std::min(blk, 256 - done);
        for (long i = 0; i < n; ++i) {
          il[std::size_t(i)] = src_l(t + i);
          ir[std::size_t(i)] = src_r(t + i);
        }
        const float* in[2] = {il.data(), ir.data()};
        float* out[2] = {ol.data(), or_.data()};
        taps.process_block(out, in, n);
        l.insert(l.end(), ol.begin(), ol.begin() + n);
        r.insert(r.end(), or_.begin(), or_.begin() + n);
        t += n;
        done += n;
      }
    }
  }
};

float impulse(long i) { return i == 0 ? 1.0f : 0.0f; }
float zero(long) { return 0.0f; }

TEST(StereoTapDelay, ResetInstancePassesTheInputAndSilentTapsGiveSilence) {
  TapRig rig;
  std::vector<float> l, r;
  // With the defaults the first tap has level 1 and no delay and the others are silent, so the
  // output is the input.
  rig.run(2, [](long i) { return float(i % 7) * 0.1f; }, [](long i) { return float(i % 5) * -0.1f; }, l, r, 100);
  for (long i = 0; i < 512; ++i) {
    ASSERT_FLOAT_EQ(l[std::size_t(i)], float(i % 7) * 0.1f) << i;
    ASSERT_FLOAT_EQ(r[std::size_t(i)], float(i % 5) * -0.1f) << i;
  }
  rig.param(0, K_LVL).set_val(0);
  // Clearing makes the new level hold at once. Without it the level would ramp down over the next
  // tick and the exact zeros would fail from the first frame.
  rig.taps.clear_buffers();
  rig.run(2, [](long) { return 1.0f; }, [](long) { return 1.0f; }, l, r);
  for (float v : l) ASSERT_EQ(v, 0.0f);
  for (float v : r) ASSERT_EQ(v, 0.0f);
}

// A ring written all round before the clear: a tap behind the write reads silence from the
// clear on, in a host's short blocks too, up to and past the frames written after it.
TEST(StereoTapDelay, ClearSilencesARingWrittenAllRound) {
  TapRig rig;
  rig.param(0, K_LVL).set_val(0);
  // 0.75 beat is 16537.5 samples, rounded up to 16538. In the same way, 0.25 beat is 5512.5 and
  // gives 5513.
  rig.param(1, K_TIME).set_val(0.75);  // 16538 samples at 120 BPM
  rig.param(1, K_LVL).set_val(1);
  rig.taps.clear_buffers();
  std::vector<float> l, r;
  // 262144 / 256 + 3 is 1027 ticks, 768 frames more than the ring holds, so no place in it stays
  // unwritten.
  const long ticks = rig.taps.get_ring_size() / 256 + 3;
  // Neither source is ever zero, so a leftover frame read after the clear would show.
  rig.run(ticks, [](long i) { return float(i % 7 + 1) * 0.1f; }, [](long) { return -0.5f; }, l, r);
  rig.taps.clear_buffers();
  for (long blk : {7L, 256L}) {
    // 67 ticks are 17152 frames, more than the delay, so the reads move on from frames older than
    // the clear to frames written after it.
    rig.run(16538 / 256 + 3, zero, zero, l, r, blk);
    for (long i = 0; i < long(l.size()); ++i) {
      ASSERT_EQ(l[std::size_t(i)], 0.0f) << blk << " frame " << i;
      ASSERT_EQ(r[std::size_t(i)], 0.0f) << blk << " frame " << i;
    }
  }
}

TEST(StereoTapDelay, ImpulseLeavesEachTapAtItsDelay) {
  TapRig rig;
  rig.param(1, K_TIME).set_val(0.75);  // 16538 samples at 120 BPM
  rig.param(1, K_LVL).set_val(0.5);
  rig.param(3, K_TIME).set_val(0.25);  // 5513
  rig.param(3, K_LVL).set_val(0.25);
  rig.taps.clear_buffers();
  std::vector<float> l, r;
  // 66 ticks are 16896 frames, enough to take in the longest tap.
  rig.run(16538 / 256 + 2, impulse, impulse, l, r);
  for (long i = 0; i < long(l.size()); ++i) {
    const float want = i == 0 ? 1.0f : i == 5513 ? 0.25f : i == 16538 ? 0.5f : 0.0f;
    ASSERT_FLOAT_EQ(l[std::size_t(i)], want) << i;
    ASSERT_FLOAT_EQ(r[std::size_t(i)], want) << i;
  }
}

// Noise through the direct tap and a second one at half level, past the ring's end, at odd block
// lengths and with a first tick that leaves the write position off the tick grid, so that both
// the write and the read wrap inside blocks: each output is its input plus the input one tap
// length earlier, halved, bit for bit.
TEST(StereoTapDelay, TapsReadAcrossTheRingsEndAtAnyBlockLength) {
  TapRig rig;
  rig.param(1, K_TIME).set_val(0.25);  // 5513 frames at 120 BPM
  rig.param(1, K_LVL).set_val(0.5);
  rig.taps.clear_buffers();
  // Read after the clear, which is what puts the new time in force.
  const long delay = rig.taps.use_tap(1).get_len();
  const long ring = rig.taps.get_ring_size();
  ASSERT_GT(delay, 5000);
  const auto in = [](int c, long i) {
    // The samples are multiples of 1/65536 from -0.5 up to just under 0.5. Half of one, and its
    // sum with another, fit a float exactly, so no rounding can upset the bitwise comparison.
    // Frames before the start count as silence.
    return i < 0 ? 0.0f : float(((std::uint32_t(i) * 2654435761u + std::uint32_t(c) * 40503u) >> 8) & 0xFFFF) / 65536.0f - 0.5f;
  };
  const long blk_arr[] = {7, 1, 64, 255, 3, 100};
  int write_wraps = 0;
  int read_wraps = 0;
  std::vector<float> il(256), ir(256), ol(256), or_(256);
  long t = 0;
  // The run ends 2000 frames or more after ring + delay, since the read position reaches the
  // ring's end one delay later than the write position does.
  for (int b = 0; t < ring + delay + 2000;) {
    const long tick = (t == 0) ? 100 : 256;
    rig.taps.tick(tick);
    for (long done = 0; done < tick; ++b) {
      // b runs on across ticks, and the six lengths add up to 430 rather than 256, so the cuts
      // fall at different places from tick to tick.
      const long n = std::min(blk_arr[std::size_t(b) % std::size(blk_arr)], tick - done);
      // Counts a block that straddles the ring's end. One that ends exactly there is no wrap
      // inside the block, hence the strict comparison.
      write_wraps += (t % ring) + n > ring;
      read_wraps += t >= delay && ((t - delay) % ring) + n > ring;
      for (long i = 0; i < n; ++i) {
        il[std::size_t(i)] = in(0, t + i);
        ir[std::size_t(i)] = in(1, t + i);
      }
      const float* src[2] = {il.data(), ir.data()};
      float* dst[2] = {ol.data(), or_.data()};
      rig.taps.process_block(dst, src, n);
      for (long i = 0; i < n; ++i) {
        const long k = t + i;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(ol[std::size_t(i)]),
                  std::bit_cast<std::uint32_t>(in(0, k) + 0.5f * in(0, k - delay))) << k;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(or_[std::size_t(i)]),
                  std::bit_cast<std::uint32_t>(in(1, k) + 0.5f * in(1, k - delay))) << k;
      }
      t += n;
      done += n;
    }
  }
  // Without these two checks the test could still pass after a change of ring size or block
  // lengths that left no wrap inside a block.
  EXPECT_GT(write_wraps, 0);
  EXPECT_GT(read_wraps, 0);
}

TEST(StereoTapDelay, PanMovesTheInputsAcross) {
  // The side panned away from moves over to the other, which keeps its own signal. At 0.5, half of
  // the left 1 goes right: 1 - 0.5 = 0.5 and 2 + 0.5 = 2.5. The two outputs add up to 3 in each
  // case.
  const struct {
    double pan;
    float l, r;  // outputs for the inputs left 1, right 2
  } cases[] = {{1, 0, 3}, {-1, 3, 0}, {0.5, 0.5f, 2.5f}, {0, 1, 2}};
  for (const auto& c : cases) {
    TapRig rig;
    rig.param(0, K_PAN).set_val(c.pan);
    rig.taps.clear_buffers();
    std::vector<float> l, r;
    rig.run(1, [](long) { return 1.0f; }, [](long) { return 2.0f; }, l, r);
    EXPECT_FLOAT_EQ(l[10], c.l) << c.pan;
    EXPECT_FLOAT_EQ(r[10], c.r) << c.pan;
  }
}

TEST(StereoTapDelay, LevelChangeRampsOverOneTickAcrossBlocks) {
  TapRig rig;
  std::vector<float> l, r;
  rig.run(1, [](long) { return 1.0f; }, zero, l, r);
  rig.param(0, K_LVL).set_val(0.0);
  // Blocks of 100 cut the tick at frames 100 and 200, where the ramp must go on without a step.
  // There is no clear here, as that would skip the ramp.
  rig.run(2, [](long) { return 1.0f; }, zero, l, r, 100);
  // The first frame still has the old level, frame 128 has half of it, and zero is reached at
  // frame 256, the start of the next tick.
  for (long k = 0; k < 256; ++k) ASSERT_NEAR(l[std::size_t(k)], 1.0 - double(k) / 256, 1e-5) << k;
  for (long k = 256; k < 512; ++k) ASSERT_EQ(l[std::size_t(k)], 0.0f) << k;
}

// A 1 kHz sine through a tap whose length changes by d: a glide reads the input at the moving
// delay, a cross-fade blends the old and the new read points along a raised cosine.
TEST(StereoTapDelay, LengthChangesGlideUpToTheSpeedLimitAndCrossFadeBeyond) {
  // Over a 256-frame tick the read point moves at 1 - d / 256 times normal speed. That is 1.25 for
  // d = -64 and -1.25, backwards, for d = 576, so both limits are the same speed in either
  // direction.
  const struct {
    long d;
    bool glide;
  } cases[] = {{-64, true}, {-65, false}, {576, true}, {577, false}};
  const auto x = [](double i) { return 0.5 * std::sin(2 * std::numbers::pi * 1000 * i / FS); };
  for (const auto& c : cases) {
    TapRig rig;
    const long l0 = 2000;
    // Samples over the rate give seconds, and 120 BPM makes two beats of each second.
    rig.param(0, K_TIME).set_val(double(l0) / FS * 2);
    rig.taps.clear_buffers();
    ASSERT_EQ(rig.taps.use_tap(0).get_len(), l0);
    std::vector<float> l, r;
    const auto src = [&](long i) { return float(x(double(i))); };
    // 5120 frames fill the 2000-sample delay, so the change meets a steady sine and not the
    // silence before it.
    rig.run(20, src, zero, l, r);
    rig.param(0, K_TIME).set_val(double(l0 + c.d) / FS * 2);
    const long t0 = rig.t;
    rig.run(2, src, zero, l, r, 100);
    ASSERT_EQ(rig.taps.use_tap(0).get_len(), l0 + c.d);
    double err_glide = 0;
    double err_fade = 0;
    for (long k = 0; k < 256; ++k) {
      const double t = double(t0 + k);
      const double a = double(k) / 256;
      const double glide = x(t - (double(l0) + a * double(c.d)));
      // The weight of the new read point rises from 0 at the first frame through 0.5 at frame 128.
      const double w = 0.5 - 0.5 * std::cos(std::numbers::pi * a);
      const double fade = (1 - w) * x(t - double(l0)) + w * x(t - double(l0 + c.d));
      err_glide = std::max(err_glide, std::fabs(l[std::size_t(k)] - glide));
      err_fade = std::max(err_fade, std::fabs(l[std::size_t(k)] - fade));
    }
    EXPECT_LT(c.glide ? err_glide : err_fade, 0.005) << c.d;
    // The other model must miss clearly, or the check above could not tell a glide from a
    // cross-fade.
    EXPECT_GT(c.glide ? err_fade : err_glide, 0.05) << c.d;
    for (long k = 256; k < 512; ++k) ASSERT_NEAR(l[std::size_t(k)], x(double(t0 + k - l0 - c.d)), 1e-5) << k;
  }
}

TEST(StereoTapDelay, LengthsFollowRateAndTempo) {
  TapRig rig;
  // The longest tap is 4 seconds, 4 * 44100, and the ring is the next power of two above it. At
  // 96000 Hz that is 384000 samples and a ring of 524288.
  EXPECT_EQ(rig.taps.get_max_len(), 176400);
  EXPECT_EQ(rig.taps.get_ring_size(), 262144);
  rig.dsp.get_time_unit().set_tempo(60);
  rig.param(0, K_TIME).set_val(4);
  rig.taps.clear_buffers();
  EXPECT_EQ(rig.taps.use_tap(0).get_len(), 176400);
  rig.param(0, K_TIME).set_val(3);
  rig.taps.set_sample_freq(96000);
  EXPECT_EQ(rig.taps.get_ring_size(), 524288);
  // 3 beats at 60 BPM are 3 s, 288000 samples. No clear was needed: the rate change took up the
  // new time.
  EXPECT_EQ(rig.taps.use_tap(0).get_len(), 288000);
  // A tempo change: the new length holds from the next tick on, at once.
  TapRig tempo_rig;
  tempo_rig.param(0, K_TIME).set_val(0.25);
  tempo_rig.taps.clear_buffers();
  std::vector<float> l, r;
  // Each sample carries its own frame number, so an output value tells exactly which frame the tap
  // read.
  const auto ramp = [](long i) { return float(i) / 65536; };
  tempo_rig.run(50, ramp, zero, l, r);
  tempo_rig.dsp.get_time_unit().set_tempo(60);
  tempo_rig.taps.update_time();
  const long t0 = tempo_rig.t;
  tempo_rig.run(1, ramp, zero, l, r);
  // 0.25 beat at 60 BPM is 11025 samples. The length grows by 5512, far past the glide limit, yet
  // the first frame must already read at the new delay, with no cross-fade.
  for (long k = 0; k < 256; ++k) ASSERT_FLOAT_EQ(l[std::size_t(k)], float(t0 + k - 11025) / 65536) << k;
}

TEST(StereoTapDelay, FailedGrowthKeepsTheOldLongestTap) {
  TapRig rig;
  {
    // The failure is confined to this scope, so that it hits the rate change and not the vectors
    // filled later.
    zolt::test::AllocFailer fail(1);
    rig.taps.set_sample_freq(96000);
  }
  EXPECT_EQ(rig.taps.get_ring_size(), 262144);
  EXPECT_EQ(rig.taps.get_max_len(), 176400);
  rig.param(0, K_TIME).set_val(6);  // 3 s at 120 BPM: 288000 samples asked
  rig.taps.clear_buffers();
  EXPECT_EQ(rig.taps.use_tap(0).get_len(), 176400);
  std::vector<float> l, r;
  rig.run(176400 / 256 + 2, impulse, zero, l, r);
  long peak = -1;
  for (long i = 0; i < long(l.size()); ++i) {
    // Keeps the last non-zero frame. The other taps are silent, so it must be the impulse at the
    // capped delay; -1 would mean that nothing came out.
    if (l[std::size_t(i)] != 0) peak = i;
  }
  EXPECT_EQ(peak, 176400);
}

TEST(StereoTapDelay, ProcessingAllocatesNothing) {
  TapRig rig;
  for (int t = 0; t < 4; ++t) {
    rig.param(t, K_LVL).set_val(0.5);
    rig.param(t, K_TIME + 2).set_val(0.3);  // LFO depths
    rig.param(t, K_PAN + 2).set_val(0.3);
  }
  std::vector<float> il(256, 0.1f), ir(256, -0.1f), ol(256), or_(256);
  const float* in[2] = {il.data(), ir.data()};
  float* out[2] = {ol.data(), or_.data()};
  // Counting starts after the buffers are built, so the ticks and blocks alone are measured.
  zolt::test::AllocCounter count;
  for (int k = 0; k < 100; ++k) {
    rig.taps.tick(256);
    rig.taps.process_block(out, in, 256);
  }
  EXPECT_EQ(count.count(), 0);
}

TEST(StereoTapDelay, ParametersAndTexts) {
  TapRig rig;
  using tfl_test::name_of;
  using tfl_test::print;
  using tfl_test::scan;
  EXPECT_EQ(name_of(rig.param(0, K_TIME)), "Tap 1 time");
  EXPECT_EQ(name_of(rig.param(0, K_LVL + 1)), "Tap 1 level LFO Per");
  EXPECT_EQ(name_of(rig.param(3, K_PAN)), "Tap 4 pan");
  EXPECT_EQ(rig.dsp.get_nbr_param(), StereoTapDelay::NBR_PARAM);
  // The three LFO parameters after each main one have its group number plus 100.
  const int groups[] = {5, 105, 105, 105, 5, 105, 105, 105, 7, 107, 107, 107};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(rig.param(2, k).get_index(), groups[k]) << k;
  EXPECT_DOUBLE_EQ(rig.param(0, K_LVL).get_val(), 1.0);
  EXPECT_DOUBLE_EQ(rig.param(1, K_LVL).get_val(), 0.0);

  auto& time = rig.param(0, K_TIME);
  auto& lvl = rig.param(0, K_LVL);
  auto& pan = rig.param(0, K_PAN);
  EXPECT_EQ(print(pan, 0.004), "Mid");
  EXPECT_EQ(print(pan, -0.3), "L 30");
  EXPECT_EQ(print(lvl, 0), "-oo");
  // A NAN in the table means that the text must be refused with a NaN. Out-of-range numbers are
  // clipped instead: "20" dB would be a gain of 10 and gives 4, and "9 s" would be 18 beats and
  // gives 4.
  const struct {
    rezi::NormalizedParamInterface* p;
    const char* txt;
    double val;
  } scans[] = {{&lvl, "-OO", 0},      {&lvl, "-6", 0.501187}, {&lvl, "20", 4},      {&lvl, "inf", NAN},
               {&pan, "Mid", 0},      {&pan, "L 30", -0.3},   {&pan, "r 30", 0.3},  {&pan, "R nan", NAN},
               {&time, "500 ms", 1},  {&time, "9 s", 4},      {&time, "nan", NAN}};
  for (const auto& s : scans) {
    const double v = scan(*s.p, s.txt);
    // NaN compares unequal even to itself, so these rows need a test of their own.
    if (std::isnan(s.val)) {
      EXPECT_TRUE(std::isnan(v)) << s.txt;
    } else {
      EXPECT_NEAR(v, s.val, 1e-5) << s.txt;
    }
  }
  EXPECT_NEAR(time.denormalize_val(1.0f), 4.0, 1e-9);
  EXPECT_NEAR(ParamTapTime::ext_normalize_val(ParamTapTime::ext_denormalize_val(0.3f)), 0.3f, 1e-6);
}

}  // namespace
