// One delay line on its own: the mixer's part of the chain is played by the rig, which writes
// the line input straight at the line pointer, so the line's delayed output is measured as is.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "TapfellowsTestSupport.h"
#include "lib/rezi/mod/StubDsp.h"
#include "support/AllocCounter.h"
#include "tapfellows/DelayLine.h"
#include "tapfellows/FinalMixer.h"

namespace {

using tfl_test::FS;

enum { K_LVL = 0, K_PAN = 1, K_TIME = 5, K_TIME_DEPTH = 7, K_FDBK = 9 };

struct LineRig : DelayLineHost {
  rezi::test::StubDsp dsp;
  FinalMixer mixer;
  DelayLine line;
  bool dual = false;
  long t = 0;  // frames rendered

  explicit LineRig(float fs = float(FS), int index = 0, bool dual_flag = false) : dual(dual_flag) {
    dsp.get_time_unit().set_tempo(120);
    line.init(index, dsp, *this, mixer);
    line.set_sample_freq(fs);
    line.set_default_state();
  }
  bool get_dual_delay_flag() const override { return dual; }
  rezi::NormalizedParamInterface& param(int k) { return dsp.use_param(k); }

  // Control periods of 256 frames; the input at absolute frame i is src(i).
  std::vector<float> run(long nbr_periods, const std::function<float(long)>& src) {
    std::vector<float> out;
    out.reserve(std::size_t(nbr_periods * 256));
    for (long p = 0; p < nbr_periods; ++p) {
      line.tick(256);
      long done = 0;
      while (done < 256) {
        const long n = std::min(line.get_biggest_process_len(), 256 - done);
        float* in = line.get_line_ptr();
        const float* y = line.process_feedback(n);
        for (long i = 0; i < n; ++i) in[i] = src(t + i);
        out.insert(out.end(), y, y + n);
        t += n;
        done += n;
      }
    }
    return out;
  }
  // The time parameter in beats for a delay of spl samples at 120 BPM.
  void set_delay(double spl) { param(K_TIME).set_val(spl / line_fs * 2); }
  double line_fs = FS;
};

// A slow ramp, kept below the distortion stage's 0.75 RMS limit; unramp reads it back in frames.
constexpr float RAMP_SCALE = 1.0f / 65536;
float ramp(long i) { return float(i) * RAMP_SCALE; }
std::vector<float> unramp(std::vector<float> v) {
  for (float& x : v) x /= RAMP_SCALE;
  return v;
}

TEST(DelayLine, BufferFollowsTheRate) {
  const struct {
    float fs;
    long len;
    long dly_max;
  } cases[] = {{44100, 262144, 176400}, {96000, 524288, 384000}, {384000, 2097152, 1536000}, {4000, 65536, 16000}};
  for (const auto& c : cases) {
    LineRig rig(c.fs);
    EXPECT_EQ(rig.line.get_line_len(), c.len) << c.fs;
    EXPECT_EQ(rig.line.get_dly_max(), c.dly_max) << c.fs;
  }
}

TEST(DelayLine, ImpulseLeavesAtTheSetDelay) {
  const struct {
    double tempo;
    double beats;
    long delay;
  } cases[] = {{120, 0.75, 16538}, {120, 1.0 / 128, 256}, {240, 4, 44100}, {60, 4, 176400}};
  for (const auto& c : cases) {
    LineRig rig;
    rig.dsp.get_time_unit().set_tempo(c.tempo);
    rig.param(K_TIME).set_val(c.beats);
    rig.line.clear_buffers();
    const auto out = rig.run(c.delay / 256 + 2, [](long i) { return i == 0 ? 1.0f : 0.0f; });
    long peak = -1;
    int nbr_nonzero = 0;
    for (long i = 0; i < long(out.size()); ++i) {
      if (out[std::size_t(i)] != 0) {
        peak = i;
        ++nbr_nonzero;
      }
    }
    EXPECT_EQ(peak, c.delay) << c.beats << " beats at " << c.tempo;
    EXPECT_EQ(nbr_nonzero, 1);
  }
}

// A ramp in, so the output tells the read delay of every frame.
TEST(DelayLine, SmallChangesGlideOverOnePeriod) {
  for (const double to : {10500.0, 9800.0}) {
    LineRig rig;
    rig.set_delay(10000);
    rig.line.clear_buffers();
    rig.run(50, ramp);
    ASSERT_EQ(rig.line.get_dly_cur(), 10000);
    rig.set_delay(to);
    const long t0 = rig.t;
    const auto out = unramp(rig.run(2, ramp));
    for (long k = 0; k < 256; ++k) {
      const double dly = 10000 + double(k) * (to - 10000) / 256;
      ASSERT_NEAR(out[std::size_t(k)], double(t0 + k) - dly, 0.02) << to << " frame " << k;
    }
    for (long k = 256; k < 512; ++k) ASSERT_NEAR(out[std::size_t(k)], double(t0 + k) - to, 0.01) << k;
  }
}

TEST(DelayLine, LargeChangesCrossFadeFromTheOldToTheNewSignal) {
  for (const double to : {10800.0, 9700.0}) {
    LineRig rig;
    rig.set_delay(10000);
    rig.line.clear_buffers();
    rig.run(50, ramp);
    rig.set_delay(to);
    const long t0 = rig.t;
    const auto out = unramp(rig.run(3, ramp));
    // Starts on the old signal, ends on the new one and blends without a step between.
    const auto w = [&](long k) { return (double(t0 + k) - 10000 - out[std::size_t(k)]) / (to - 10000); };
    EXPECT_NEAR(w(0), 0.0, 1e-3) << to;
    for (long k = 1; k < 256; ++k) {
      ASSERT_GE(w(k), w(k - 1) - 1e-3) << to << " frame " << k;
      ASSERT_LT(w(k) - w(k - 1), 0.02) << to << " frame " << k;
    }
    // The curve ends just below 1: the blended edge keeps 0.99995 of the new signal.
    for (long k = 256; k < 768; ++k) {
      const double want = double(t0 + k) - to;
      ASSERT_NEAR(out[std::size_t(k)], want, 1e-4 * want + 1e-2) << to << " frame " << k;
    }
  }
}

TEST(DelayLine, TempoChangeMovesTheDelayInOneStep) {
  LineRig rig;
  rig.param(K_TIME).set_val(0.25);  // 5512.5 -> 5513 samples at 120 BPM
  rig.line.clear_buffers();
  rig.run(50, ramp);
  rig.dsp.get_time_unit().set_tempo(60);
  rig.line.update_time();
  const long t0 = rig.t;
  const auto out = unramp(rig.run(1, ramp));
  EXPECT_EQ(rig.line.get_dly_cur(), 11025);
  for (long k = 0; k < 256; ++k) ASSERT_FLOAT_EQ(out[std::size_t(k)], float(t0 + k - 11025)) << k;
}

TEST(DelayLine, ClearSilencesWithoutGlide) {
  LineRig rig;
  rig.run(10, [](long) { return 1.0f; });
  rig.set_delay(12000);
  rig.line.clear_buffers();
  EXPECT_EQ(rig.line.get_dly_cur(), rig.line.get_dly_target());
  const auto out = rig.run(40, [](long) { return 0.0f; });
  for (float v : out) ASSERT_EQ(v, 0.0f);
}

// What the line held before a clear reads as silence behind the write: with the line written all
// round before it, where a cross-fade has blended the signal into the part not yet written, and
// where the delay glides.
TEST(DelayLine, ReadsBehindTheWriteAfterAClearGiveSilence) {
  const auto one = [](long) { return 0.5f; };
  const auto silent = [](const std::vector<float>& v) {
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i] != 0.0f) return ::testing::AssertionFailure() << "frame " << i << ": " << v[i];
    }
    return ::testing::AssertionSuccess();
  };
  {
    LineRig rig;
    rig.set_delay(16000);
    rig.line.clear_buffers();
    rig.run(rig.line.get_line_len() / 256 + 3, one);
    rig.line.clear_buffers();
    EXPECT_TRUE(silent(rig.run(16000 / 256, one)));
  }
  {
    // A long delay reads the unwritten part, a short one the written, and back: the fade into
    // the long delay's window leaves nothing there that a read hears.
    LineRig rig;
    rig.set_delay(16000);
    rig.line.clear_buffers();
    EXPECT_TRUE(silent(rig.run(4, one)));
    rig.set_delay(300);
    rig.run(4, one);
    rig.set_delay(16000 + 4 * 256 + 500);
    EXPECT_TRUE(silent(rig.run(2, one)));
  }
  {
    // Glides behind the write after a clear, both ways, read the part not yet written too.
    LineRig rig;
    rig.set_delay(16000);
    rig.line.clear_buffers();
    rig.run(rig.line.get_line_len() / 256 + 3, one);
    rig.line.clear_buffers();
    EXPECT_TRUE(silent(rig.run(8, one)));
    for (const double to : {16150.0, 15900.0, 16600.0, 16400.0}) {
      rig.set_delay(to);
      EXPECT_TRUE(silent(rig.run(2, one))) << to;
    }
  }
}

// Running out of memory when the rate rises: the line keeps its buffer and its longest delay
// shrinks to what that holds, so a read never wraps onto the frames being written.
TEST(DelayLine, FailedGrowthKeepsTheBufferAndBoundsTheDelay) {
  LineRig rig;
  {
    zolt::test::AllocFailer fail(1);
    rig.line.set_sample_freq(96000);
  }
  EXPECT_EQ(rig.line.get_line_len(), 262144);
  EXPECT_EQ(rig.line.get_dly_max(), 262144 - 256);
  rig.dsp.get_time_unit().set_tempo(60);
  rig.param(K_TIME).set_val(4);  // 384000 samples asked
  rig.line.clear_buffers();
  EXPECT_EQ(rig.line.get_dly_target(), 262144 - 256);
  const auto out = rig.run(1026, [](long i) { return i == 0 ? 1.0f : 0.0f; });
  for (long i = 0; i < long(out.size()); ++i) {
    if (i != 262144 - 256) { ASSERT_EQ(out[std::size_t(i)], 0.0f) << i; }
  }
  EXPECT_EQ(out[262144 - 256], 1.0f);
}

TEST(DelayLine, ProcessingAllocatesNothing) {
  LineRig rig;
  rig.param(K_TIME_DEPTH).set_val(0.5);
  rig.run(1, ramp);
  std::vector<float> out;
  zolt::test::AllocCounter count;
  for (int i = 0; i < 100; ++i) {
    rig.line.tick(256);
    for (long done = 0; done < 256;) {
      const long n = std::min(rig.line.get_biggest_process_len(), 256 - done);
      float* in = rig.line.get_line_ptr();
      rig.line.process_feedback(n);
      std::fill(in, in + n, 0.5f);
      done += n;
    }
  }
  EXPECT_EQ(count.count(), 0);
}

TEST(DelayLine, SendsLevelPanAndFeedbackToTheMixer) {
  LineRig rig(float(FS), 0, true);
  EXPECT_DOUBLE_EQ(rig.param(K_PAN).get_val(), -1.0);  // dual mode: line 0 on the left
  rig.param(K_LVL).set_val(1.0);
  rig.param(K_FDBK).set_val(1.0);
  rig.run(1, ramp);
  rig.mixer.tick(256);
  std::vector<float> ml(256, 0.0f), mr(256, 0.0f), in0(256), y0(256, 1.0f);
  rig.mixer.set_mix_buf(0, ml.data());
  rig.mixer.set_mix_buf(1, mr.data());
  rig.mixer.set_line_buf(0, in0.data());
  rig.mixer.set_fdbk_buf(0, y0.data());
  rig.mixer.tick(256);
  rig.mixer.process_feedback(256);
  rig.mixer.process_output(256);
  EXPECT_FLOAT_EQ(in0[0], 1.0f);  // feedback 1
  EXPECT_FLOAT_EQ(ml[0], 1.0f);   // level 1, hard left
  EXPECT_FLOAT_EQ(mr[0], 0.0f);
}

TEST(DelayLine, ParametersAndTexts) {
  LineRig rig(float(FS), 1);
  using tfl_test::name_of;
  using tfl_test::print;
  using tfl_test::scan;
  EXPECT_EQ(name_of(rig.param(K_LVL)), "D2 level");
  EXPECT_EQ(name_of(rig.param(K_PAN + 1)), "D2 pan LFO Per");
  EXPECT_EQ(name_of(rig.param(K_TIME + 3)), "D2 time LFO WF");
  EXPECT_EQ(name_of(rig.param(K_FDBK + 2)), "D2 fdbk LFO Amt");
  const int groups[] = {6, 6, 106, 106, 106, 3, 103, 103, 103, 3, 103, 103, 103};
  for (int k = 0; k < DelayLine::NBR_OWN_PARAM; ++k) EXPECT_EQ(rig.param(k).get_index(), groups[k]) << k;

  auto& lvl = rig.param(K_LVL);
  auto& pan = rig.param(K_PAN);
  auto& time = rig.param(K_TIME);
  auto& fdbk = rig.param(K_FDBK);
  EXPECT_EQ(print(lvl, 1e-5), "-oo");
  EXPECT_EQ(print(lvl, 1.0), "0.0");
  EXPECT_EQ(print(pan, 0.004), "Mid");
  EXPECT_EQ(print(pan, 0.5), "R 50");
  EXPECT_EQ(print(pan, -0.3), "L 30");
  EXPECT_EQ(print(fdbk, 0.5), "50.0");
  const struct {
    rezi::NormalizedParamInterface* p;
    const char* txt;
    double val;  // NaN: refused
  } scans[] = {
      {&lvl, "", 0},         {&lvl, "o", 0},          {&lvl, "-OO", 0},       {&lvl, "-6", 0.501187},
      {&lvl, "20", 4},       {&lvl, "nan", NAN},      {&lvl, "inf", NAN},     {&lvl, "loud", NAN},
      {&pan, "", 0},         {&pan, "MID", 0},        {&pan, "L 30", -0.3},   {&pan, "r30", 0.3},
      {&pan, "R 150", 1},    {&pan, "L nan", NAN},    {&pan, "30", NAN},      {&fdbk, "150", 1},
      {&fdbk, "25", 0.25},   {&fdbk, "inf", NAN},     {&time, "500 ms", 1.0}, {&time, "nan", NAN},
      {&time, "10 s", 4.0},
  };
  for (const auto& s : scans) {
    const double v = scan(*s.p, s.txt);
    if (std::isnan(s.val)) {
      EXPECT_TRUE(std::isnan(v)) << s.txt << " read as " << v;
    } else {
      EXPECT_NEAR(v, s.val, 1e-5) << s.txt;
    }
  }
  // The laws and their inverses.
  EXPECT_NEAR(lvl.denormalize_val(1.0f), 4.0, 1e-9);
  EXPECT_NEAR(time.denormalize_val(0.0f), 1.0 / 128, 1e-12);
  EXPECT_NEAR(time.denormalize_val(1.0f), 4.0, 1e-9);
  for (const float x : {0.1f, 0.5f, 0.9f}) {
    EXPECT_NEAR(lvl.normalize_val(lvl.denormalize_val(x)), x, 1e-6);
    EXPECT_NEAR(time.normalize_val(time.denormalize_val(x)), x, 1e-6);
  }
}

}  // namespace
