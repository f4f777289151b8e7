// FFT against a direct DFT, the FFT convolver against direct convolution, and the windows.

#include "dsp/ConvolverFFT.h"
#include "dsp/FFTReal.h"
#include "dsp/WindowMaker.h"
#include "support/AllocCounter.h"

#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace {

using dsptest::noise;

// Direct DFT in double, packed in the FFT's layout (imaginary parts negated).
std::vector<double> direct_dft(const std::vector<float>& x) {
  const long n = long(x.size());
  // Slots 0 to n/2 take the real parts, and the slots above take the imaginary parts of bins 1 to
  // n/2 - 1. With n = 8, f[0..4] are real parts and f[5..7] belong to bins 1 to 3.
  std::vector<double> f(size_t(n), 0.0);
  for (long m = 0; m <= n / 2; ++m) {
    std::complex<double> acc = 0;
    for (long i = 0; i < n; ++i) {
      // Reducing m * i modulo n leaves the angle within one turn, so cos and sin lose no precision
      // to large arguments at the longer lengths.
      const double ph = -2.0 * std::numbers::pi * double((m * i) % n) / double(n);
      acc += double(x[size_t(i)]) * std::complex<double>(std::cos(ph), std::sin(ph));
    }
    f[size_t(m)] = acc.real();
    // For a real signal, bins 0 and n/2 have no imaginary part, so they get no second slot. This
    // is also what makes lengths 1 and 2 fit.
    if (m > 0 && m < n / 2) {
      f[size_t(n / 2 + m)] = -acc.imag();
    }
  }
  return f;
}

TEST(FFTReal, MatchesDirectDft) {
  for (long n : {1L, 2L, 4L, 8L, 16L, 32L, 64L, 256L, 1024L, 8192L, 16384L}) {
    const auto x = noise(n, unsigned(n));
    dsp::FFTReal<float> fft(n);
    std::vector<float> f(static_cast<size_t>(n));
    fft.do_fft(f.data(), x.data());
    const auto ref = direct_dft(x);
    // Rounding grows with log2 N and the bin magnitudes (about sqrt N for unit noise).
    const double tol = 1e-5 * std::sqrt(double(n)) * (1 + std::log2(double(n)));
    double worst = 0;
    for (long i = 0; i < n; ++i) {
      worst = std::max(worst, std::fabs(double(f[size_t(i)]) - ref[size_t(i)]));
    }
    EXPECT_LT(worst, tol) << "N = " << n;
  }
}

TEST(FFTReal, RefusesLengthsThatAreNotPowersOfTwo) {
  // Zero and negative lengths must throw just as 3, 6 and 1000 do.
  for (long n : {0L, -4L, 3L, 6L, 1000L}) {
    EXPECT_THROW(dsp::FFTReal<float> fft(n), std::runtime_error) << n;
  }
}

TEST(FFTReal, ImpulseAndSine) {
  dsp::FFTReal<float> fft(8);
  const float imp[8] = {1, 0, 0, 0, 0, 0, 0, 0};
  float f[8];
  fft.do_fft(f, imp);
  // A unit impulse has the value 1 in every bin, which gives five real parts of 1 and three
  // imaginary parts of 0. No rounding is involved, so the comparison is exact.
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(f[i], 1.0f);
  }
  for (int i = 5; i < 8; ++i) {
    EXPECT_EQ(f[i], 0.0f);
  }

  const long n = 64;
  std::vector<float> s(n), fs(n);
  for (long i = 0; i < n; ++i) {
    s[size_t(i)] = float(std::sin(2 * std::numbers::pi * double(i) / double(n)));
  }
  dsp::FFTReal<float> fft64(n);
  fft64.do_fft(fs.data(), s.data());
  for (long i = 0; i < n; ++i) {
    // One sine cycle over n samples puts -i * n/2 in bin 1. The layout negates the imaginary part,
    // so slot n/2 + 1 = 33 holds +32 and the rest stay near 0.
    const double expect = (i == n / 2 + 1) ? n / 2.0 : 0.0;
    EXPECT_NEAR(fs[size_t(i)], expect, 1e-4) << i;
  }
}

TEST(FFTReal, ForwardThenInverseGivesNTimesTheSignal) {
  for (long n : {1L, 2L, 4L, 8L, 16L, 128L, 4096L, 16384L, 32768L}) {
    const auto x = noise(n, 99);
    dsp::FFTReal<float> fft(n);
    std::vector<float> f(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    fft.do_fft(f.data(), x.data());
    const auto keep = f;
    fft.do_ifft(f.data(), y.data());
    EXPECT_EQ(f, keep);  // the spectrum is only read
    double worst = 0;
    for (long i = 0; i < n; ++i) {
      // The inverse is unscaled, so its output is divided by n before the comparison.
      worst = std::max(worst, std::fabs(double(y[size_t(i)]) / double(n) - x[size_t(i)]));
    }
    // Passes of span 8192 and more turn single-precision rotators whose step is not exactly of
    // unit length, so the twiddles drift in magnitude by up to about 1e-4 over a long pass.
    const double tol = (n <= 8192) ? 2e-6 * (1 + std::log2(double(n))) : 5e-4;
    EXPECT_LT(worst, tol) << "N = " << n;
  }
}

// Streams `x` through the convolver block by block.
std::vector<float> convolve_stream(dsp::ConvolverFFT& conv, const std::vector<float>& x) {
  const long b = conv.get_block_len();
  std::vector<float> y;
  // The last block is padded with zeros and the surplus output cut off afterwards: 2000 samples in
  // blocks of 128 take 16 calls and give 2048 samples. The convolver keeps its history on return,
  // so a second call continues from the first.
  for (size_t pos = 0; pos < x.size(); pos += size_t(b)) {
    float* in = conv.get_input_buffer();
    for (long i = 0; i < b; ++i) {
      in[i] = (pos + size_t(i) < x.size()) ? x[pos + size_t(i)] : 0.0f;
    }
    conv.process();
    const float* out = conv.get_output_buffer();
    y.insert(y.end(), out, out + b);
  }
  y.resize(x.size());
  return y;
}

TEST(ConvolverFFT, MatchesDirectConvolution) {
  for (long len : {2L, 3L, 4L, 17L, 129L, 300L}) {
    const auto h = noise(len, unsigned(len) + 5);
    const auto x = noise(2000, 3);
    dsp::ConvolverFFT conv(len, h.data());
    ASSERT_TRUE(conv.is_valid());
    const auto y = convolve_stream(conv, x);
    for (size_t i = 0; i < x.size(); ++i) {
      double acc = 0;
      // Samples before the start count as zero, so the sum stops at j = i. A new convolver must
      // therefore begin with a silent history, and its output must not lag its input.
      for (long j = 0; j < len && j <= long(i); ++j) {
        acc += double(h[size_t(j)]) * double(x[i - size_t(j)]);
      }
      ASSERT_NEAR(y[i], acc, 1e-4 * std::sqrt(double(len))) << "L = " << len << " i = " << i;
    }
  }
}

TEST(ConvolverFFT, LengthsAndShortImpulses) {
  struct Case {
    long len, n, b;
  };
  // In each case the block length is N - L + 1, for example 256 - 129 + 1 = 128. One more tap, L =
  // 130, moves N to 512 and the block to 383.
  for (const Case c : {Case{2, 2, 1}, Case{4, 8, 5}, Case{129, 256, 128}, Case{130, 512, 383}}) {
    std::vector<float> h(size_t(c.len), 0.0f);
    dsp::ConvolverFFT conv(c.len, h.data());
    EXPECT_EQ(conv.get_fft_len(), c.n) << c.len;
    EXPECT_EQ(conv.get_block_len(), c.b) << c.len;
  }

  // Identity and one-sample delay with L = 2 (N = 2, B = 1), across block boundaries.
  const float id[2] = {1, 0}, dl[2] = {0, 1};
  const std::vector<float> x = {0.5f, -1.0f, 0.25f, 2.0f, 3.0f};
  dsp::ConvolverFFT a(2, id), d(2, dl);
  EXPECT_EQ(convolve_stream(a, x), x);
  const auto yd = convolve_stream(d, x);
  // Blocks are one sample long here, so each delayed sample has to come from the block before; the
  // first finds only silence.
  EXPECT_EQ(yd[0], 0.0f);
  for (size_t i = 1; i < x.size(); ++i) {
    EXPECT_EQ(yd[i], x[i - 1]);
  }

  // A new impulse of the same FFT length keeps the history and changes the block length.
  std::vector<float> h5(5, 0.0f), h4(4, 0.0f);
  h5[0] = 1.0f;
  h4[1] = 1.0f;
  dsp::ConvolverFFT c(5, h5.data());
  // Both impulses use N = 8, so the block length goes from 8 - 5 + 1 = 4 to 8 - 4 + 1 = 5. Callers
  // must ask for it again after changing the impulse.
  EXPECT_EQ(c.get_block_len(), 4);
  EXPECT_EQ(c.set_impulse(4, h4.data()), 0);
  EXPECT_EQ(c.get_fft_len(), 8);
  EXPECT_EQ(c.get_block_len(), 5);

  // Impulses shorter than 2 are refused and leave the convolver as it was.
  dsp::ConvolverFFT empty;
  EXPECT_FALSE(empty.is_valid());
  const float one[1] = {1.0f};
  EXPECT_NE(empty.set_impulse(1, one), 0);
  EXPECT_NE(empty.set_impulse(0, one), 0);
  EXPECT_NE(empty.set_impulse(-5, one), 0);
  EXPECT_FALSE(empty.is_valid());
  empty.process();  // harmless
  EXPECT_EQ(empty.get_input_buffer(), nullptr);
  EXPECT_NE(c.set_impulse(1, one), 0);
  EXPECT_EQ(c.get_block_len(), 5);
  // A constructor returns no status, so a refused impulse shows only through is_valid().
  dsp::ConvolverFFT one_tap(1, one);
  EXPECT_FALSE(one_tap.is_valid());
}

TEST(ConvolverFFT, ClearBuffersForgetsTheHistory) {
  const auto h = noise(33, 8);
  const auto x = noise(500, 9);
  dsp::ConvolverFFT a(33, h.data());
  dsp::ConvolverFFT b = a;  // copies share the FFT but not the buffers
  // The output is dropped; this run only fills a's history. b was copied beforehand and stays
  // unused, so it serves as the fresh reference.
  convolve_stream(a, noise(300, 10));
  a.clear_buffers();
  EXPECT_EQ(convolve_stream(a, x), convolve_stream(b, x));
}

TEST(ConvolverFFT, AnImpulseTakenFromAnotherConvolverConvolvesAsSettingItDoes) {
  for (long len : {2L, 5L, 33L, 129L, 300L}) {
    const auto h = noise(len, unsigned(len) + 21);
    const auto x = noise(1500, 22);
    const dsp::ConvolverFFT proto(len, h.data());
    dsp::ConvolverFFT plain(len, h.data());
    // Seven taps give a different block length from any case in the loop, so the lengths must be
    // replaced along with the spectrum. The temporary noise vector dies at the end of this
    // statement, so the impulse cannot be kept by pointer.
    dsp::ConvolverFFT taken(7, noise(7, 23).data());  // a convolver that held another impulse
    ASSERT_EQ(taken.set_impulse_of(proto), 0) << len;
    EXPECT_EQ(taken.get_fft_len(), plain.get_fft_len()) << len;
    EXPECT_EQ(taken.get_block_len(), plain.get_block_len()) << len;
    EXPECT_EQ(taken.get_impulse_len(), len);
    // Bit for bit, and a second taker run in between changes nothing of the first.
    dsp::ConvolverFFT other;
    ASSERT_EQ(other.set_impulse_of(proto), 0);
    convolve_stream(other, noise(700, 24));
    EXPECT_EQ(convolve_stream(taken, x), convolve_stream(plain, x)) << "L = " << len;
  }
  dsp::ConvolverFFT empty, c(9, noise(9, 25).data());
  // Taking from a convolver without an impulse fails and leaves the nine taps in place.
  EXPECT_NE(c.set_impulse_of(empty), 0);
  EXPECT_EQ(c.get_impulse_len(), 9);
}

TEST(ConvolverFFT, ProcessAllocatesNothing) {
  const auto h = noise(129, 1);
  dsp::ConvolverFFT conv(129, h.data());
  dsp::FFTReal<float> big(16384);
  std::vector<float> x = noise(16384, 2), f(16384), y(16384);
  // The counter is created after the convolver, the FFT and the vectors, so their own allocations
  // stay out of the count.
  zolt::test::AllocCounter c;
  for (int blk = 0; blk < 4; ++blk) {
    conv.process();
  }
  big.do_fft(f.data(), x.data());
  big.do_ifft(f.data(), y.data());
  EXPECT_EQ(c.count(), 0);
}

TEST(WindowMaker, ShortWindowsAndSymmetry) {
  dsp::WindowMaker hann(dsp::WindowMaker::Type_HANNING);
  dsp::WindowMaker black;
  float w3[3];
  hann.process_block(w3, 3);
  // The values fit a window sampled at (i + 1) / (n + 1), which leaves out the zero end points.
  // For n = 3 the first position is 1/4, giving 0.5 - 0.5 * cos(pi/2) = 0.5.
  EXPECT_NEAR(w3[0], 0.5f, 1e-7f);
  EXPECT_NEAR(w3[1], 1.0f, 1e-7f);
  EXPECT_NEAR(w3[2], 0.5f, 1e-7f);
  black.process_block(w3, 3);
  // At the same position the default type gives 0.42 - 0.5 * 0 + 0.08 * cos(pi) = 0.34.
  EXPECT_NEAR(w3[0], 0.34f, 1e-7f);
  EXPECT_NEAR(w3[1], 1.0f, 1e-7f);
  EXPECT_NEAR(w3[2], 0.34f, 1e-7f);
  double w1 = 0;
  black.process_block(&w1, 1);
  EXPECT_DOUBLE_EQ(w1, 1.0);
  float untouched = 7.0f;
  // A length of zero writes nothing.
  black.process_block(&untouched, 0);
  EXPECT_EQ(untouched, 7.0f);

  std::vector<double> w(129);
  black.process_block(w.data(), 129);
  for (size_t i = 0; i < w.size(); ++i) {
    EXPECT_NEAR(w[i], w[w.size() - 1 - i], 1e-12);
    EXPECT_GT(w[i], 0.0);
  }
  // The middle of 129 points lies at 65/130, exactly one half, where the window peaks at 1.
  EXPECT_DOUBLE_EQ(w[64], 1.0);

  // A type change takes effect at the next process_block, so the first value moves from 0.34 to
  // 0.5.
  black.set_type(dsp::WindowMaker::Type_HANNING);
  black.process_block(w3, 3);
  EXPECT_NEAR(w3[0], 0.5f, 1e-7f);
}

}  // namespace
