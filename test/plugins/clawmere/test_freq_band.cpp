// One distortion band on rendered signals: the gain stage as compressor and expander, the
// curves and their ends, the slew limiter, the fourfold upsampling, the drive change and the
// meter.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "ClawmereTestSupport.h"
#include "clawmere/FreqBand.h"
#include "dsp/FastExp2.h"
#include "lib/rezi/mod/StubDsp.h"

namespace {

using clm_test::FS;

struct BandRig {
  rezi::test::StubDsp dsp;
  FreqBand band;

  BandRig() {
    band.init(dsp, 0);
    band.set_sample_freq(float(FS));
    band.set_default_state();
    band.tick();
  }
  void set(int k, double v) {
    dsp.use_param(k).set_val(v);
    band.tick();
  }
  std::vector<float> render(std::vector<float> buf, long blk = 256, bool meter = false) {
    for (std::size_t pos = 0; pos < buf.size(); pos += std::size_t(blk)) {
      band.process_block(&buf[pos], std::min<long>(blk, long(buf.size() - pos)), meter);
    }
    return buf;
  }
};

TEST(FreqBand, HardclipTakesPointNineToPointEight) {
  BandRig rig;
  rig.set(FreqBand::P_DIST_TYPE, 6);
  const auto out = rig.render(clm_test::sine(441, 8192, 0.9));
  EXPECT_NEAR(clm_test::peak(out.data(), 8192), 0.8, 1e-5);
  // Below the clip the band passes the signal unchanged: 1.25 in, 0.8 out.
  BandRig quiet;
  quiet.set(FreqBand::P_DIST_TYPE, 6);
  const auto in = clm_test::sine(441, 4096, 0.5);
  const auto q = quiet.render(in);
  for (std::size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(q[i], in[i], 1e-6);
}

TEST(FreqBand, GainStageCompressesAndExpandsAboveTheThreshold) {
  // Character 0: 16:1 above the threshold; 1: 1:2. Intensity 1 puts the threshold at -48 dB.
  const struct {
    double character;
    double lo_db;
    double hi_db;
  } cases[] = {{0.0, 0.5, 2.5}, {1.0, 35, 45}, {0.5, 19.5, 20.5}};
  for (const auto& c : cases) {
    double level[2];
    const double amp[2] = {0.05, 0.5};
    for (int k = 0; k < 2; ++k) {
      BandRig rig;
      rig.set(FreqBand::P_CHARACTER, c.character);
      rig.set(FreqBand::P_INTENSITY, 1);
      auto buf = clm_test::sine(441, 16384, amp[k]);
      for (long pos = 0; pos < 16384; pos += 256) rig.band.compress(&buf[std::size_t(pos)], 256);
      level[k] = clm_test::rms(&buf[8192], 8192);
    }
    const double gain_db = clm_test::db(level[1] / level[0]);
    EXPECT_GT(gain_db, c.lo_db) << c.character;
    EXPECT_LT(gain_db, c.hi_db) << c.character;
  }
}

TEST(FreqBand, EveryCurveIsDefinedForEveryFloat) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Type, its value below and above the range (output gain included).
  const struct {
    int type;
    float lo;
    float hi;
  } cases[] = {{0, -0.99367f, 0.99367f}, {1, -0.94118f, 0.94118f}, {2, -4.8598f, 4.8598f},
               {3, -1.0f, 1.0f},         {4, -2.4424f, 1.0f},       {5, -0.8f, 0.8f},
               {6, -0.8f, 0.8f},         {9, 0.75680f, -0.75680f},  {10, -1.0f, 1.0f}};
  for (const auto& c : cases) {
    BandRig rig;
    rig.set(FreqBand::P_DIST_TYPE, c.type);
    std::vector<float> buf = {-inf, -1e30f, 1e30f, inf, 200.0f, -200.0f};
    rig.band.distort(buf.data(), long(buf.size()));
    EXPECT_NEAR(buf[0], c.lo, 1e-4) << c.type;
    EXPECT_NEAR(buf[1], c.lo, 1e-4) << c.type;
    EXPECT_NEAR(buf[2], c.hi, 1e-4) << c.type;
    EXPECT_NEAR(buf[3], c.hi, 1e-4) << c.type;
    EXPECT_NEAR(buf[4], c.hi, 1e-4) << c.type;
    EXPECT_NEAR(buf[5], c.lo, 1e-4) << c.type;
  }
  for (int type : {0, 1, 2, 3, 4, 5, 9, 10}) {
    BandRig rig;
    rig.set(FreqBand::P_DIST_TYPE, type);
    float x = nan;
    rig.band.distort(&x, 1);
    EXPECT_EQ(x, 0.0f) << type;
  }
  // Puncher folds back beyond pi/2 and gives sin(4) beyond its range.
  BandRig punch;
  punch.set(FreqBand::P_DIST_TYPE, 9);
  float x[3] = {1.5707964f, 4.0f, 5.0f};
  punch.band.distort(x, 3);
  EXPECT_NEAR(x[0], 1.0, 5e-3);  // cubic pieces of width 1
  EXPECT_NEAR(x[1], std::sin(4.0), 1e-4);
  EXPECT_NEAR(x[2], std::sin(4.0), 1e-4);
}

TEST(FreqBand, ArithmeticCurvesGiveTheSameBitsFourAtATimeAsOneByOne) {
  // Hardclip and the two SmartE curves: a block runs four samples at a time, a single sample
  // alone. The values reach the clip's bounds and just past them, the curves' poles' sides,
  // signed zeros, denormals, the ends of the float range and NaN, then noise.
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> in = {1.0f,  -1.0f, std::nextafter(1.0f, 2.0f), std::nextafter(-1.0f, -2.0f), 0.0f, -0.0f,
                           1e-40f, -1e-40f, 0.5f, -0.5f, 0.75f, -0.75f, 1e30f, -1e30f, inf, -inf,
                           std::numeric_limits<float>::quiet_NaN(), 2.0f, -2.0f, 3e-8f};
  for (float v : clm_test::noise(4096, 7)) in.push_back(4 * v);
  for (int type : {6, 7, 8}) {
    BandRig rig;
    rig.set(FreqBand::P_DIST_TYPE, type);
    rig.set(FreqBand::P_VOLUME, 0.7);
    std::vector<float> block = in;
    rig.band.distort(block.data(), long(block.size()));
    for (std::size_t i = 0; i < in.size(); ++i) {
      float one = in[i];
      rig.band.distort(&one, 1);
      if (std::isnan(one)) {
        ASSERT_TRUE(std::isnan(block[i])) << type << " at " << i;
      } else {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(block[i]), std::bit_cast<std::uint32_t>(one)) << type << " at " << i;
      }
    }
  }
}

// The gain stage's power of two takes the lanes' floor by truncation: it gives the bits of the
// scalar power on the clamped exponent, at and beside every integer (either side of 0 as well)
// and on a fine sweep over and past the clamp's range.
TEST(FreqBand, FastPowerOfTwoGivesTheScalarBits) {
  std::vector<float> u_arr = {0.0f, -0.0f, 1e-30f, -1e-30f, 126.5f, -125.5f, 127.0f, -126.0f, 300.0f, -300.0f};
  for (int k = -130; k <= 130; ++k) {
    const float v = float(k);
    u_arr.insert(u_arr.end(), {v, std::nextafter(v, -1e9f), std::nextafter(v, 1e9f), v + 0.5f, v - 0.25f});
  }
  for (int i = -140000; i <= 140000; ++i) u_arr.push_back(float(i) * 0.000937f);
  for (float u : u_arr) {
    const float lim = std::clamp(u, -126.0f, 127.0f);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(FreqBand::fastexp2(u)), std::bit_cast<std::uint32_t>(dsp::fast_exp2(lim)))
        << u;
  }
}

TEST(FreqBand, FastPowerOfTwoClampsItsExponent) {
  EXPECT_NEAR(FreqBand::fastexp2(3), 8, 1e-5);
  EXPECT_NEAR(FreqBand::fastexp2(-1), 0.5, 1e-6);
  for (float u : {1000.0f, 1e30f, -1000.0f, -1e30f, std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()}) {
    const float v = FreqBand::fastexp2(u);
    EXPECT_TRUE(std::isfinite(v)) << u;
    EXPECT_GT(v, 0.0f) << u;
  }
  EXPECT_GE(FreqBand::fastexp2(1000), 1e38f);
  EXPECT_NEAR(FreqBand::fastlog2(8), 3, 1e-5);
  // A huge input through an expander stays finite.
  BandRig rig;
  rig.set(FreqBand::P_CHARACTER, 1);
  rig.set(FreqBand::P_INTENSITY, 1);
  rig.set(FreqBand::P_DIST_AMNT, 100);
  std::vector<float> buf(64, 1e30f);
  rig.band.compress(buf.data(), 64);
  for (float v : buf) ASSERT_FALSE(std::isnan(v));
}

TEST(FreqBand, SlewRateLimitsTheRiseAndTheTypesShareTheState) {
  BandRig rig;
  rig.set(FreqBand::P_DIST_TYPE, 11);
  const float step = float(1000 / FS);
  const auto out = rig.render(std::vector<float>(64, 10.0f), 64);
  const float top = FreqBand::TableTubeAtan::eval(10.0f);
  const long reach = long(top / step);
  for (long i = 0; i < reach; ++i) ASSERT_NEAR(out[std::size_t(i)], step * float(i + 1), 1e-5) << i;
  EXPECT_NEAR(out[63], top, 1e-6);
  // Slew Rate 2 starts from where the limiter stands.
  rig.set(FreqBand::P_DIST_TYPE, 12);
  float x = 0.0f;
  rig.band.distort(&x, 1);
  EXPECT_NEAR(x, FreqBand::TableTubeAtan::eval(top - step), 1e-5);
}

TEST(FreqBand, UpsamplingInterpolatesOneSampleLate) {
  BandRig rig;
  rig.set(FreqBand::P_DIST_TYPE, 6);  // below the clip the band is the identity
  rig.band.set_oversampling(true);
  EXPECT_NEAR(rig.band.get_slew_step(), 1000 / (4 * FS), 1e-9);
  std::vector<float> buf(32, 0.0f);
  std::fill(buf.begin(), buf.begin() + 8, 0.4f);
  rig.band.process_block(buf.data(), 8, false);
  const float head[5] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(buf[std::size_t(i)], head[i], 1e-6) << i;
  for (int i = 5; i < 32; ++i) EXPECT_NEAR(buf[std::size_t(i)], 0.4f, 1e-6) << i;
  std::fill(buf.begin(), buf.end(), 0.0f);
  rig.band.process_block(buf.data(), 8, false);
  EXPECT_NEAR(buf[0], 0.4f, 1e-6);
  EXPECT_NEAR(buf[4], 0.0f, 1e-6);
  rig.band.clear_buffers();
  std::fill(buf.begin(), buf.begin() + 8, 0.4f);
  rig.band.process_block(buf.data(), 8, false);
  EXPECT_EQ(buf[0], 0.0f);
}

// A block upsampled at once (four input samples at a time, the rest one by one) gives the bits
// of the same input upsampled one sample per call, over two blocks in a row.
TEST(FreqBand, UpsamplingABlockIsUpsamplingEachSampleAlone) {
  std::uint32_t seed = 7;
  const auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(std::int32_t(seed)) * 0x1p-31f;
  };
  for (const long n : {1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L, 13L, 64L, 255L, 512L}) {
    FreqBand block_band;
    FreqBand sample_band;
    for (int round = 0; round < 2; ++round) {
      std::vector<float> in(static_cast<std::size_t>(n));
      for (float& v : in) v = noise();
      std::vector<float> whole(static_cast<std::size_t>(4 * n));
      std::copy(in.begin(), in.end(), whole.begin());
      block_band.oversample_block(whole.data(), n);
      for (long k = 0; k < n; ++k) {
        float one[4] = {in[std::size_t(k)]};
        sample_band.oversample_block(one, 1);
        for (long j = 0; j < 4; ++j) {
          ASSERT_EQ(std::bit_cast<std::uint32_t>(whole[std::size_t(4 * k + j)]), std::bit_cast<std::uint32_t>(one[j]))
              << "length " << n << ", block " << round << ", sample " << k << ", phase " << j;
        }
      }
    }
  }
}

// Bands' gain stages side by side as lanes give each band's own bits and detector state: above
// and below the threshold, rising and falling, a band remeasuring after its edges moved, at
// every block length; with the lanes' settings kept from call to call while a band's settings
// change and the bands in the lanes change. With a fourth band never cleared (its hold counter
// still running, which the lanes follow), and with four bands set up as the effect sets them up
// (no hold, which the lanes then stop looking at until the bands' settings or edges move).
// With the levels kept in the lanes, the bands' levels are read at the last block only, so that
// every change meets them lent (each band's path takes them back first). With a serial sink, as
// the effect runs them: the lanes' bands moving it with their settings and the test with the
// bands it hands (the blocks between two moves, lent and idle, take the loop at once).
void expect_gain_stages_as_lanes_are_each_band_alone(bool fourth_never_cleared, bool levels_kept, bool with_sink) {
  struct Setting {
    double character, intensity, drive;
  };
  const Setting settings[4] = {{0.0, 1.0, 1.0}, {1.0, 0.6, 0.5}, {0.3, 0.2, 1.0}, {0.5, 0.0, 1.0}};
  const int nbr_rigs = fourth_never_cleared ? 3 : 4;
  std::vector<std::unique_ptr<BandRig>> lane_rigs, alone_rigs;
  for (int pass = 0; pass < 2; ++pass) {
    auto& rigs = pass == 0 ? lane_rigs : alone_rigs;
    for (int k = 0; k < nbr_rigs; ++k) {
      rigs.push_back(std::make_unique<BandRig>());
      rigs.back()->set(FreqBand::P_CHARACTER, settings[k].character);
      rigs.back()->set(FreqBand::P_INTENSITY, settings[k].intensity);
      rigs.back()->set(FreqBand::P_DIST_AMNT, settings[k].drive);
    }
  }
  FreqBand lane_fresh;  // never cleared
  FreqBand alone_fresh;
  FreqBand* lanes[4] = {&lane_rigs[0]->band, &lane_rigs[1]->band, &lane_rigs[2]->band,
                        fourth_never_cleared ? &lane_fresh : &lane_rigs[3]->band};
  FreqBand* alone[4] = {&alone_rigs[0]->band, &alone_rigs[1]->band, &alone_rigs[2]->band,
                        fourth_never_cleared ? &alone_fresh : &alone_rigs[3]->band};
  std::uint32_t seed = 3;
  const auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(std::int32_t(seed)) * 0x1p-31f;
  };
  FreqBand::CompressLanesSettings kept;
  kept.keep_levels = levels_kept;
  std::uint32_t serial = 0;
  if (with_sink) {
    kept.sink = &serial;
    for (FreqBand* q : lanes) q->set_serial_sink(&serial);
  }
  int block = 0;
  for (const long n : {1L, 3L, 4L, 5L, 64L, 255L, 7L, 128L, 2L, 300L, 64L, 33L}) {
    if (block == 3) {
      lanes[1]->notify_edges_moved();
      alone[1]->notify_edges_moved();
    }
    // A band's character, drive or rate changed between two calls; then the lanes hold three
    // of the bands, in another order, and the four again.
    for (auto* rigs : {&lane_rigs, &alone_rigs}) {
      if (block == 4) (*rigs)[0]->set(FreqBand::P_CHARACTER, 0.8);
      if (block == 6) (*rigs)[2]->set(FreqBand::P_DIST_AMNT, 0.7);
      if (block == 10) (*rigs)[1]->band.set_sample_freq(float(2 * FS));
    }
    int nbr = 4;
    int order[4] = {0, 1, 2, 3};
    if (block == 8 || block == 10) FreqBand::move_sink(kept, serial);  // other bands in the lanes
    if (block == 8 || block == 9) {
      nbr = 3;
      order[0] = 2;
      order[1] = 0;
      order[2] = 1;
    }
    const float amp = (block % 3 == 0) ? 0.9f : (block % 3 == 1 ? 0.01f : 0.2f);
    std::vector<float> buf[4];
    for (auto& b : buf) {
      b.resize(std::size_t(n));
      for (float& v : b) v = amp * noise();
    }
    std::vector<float> ref[4] = {buf[0], buf[1], buf[2], buf[3]};
    FreqBand* in_lanes[4];
    float* ptr[4];
    for (int k = 0; k < nbr; ++k) {
      in_lanes[k] = lanes[order[k]];
      ptr[k] = buf[order[k]].data();
    }
    FreqBand::compress_lanes(kept, in_lanes, nbr, ptr, n);
    for (int k = 0; k < nbr; ++k) {
      alone[order[k]]->compress(ref[order[k]].data(), n);
    }
    for (int k = 0; k < 4; ++k) {
      for (long i = 0; i < n; ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(buf[k][std::size_t(i)]), std::bit_cast<std::uint32_t>(ref[k][std::size_t(i)]))
            << "band " << k << ", block " << block << ", sample " << i;
      }
      if (!levels_kept || block == 11) {
        ASSERT_EQ(lanes[k]->get_env_level(), alone[k]->get_env_level()) << "band " << k << ", block " << block;
      }
    }
    ++block;
  }
}

TEST(FreqBand, GainStagesAsLanesAreEachBandAloneBitForBit) {
  for (const bool levels_kept : {false, true}) {
    for (const bool fourth_never_cleared : {true, false}) {
      SCOPED_TRACE(fourth_never_cleared ? "a band never cleared" : "four bands set up");
      SCOPED_TRACE(levels_kept ? "levels kept in the lanes" : "levels handed back each call");
      for (const bool with_sink : {false, true}) {
        SCOPED_TRACE(with_sink ? "with a serial sink" : "bands and serials looked at");
        expect_gain_stages_as_lanes_are_each_band_alone(fourth_never_cleared, levels_kept, with_sink);
      }
    }
  }
}

// With oversampling on, a band goes to its type's upsampled curve (a table's shapes each group
// of upsampled values before they are stored): every type gives the bits of upsampling, then
// shaping, over blocks in a row, with the meter on or off, whether the type or the rate was
// taken last; back at the base rate, the bits of the curve alone.
TEST(FreqBand, UpsampledCurvesInOnePassAreUpsamplingThenTheCurve) {
  std::uint32_t seed = 11;
  const auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(std::int32_t(seed)) * 0x1p-31f;
  };
  for (int type = 0; type < FreqBand::NBR_TYPES; ++type) {
    for (const bool rate_last : {true, false}) {
      BandRig fused;
      BandRig plain;
      for (BandRig* rig : {&fused, &plain}) {
        if (!rate_last) rig->band.set_oversampling(true);
        rig->set(FreqBand::P_DIST_TYPE, type);
        if (rate_last) rig->band.set_oversampling(true);
      }
      int block = 0;
      for (const long n : {1L, 3L, 4L, 5L, 7L, 64L, 13L, 2L, 8L, 6L}) {
        const bool base_rate = block >= 8;
        if (block == 8) {
          for (BandRig* rig : {&fused, &plain}) rig->band.set_oversampling(false);
        }
        std::vector<float> a(std::size_t(4 * n));
        for (long i = 0; i < n; ++i) a[std::size_t(i)] = 40.0f * noise();
        std::vector<float> b = a;
        fused.band.shape_block(a.data(), n, block % 2 == 1);
        if (base_rate) {
          plain.band.distort(b.data(), n);
        } else {
          plain.band.oversample_block(b.data(), n);
          plain.band.distort(b.data(), 4 * n);
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
          ASSERT_EQ(std::bit_cast<std::uint32_t>(a[i]), std::bit_cast<std::uint32_t>(b[i]))
              << "type " << type << (rate_last ? ", rate last" : ", type last") << ", block " << block
              << ", sample " << i;
        }
        ++block;
      }
    }
  }
}

// The detector follows the power of the driven signal: twice the drive, four times the level.
TEST(FreqBand, DriveChangeScalesTheDetectorLevel) {
  BandRig rig;
  rig.render(clm_test::sine(441, 4096, 0.5));
  const float before = rig.band.get_env_level();
  ASSERT_GT(before, 0.0f);
  rig.set(FreqBand::P_DIST_AMNT, 2);
  EXPECT_NEAR(rig.band.get_env_level(), 4 * before, before * 1e-5);
}

// A steady sine through the gain stage as compressor (16:1) and expander (1:2), the drive
// stepped up and down by 12 dB: the level just after the step is the level the stage settles
// at, not one the detector reaches only over its release (up to 0.25 s).
TEST(FreqBand, ADriveStepMovesTheLevelAtOnceToWhereItSettles) {
  for (const double character : {0.0, 1.0}) {
    for (const auto& [from, to] : std::vector<std::pair<double, double>>{{4, 1}, {1, 4}}) {
      BandRig rig;
      rig.set(FreqBand::P_CHARACTER, character);
      rig.set(FreqBand::P_INTENSITY, 1);
      rig.set(FreqBand::P_DIST_AMNT, from);
      std::vector<float> buf = clm_test::sine(441, 32768, 0.25);
      for (long pos = 0; pos < 16384; pos += 64) rig.band.compress(&buf[std::size_t(pos)], 64);
      rig.set(FreqBand::P_DIST_AMNT, to);
      for (long pos = 16384; pos < 32768; pos += 64) rig.band.compress(&buf[std::size_t(pos)], 64);
      const double just_after = clm_test::rms(&buf[16384 + 100], 400);  // 2.3 to 11.3 ms after
      const double settled = clm_test::rms(&buf[32768 - 4410], 4410);
      EXPECT_NEAR(clm_test::db(just_after / settled), 0, 1.0) << "character " << character << ", drive " << from
                                                              << " to " << to;
    }
  }
}

// The expander (1:2) on a loud sine, then its band's edges move and its content is 20 dB
// quieter: the level just after is the one it settles at, not one swollen by the loud level the
// detector held (it would fall only over its release).
TEST(FreqBand, MovedEdgesMakeTheDetectorMeasureTheNewContent) {
  BandRig rig;
  rig.set(FreqBand::P_CHARACTER, 1);
  rig.set(FreqBand::P_INTENSITY, 1);
  std::vector<float> loud = clm_test::sine(441, 16384, 0.5);
  for (long pos = 0; pos < 16384; pos += 256) rig.band.compress(&loud[std::size_t(pos)], 256);
  rig.band.notify_edges_moved();
  std::vector<float> buf = clm_test::sine(441, 16384, 0.05);
  for (long pos = 0; pos < 16384; pos += 256) rig.band.compress(&buf[std::size_t(pos)], 256);
  const double just_after = clm_test::rms(&buf[0], 400);
  const double settled = clm_test::rms(&buf[16384 - 4410], 4410);
  EXPECT_NEAR(clm_test::db(just_after / settled), 0, 1.0);
}

TEST(FreqBand, MeterFollowsOnlyWhileSwitchedOn) {
  BandRig rig;
  rig.set(FreqBand::P_DIST_TYPE, 6);
  rig.render(clm_test::sine(441, 8192, 0.5), 256, false);
  EXPECT_EQ(rig.band.get_rms_val(), 0.0f);
  rig.render(clm_test::sine(441, 8192, 0.5), 256, true);
  EXPECT_NEAR(rig.band.get_rms_val(), 0.5 / std::sqrt(2.0), 0.03);
  const float held = rig.band.get_rms_val();
  rig.render(std::vector<float>(8192, 0.0f), 256, false);
  EXPECT_EQ(rig.band.get_rms_val(), held);
  EXPECT_FALSE(rig.band.get_solo_flag());
  rig.set(FreqBand::P_SOLO, 1);
  EXPECT_TRUE(rig.band.get_solo_flag());
}

// The metered band takes the stages one by one, the band alone at the base rate unmetered
// its curve alone, and several bands shaped in one call take them band by band (bands at the
// base rate their curves alone, one upsampled after them the stages): every curve (the slew
// limiter's state carried across blocks) gives the same bits all three ways, at the base rate,
// upsampled and with the second of two bands upsampled, on a driven signal that reaches the
// tables' ends.
TEST(FreqBand, ShapingAloneMeteredOrWithOtherBandsGivesTheSameBits) {
  auto in = clm_test::noise(3000, 21);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] *= (i % 500 < 250) ? 150.0f : 0.3f;
  struct Rates {
    bool os, second_os;
  };
  for (const Rates rates : {Rates{false, false}, Rates{true, true}, Rates{false, true}}) {
    const bool os = rates.os;
    for (int type = 0; type < FreqBand::NBR_TYPES; ++type) {
      BandRig alone, metered, first, second;
      for (BandRig* r : {&alone, &metered, &first, &second}) {
        r->set(FreqBand::P_DIST_TYPE, type);
        r->band.set_oversampling(r == &second ? rates.second_os : os);
      }
      second.set(FreqBand::P_DIST_TYPE, (type + 5) % FreqBand::NBR_TYPES);
      const long blk = 7;
      const std::size_t len = os ? 4 : 1;
      const std::size_t len_2 = rates.second_os ? 4 : 1;
      std::vector<float> a(in.size() * len), m(in.size() * len), f(in.size() * len), g(in.size() * len_2);
      for (std::size_t pos = 0; pos < in.size(); pos += std::size_t(blk)) {
        const long n = std::min<long>(blk, long(in.size() - pos));
        float* const out[4] = {&a[pos * len], &m[pos * len], &f[pos * len], &g[pos * len_2]};
        for (float* o : out) std::copy_n(&in[pos], n, o);
        alone.band.shape_block(out[0], n, false);
        metered.band.shape_block(out[1], n, true);
        FreqBand* const pair[2] = {&first.band, &second.band};
        float* const pair_buf[2] = {out[2], out[3]};
        FreqBand::shape_blocks(pair, 2, pair_buf, n, false);
      }
      BandRig other;
      other.set(FreqBand::P_DIST_TYPE, (type + 5) % FreqBand::NBR_TYPES);
      other.band.set_oversampling(rates.second_os);
      std::vector<float> o(in.size() * len_2);
      for (std::size_t pos = 0; pos < in.size(); pos += std::size_t(blk)) {
        const long n = std::min<long>(blk, long(in.size() - pos));
        std::copy_n(&in[pos], n, &o[pos * len_2]);
        other.band.shape_block(&o[pos * len_2], n, false);
      }
      ASSERT_GT(clm_test::peak(a.data(), long(a.size())), 0.1) << type;
      EXPECT_EQ(0, std::memcmp(a.data(), m.data(), a.size() * sizeof(float))) << "metered, type " << type << ", os " << os;
      EXPECT_EQ(0, std::memcmp(a.data(), f.data(), a.size() * sizeof(float))) << "first of two, type " << type << ", os " << os;
      EXPECT_EQ(0, std::memcmp(o.data(), g.data(), o.size() * sizeof(float)))
          << "second of two, type " << type << ", os " << os << ", second's " << rates.second_os;
    }
  }
}

// Three and four bands shaped in one call each take their own curve at their own rate: each
// band's output (its state carried across blocks of 8 and 7) is the one it gives shaped alone,
// metered or not, at the base rate and upsampled, a band of each count past the third's.
TEST(FreqBand, ThreeOrFourBandsShapedTogetherGiveEachBandsBits) {
  auto in = clm_test::noise(2000, 33);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] *= (i % 400 < 200) ? 90.0f : 0.4f;
  for (const int count : {3, 4}) {
    for (const bool os : {false, true}) {
      for (const bool meter : {false, true}) {
        BandRig together[4], alone[4];
        for (int k = 0; k < count; ++k) {
          for (BandRig* r : {&together[k], &alone[k]}) {
            r->set(FreqBand::P_DIST_TYPE, (3 * k + 2 * count + (os ? 1 : 0)) % FreqBand::NBR_TYPES);
            r->band.set_oversampling(os);
          }
        }
        const std::size_t len = os ? 4 : 1;
        std::vector<float> t[4], a[4];
        for (int k = 0; k < count; ++k) {
          t[k].assign(in.size() * len, 0.0f);
          a[k].assign(in.size() * len, 0.0f);
        }
        for (std::size_t pos = 0, j = 0; pos < in.size(); ++j) {
          const long n = std::min<long>(j % 2 == 0 ? 8 : 7, long(in.size() - pos));
          FreqBand* band[4] = {};
          float* buf[4] = {};
          for (int k = 0; k < count; ++k) {
            band[k] = &together[k].band;
            buf[k] = &t[k][pos * len];
            std::copy_n(&in[pos], n, buf[k]);
            std::copy_n(&in[pos], n, &a[k][pos * len]);
            alone[k].band.shape_block(&a[k][pos * len], n, meter);
          }
          FreqBand::shape_blocks_3_4(band, count, buf, n, meter);
          pos += std::size_t(n);
        }
        for (int k = 0; k < count; ++k) {
          ASSERT_GT(clm_test::peak(a[k].data(), long(a[k].size())), 0.1) << count << " " << k;
          EXPECT_EQ(0, std::memcmp(a[k].data(), t[k].data(), a[k].size() * sizeof(float)))
              << "band " << k << " of " << count << ", os " << os << ", meter " << meter;
          if (meter) {
            EXPECT_EQ(alone[k].band.get_rms_val(), together[k].band.get_rms_val()) << k;
          }
        }
      }
    }
  }
}

TEST(FreqBand, RegistersItsSevenParametersInOrder) {
  rezi::test::StubDsp dsp;
  FreqBand b0;
  FreqBand b1;
  b0.init(dsp, 0);
  b1.init(dsp, 1);
  const char* names[] = {"B2 Character", "B2 Intensity", "B2 Dist Amnt", "B2 Dist Type",
                         "B2 Volume",    "B2 Solo",      "Reserved"};
  for (int k = 0; k < FreqBand::NBR_PARAM; ++k) EXPECT_EQ(clm_test::name_of(dsp.use_param(7 + k)), names[k]);
}

}  // namespace
