/*
 * Checks the sample-and-hold of SnhTool mostly on ramps, where a value tells the index it came
 * from, so the expected output is plain index arithmetic. The tool works in place and keeps its
 * ratio, its place in the hold period and a running transition between calls, so several tests let
 * a first block settle it before they compare. Others check the choice of the ratio, the channel
 * limits, the fixed-point rates and that processing does not allocate.
 */
#include "zolt/dsp/rspl/SnhTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/AllocCounter.h"

namespace {

using zolt::dsp::rspl::SnhTool;
using zolt::math::FixedPoint;

// Distinct values, so that every held sample can be traced to its source.
std::vector<float> ramp(long len, float ofs = 0) {
  std::vector<float> v(static_cast<std::size_t>(len));
  for (long i = 0; i < len; ++i) {
    v[std::size_t(i)] = ofs + float(i);
  }
  return v;
}

// Runs len samples of v from beg through the tool as a single channel, in place. Successive calls
// on one tool continue the same signal.
void process(SnhTool& t, std::vector<float>& v, long beg, long len, double rate, double step = 0) {
  float* data[1] = {v.data() + beg};
  t.process_data(data, len, FixedPoint(rate), FixedPoint(step));
}

// Checks that from `from` on, each run of `ratio` samples holds the first of its run, runs
// starting at multiples of ratio from `from`.
void expect_held(const std::vector<float>& out, long from, int ratio) {
  for (std::size_t i = std::size_t(from); i < out.size(); ++i) {
    // Rounds down to the start of the run: from 256 with ratio 4, sample 263 gives 256 + 7 / 4 * 4
    // = 260. The input must be a ramp from 0, as the index doubles as the expected value.
    const std::size_t first = std::size_t(from) + (i - std::size_t(from)) / std::size_t(ratio) * std::size_t(ratio);
    ASSERT_EQ(out[i], float(first)) << "sample " << i << " ratio " << ratio;
  }
}

TEST(SnhToolTest, HoldLengthFollowsTheRate) {
  struct Case {
    double rate;
    int ratio;
  };
  // The expected ratio is the largest power of two not above 1 / rate, and at least 1: a rate of
  // 0.3 gives 3.33 and so 2, a rate of 0.1 gives 10 and so 8.
  for (const Case c : {Case{0.5, 2}, Case{0.25, 4}, Case{0.3, 2}, Case{0.1, 8}, Case{1.0, 1}, Case{1.5, 1},
                       Case{0.9999, 1}}) {
    SCOPED_TRACE(c.rate);
    SnhTool t;
    t.set_ovrspl(3);
    int ratio = 0;
    int pos = -1;
    t.compute_snh_data(ratio, pos, 64, FixedPoint(c.rate), FixedPoint(0.0));
    EXPECT_EQ(ratio, c.ratio);
    EXPECT_EQ(pos, 0);

    // On a signal: after the transition from ratio 1, runs of `ratio` equal samples.
    std::vector<float> v = ramp(1024);
    process(t, v, 0, 1024, c.rate);
    EXPECT_EQ(t.get_ratio(), c.ratio);
    EXPECT_FALSE(t.is_transition_running());
    expect_held(v, c.ratio == 1 ? 0 : SnhTool::TRANS_LEN, c.ratio);
  }
}

TEST(SnhToolTest, RatioIsLimitedByTheOversampling) {
  SnhTool t;
  int ratio = 0;
  int pos = 0;
  for (const auto& [ovrspl, expected] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 4}, std::pair{3, 8},
                                         std::pair{-4, 1}, std::pair{100, 1 << 20}}) {
    t.set_ovrspl(ovrspl);
    t.compute_snh_data(ratio, pos, 16, FixedPoint(1.0 / double(1 << 20)), FixedPoint(0.0));
    EXPECT_EQ(ratio, expected) << ovrspl;
  }
  // A falling rate is judged at the block start, a rising one at its end.
  t.set_ovrspl(3);
  // The rate falls from 0.5 to 0.2, whose end alone would give 4; the next call rises from 0.2 to
  // 0.5, where the start would. Both times the higher rate decides, giving 2.
  t.compute_snh_data(ratio, pos, 100, FixedPoint(0.5), FixedPoint(-0.003));
  EXPECT_EQ(ratio, 2);
  t.compute_snh_data(ratio, pos, 100, FixedPoint(0.2), FixedPoint(0.003));
  EXPECT_EQ(ratio, 2);
}

TEST(SnhToolTest, NoOversamplingOrFastRateLeavesTheDataAlone) {
  for (const auto& [ovrspl, rate] : {std::pair{0, 0.25}, std::pair{0, 0.01}, std::pair{3, 1.0}, std::pair{3, 2.0}}) {
    SnhTool t;
    t.set_ovrspl(ovrspl);
    std::vector<float> v = ramp(700);
    process(t, v, 0, 700, rate);
    EXPECT_EQ(v, ramp(700)) << ovrspl << " " << rate;
  }
}

TEST(SnhToolTest, ChangeFromFourToTwoFadesOver256Samples) {
  SnhTool t;
  t.set_ovrspl(3);
  std::vector<float> v = ramp(2048);
  process(t, v, 0, 1024, 0.25);
  ASSERT_EQ(t.get_ratio(), 4);
  process(t, v, 1024, 1024, 0.5);
  EXPECT_EQ(t.get_ratio(), 2);
  // Within the fade every sample lies between the 4-hold and the 2-hold, moving from the first to
  // the second.
  for (long j = 0; j < SnhTool::TRANS_LEN; ++j) {
    // For j = 7 the holds are 1028 and 1030 and a is 7 / 256, so about 1028.055 is expected.
    const float hold4 = float(1024 + j / 4 * 4);
    const float hold2 = float(1024 + j / 2 * 2);
    const float a = float(j) / 256.0f;
    EXPECT_NEAR(v[std::size_t(1024 + j)], hold4 + a * (hold2 - hold4), 1e-3f) << j;
  }
  EXPECT_EQ(v[1024 + 1], 1024.0f);  // the fade starts at the 4-hold
  // Here the holds are 1024 and 1026 with a = 2 / 256, which gives about 1024.016.
  EXPECT_LT(v[1024 + 2], 1024.1f);
  // Then a plain 2-hold.
  for (long i = 1024 + SnhTool::TRANS_LEN; i < 2048; ++i) {
    EXPECT_EQ(v[std::size_t(i)], float(i / 2 * 2)) << i;
  }
}

TEST(SnhToolTest, SplittingABlockChangesNothing) {
  for (double rate : {0.25, 0.3, 0.12}) {
    SCOPED_TRACE(rate);
    SnhTool whole;
    SnhTool split;
    whole.set_ovrspl(3);
    split.set_ovrspl(3);
    std::vector<float> a = ramp(1500);
    std::vector<float> b = ramp(1500);
    process(whole, a, 0, 1500, rate);
    long pos = 0;
    // The lengths add up to 1500 and cut both the fade and the hold periods at odd places, so
    // position and fade must carry over from call to call.
    for (long n : {1L, 7L, 13L, 250L, 3L, 500L, 726L}) {
      process(split, b, pos, n, rate);
      pos += n;
    }
    ASSERT_EQ(pos, 1500);
    EXPECT_EQ(a, b);
  }
}

TEST(SnhToolTest, PerSampleAndPerPeriodFormsAgree) {
  for (int ratio_exp : {1, 2, 3}) {
    SCOPED_TRACE(ratio_exp);
    // Bring two tools into the same transition from ratio 1, one long period into it.
    const long long_period = 1L << ratio_exp;
    const double rate = 1.0 / double(long_period);
    SnhTool a;
    SnhTool b;
    for (SnhTool* t : {&a, &b}) {
      t->set_ovrspl(3);
      t->set_nbr_chn(2);
      std::vector<float> w0(std::size_t(long_period), 0.0f);
      std::vector<float> w1(std::size_t(long_period), 0.0f);
      float* warm[2] = {w0.data(), w1.data()};
      t->process_data(warm, long_period, FixedPoint(rate), FixedPoint(0.0));
      ASSERT_TRUE(t->is_transition_running());
    }
    // Exactly what is left of the transition, so both forms must end it with this call.
    const long rest = SnhTool::TRANS_LEN - long_period;
    std::vector<std::vector<float>> va = {ramp(rest, 1), ramp(rest, -500)};
    std::vector<std::vector<float>> vb = va;
    float* da[2] = {va[0].data(), va[1].data()};
    float* db[2] = {vb[0].data(), vb[1].data()};
    a.process_data_interpolate_naive(da, 0, rest);
    b.process_data_interpolate_block(db, 0, rest);
    EXPECT_EQ(va, vb);
    ASSERT_FALSE(a.is_transition_running());
    ASSERT_FALSE(b.is_transition_running());
    ASSERT_EQ(a.get_ratio(), long_period);

    std::vector<std::vector<float>> sa = {ramp(333, 7), ramp(333, 70)};
    std::vector<std::vector<float>> sb = sa;
    da[0] = sa[0].data();
    da[1] = sa[1].data();
    db[0] = sb[0].data();
    db[1] = sb[1].data();
    a.process_data_steady_state_naive(da, 0, 333);
    b.process_data_steady_state_block(db, 0, 333);
    EXPECT_EQ(sa, sb);
    // From inside a period (333 is not a multiple of the ratio when it is above 1).
    sa = {ramp(100, 3), ramp(100, 30)};
    sb = sa;
    // Assigning sa and sb may have moved their storage, so the pointers are taken again.
    da[0] = sa[0].data();
    da[1] = sa[1].data();
    db[0] = sb[0].data();
    db[1] = sb[1].data();
    a.process_data_steady_state_naive(da, 0, 100);
    b.process_data_steady_state(db, 0, 100);
    EXPECT_EQ(sa, sb);
  }
}

TEST(SnhToolTest, ChannelCountIsClamped) {
  // More channels than the tool holds: the first 32 are processed, nothing beyond is touched.
  SnhTool t;
  t.set_ovrspl(2);
  t.set_nbr_chn(1000);
  std::vector<std::vector<float>> chn(SnhTool::MAX_NBR_CHN, ramp(600));
  // Ends up with exactly MAX_NBR_CHN pointers, though 1000 channels were asked for; reading one
  // more would leave the array.
  std::vector<float*> data;
  for (auto& c : chn) {
    data.push_back(c.data());
  }
  t.process_data(data.data(), 600, FixedPoint(0.25), FixedPoint(0.0));
  for (const auto& c : chn) {
    expect_held(c, SnhTool::TRANS_LEN, 4);
  }

  // Zero and negative counts act as one channel.
  for (int n : {0, -3}) {
    SnhTool z;
    z.set_ovrspl(2);
    z.set_nbr_chn(n);
    std::vector<float> v = ramp(600);
    float* d[1] = {v.data()};
    z.process_data(d, 600, FixedPoint(0.25), FixedPoint(0.0));
    expect_held(v, SnhTool::TRANS_LEN, 4);
  }
}

TEST(SnhToolTest, PerPeriodRateCoversOnePeriod) {
  for (const auto& [ratio, q, rate, step] :
       {std::tuple{4, 1, 0.25, 0.0}, std::tuple{4, 0, 0.3, 0.001}, std::tuple{8, 5, 0.1, -0.0002}}) {
    SCOPED_TRACE(testing::Message() << ratio << " " << q);
    long pos = 10;
    FixedPoint pos_frac(0.0);
    FixedPoint r(rate);
    FixedPoint s(step);
    // With ratio 4 and q = 1, three samples are left in the period, so pos goes from 10 to 13 and
    // pos_frac takes 3 * 0.25 = 0.75. r and s become the rate and step per period: rate 0.3 with
    // step 0.001 and ratio 4 covers 1.206 in the first period and 1.222 in the next.
    SnhTool::adjust_rate_param(pos, pos_frac, r, s, ratio, q);
    EXPECT_EQ(pos, q > 0 ? 10 + ratio - q : 10);

    // Walk sample by sample to the end of the period, then over two more periods.
    FixedPoint walk_frac(0.0);
    FixedPoint walk_rate(rate);
    const FixedPoint walk_step(step);
    if (q > 0) {
      for (int i = 0; i < ratio - q; ++i) {
        // The position moves by the rate before the rate moves by its step; swapping the two would
        // put a step too many into each sum.
        walk_frac += walk_rate;
        walk_rate += walk_step;
      }
    }
    EXPECT_EQ(pos_frac, walk_frac);
    for (int period = 0; period < 2; ++period) {
      FixedPoint covered(0.0);
      for (int i = 0; i < ratio; ++i) {
        covered += walk_rate;
        walk_rate += walk_step;
      }
      EXPECT_NEAR(r.get_val_dbl(), covered.get_val_dbl(), 1e-8);
      r += s;
    }
  }
}

TEST(SnhToolTest, ProcessingAllocatesNothing) {
  SnhTool t;
  t.set_ovrspl(3);
  t.set_nbr_chn(2);
  std::vector<float> l = ramp(512);
  std::vector<float> r = ramp(512);
  float* data[2] = {l.data(), r.data()};
  // Created once the tool and the vectors are ready, so their set-up is not counted. The four
  // rates ask for ratios 4, 2, 8 and 1, which takes in the changes between them.
  zolt::test::AllocCounter counter;
  for (double rate : {0.25, 0.5, 0.1, 1.0}) {
    t.process_data(data, 512, FixedPoint(rate), FixedPoint(0.0));
  }
  EXPECT_EQ(counter.count(), 0);
}

}  // namespace
