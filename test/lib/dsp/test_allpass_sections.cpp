// First- and second-order all-pass sections, z-plane and s-plane designed, on rendered
// impulses, sines and noise.

#include "dsp/AllPassS1p.h"
#include "dsp/AllPassS2p.h"
#include "dsp/AllPassZ1p.h"
#include "dsp/AllPassZ2p.h"

#include "PhaseMeasure.h"
#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr double fs = 44100.0;

dsp::AllPassS1p make_s1(float f0, float rate = float(fs)) {
  dsp::AllPassS1p f;
  f.set_sample_freq(rate);
  f.set_freq(f0);
  f.transform_s_to_z();
  return f;
}

dsp::AllPassS2p make_s2(float f0, float damping, float rate = float(fs)) {
  dsp::AllPassS2p f;
  f.set_sample_freq(rate);
  f.set_freq(f0);
  f.set_damping(damping);
  f.transform_s_to_z();
  return f;
}

template <class F>
std::vector<float> impulse_response(F f, long len) {
  auto h = dsptest::impulse(len);
  f.process_block(h.data(), len);
  return h;
}

// Worst deviation from 0 dB of the response between 20 Hz and 20 kHz.
double worst_flatness_db(const std::vector<float>& h) {
  double worst = 0;
  for (double f : dsptest::log_freqs(20.0, 20000.0, 120)) {
    worst = std::max(worst, std::abs(dsptest::to_db(std::abs(dsptest::response_at(h, f, fs)))));
  }
  return worst;
}

// Phase of the filtered sine relative to the sine itself, measured after settling.
template <class F>
double sine_phase_deg(F f, double freq) {
  const long settle = 8192;
  const long len = 16384;
  const auto x = dsptest::make_sine(freq, fs, settle + len, 0.5);
  std::vector<float> y(x.size());
  f.process_block(y.data(), x.data(), long(x.size()));
  const auto px = dsptest::tone_phasor(x.data() + settle, len, freq, fs);
  const auto py = dsptest::tone_phasor(y.data() + settle, len, freq, fs);
  EXPECT_NEAR(std::abs(py) / std::abs(px), 1.0, 1e-4) << freq;
  return dsptest::phase_deg(py, px);
}

// Sections from 100 Hz up. Below that, a lightly damped second-order section loses its flatness
// to single-precision rounding in the recursion (about 0.02 dB at 50 Hz with damping 0.2), not
// to its coefficients: the structure is an exact all-pass for any float coefficients.
TEST(AllPassSections, MagnitudeFlatFrom20HzTo20kHz) {
  for (float f0 : {100.0f, 1000.0f, 5000.0f, 15000.0f}) {
    EXPECT_LT(worst_flatness_db(impulse_response(make_s1(f0), 1 << 14)), 0.01) << f0;
    for (float b : {0.2f, 0.61804f, 1.0f, 1.6180401f, 3.0f}) {
      EXPECT_LT(worst_flatness_db(impulse_response(make_s2(f0, b), 1 << 14)), 0.01)
          << f0 << " " << b;
    }
  }
}

TEST(AllPassSections, PhaseAtTheSectionFrequency) {
  for (float f0 : {100.0f, 1000.0f, 5000.0f, 12000.0f}) {
    EXPECT_NEAR(sine_phase_deg(make_s1(f0), f0), -90.0, 0.01) << f0;
    for (float b : {0.61804f, 1.0f, 1.6180401f}) {
      // -180 and +180 degrees are the same phase; at 100 Hz the float recursion costs 0.02 degree.
      EXPECT_NEAR(std::abs(sine_phase_deg(make_s2(f0, b), f0)), 180.0, 0.03) << f0 << " " << b;
    }
  }
  // Below the frequency the second-order section lags by less than 180 degrees, above by more.
  EXPECT_LT(sine_phase_deg(make_s2(1000.0f, 1.0f), 500.0), 0.0);
  EXPECT_GT(sine_phase_deg(make_s2(1000.0f, 1.0f), 2000.0), 0.0);
}

TEST(AllPassSections, DefaultSecondOrderCoefficients) {
  dsp::AllPassS2p f;
  f.transform_s_to_z();
  EXPECT_NEAR(f.get_a1(), -1.8484969, 5e-8);
  EXPECT_NEAR(f.get_a2(), 0.8674186, 5e-8);
  const float a1 = f.get_a1();
  const float a2 = f.get_a2();
  f.transform_s_to_z_fast();
  EXPECT_NEAR(f.get_a1(), a1, 1e-6);
  EXPECT_NEAR(f.get_a2(), a2, 1e-6);

  // The polynomial's error grows with the frequency; up to 1 kHz the first order stays as close.
  for (float f0 : {20.0f, 200.0f, 1000.0f}) {
    auto s1 = make_s1(f0);
    const float a = s1.get_coef();
    s1.transform_s_to_z_fast();
    EXPECT_NEAR(s1.get_coef(), a, 1e-6) << f0;
  }
}

// The settled value carries the float rounding of the recursion, divided by the denominator's
// value at DC; for a second-order section at 300 Hz that is a few parts in 1e5.
TEST(AllPassSections, ConstantSettlesToItself) {
  const std::vector<float> x(8000, 0.75f);
  std::vector<float> y(x.size());
  for (float f0 : {300.0f, 3000.0f}) {
    auto s1 = make_s1(f0);
    s1.process_block(y.data(), x.data(), long(x.size()));
    EXPECT_NEAR(y.back(), 0.75f, 1e-6f) << f0;
    auto s2 = make_s2(f0, 0.61804f);
    s2.process_block(y.data(), x.data(), long(x.size()));
    EXPECT_NEAR(y.back(), 0.75f, (f0 < 1000.0f) ? 5e-5f : 2e-6f) << f0;
    EXPECT_NEAR(y[y.size() - 2], y.back(), 1e-7f) << f0;
  }
}

TEST(AllPassSections, FreshSSectionsDelayTheInput) {
  const auto x = dsptest::noise(64, 3);
  std::vector<float> y1(x.size()), y2(x.size());
  dsp::AllPassS1p s1;
  dsp::AllPassS2p s2;
  EXPECT_EQ(s1.get_coef(), 0.0f);
  EXPECT_EQ(s2.get_a1(), 0.0f);
  EXPECT_EQ(s2.get_a2(), 0.0f);
  s1.process_block(y1.data(), x.data(), 64);
  s2.process_block(y2.data(), x.data(), 64);
  EXPECT_EQ(y1[0], 0.0f);
  EXPECT_EQ(y2[0], 0.0f);
  EXPECT_EQ(y2[1], 0.0f);
  for (size_t n = 2; n < x.size(); ++n) {
    ASSERT_EQ(y1[n - 1], x[n - 2]) << n;
    ASSERT_EQ(y2[n], x[n - 2]) << n;
  }
  EXPECT_EQ(y1.back(), x[x.size() - 2]);
}

// Every block form of a section, as a call on a buffer pair.
template <class F>
std::vector<std::function<void(F&, float*, const float*, long)>> block_forms() {
  return {
      [](F& f, float* d, const float* s, long n) { f.process_block(d, s, n); },
      [](F& f, float* d, const float* s, long n) {
        std::copy(s, s + std::max(n, 0L), d);
        f.process_block(d, n);
      },
      [](F& f, float* d, const float* s, long n) { f.process_block_nd(d, s, n); },
      [](F& f, float* d, const float* s, long n) {
        std::copy(s, s + std::max(n, 0L), d);
        f.process_block_nd(d, n);
      },
  };
}

template <class F>
void expect_same_state(const F& a, const F& b);

template <>
void expect_same_state(const dsp::AllPassS1p& a, const dsp::AllPassS1p& b) {
  EXPECT_EQ(a.get_mem_x(), b.get_mem_x());
  EXPECT_EQ(a.get_mem_y(), b.get_mem_y());
}

template <>
void expect_same_state(const dsp::AllPassS2p& a, const dsp::AllPassS2p& b) {
  EXPECT_EQ(a.get_mem_x1(), b.get_mem_x1());
  EXPECT_EQ(a.get_mem_x2(), b.get_mem_x2());
  EXPECT_EQ(a.get_mem_y1(), b.get_mem_y1());
  EXPECT_EQ(a.get_mem_y2(), b.get_mem_y2());
}

template <class F>
void check_split_blocks(const F& proto) {
  const auto x = dsptest::noise(7, 11);
  int form = 0;
  for (const auto& run : block_forms<F>()) {
    for (long first : {1L, 2L, 3L, 4L, 6L}) {
      F whole = proto;
      F parts = proto;
      std::vector<float> yw(7), yp(7);
      run(whole, yw.data(), x.data(), 7);
      run(parts, yp.data(), x.data(), first);
      run(parts, yp.data() + first, x.data() + first, 7 - first);
      for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(yw[size_t(i)], yp[size_t(i)]) << "form " << form << " split " << first << " at " << i;
      }
      expect_same_state(whole, parts);
    }
    ++form;
  }
}

// The block loops are unrolled; the plain recurrence is the reference.
TEST(AllPassSections, BlocksEqualThePlainRecurrence) {
  const auto x = dsptest::noise(37, 5);
  auto s1 = make_s1(2000.0f);
  const float a = s1.get_coef();
  auto s2 = make_s2(2000.0f, 0.7f);
  const float a1 = s2.get_a1();
  const float a2 = s2.get_a2();
  std::vector<float> y1(x.size()), y2(x.size());
  s1.process_block(y1.data(), x.data(), long(x.size()));
  s2.process_block(y2.data(), x.data(), long(x.size()));
  float px1 = 0, py1 = 0;
  float qx1 = 0, qx2 = 0, qy1 = 0, qy2 = 0;
  for (size_t n = 0; n < x.size(); ++n) {
    const float r1 = a * (x[n] - py1) + px1;
    px1 = x[n];
    py1 = r1;
    const float r2 = a2 * (x[n] - qy2) + a1 * (qx1 - qy1) + qx2;
    qx2 = qx1;
    qx1 = x[n];
    qy2 = qy1;
    qy1 = r2;
    ASSERT_EQ(y1[n], r1) << n;
    ASSERT_EQ(y2[n], r2) << n;
  }
}

TEST(AllPassSections, SevenSamplesInOneCallOrInTwo) {
  check_split_blocks(make_s1(3000.0f));
  check_split_blocks(make_s2(3000.0f, 0.61804f));
}

TEST(AllPassSections, NonPositiveCountsTouchNothing) {
  auto probe = [](auto proto) {
    typedef decltype(proto) F;
    const auto x = dsptest::noise(16, 2);
    for (const auto& run : block_forms<F>()) {
      F f = proto;
      std::vector<float> warm(16);
      run(f, warm.data(), x.data(), 16);
      const F before = f;
      for (long n : {0L, -1L, -7L}) {
        std::vector<float> buf(4, 9.0f);
        run(f, buf.data(), x.data(), n);
        for (float v : buf) {
          ASSERT_EQ(v, 9.0f) << n;
        }
      }
      expect_same_state(f, before);
    }
  };
  probe(make_s1(500.0f));
  probe(make_s2(500.0f, 1.0f));
}

TEST(AllPassSections, NoDenormalFormAddsTheOffset) {
  // Silence into a zero-coefficient section: the offset is all that comes out.
  dsp::AllPassZ1p z1;
  std::vector<float> y(8, 0.0f);
  z1.process_block_nd(y.data(), 8);
  EXPECT_EQ(y[0], 1e-20f);
  EXPECT_EQ(z1.get_mem_y(), 1e-20f);
  dsp::AllPassZ2p z2;
  std::fill(y.begin(), y.end(), 0.0f);
  z2.process_block_nd(y.data(), 8);
  EXPECT_EQ(y[0], 1e-20f);
  EXPECT_EQ(z2.get_mem_y1(), 1e-20f);
}

// Zero-coefficient sections pass their input to the output memory after one (first order) or
// two (second order) samples; the later inputs are negative so that a zero keeps its sign.
void load_y1(dsp::AllPassZ1p& f, float v) {
  f.clear_buffers();
  const float x[2] = {v, -1.0f};
  float y[2];
  f.process_block(y, x, 2);
}

void load_y1(dsp::AllPassZ2p& f, float v, float y2 = 0.25f) {
  f.clear_buffers();
  const float x[4] = {y2, v, -1.0f, -1.0f};
  float y[4];
  f.process_block(y, x, 4);
}

TEST(AllPassSections, ClipMemory) {
  struct Case {
    float y1;
    float lim;
    float expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.7f, 0.5f, 0.5f}, {-0.7f, 0.5f, -0.5f}, {0.2f, 0.5f, 0.2f}, {-0.2f, 0.5f, -0.2f},
      {0.5f, 0.5f, 0.5f}, {nan, 0.5f, nan},
  };
  for (const Case& c : cases) {
    dsp::AllPassZ1p z1;
    load_y1(z1, c.y1);
    ASSERT_TRUE(std::isnan(c.y1) ? std::isnan(z1.get_mem_y()) : z1.get_mem_y() == c.y1);
    const float x1 = z1.get_mem_x();
    z1.clip_memory(c.lim);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(z1.get_mem_y()));
    } else {
      EXPECT_EQ(z1.get_mem_y(), c.expected) << c.y1;
    }
    EXPECT_EQ(z1.get_mem_x(), x1);

    if (std::isnan(c.y1)) {
      continue;  // a NaN input reaches both output memories of a zero-coefficient section
    }
    dsp::AllPassZ2p z2;
    load_y1(z2, c.y1, 0.9f);
    ASSERT_EQ(z2.get_mem_y1(), c.y1);
    ASSERT_EQ(z2.get_mem_y2(), 0.9f);
    z2.clip_memory(c.lim);
    EXPECT_EQ(z2.get_mem_y1(), c.expected) << c.y1;
    // Only the newest output memory is limited.
    EXPECT_EQ(z2.get_mem_y2(), 0.9f);
  }
  // A NaN in the second-order section's newest output memory stays.
  dsp::AllPassZ2p z2;
  const float x[2] = {0.9f, nan};
  float y[2];
  z2.process_block(y, x, 2);
  ASSERT_TRUE(std::isnan(z2.get_mem_y1()));
  z2.clip_memory(0.5f);
  EXPECT_TRUE(std::isnan(z2.get_mem_y1()));
}

TEST(AllPassSections, CheckDenormal) {
  struct Case {
    float v;
    bool ok;
  };
  const Case cases[] = {{1e-40f, false}, {-0.0f, false}, {0.0f, true}, {1e-30f, true},
                        {-1e-40f, false}, {std::numeric_limits<float>::min(), true}};
  for (const Case& c : cases) {
    dsp::AllPassZ1p z1;
    load_y1(z1, c.v);
    ASSERT_EQ(std::signbit(z1.get_mem_y()), std::signbit(c.v));
    ASSERT_EQ(z1.get_mem_y(), c.v);
    EXPECT_EQ(z1.check_denormal(), c.ok) << c.v;

    // Second order: the value in y1, then in y2.
    dsp::AllPassZ2p z2;
    load_y1(z2, c.v);
    ASSERT_EQ(std::signbit(z2.get_mem_y1()), std::signbit(c.v));
    ASSERT_EQ(z2.get_mem_y1(), c.v);
    EXPECT_EQ(z2.check_denormal(), c.ok) << c.v;
    const float more = -1.0f;
    float out;
    z2.process_block(&out, &more, 1);
    ASSERT_EQ(std::signbit(z2.get_mem_y2()), std::signbit(c.v));
    ASSERT_EQ(z2.get_mem_y2(), c.v);
    EXPECT_EQ(z2.check_denormal(), c.ok) << c.v;
  }
}

TEST(AllPassSections, ClearBuffersKeepsCoefficients) {
  auto s2 = make_s2(800.0f, 0.9f);
  const auto x = dsptest::noise(100, 9);
  std::vector<float> y(100), y_fresh(100);
  s2.process_block(y.data(), x.data(), 100);
  s2.clear_buffers();
  EXPECT_EQ(s2.get_mem_y1(), 0.0f);
  s2.process_block(y.data(), x.data(), 100);
  auto fresh = make_s2(800.0f, 0.9f);
  fresh.process_block(y_fresh.data(), x.data(), 100);
  EXPECT_EQ(y, y_fresh);
}

}  // namespace
