/*
 * Checks Voice by playing small samples whose frames can be recognised in the output, forwards,
 * backwards, looped, faded and at other rates. ArraySource supplies the frames and counts requests
 * outside the sample, so a test can also show that the voice stays within it. Player owns what a
 * voice needs and renders block by block. The usual order is to activate the voice on a source,
 * set its loop, direction, position or rate, then start it and render.
 */
#include "zolt/dsp/rspl/Voice.h"

#include "zolt/dsp/BasicMixing.h"
#include "zolt/dsp/rspl/InterpolatorHermite43.h"
#include "zolt/dsp/rspl/InterpolatorLerp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "support/AllocCounter.h"

namespace {

using zolt::dsp::rspl::InterpolatorHermite43;
using zolt::dsp::rspl::InterpolatorInterface;
using zolt::dsp::rspl::InterpolatorLerp;
using zolt::dsp::rspl::Voice;

// A sample held in memory; every request outside it is counted as a fault.
class ArraySource : public zolt::dsp::SplDataRetrievalInterface {
public:
  explicit ArraySource(std::vector<std::vector<float>> chn) : _chn(std::move(chn)) {}
  std::int64_t len() const { return std::int64_t(_chn[0].size()); }
  int nbr_chn() const { return int(_chn.size()); }
  int _nbr_bad_req = 0;

protected:
  void do_get_data(float* const* dst, std::int64_t pos, long len, bool reverse) override {
    // A refused request leaves dst as it was and only raises the counter, which the tests compare
    // with 0. Zero length passes, and so does a range that ends exactly with the last frame.
    if (pos < 0 || len < 0 || pos + len > this->len()) {
      ++_nbr_bad_req;
      return;
    }
    for (std::size_t c = 0; c < _chn.size(); ++c) {
      for (long i = 0; i < len; ++i) {
        // pos is the lowest frame in both directions; reverse only flips the order, so pos = 10
        // and len = 4 give frames 13, 12, 11, 10.
        dst[c][i] = _chn[c][std::size_t(reverse ? pos + len - 1 - i : pos + i)];
      }
    }
  }

private:
  std::vector<std::vector<float>> _chn;
};

// Distinct values: frame i of channel c is 1 + i + 1000 c.
std::vector<std::vector<float>> ramp_sample(long len, int nbr_chn) {
  // Counting from 1 keeps every frame different from 0, so silence cannot be taken for a sample
  // value.
  std::vector<std::vector<float>> s(static_cast<std::size_t>(nbr_chn));
  for (int c = 0; c < nbr_chn; ++c) {
    for (long i = 0; i < len; ++i) {
      s[std::size_t(c)].push_back(float(1 + i + 1000 * c));
    }
  }
  return s;
}

enum class Interp { LERP, HERMITE };

// A voice with its interpolator and scratch buffer, rendering into per-channel buffers.
struct Player {
  explicit Player(Interp kind, long tmp_len = 1024) : _tmp(static_cast<std::size_t>(tmp_len)) {
    zolt::dsp::BasicMixing::setup();
    if (kind == Interp::LERP) {
      _interp = std::make_unique<InterpolatorLerp>();
    } else {
      _interp = std::make_unique<InterpolatorHermite43>();
    }
    // The interpolator comes first because the scratch length that set_tmp_buf accepts depends on
    // it.
    _voice.set_interpolator(*_interp);
    _voice.set_sample_freq(44100, 0);
    // EXPECT_TRUE and not ASSERT_TRUE: a fatal assertion returns from the function in a way that a
    // constructor does not allow.
    EXPECT_TRUE(_voice.set_tmp_buf(_tmp.data(), long(_tmp.size())));
  }

  // Renders nbr_spl frames per channel in blocks of blk_len; records is_active after each block.
  std::vector<std::vector<float>> render(int nbr_chn, long nbr_spl, long blk_len) {
    // Filled with 99 so that a frame the voice fails to write does not pass for silence.
    std::vector<std::vector<float>> out(static_cast<std::size_t>(nbr_chn),
                                        std::vector<float>(static_cast<std::size_t>(nbr_spl), 99.0f));
    _active_after.clear();
    for (long pos = 0; pos < nbr_spl; pos += blk_len) {
      const long n = std::min(blk_len, nbr_spl - pos);
      std::vector<float*> dst;
      for (auto& o : out) {
        dst.push_back(o.data() + pos);
      }
      _voice.process_block(dst.data(), n);
      _active_after.push_back(_voice.is_active());
    }
    return out;
  }

  std::vector<float> _tmp;
  std::unique_ptr<InterpolatorInterface> _interp;
  // Declared after the buffer and the interpolator, so it is destroyed before them.
  Voice _voice;
  std::vector<bool> _active_after;
};

const Interp k_both[] = {Interp::LERP, Interp::HERMITE};

TEST(VoiceTest, RateOneGivesTheSampleThenSilence) {
  for (Interp kind : k_both) {
    SCOPED_TRACE(int(kind));
    ArraySource src(ramp_sample(100, 2));
    Player p(kind);
    ASSERT_TRUE(p._voice.activate(src, src.len(), 2, 44100));
    p._voice.start(false);
    // Voice and sample both run at 44100, so each output frame falls on a sample frame and both
    // interpolators must return it exactly. The 60 frames after the end must be silence.
    const auto out = p.render(2, 160, 32);
    for (int c = 0; c < 2; ++c) {
      for (long i = 0; i < 160; ++i) {
        EXPECT_EQ(out[std::size_t(c)][std::size_t(i)], i < 100 ? float(1 + i + 1000 * c) : 0.0f) << c << " " << i;
      }
    }
    // Active through the first three blocks, inactive after the one that reaches frame 100.
    EXPECT_EQ(p._active_after, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(src._nbr_bad_req, 0);
  }
}

TEST(VoiceTest, BackwardsFromTheLastFramePlaysTheSampleReversed) {
  for (Interp kind : k_both) {
    SCOPED_TRACE(int(kind));
    ArraySource src(ramp_sample(100, 1));
    Player p(kind);
    ASSERT_TRUE(p._voice.activate(src, src.len(), 1, 44100));
    p._voice.set_direction(true);
    EXPECT_TRUE(p._voice.is_running_backward());
    // Playing backwards begins at frame 99, the last of 100; after frame 0 the voice must give
    // silence without asking for negative positions.
    p._voice.set_playback_pos(99, 0);
    p._voice.start(false);
    const auto out = p.render(1, 130, 32);
    for (long i = 0; i < 130; ++i) {
      EXPECT_EQ(out[0][std::size_t(i)], i < 100 ? float(100 - i) : 0.0f) << i;
    }
    EXPECT_FALSE(p._voice.is_active());
    EXPECT_EQ(src._nbr_bad_req, 0);
  }
}

TEST(VoiceTest, LoopModes) {
  // Sample frame index of every output frame.
  std::vector<long> normal;
  std::vector<long> ping_pong;
  for (long i = 0; i < 20; ++i) {
    normal.push_back(i);
    ping_pong.push_back(i);
  }
  for (int pass = 0; pass < 4; ++pass) {
    for (long i = 10; i < 20; ++i) {
      normal.push_back(i);
      // The loop covers frames 10 to 19. Normal mode jumps from 19 to 10; ping-pong turns round
      // and plays the end frame twice, as in 18, 19, 19, 18, and at the other end 11, 10, 10, 11.
      ping_pong.push_back(pass % 2 == 0 ? 29 - i : i);
    }
  }
  for (Interp kind : k_both) {
    for (const auto& [mode, expected] : {std::pair{Voice::LoopMode_NORMAL, normal},
                                         std::pair{Voice::LoopMode_PING_PONG, ping_pong}}) {
      SCOPED_TRACE(testing::Message() << int(kind) << " " << int(mode));
      ArraySource src(ramp_sample(40, 1));
      Player p(kind);
      ASSERT_TRUE(p._voice.activate(src, src.len(), 1, 44100));
      ASSERT_TRUE(p._voice.set_loop_info(mode, 10, 10));
      p._voice.start(false);
      // Blocks of 7 put loop ends in the middle of blocks, while 64 takes all 60 frames in one go.
      for (long blk : {7L, 64L}) {
        p._voice.set_playback_pos(0, 0);
        // The first run can leave a ping-pong voice going backwards, and the second has to start
        // forwards from frame 0 to match the same list.
        if (p._voice.is_running_backward()) {
          p._voice.set_direction(false);
          p._voice.set_playback_pos(0, 0);
        }
        const auto out = p.render(1, long(expected.size()), blk);
        for (std::size_t i = 0; i < expected.size(); ++i) {
          ASSERT_EQ(out[0][i], float(1 + expected[i])) << "block " << blk << " frame " << i;
        }
      }
      EXPECT_TRUE(p._voice.is_active());
      EXPECT_EQ(src._nbr_bad_req, 0);
    }
  }
}

TEST(VoiceTest, FadeInAndFadeOutLast220SamplesAt44100) {
  const std::vector<std::vector<float>> ones(1, std::vector<float>(10000, 1.0f));
  for (bool fade_in : {true, false}) {
    SCOPED_TRACE(fade_in);
    ArraySource src(ones);
    Player p(Interp::LERP);
    ASSERT_TRUE(p._voice.activate(src, src.len(), 1, 44100));
    p._voice.start(fade_in);
    const auto in = p.render(1, 300, 300);
    if (fade_in) {
      EXPECT_EQ(in[0][0], 0.0f);
      for (long i = 0; i < 220; ++i) {
        EXPECT_NEAR(in[0][std::size_t(i)], float(i) / 220.0f, 1e-5f) << i;
      }
    }
    for (long i = fade_in ? 220 : 0; i < 300; ++i) {
      EXPECT_EQ(in[0][std::size_t(i)], 1.0f) << i;
    }

    // By now 300 frames have passed and the gain is at 1 in both cases, so the fade-out starts
    // from full level.
    p._voice.stop(true);
    const auto out = p.render(1, 400, 400);
    for (long i = 0; i < 220; ++i) {
      EXPECT_NEAR(out[0][std::size_t(i)], 1.0f - float(i) / 220.0f, 1e-5f) << i;
    }
    // The last frame of the fade still sounds at 1 / 220, about 0.0045; silence begins at frame
    // 220.
    EXPECT_GT(out[0][219], 0.0f);
    for (long i = 220; i < 400; ++i) {
      EXPECT_EQ(out[0][std::size_t(i)], 0.0f) << i;
    }
    EXPECT_FALSE(p._voice.is_active());
  }
}

TEST(VoiceTest, StopWithoutFadeRendersOneMoreBlock) {
  const std::vector<std::vector<float>> ones(1, std::vector<float>(10000, 1.0f));
  ArraySource src(ones);
  Player p(Interp::LERP);
  ASSERT_TRUE(p._voice.activate(src, src.len(), 1, 44100));
  p._voice.start(false);
  p._voice.stop(false);
  const auto out = p.render(1, 128, 64);
  // The block after stop still plays at full level, but the voice already reports itself inactive
  // once that block is done.
  EXPECT_EQ(out[0][63], 1.0f);
  EXPECT_EQ(out[0][64], 0.0f);
  EXPECT_EQ(p._active_after, (std::vector<bool>{false, false}));
}

// Both interpolators at half speed against the curve the sample was taken from.
TEST(VoiceTest, HalfRateFollowsTheExactCurve) {
  const double w = 2 * std::numbers::pi / 100;  // 100 frames per period
  std::vector<std::vector<float>> s(1);
  for (long i = 0; i < 1000; ++i) {
    s[0].push_back(float(std::sin(w * double(i))));
  }
  double max_err[2] = {0, 0};
  for (Interp kind : k_both) {
    ArraySource src(s);
    Player p(kind);
    ASSERT_TRUE(p._voice.activate(src, src.len(), 1, 44100));
    // At rate 0.5 output frame k reads position k / 2: even frames land on a sample frame and odd
    // ones halfway between two, where linear interpolation errs most.
    p._voice.set_rate(0.5, 0);
    p._voice.start(false);
    // 1900 frames take the position up to 950, which keeps well away from the end of the
    // 1000-frame sample.
    const auto out = p.render(1, 1900, 64);
    // Away from both ends, where the interpolators see the silence around the sample.
    for (long k = 8; k < 1900; ++k) {
      const double exact = std::sin(w * double(k) * 0.5);
      const double err = std::fabs(double(out[0][std::size_t(k)]) - exact);
      max_err[int(kind)] = std::max(max_err[int(kind)], err);
      if (k % 2 == 0) {
        EXPECT_NEAR(out[0][std::size_t(k)], s[0][std::size_t(k / 2)], 1e-6f);
      }
    }
  }
  // Linear: (pi/50)^2 / 8 at the peaks; cubic Hermite: far below.
  EXPECT_LT(max_err[0], 5.2e-4);
  // The linear error peaks at about 4.93e-4. The lower bound makes sure that the odd frames really
  // were interpolated linearly, since a better curve would fall below it.
  EXPECT_GT(max_err[0], 4.0e-4);
  EXPECT_LT(max_err[1], 3e-5);
}

TEST(VoiceTest, ShortScratchBufferGivesTheSameOutput) {
  for (Interp kind : k_both) {
    SCOPED_TRACE(int(kind));
    ArraySource src(ramp_sample(300, 2));
    std::vector<std::vector<float>> ref;
    // For two channels these are 2048, 5 and 13 floats each, and the output of the first becomes
    // the reference. Shorter buffers hold fewer source frames at a time, which must not change any
    // output value.
    for (long tmp_len : {4096L, 2L * (InterpolatorHermite43::IMPULSE_LEN + 1), 2L * 13}) {
      Player p(kind, tmp_len);
      ASSERT_TRUE(p._voice.activate(src, src.len(), 2, 44100));
      ASSERT_TRUE(p._voice.set_loop_info(Voice::LoopMode_PING_PONG, 100, 37));
      p._voice.set_rate(1.3, 0.0001);
      p._voice.start(false);
      const auto out = p.render(2, 2000, 256);
      if (ref.empty()) {
        ref = out;
      } else {
        EXPECT_EQ(out, ref) << tmp_len;
      }
    }
    EXPECT_EQ(src._nbr_bad_req, 0);
  }
}

TEST(VoiceTest, PlaybackPositionRoundTrip) {
  for (Interp kind : k_both) {
    for (bool backward : {false, true}) {
      SCOPED_TRACE(testing::Message() << int(kind) << " " << backward);
      ArraySource src(ramp_sample(1000, 1));
      Player p(kind);
      ASSERT_TRUE(p._voice.activate(src, src.len(), 1, 44100));
      p._voice.set_direction(backward);
      // 0x80000000 is half of 2^32, so this is position 123.5.
      p._voice.set_playback_pos(123, 0x80000000u);
      std::int64_t pos = 0;
      std::uint32_t frac = 0;
      p._voice.get_playback_pos(pos, frac);
      EXPECT_EQ(pos, 123);
      EXPECT_EQ(frac, 0x80000000u);
      // A change of direction keeps the playback position.
      p._voice.set_direction(!backward);
      p._voice.get_playback_pos(pos, frac);
      EXPECT_EQ(pos, 123);
      EXPECT_EQ(frac, 0x80000000u);
    }
  }
  std::int64_t pos = 0;
  std::uint32_t frac = 0;
  // Rounds towards minus infinity: -2.25 is -3 plus 0.75, and 0.75 of 2^32 is 0xC0000000. A value
  // that is too large stops at 2^62, and NaN gives 0.
  Voice::conv_pos_flt_to_fix(pos, frac, -2.25);
  EXPECT_EQ(pos, -3);
  EXPECT_EQ(frac, 0xC0000000u);
  Voice::conv_pos_flt_to_fix(pos, frac, 1e30);
  EXPECT_EQ(pos, std::int64_t(1) << 62);
  Voice::conv_pos_flt_to_fix(pos, frac, std::nan(""));
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(frac, 0u);
}

TEST(VoiceTest, RefusedSettingsLeaveTheVoiceAsItWas) {
  ArraySource src(ramp_sample(100, 1));
  Player p(Interp::HERMITE, 64);
  for (int nbr_chn : {0, -1, Voice::MAX_NBR_CHN + 1}) {
    EXPECT_FALSE(p._voice.activate(src, src.len(), nbr_chn, 44100)) << nbr_chn;
    EXPECT_FALSE(p._voice.is_active());
  }
  ASSERT_TRUE(p._voice.activate(src, src.len(), 1, 44100));
  // Refused are a length of 0, a negative length, a negative start and a loop that would end at 95
  // + 10 = 105 in a sample of 100. A loop ending exactly at 100 is accepted below.
  for (const auto& [start, len] : {std::pair{10L, 0L}, std::pair{10L, -4L}, std::pair{-1L, 10L},
                                   std::pair{95L, 10L}}) {
    EXPECT_FALSE(p._voice.set_loop_info(Voice::LoopMode_NORMAL, start, len)) << start << " " << len;
    EXPECT_FALSE(p._voice.set_loop_info(Voice::LoopMode_PING_PONG, start, len)) << start << " " << len;
  }
  EXPECT_TRUE(p._voice.set_loop_info(Voice::LoopMode_NONE, 0, 0));
  EXPECT_TRUE(p._voice.set_loop_info(Voice::LoopMode_NORMAL, 90, 10));

  // Impulse length 4: a channel needs 5 floats of scratch.
  float small[9];
  EXPECT_FALSE(p._voice.set_tmp_buf(small, 4));
  EXPECT_FALSE(p._voice.set_tmp_buf(nullptr, 100));
  EXPECT_TRUE(p._voice.set_tmp_buf(small, 5));
  ArraySource stereo(ramp_sample(100, 2));
  ASSERT_TRUE(p._voice.activate(stereo, stereo.len(), 2, 44100));
  // Two channels need 2 * 5 = 10 floats, so 9 is one short.
  EXPECT_FALSE(p._voice.set_tmp_buf(small, 9));

  // The loop kept after the refusals plays as set.
  ArraySource mono(ramp_sample(100, 1));
  Player q(Interp::LERP);
  ASSERT_TRUE(q._voice.activate(mono, mono.len(), 1, 44100));
  ASSERT_TRUE(q._voice.set_loop_info(Voice::LoopMode_NORMAL, 90, 10));
  EXPECT_FALSE(q._voice.set_loop_info(Voice::LoopMode_NORMAL, 50, 0));
  q._voice.start(false);
  const auto out = q.render(1, 120, 64);
  // Frames 0 to 99 play first, then the loop goes back to frame 90, whose value is 91.
  EXPECT_EQ(out[0][100], 91.0f);
  EXPECT_EQ(mono._nbr_bad_req, 0);
}

TEST(VoiceTest, VoiceThatCannotPlayRendersSilence) {
  zolt::dsp::BasicMixing::setup();
  ArraySource src(ramp_sample(100, 1));
  std::vector<float> tmp(256);
  // Starts at 5 so that silence has to be written, not just left in place.
  std::vector<float> buf(64, 5.0f);
  float* dst[1] = {buf.data()};

  Voice no_interp;
  ASSERT_TRUE(no_interp.set_tmp_buf(tmp.data(), 256));
  ASSERT_TRUE(no_interp.activate(src, src.len(), 1, 44100));
  no_interp.start(false);
  no_interp.process_block(dst, 64);
  EXPECT_EQ(buf, std::vector<float>(64, 0.0f));

  InterpolatorLerp lerp;
  Voice inactive;
  inactive.set_interpolator(lerp);
  ASSERT_TRUE(inactive.set_tmp_buf(tmp.data(), 256));
  buf.assign(64, 5.0f);
  inactive.process_block(dst, 64);
  EXPECT_EQ(buf, std::vector<float>(64, 0.0f));

  // Scratch buffer set for a linear interpolator, too short for a cubic one.
  InterpolatorHermite43 hermite;
  Voice short_tmp;
  short_tmp.set_interpolator(lerp);
  ASSERT_TRUE(short_tmp.set_tmp_buf(tmp.data(), 3));
  // Changing the interpolator after the scratch buffer was accepted leaves 3 floats where 5 are
  // needed, so the voice has to notice it later and render silence.
  short_tmp.set_interpolator(hermite);
  ASSERT_TRUE(short_tmp.activate(src, src.len(), 1, 44100));
  short_tmp.start(false);
  buf.assign(64, 5.0f);
  short_tmp.process_block(dst, 64);
  EXPECT_EQ(buf, std::vector<float>(64, 0.0f));
  EXPECT_EQ(src._nbr_bad_req, 0);
}

TEST(VoiceTest, ExtremeRatesStayInsideTheSample) {
  for (Interp kind : k_both) {
    for (double rate : {0.0, -3.0, 1e12, -1e12, std::nan(""), 5000.0}) {
      SCOPED_TRACE(testing::Message() << int(kind) << " " << rate);
      ArraySource src(ramp_sample(1000, 2));
      Player p(kind, 64);
      ASSERT_TRUE(p._voice.activate(src, src.len(), 2, 44100));
      ASSERT_TRUE(p._voice.set_loop_info(Voice::LoopMode_PING_PONG, 200, 300));
      p._voice.set_rate(rate, 0.0);
      p._voice.start(false);
      const auto out = p.render(2, 2048, 256);
      for (const auto& chn : out) {
        for (float v : chn) {
          ASSERT_TRUE(std::isfinite(v));
          // 2000 is the largest value in the sample: 1 + 999 + 1000 for the last frame of channel
          // 1.
          ASSERT_LE(std::fabs(v), 2000.0f);
        }
      }
      EXPECT_EQ(src._nbr_bad_req, 0);
    }
  }
}

TEST(VoiceTest, RenderingAllocatesNothing) {
  for (Interp kind : k_both) {
    ArraySource src(ramp_sample(5000, 2));
    // 300 floats make 150 per channel, far less than the roughly 870 frames that a block of 512
    // covers at rate 1.7, so the scratch buffer has to be used several times per block.
    Player p(kind, 300);
    ASSERT_TRUE(p._voice.activate(src, src.len(), 2, 44100));
    ASSERT_TRUE(p._voice.set_loop_info(Voice::LoopMode_PING_PONG, 1000, 500));
    p._voice.set_rate(1.7, -0.00001);
    p._voice.start(true);
    std::vector<float> l(512);
    std::vector<float> r(512);
    float* dst[2] = {l.data(), r.data()};
    // Created after the vectors and the voice are set up; the loop, the changing rate and both
    // fades then run while it counts.
    zolt::test::AllocCounter counter;
    for (int b = 0; b < 20; ++b) {
      p._voice.process_block(dst, 512);
    }
    p._voice.stop(true);
    p._voice.process_block(dst, 512);
    EXPECT_EQ(counter.count(), 0);
  }
}

}  // namespace
