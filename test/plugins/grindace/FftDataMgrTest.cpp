/*
 * Tests a spectrum manager that queues pushed samples and, once a whole frame of 4096 is in, turns
 * it into a windowed spectrum. The tests push known signals, call the update and read magnitudes
 * out of the packed result through shared helpers. The update's return value tells whether a frame
 * was ready.
 */
#include "grindace/FftDataMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

#include "lib/dsp/SignalMeasure.h"

namespace {

constexpr long len = 4096;
using Mgr = FftDataMgr<len>;

// Real parts fill indices 0 to len/2, negated imaginary parts follow from len/2 + 1. Bins 0 and
// len/2 are purely real: for them len/2 + k would hit the last real part or run past the end.
double mag(const std::vector<float>& s, long k) {
  const double re = s[size_t(k)];
  const double im = (k == 0 || k == len / 2) ? 0.0 : -double(s[size_t(len / 2 + k)]);
  return std::abs(std::complex<double>(re, im));
}

long peak_bin(const std::vector<float>& s) {
  long best = 0;
  for (long k = 1; k <= len / 2; ++k) {
    if (mag(s, k) > mag(s, best)) {
      best = k;
    }
  }
  return best;
}

TEST(FftDataMgrTest, ConstantInputGivesTheWindowSpectrum) {
  auto mgr = std::make_unique<Mgr>();
  EXPECT_EQ(mgr->get_spectrum_length(), len);
  const std::vector<float> x(size_t(len), 1.0f);
  mgr->push_block(x.data(), len);
  std::vector<float> s(size_t(len), -1.0f);
  ASSERT_TRUE(mgr->update_spectrum(s.data()));
  struct Bin {
    long k;
    double m;
  };
  // Each cosine term of the window lands on one bin: 0.355768 * 4096 / 64 = 22.77 for the
  // constant, half of 0.487396 * 64 = 15.60 for the first.
  for (const Bin b : {Bin{0, 22.77}, Bin{1, 15.60}, Bin{2, 4.61}, Bin{3, 0.40}}) {
    EXPECT_NEAR(mag(s, b.k), b.m, 0.01) << b.k;
  }
  for (long k = 4; k <= len / 2; k += 7) {
    ASSERT_LT(mag(s, k), 1e-3) << k;
  }
  // The FIFO is empty again.
  EXPECT_FALSE(mgr->update_spectrum(s.data()));
}

TEST(FftDataMgrTest, SineSitsOnItsBinAtTheRunningRate) {
  struct Case {
    float fs;
    long bin;
  };
  for (const Case c : {Case{44100, 93}, Case{96000, 100}, Case{48000, 1500}}) {
    SCOPED_TRACE(c.fs);
    auto mgr = std::make_unique<Mgr>();
    mgr->set_sample_freq(c.fs);
    EXPECT_EQ(mgr->get_sample_freq(), c.fs);
    // A bin centre, so whole cycles fill the frame: bin 93 at 44100 is about 1001.3 Hz.
    const double f = double(c.bin) * mgr->get_sample_freq() / double(len);
    const std::vector<float> x = dsptest::make_sine(f, c.fs, len);
    mgr->push_block(x.data(), len);
    std::vector<float> s(static_cast<size_t>(len));
    ASSERT_TRUE(mgr->update_spectrum(s.data()));
    EXPECT_EQ(peak_bin(s), c.bin);
    // Half of 22.77, as a real sine splits between positive and negative frequency.
    EXPECT_NEAR(mag(s, c.bin), 11.39, 0.01);
  }
}

TEST(FftDataMgrTest, OnlyWholeFramesAndTheFirstOnesWhenFull) {
  auto mgr = std::make_unique<Mgr>();
  std::vector<float> s(size_t(len), 7.0f);
  const std::vector<float> ones(size_t(len - 1), 1.0f);
  mgr->push_block(ones.data(), len - 1);
  EXPECT_FALSE(mgr->update_spectrum(s.data()));
  EXPECT_EQ(s[0], 7.0f);
  // 5000 pushed in all: the last 904 (a loud sine) find the FIFO full and are dropped.
  mgr->push_sample(1.0f);
  const std::vector<float> late = dsptest::make_sine(5000, 44100, 904);
  mgr->push_block(late.data(), 904);
  ASSERT_TRUE(mgr->update_spectrum(s.data()));
  EXPECT_NEAR(mag(s, 0), 22.77, 0.01);
  // 5000 * 4096 / 44100 is about 464.4, where the late sine would show.
  EXPECT_LT(mag(s, 464), 1e-3);
  EXPECT_FALSE(mgr->update_spectrum(s.data()));
}

TEST(FftDataMgrTest, WindowIsSharedAndPeaksAtOneSixtyFourth) {
  const auto& w1 = Mgr::init_static_data();
  auto mgr = std::make_unique<Mgr>();
  EXPECT_EQ(&w1, &Mgr::init_static_data());
  // The window's period is 4097, so index 2047 (phase 2048/4097) falls just short of the peak.
  EXPECT_NEAR(w1[len / 2 - 1], 1.0 / 64, 1e-6);
  EXPECT_NEAR(w1[0], (0.355768 - 0.487396 * std::cos(2 * M_PI / 4097) + 0.144232 * std::cos(4 * M_PI / 4097) -
                      0.012604 * std::cos(6 * M_PI / 4097)) / 64, 1e-9);
  EXPECT_FALSE(mgr->is_enabled());
}

}  // namespace
