#include "fourbrine/TapDelayStage.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fourbrine/BufMgr.h"

namespace {

using fourbrine::BufMgr;
using fourbrine::TapDelayStage;

constexpr double pi = 3.14159265358979323846;

// The stage with its routing and 20 aligned working buffers, driven sub-block by sub-block in
// the DSP object's order. Band outputs are kept per band, left channel.
template <class Stage = TapDelayStage>
struct Rig {
  alignas(64) float bufs[BufMgr::NBR_BUFS][BufMgr::BUF_LEN] = {};
  float* ptrs[BufMgr::NBR_BUFS];
  BufMgr mgr;
  rezi::TimeUnit tu;
  Stage stage;
  std::array<std::vector<float>, 4> out;
  std::array<std::vector<float>, 4> out_r;
  long pos = 0;
  // Sub-block lengths, taken in turn; 64 each when empty.
  std::vector<long> lens;
  size_t next_len = 0;
  // The four bands in one call (process_blocks), as the engine runs bands that all read the
  // input, rather than band by band.
  bool all_bands = false;

  Rig() {
    for (int i = 0; i < BufMgr::NBR_BUFS; ++i) ptrs[i] = bufs[i];
    tu.set_tempo(120);
    mgr.update_if_needed();
    EXPECT_EQ(stage.init(mgr, ptrs, tu), 0);
    stage.update_input_buffers();
    stage.clear_buffers();
  }
  // Frames as a beat value at the rig's tempo (120 BPM, 44100 Hz: 22050 frames a beat).
  static float beats(long frames) { return float(double(frames) / 22050.0); }

  // The band's delay in frames, taken at once (no glide), the rings cleared.
  void settle_delay(int band, long frames) {
    stage.set_time_val(band, beats(frames));
    stage.update_params(false);
    stage.clear_buffers();
  }

  // Renders len frames of the input signal; the hook runs before each sub-block.
  void run(long len, const std::function<float(long)>& in_l, const std::function<void(long)>& hook = {},
           const std::function<float(long)>& in_r = {}) {
    for (long done = 0; done < len;) {
      const long n = std::min(lens.empty() ? 64L : lens[next_len++ % lens.size()], len - done);
      if (hook) hook(pos);
      if (mgr.use_band_connection(0)._input < 0) mgr.update_if_needed();
      for (long i = 0; i < n; ++i) {
        bufs[0][i] = in_l(pos + i);
        bufs[1][i] = in_r ? in_r(pos + i) : 0.0f;
        for (int b = 2; b < 10; ++b) bufs[b][i] = 7.0f;  // what a muted band leaves
      }
      stage.tick(n);
      stage.process_pre(n);
      if (all_bands) {
        stage.process_blocks(n, mgr.is_process_stereo());
      } else {
        for (int b = 0; b < 4; ++b) stage.process_block(n, b, mgr.is_process_stereo());
      }
      stage.process_post(n);
      for (int b = 0; b < 4; ++b) {
        out[b].insert(out[b].end(), bufs[2 + 2 * b], bufs[2 + 2 * b] + n);
        out_r[b].insert(out_r[b].end(), bufs[3 + 2 * b], bufs[3 + 2 * b] + n);
      }
      done += n;
      pos += n;
    }
  }
};

// Index of the largest magnitude.
long peak_at(const std::vector<float>& v) {
  long best = 0;
  for (long i = 1; i < long(v.size()); ++i) {
    if (std::fabs(v[size_t(i)]) > std::fabs(v[size_t(best)])) best = i;
  }
  return best;
}

std::function<float(long)> impulse(long at) {
  return [at](long i) { return i == at ? 1.0f : 0.0f; };
}

TEST(FourbTapDelayStage, RingSizeFollowsTheRate) {
  struct Case {
    float fs;
    long ring;
  };
  const Case cases[] = {{11025, 65536}, {44100, 262144}, {48000, 262144}, {88200, 524288}, {96000, 524288},
                        {176400, 1048576}, {192000, 1048576}, {384000, 2097152}};
  Rig<> rig;
  EXPECT_EQ(rig.stage.get_max_len(), 176400);
  EXPECT_EQ(rig.stage.get_ring_size(), 262144);
  for (const Case& c : cases) {
    EXPECT_EQ(rig.stage.set_sample_freq(c.fs), 0);
    EXPECT_EQ(rig.stage.get_ring_size(), c.ring) << c.fs;
    EXPECT_EQ(rig.stage.get_max_len(), long(std::ceil(4 * c.fs))) << c.fs;
  }
}

// A host may send any rate: one outside 11025..384000 Hz is refused and the stage goes on.
TEST(FourbTapDelayStage, RatesOutOfRangeAreRefused) {
  Rig<> rig;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float fs : {0.0f, -44100.0f, 11024.0f, 384001.0f, 1e9f, nan, std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(rig.stage.set_sample_freq(fs), TapDelayStage::ERR_RATE) << fs;
    EXPECT_EQ(rig.stage.get_sample_freq(), 44100.0f);
    EXPECT_EQ(rig.stage.get_ring_size(), 262144);
  }
  rig.settle_delay(0, 300);
  rig.run(1024, impulse(10));
  EXPECT_EQ(peak_at(rig.out[0]), 310);
}

struct NoMemoryStage : TapDelayStage {
  bool fail = false;
  float* alloc_ring(long len) override { return fail ? nullptr : TapDelayStage::alloc_ring(len); }
};

TEST(FourbTapDelayStage, FailedRingAllocationKeepsTheOldRingsAndRate) {
  Rig<NoMemoryStage> rig;
  rig.settle_delay(0, 1000);
  rig.run(512, impulse(100));  // the impulse is in the ring, not out yet
  rig.stage.fail = true;
  EXPECT_EQ(rig.stage.set_sample_freq(96000), TapDelayStage::ERR_MEMORY);
  EXPECT_EQ(rig.stage.get_sample_freq(), 44100.0f);
  EXPECT_EQ(rig.stage.get_ring_size(), 262144);
  EXPECT_EQ(rig.stage.get_max_len(), 176400);
  rig.run(1024, impulse(-1));
  EXPECT_EQ(peak_at(rig.out[0]), 1100);
  EXPECT_NEAR(rig.out[0][1100], 1.0f, 1e-6f);
}

// Rings that could not be had at the start: the stage reports it and stays silent, and a later
// rate change that gets its memory brings it to work.
TEST(FourbTapDelayStage, WithoutRingsTheStageIsSilent) {
  alignas(64) static float bufs[BufMgr::NBR_BUFS][BufMgr::BUF_LEN] = {};
  float* ptrs[BufMgr::NBR_BUFS];
  for (int i = 0; i < BufMgr::NBR_BUFS; ++i) ptrs[i] = bufs[i];
  BufMgr mgr;
  mgr.update_if_needed();
  rezi::TimeUnit tu;
  NoMemoryStage stage;
  stage.fail = true;
  EXPECT_EQ(stage.init(mgr, ptrs, tu), TapDelayStage::ERR_MEMORY);
  EXPECT_EQ(stage.get_ring_size(), 0);
  stage.update_input_buffers();
  for (int i = 0; i < 64; ++i) bufs[0][i] = bufs[2][i] = 1.0f;
  stage.tick(64);
  stage.process_pre(64);
  stage.process_block(64, 0, true);
  stage.process_post(64);
  for (int i = 0; i < 64; ++i) ASSERT_NEAR(bufs[2][i], 0.0f, 1e-9f) << i;
  stage.fail = false;
  EXPECT_EQ(stage.set_sample_freq(48000), 0);
  EXPECT_EQ(stage.get_ring_size(), 262144);
  stage.tick(64);
  stage.process_pre(64);
  stage.process_block(64, 0, true);
  stage.process_post(64);
  EXPECT_NEAR(bufs[2][10], 1.0f, 1e-6f);
}

TEST(FourbTapDelayStage, ZeroDelayPassesTheInput) {
  Rig<> rig;
  auto sig = [](long i) { return float(std::sin(0.01 * double(i))); };
  rig.run(300, sig);
  for (long i = 0; i < 300; ++i) ASSERT_NEAR(rig.out[0][size_t(i)], sig(i), 1e-9f);
}

// Delays measured as the lag of an impulse; the beats go through the tempo.
TEST(FourbTapDelayStage, DelayTimeInBeatsAtTheTempo) {
  struct Case {
    double bpm;
    float beats;
    long lag;
  };
  const Case cases[] = {
      {120, 1, 22050},
      {60, 4, 176400},   // the maximum
      {60, 8, 176400},   // beyond it: clamped
      {240, 0.5f, 5513},  // 5512.5 rounds up
  };
  for (const Case& c : cases) {
    Rig<> rig;
    rig.tu.set_tempo(c.bpm);
    rig.stage.update_time();
    rig.stage.set_time_val(0, c.beats);
    rig.stage.update_params(false);
    rig.stage.clear_buffers();
    rig.run(c.lag + 200, impulse(5));
    EXPECT_EQ(peak_at(rig.out[0]), c.lag + 5) << c.bpm << " " << c.beats;
  }
}

TEST(FourbTapDelayStage, LinkDerivesEveryTapFromBandOne) {
  Rig<> rig;
  rig.stage.set_time_val(0, 2);  // 1 s at 120 BPM
  rig.stage.set_time_val(1, 0.1f);
  rig.stage.set_time_val(2, 0);
  rig.stage.set_time_val(3, 3);
  rig.stage.set_link(true);
  rig.stage.update_params(false);
  rig.stage.clear_buffers();
  rig.run(44100 + 100, impulse(0));
  const long want[4] = {11025, 22050, 33075, 44100};
  for (int b = 0; b < 4; ++b) EXPECT_EQ(peak_at(rig.out[b]), want[b]) << b;
}

TEST(FourbTapDelayStage, BandsReadingOneInputShareOneRing) {
  Rig<> rig;
  for (int b = 0; b < 4; ++b) EXPECT_EQ(rig.stage.get_mem_slot(b), 0);
  EXPECT_EQ(rig.stage.get_slot_source(0), 0);
  EXPECT_EQ(rig.stage.get_slot_source(1), -1);
  rig.mgr.notify_cnx_flag(BufMgr::CNX_1_2, true);
  rig.mgr.update_if_needed();
  rig.stage.update_input_buffers();
  const int slots[4] = {0, 1, 0, 0};
  for (int b = 0; b < 4; ++b) EXPECT_EQ(rig.stage.get_mem_slot(b), slots[b]);
  EXPECT_EQ(rig.stage.get_slot_source(1), 2);
  // Four delays on the shared ring.
  rig.mgr.notify_cnx_flag(BufMgr::CNX_1_2, false);
  rig.mgr.update_if_needed();
  rig.stage.update_input_buffers();
  for (int b = 0; b < 4; ++b) rig.stage.set_time_val(b, Rig<>::beats(100 * (b + 1)));
  rig.stage.update_params(false);
  rig.stage.clear_buffers();
  rig.run(600, impulse(20));
  for (int b = 0; b < 4; ++b) EXPECT_EQ(peak_at(rig.out[b]), 20 + 100 * (b + 1)) << b;
}

// Sub-blocks short and long, of lengths that put the writes and the reads across the ring's end
// and the taps' chunk boundaries at every phase: each band's two channels come out as their
// inputs delayed by exactly the band's tap, bit for bit (the inputs keep away from zero, where
// the denormal offsets would show). Short copies are made in place, longer ones by the library.
TEST(FourbTapDelayStage, ShortAndLongSubBlocksDelayBitForBit) {
  const std::vector<long> lens_arr[] = {{1}, {7}, {3, 16, 1, 13}, {17, 64, 5}, {64}};
  const long tap[4] = {0, 5, 300, 4097};
  auto in_l = [](long i) { return 0.5f + 0.25f * float(std::sin(0.013 * double(i))); };
  auto in_r = [](long i) { return -0.4f - 0.3f * float(std::sin(0.0071 * double(i) + 1)); };
  for (const std::vector<long>& lens : lens_arr) {
    Rig<> rig;
    ASSERT_EQ(rig.stage.set_sample_freq(11025), 0);  // the smallest ring
    for (int b = 0; b < 4; ++b) rig.stage.set_time_val(b, Rig<>::beats(4 * tap[b]));
    rig.stage.update_params(false);
    rig.stage.clear_buffers();
    rig.lens = lens;
    // Past the ring's end twice.
    const long len = 2 * rig.stage.get_ring_size() + 1000;
    rig.run(len, in_l, {}, in_r);
    ASSERT_TRUE(rig.mgr.is_process_stereo());
    for (int b = 0; b < 4; ++b) {
      for (long i = tap[b]; i < len; ++i) {
        ASSERT_EQ(rig.out[b][size_t(i)], in_l(i - tap[b])) << "band " << b << ", frame " << i << ", blocks of " << lens[0];
        ASSERT_EQ(rig.out_r[b][size_t(i)], in_r(i - tap[b])) << "band " << b << ", frame " << i << ", blocks of " << lens[0];
      }
    }
  }
}

// The four bands in one call, on the ring they share, in stereo and in mono: sub-blocks short
// and long put the writes and reads across the ring's end, the chunk boundaries and, after a
// clear, the end of the part written since; taps shorter than a sub-block read what it records.
// Each band comes out as the input delayed by its tap, silent where the delay reaches back past
// the clear (but for the denormal offsets), bit for bit elsewhere.
TEST(FourbTapDelayStage, BandsInOneCallDelayBitForBit) {
  const std::vector<long> lens_arr[] = {{8}, {7}, {1, 16, 3}, {64}, {17, 64, 5}};
  const long tap[4] = {0, 3, 260, 4097};
  auto in_l = [](long i) { return 0.5f + 0.25f * float(std::sin(0.013 * double(i))); };
  auto in_r = [](long i) { return -0.4f - 0.3f * float(std::sin(0.0071 * double(i) + 1)); };
  for (bool stereo : {true, false}) {
    for (const std::vector<long>& lens : lens_arr) {
      Rig<> rig;
      rig.all_bands = true;
      if (!stereo) {
        rig.mgr.notify_process_mode(BufMgr::MODE_MONO);
        rig.mgr.update_if_needed();
        rig.stage.update_input_buffers();
      }
      ASSERT_EQ(rig.stage.set_sample_freq(11025), 0);  // the smallest ring
      for (int b = 0; b < 4; ++b) rig.stage.set_time_val(b, Rig<>::beats(4 * tap[b]));
      rig.stage.update_params(false);
      rig.stage.clear_buffers();
      rig.lens = lens;
      const long len = 2 * rig.stage.get_ring_size() + 1000;  // past the ring's end twice
      rig.run(len, in_l, {}, in_r);
      // A clear, then as far again.
      rig.stage.clear_buffers();
      const long from = rig.pos;
      rig.run(len, in_l, {}, in_r);
      ASSERT_EQ(rig.mgr.is_process_stereo(), stereo);
      for (int b = 0; b < 4; ++b) {
        for (long i = 0; i < 2 * len; ++i) {
          const bool silent = i < tap[b] || (i >= from && i < from + tap[b]);
          const std::string at = "band " + std::to_string(b) + ", frame " + std::to_string(i) +
                                 ", blocks of " + std::to_string(lens[0]) + (stereo ? ", stereo" : ", mono");
          if (silent) {
            ASSERT_NEAR(rig.out[b][size_t(i)], 0.0f, 1e-9f) << at;
            if (stereo) {
              ASSERT_NEAR(rig.out_r[b][size_t(i)], 0.0f, 1e-9f) << at;
            }
            continue;
          }
          ASSERT_EQ(rig.out[b][size_t(i)], in_l(i - tap[b])) << at;
          if (stereo) {
            ASSERT_EQ(rig.out_r[b][size_t(i)], in_r(i - tap[b])) << at;
          }
        }
      }
    }
  }
}

// A routing change and a rate change between two sub-blocks, band by band and the four bands
// in one call: each is taken at the next sub-block (the bands' slots, sources and rings as they
// then are, not as the blocks before found them). Band 2 reads band 1's output after the first
// (on a ring of its own), and the new rate's rings start silent with taps of half the frames.
// Each band comes out bit for bit as its source delayed by its tap, silent where the delay
// reaches back past a change that left its ring without that source (but for the denormal
// offsets).
TEST(FourbTapDelayStage, RoutingAndRateChangesBetweenSubBlocksAreTakenAtOnce) {
  // (8 then 7: the routing change is at a block of 8, the bands' plans made before it by the
  // blocks of 7.)
  const std::vector<long> lens_arr[] = {{8}, {7}, {8, 7}, {1, 16, 3}, {64}};
  const long tap[4] = {6, 4, 100, 260};  // frames at 44100 Hz, halved at 22050 Hz
  auto in = [](long i) { return 0.5f + 0.25f * float(std::sin(0.013 * double(i))); };
  for (const bool all_bands : {false, true}) {
    for (const std::vector<long>& lens : lens_arr) {
      Rig<> rig;
      rig.all_bands = all_bands;
      rig.lens = lens;
      ASSERT_EQ(rig.stage.reserve_slots(2), 0);
      for (int b = 0; b < 4; ++b) rig.stage.set_time_val(b, Rig<>::beats(tap[b]));
      rig.stage.update_params(false);
      rig.stage.clear_buffers();
      long serial_at = -1;
      long rate_at = -1;
      rig.run(3000, in, [&](long pos) {
        if (serial_at < 0 && pos >= 1000) {
          serial_at = pos;
          rig.mgr.notify_cnx_flag(BufMgr::CNX_1_2, true);
          rig.mgr.update_if_needed();
          rig.stage.update_input_buffers();
        } else if (rate_at < 0 && pos >= 2000) {
          rate_at = pos;
          ASSERT_EQ(rig.stage.set_sample_freq(22050), 0);
        }
      }, in);
      ASSERT_EQ(rig.stage.get_mem_slot(1), 1);
      // What a band reading the input gives at frame i, NaN for silence.
      const float silent = std::numeric_limits<float>::quiet_NaN();
      auto from_input = [&](int b, long i) {
        const long t = i < rate_at ? tap[b] : tap[b] / 2;
        const long start = i < rate_at ? 0 : rate_at;
        return i - t >= start ? in(i - t) : silent;
      };
      auto expected = [&](int b, long i) {
        if (b != 1 || i < serial_at) return from_input(b, i);
        // Band 2 on band 1's output, recorded from the routing change (and again from the
        // rate change) on.
        const long t = i < rate_at ? tap[1] : tap[1] / 2;
        const long start = i < rate_at ? serial_at : rate_at;
        return i - t >= start ? from_input(0, i - t) : silent;
      };
      for (int b = 0; b < 4; ++b) {
        for (long i = 0; i < 3000; ++i) {
          const std::string at = "band " + std::to_string(b) + ", frame " + std::to_string(i) + ", blocks of " +
                                 std::to_string(lens[0]) + (all_bands ? ", in one call" : "");
          const float e = expected(b, i);
          for (const auto* out : {&rig.out[b], &rig.out_r[b]}) {
            if (std::isnan(e)) {
              ASSERT_NEAR((*out)[size_t(i)], 0.0f, 1e-9f) << at;
            } else {
              ASSERT_EQ((*out)[size_t(i)], e) << at;
            }
          }
        }
      }
    }
  }
}

// A 300 Hz sine through a delay that changes at a chunk boundary: the largest step between two
// frames stays near the sine's own (2 pi 300 / 44100 = 0.043) whether the change glides or
// cross-fades, and after the chunk the lag is the new one.
TEST(FourbTapDelayStage, GlidesAndCrossFadesAreClickFree) {
  const long d0 = 3000;
  auto sig = [](long i) { return float(std::sin(2 * pi * 300.0 * double(i) / 44100.0)); };
  for (long change : {-256L, -100L, 500L, 768L, -257L, -1500L, 769L, 5000L}) {
    Rig<> rig;
    rig.settle_delay(0, d0);
    const long at = 4096;  // the new time is taken at the chunk that starts here
    rig.run(at + 1024 + 8000, sig, [&](long pos) {
      if (pos == at - 64) rig.stage.set_time_val(0, Rig<>::beats(d0 + change));
    });
    const std::vector<float>& y = rig.out[0];
    float max_step = 0;
    for (long i = d0 + 1; i < long(y.size()); ++i) max_step = std::max(max_step, std::fabs(y[size_t(i)] - y[size_t(i - 1)]));
    EXPECT_LT(max_step, 0.15f) << change;
    const long lag = d0 + change;
    for (long i = std::max(at + 512, lag); i < long(y.size()); ++i) ASSERT_NEAR(y[size_t(i)], sig(i - lag), 1e-6f) << change << " frame " << i;
  }
}

// Glide or cross-fade: a glide keeps the full level all through the chunk; a cross-fade between
// two heads reading far apart dips on a sine whose period does not fit the jump.
TEST(FourbTapDelayStage, SmallChangesGlideLargeOnesCrossFade) {
  const long d0 = 3000;
  auto sig = [](long i) { return float(std::sin(2 * pi * 1000.0 * double(i) / 44100.0)); };
  struct Case {
    long change;
    bool glide;
  };
  // 1000 Hz: 44.1 frames a period; the cross-fade jumps are odd numbers of half periods. (A
  // cross-fade to a much longer delay starts its new head running backwards, which no fixed
  // phase tells, so the dips are shown on shorter ones.)
  for (const Case& c : {Case{-200, true}, Case{700, true}, Case{-287, false}, Case{-1213, false}}) {
    Rig<> rig;
    rig.settle_delay(0, d0);
    const long at = 4096;
    rig.run(at + 512, sig, [&](long pos) {
      if (pos == at - 64) rig.stage.set_time_val(0, Rig<>::beats(d0 + c.change));
    });
    // Peak level over the middle of the chunk.
    float peak = 0;
    for (long i = at + 108; i < at + 148; ++i) peak = std::max(peak, std::fabs(rig.out[0][size_t(i)]));
    if (c.glide) {
      EXPECT_GT(peak, 0.95f) << c.change;
    } else {
      EXPECT_LT(peak, 0.5f) << c.change;
    }
  }
}

// A muted band writes nothing into its outputs (the sentinel stays but for the denormal
// offsets) yet keeps recording, so switched on again it plays its recent input: band by band
// and the four bands in one call, in sub-blocks inside the chunks (the short path) and across
// their ends (the general one).
TEST(FourbTapDelayStage, AMutedBandKeepsRecording) {
  for (const bool all_bands : {false, true}) {
    for (const long len : {64L, 7L}) {
      Rig<> rig;
      rig.all_bands = all_bands;
      rig.lens = {len};
      for (int b = 0; b < 4; ++b) rig.stage.mute_voice(b, true);
      rig.stage.set_time_val(0, Rig<>::beats(1000));
      rig.run(640, impulse(100));
      for (float x : rig.out[0]) ASSERT_NEAR(x, 7.0f, 1e-6f) << all_bands << " " << len;
      rig.stage.mute_voice(0, false);
      rig.out[0].clear();
      rig.run(640, impulse(-1));
      EXPECT_EQ(peak_at(rig.out[0]), 1100 - 640) << all_bands << " " << len;
      EXPECT_NEAR(rig.out[0][1100 - 640], 1.0f, 1e-6f) << all_bands << " " << len;
    }
  }
}

TEST(FourbTapDelayStage, SilentAfterAClearUntilTheDelayElapsed) {
  Rig<> rig;
  rig.stage.set_time_val(0, Rig<>::beats(500));
  rig.run(1000, [](long) { return 1.0f; });
  rig.stage.clear_buffers();
  rig.out[0].clear();
  rig.run(1000, [](long) { return 1.0f; });
  for (long i = 0; i < 1000; ++i) ASSERT_NEAR(rig.out[0][size_t(i)], i < 500 ? 0.0f : 1.0f, 1e-9f) << i;
}

// The same with the rings written all round before the clear (a clear no longer zeroes them):
// nothing of what played before comes back, and once the writes have gone round the ring again
// the delay plays on as ever.
TEST(FourbTapDelayStage, SilentAfterAClearOfFullRingsUntilTheDelayElapsed) {
  Rig<> rig;
  constexpr long DLY = 100000;
  rig.settle_delay(0, DLY);
  rig.run(300000, [](long i) { return i % 2 ? 1.0f : -1.0f; });
  rig.stage.clear_buffers();
  rig.out[0].clear();
  const long from = rig.pos;
  rig.run(600000, [from](long i) { return i - from >= 50000 ? 1.0f : 0.0f; });
  for (long i = 0; i < 600000; ++i) {
    ASSERT_NEAR(rig.out[0][size_t(i)], i < 50000 + DLY ? 0.0f : 1.0f, 1e-9f) << i;
  }
}

TEST(FourbTapDelayStage, NanTimesAndValuesGoToTheLowEnd) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Rig<> rig;
  rig.stage.set_time_val(0, nan);
  rig.run(128, impulse(3));
  EXPECT_EQ(rig.stage.use_tap(0)._target_len, 0);
  EXPECT_EQ(peak_at(rig.out[0]), 3);
  EXPECT_EQ(TapDelayStage::TimeModModifier::apply(nan, 0, 0, 8), 0.0f);
  EXPECT_EQ(TapDelayStage::TimeModModifier::apply(2, nan, 0, 8), 0.0f);
  EXPECT_NEAR(TapDelayStage::TimeModModifier::apply(2, 0.5f, 0, 8), 3.0f, 1e-6f);
  EXPECT_EQ(TapDelayStage::TimeModModifier::apply(4, 2, 0, 8), 8.0f);
}

}  // namespace
