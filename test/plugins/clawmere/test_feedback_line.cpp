// The feedback line on rendered signals: the sub-block bound from the pitch, the ring sizes, the
// stereo tap, and the feedback weighed against the input, high-passed and freed from the master
// volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <vector>

#include "ClawmereTestSupport.h"
#include "clawmere/FeedbackLine.h"
#include "lib/rezi/mod/StubDsp.h"

namespace {

using clm_test::FS;

enum { P_AMNT = 0, P_PITCH = 1 };

struct LineRig {
  rezi::test::StubDsp dsp;
  FeedbackLine line;

  explicit LineRig(float fs = float(FS)) {
    line.init(dsp);
    line.set_sample_freq(fs);
    line.update_max_block_len();
    line.set_default_state();
    line.tick();
  }
  void set(int k, double v) {
    dsp.use_param(k).set_val(v);
    line.tick();
  }
  // The owner's order for each sub-block: feedback into the input, then the output (here a
  // given signal) into the ring.
  std::vector<float> run(const std::vector<float>& in, const std::vector<float>& ring_src) {
    std::vector<float> out(in.size());
    for (std::size_t pos = 0; pos < in.size();) {
      const long n = std::min(line.get_max_block_len(), long(in.size() - pos));
      line.mix_feedback(&out[pos], &in[pos], n);
      line.generate_feedback(&ring_src[pos], n);
      line.update_write_pos(n);
      pos += std::size_t(n);
    }
    return out;
  }
};

TEST(FeedbackLine, PitchBoundsTheSubBlocks) {
  const struct {
    float fs;
    double amnt;
    double pitch;
    long delay;
    long max_len;
  } cases[] = {{44100, 0, 256, 172, 256}, {44100, 0.5, 256, 172, 172}, {8000, 0.5, 1024, 8, 8},
               {44100, 0.5, 16, 2756, 256}, {384000, 1, 1024, 375, 256}};
  for (const auto& c : cases) {
    LineRig rig(c.fs);
    rig.set(P_PITCH, c.pitch);
    rig.set(P_AMNT, c.amnt);
    EXPECT_EQ(rig.line.get_delay_time_spl(), c.delay) << c.fs << " " << c.pitch;
    EXPECT_EQ(rig.line.get_max_block_len(), c.max_len) << c.fs << " " << c.pitch;
    EXPECT_EQ(rig.line.is_feedback_active(), c.amnt > 0);
  }
}

TEST(FeedbackLine, RingGrowsWithTheRateAndNeverShrinks) {
  LineRig rig;
  EXPECT_EQ(rig.line.get_ring_len(), 4096);
  std::vector<float> blk(256, 0.5f);
  rig.line.generate_feedback(blk.data(), 256);
  rig.line.update_write_pos(256);
  rig.line.set_sample_freq(384000);
  EXPECT_EQ(rig.line.get_ring_len(), 32768);
  EXPECT_EQ(rig.line.get_write_pos(), 0);
  std::vector<float> out(256, 1.0f);
  rig.line.read_stereo_block(out.data(), 256);
  for (float v : out) ASSERT_EQ(v, 0.0f);
  rig.line.set_sample_freq(8000);
  EXPECT_EQ(rig.line.get_ring_len(), 32768);
}

TEST(FeedbackLine, StereoTapIsTheInvertedDelayedOutput) {
  LineRig rig;
  const auto sig = clm_test::sine(1000, 512, 0.5);
  rig.line.generate_feedback(sig.data(), 256);
  std::vector<float> right(256);
  rig.line.read_stereo_block(right.data(), 256);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(right[std::size_t(i)], -sig[std::size_t(i)]);
  rig.line.update_write_pos(256);
  rig.line.set_stereo_delay_time(0.001f);  // 44 frames
  rig.line.generate_feedback(&sig[256], 256);
  rig.line.read_stereo_block(right.data(), 256);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(right[std::size_t(i)], -sig[std::size_t(256 + i - 44)]) << i;
  std::vector<float> mixed(sig.begin() + 256, sig.end());
  rig.line.read_and_mix_stereo_block(mixed.data(), 256);
  for (int i = 0; i < 256; ++i) ASSERT_FLOAT_EQ(mixed[std::size_t(i)], sig[std::size_t(256 + i)] - sig[std::size_t(212 + i)]);
}

// The stereo copy read in the pass that writes the ring gives the bits of the write, then the
// read: with no delay (each sample read as it is written), a short one (read inside the block
// being written), the longest the ring allows, and delays beyond it (a time set under the
// ring's bound, taken whole when the rate is set again), one of them just short of the ring's
// length, which the pass leaves to the two in turn; over blocks of every length that wrap
// around the ring.
TEST(FeedbackLine, StereoTapReadWhileWritingGivesTheWriteThenTheRead) {
  const auto sig = clm_test::noise(20000, 5);
  for (const float delay : {0.0f, 1 / 44100.0f, 0.001f, 3840 / 44100.0f, 1.0f, 4094 / 44100.0f}) {
    LineRig one_pass;
    LineRig in_turn;
    for (LineRig* rig : {&one_pass, &in_turn}) {
      rig->line.set_stereo_delay_time(delay);
      rig->line.set_sample_freq(float(FS));
    }
    const long stereo = one_pass.line.get_stereo_delay_spl();
    SCOPED_TRACE(testing::Message() << "delay " << stereo << " of a ring of " << one_pass.line.get_ring_len());
    std::vector<float> a(sig.size()), b(sig.size());
    const long lens[] = {1, 7, 256, 64, 3, 255, 128};
    std::size_t k = 0;
    for (std::size_t pos = 0; pos < sig.size(); ++k) {
      const long n = std::min(lens[k % std::size(lens)], long(sig.size() - pos));
      one_pass.line.generate_and_read_stereo(&sig[pos], &a[pos], n);
      in_turn.line.generate_feedback(&sig[pos], n);
      in_turn.line.read_stereo_block(&b[pos], n);
      for (LineRig* rig : {&one_pass, &in_turn}) rig->line.update_write_pos(n);
      pos += std::size_t(n);
    }
    ASSERT_TRUE(std::equal(a.begin(), a.end(), b.begin(), [](float x, float y) {
      return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
    }));
    if (stereo == 0) {
      EXPECT_EQ(a[100], -sig[100]);
    }
  }
}

TEST(FeedbackLine, FeedbackIsWeighedAgainstTheInput) {
  const long len = 44100 / 2;
  const long tail = 8192;
  // Input level, ring level, feedback amount, master volume, expected amount of the ring tone
  // in the output relative to its level in the ring.
  const struct {
    double in_amp;
    double ring_amp;
    double amnt;
    float master;
    double part;
  } cases[] = {{0.0, 0.5, 1.0, 1.0f, 1.0},  {0.1, 1.0, 1.0, 1.0f, 1.0},  {0.1, 0.1, 1.0, 1.0f, 0.5},
               {0.0, 0.5, 0.5, 1.0f, 0.2},  {0.0, 0.5, 1.0, 2.0f, 0.5},  {0.1, 0.5, 1.0, 0.0f, 0.0}};
  for (const auto& c : cases) {
    LineRig rig;
    rig.set(P_AMNT, c.amnt);
    rig.line.set_master_vol(c.master);
    const auto in = clm_test::sine(300, len, c.in_amp);
    const auto ring = clm_test::sine(1000, len, c.ring_amp);
    const auto out = rig.run(in, ring);
    const double got = clm_test::tone_amp(&out[std::size_t(len - tail)], tail, 1000) / c.ring_amp;
    EXPECT_NEAR(got, c.part, 0.03) << c.in_amp << " " << c.ring_amp << " " << c.amnt << " " << c.master;
    if (c.in_amp > 0) {
      EXPECT_NEAR(clm_test::tone_amp(&out[std::size_t(len - tail)], tail, 300), c.in_amp, c.in_amp * 0.02);
    }
  }
}

// The owner mixes each sub-block as one piece; the block call must give the same bits, across
// silent input (the unweighed branch), a loud ring (the weight's clamp) and the amount and
// master volume moved between sub-blocks (the filter taken again).
TEST(FeedbackLine, PieceGivesTheBlocksBits) {
  const long len = 4096;
  auto in = clm_test::sine(300, len, 0.3);
  std::fill(in.begin() + 1000, in.begin() + 1700, 0.0f);
  const auto ring = clm_test::sine(1000, len, 0.9);
  LineRig block_rig;
  LineRig piece_rig;
  std::vector<float> out_block(static_cast<std::size_t>(len));
  std::vector<float> out_piece(static_cast<std::size_t>(len));
  const double amnt_arr[] = {1.0, 0.4, 0.75};
  const float master_arr[] = {1.0f, 0.3f, 2.0f};
  long pos = 0;
  for (int k = 0; pos < len; ++k) {
    if (k % 5 == 0) {
      for (LineRig* r : {&block_rig, &piece_rig}) {
        r->set(P_AMNT, amnt_arr[k / 5 % 3]);
        r->line.set_master_vol(master_arr[k / 5 % 3]);
      }
    }
    const long n = std::min({block_rig.line.get_max_block_len(), long(37 + 53 * k % 256), len - pos});
    block_rig.line.mix_feedback(&out_block[std::size_t(pos)], &in[std::size_t(pos)], n);
    piece_rig.line.mix_feedback_piece(&out_piece[std::size_t(pos)], &in[std::size_t(pos)], n);
    for (LineRig* r : {&block_rig, &piece_rig}) {
      r->line.generate_feedback(&ring[std::size_t(pos)], n);
      r->line.update_write_pos(n);
    }
    pos += n;
  }
  for (long i = 0; i < len; ++i) ASSERT_EQ(out_block[std::size_t(i)], out_piece[std::size_t(i)]) << i;
  EXPECT_GT(clm_test::peak(&out_piece[1000], 700), 0.1);  // the ring heard in the silent stretch
}

TEST(FeedbackLine, DcInTheRingDoesNotFeedBack) {
  LineRig rig;
  rig.set(P_AMNT, 1);
  const long len = 44100;
  const auto out = rig.run(std::vector<float>(std::size_t(len), 0.0f), std::vector<float>(std::size_t(len), 0.5f));
  EXPECT_LT(clm_test::peak(&out[std::size_t(len - 4096)], 4096), 1e-3);
}

}  // namespace
