// All-pass band splits and the two-to-four band crossover bank, with the distortion effect's
// fifth-order design, on rendered sines, impulses and noise.

#include "dsp/AllPassS1p.h"
#include "dsp/AllPassS2p.h"
#include "dsp/BandSplitAllPassPair.h"
#include "dsp/FilterBankAllPassPair.h"
#include "dsp/FilterCascadeIdOdd.h"

#include "PhaseMeasure.h"
#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

typedef dsp::FilterCascadeIdOdd<dsp::AllPassS1p, dsp::AllPassS2p, 1> Path0;
typedef dsp::BandSplitAllPassPair<Path0, dsp::AllPassS2p> Split;
typedef dsp::FilterBankAllPassPair<Split> Bank;

constexpr double fs = 44100.0;
constexpr float damping_0 = 0.61804f;
constexpr float damping_1 = 1.6180401f;
const std::array<float, 3> xover_freqs = {200.0f, 1000.0f, 5000.0f};

void design_path_0(Path0& p, float f0) {
  dsp::AllPassS2p& s2 = p.use_filter_2p(0);
  s2.set_sample_freq(float(fs));
  s2.set_freq(f0);
  s2.set_damping(damping_0);
  s2.transform_s_to_z();
  dsp::AllPassS1p& s1 = p.use_filter_1p();
  s1.set_sample_freq(float(fs));
  s1.set_freq(f0);
  s1.transform_s_to_z();
}

void design_split(Split& s, float f0) {
  design_path_0(s.use_path_0(), f0);
  design_path_0(s.use_comp(), f0);
  dsp::AllPassS2p& p1 = s.use_path_1();
  p1.set_sample_freq(float(fs));
  p1.set_freq(f0);
  p1.set_damping(damping_1);
  p1.transform_s_to_z();
  s.clear_buffers();
}

// A bank of the given band count with its own band buffers.
struct BankRig {
  explicit BankRig(int nbr_bands, long block_len = 256, float freq_scale = 1.0f) : len(block_len) {
    for (int k = 0; k < Bank::nbr_splits; ++k) {
      design_split(bank.use_split(k), xover_freqs[size_t(k)] * freq_scale);
    }
    bank.clear_buffers();
    bank.set_nbr_bands(nbr_bands);
    for (int b = 0; b < Bank::max_nbr_bands; ++b) {
      bands[size_t(b)].assign(size_t(len), 0.0f);
      bank.set_band_ptr(b, bands[size_t(b)].data());
    }
  }

  // Split and combine, block by block, with the bands left as they are.
  std::vector<float> run(const std::vector<float>& x) {
    std::vector<float> y(x.size());
    for (size_t pos = 0; pos < x.size(); pos += size_t(len)) {
      const long n = std::min(len, long(x.size() - pos));
      bank.split_block(x.data() + pos, n);
      bank.combine_block(y.data() + pos, n);
    }
    return y;
  }

  Bank bank;
  long len;
  std::array<std::vector<float>, Bank::max_nbr_bands> bands;
};

// Low and high outputs of one split for a sine at freq, in dB, measured after settling.
std::pair<double, double> split_levels_db(float f0, double freq) {
  Split s;
  design_split(s, f0);
  const long settle = 8192;
  const long len = 16384;
  auto x = dsptest::make_sine(freq, fs, settle + len);
  std::vector<float> low = x, high(x.size());
  s.split_block(low.data(), high.data(), low.data(), long(x.size()));  // low in place
  return {dsptest::to_db(dsptest::tone_amp(low.data() + settle, len, freq, fs)),
          dsptest::to_db(dsptest::tone_amp(high.data() + settle, len, freq, fs))};
}

// Fifth-order Butterworth power response at freq for a design prewarped at f0.
double butterworth_db(float f0, double freq, bool high) {
  const double r = std::tan(std::numbers::pi * freq / fs) / std::tan(std::numbers::pi * f0 / fs);
  const double r10 = std::pow(high ? 1.0 / r : r, 10.0);
  return -10.0 * std::log10(1.0 + r10);
}

TEST(AllPassBandSplit, FifthOrderButterworthPair) {
  for (float f0 : {200.0f, 1000.0f, 5000.0f}) {
    const auto at_xover = split_levels_db(f0, f0);
    EXPECT_NEAR(at_xover.first, -3.0103, 0.01) << f0;
    EXPECT_NEAR(at_xover.second, -3.0103, 0.01) << f0;
    // An octave beyond the crossover, on either side: about -30 dB, 6 dB per octave and
    // order, where the bilinear transform does not yet squeeze the upper octaves.
    if (f0 <= 1000.0f) {
      const double low_oct = split_levels_db(f0, 2.0 * f0).first;
      EXPECT_NEAR(low_oct, -30.1, 1.0) << f0;
      EXPECT_NEAR(split_levels_db(f0, 0.5 * f0).second, -30.1, 1.0) << f0;
      EXPECT_NEAR(split_levels_db(f0, 4.0 * f0).first - low_oct, -30.1, 1.5) << f0;
    }
    // The whole curve is the Butterworth one. Deep in the stop band a band is the difference
    // of two nearly equal paths: float cancellation leaves an error near -95 dB, so there the
    // amplitudes are compared.
    for (double m : {0.1, 0.5, 0.8, 1.25, 2.0, 3.0}) {
      const double freq = m * f0;
      const auto lv = split_levels_db(f0, freq);
      for (const auto& [got, want] : {std::pair{lv.first, butterworth_db(f0, freq, false)},
                                      std::pair{lv.second, butterworth_db(f0, freq, true)}}) {
        if (want > -40.0) {
          EXPECT_NEAR(got, want, 0.02) << f0 << " " << freq;
        } else {
          EXPECT_NEAR(std::pow(10.0, got / 20.0), std::pow(10.0, want / 20.0), 3e-5)
              << f0 << " " << freq;
        }
      }
    }
  }
}

// The summed bands are an all-pass: flat from 20 Hz to 20 kHz, for an impulse.
TEST(AllPassFilterBank, SummedBandsAreFlat) {
  for (int nbr_bands : {2, 3, 4}) {
    BankRig rig(nbr_bands);
    const auto h = rig.run(dsptest::impulse(1 << 14));
    double worst = 0;
    for (double f : dsptest::log_freqs(20.0, 20000.0, 120)) {
      worst = std::max(worst, std::abs(dsptest::to_db(std::abs(dsptest::response_at(h, f, fs)))));
    }
    EXPECT_LT(worst, 0.01) << nbr_bands;
    // Not a plain copy: the phase turns.
    EXPECT_GT(std::abs(dsptest::phase_deg(dsptest::response_at(h, 1000.0, fs), 1.0)), 10.0);
  }
}

// The sum equals the input through path 0 of the splits the signal went through.
TEST(AllPassFilterBank, SumIsTheChainOfPath0) {
  const auto x = dsptest::noise(3000, 4);
  const std::vector<std::vector<int>> chains = {{0}, {0, 1}, {1, 2, 0}};
  for (int nbr_bands : {2, 3, 4}) {
    BankRig rig(nbr_bands, 128);
    const auto y = rig.run(x);
    std::vector<float> ref = x;
    for (int k : chains[size_t(nbr_bands - 2)]) {
      Path0 p;
      design_path_0(p, xover_freqs[size_t(k)]);
      p.process_block(ref.data(), long(ref.size()));
    }
    double worst = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      worst = std::max(worst, double(std::abs(y[i] - ref[i])));
    }
    EXPECT_LT(worst, 5e-5) << nbr_bands;  // float rounding of the halves and sums
  }
}

// Four bands: each tone lands in its own band.
TEST(AllPassFilterBank, FourBandsSeparateTones) {
  const double tones[4] = {40.0, 450.0, 2200.0, 16000.0};
  for (int tone = 0; tone < 4; ++tone) {
    BankRig rig(4, 24576);
    const auto x = dsptest::make_sine(tones[tone], fs, 24576);
    rig.bank.split_block(x.data(), 24576);
    for (int b = 0; b < 4; ++b) {
      const double lv = dsptest::to_db(
          dsptest::tone_amp(rig.bands[size_t(b)].data() + 8192, 16384, tones[tone], fs));
      if (b == tone) {
        EXPECT_NEAR(lv, 0.0, 0.1) << tone << " " << b;
      } else {
        EXPECT_LT(lv, -20.0) << tone << " " << b;
      }
    }
  }
}

// With three bands the low band leaves the split as split 0 made it; only the combine gives it
// split 1's phase.
TEST(AllPassFilterBank, ThreeBandsLowBandUncompensatedInSplit) {
  const auto x = dsptest::noise(256, 8);
  BankRig rig(3);
  rig.bank.split_block(x.data(), 256);
  Split s0;
  design_split(s0, xover_freqs[0]);
  std::vector<float> low(256), high(256);
  s0.split_block(low.data(), high.data(), x.data(), 256);
  EXPECT_EQ(rig.bands[0], low);
}

TEST(AllPassFilterBank, OtherCountsTouchNothing) {
  const auto x = dsptest::noise(64, 6);
  for (int nbr_bands : {0, 1, 5, -1}) {
    BankRig rig(nbr_bands, 64);
    for (auto& b : rig.bands) {
      std::fill(b.begin(), b.end(), 7.0f);
    }
    std::vector<float> y(64, 3.0f);
    rig.bank.split_block(x.data(), 64);
    rig.bank.combine_block(y.data(), 64);
    for (float v : y) {
      ASSERT_EQ(v, 3.0f) << nbr_bands;
    }
    for (const auto& b : rig.bands) {
      for (float v : b) {
        ASSERT_EQ(v, 7.0f) << nbr_bands;
      }
    }
  }
  // Without band buffers at all.
  Bank bare;
  std::vector<float> y(64, 3.0f);
  bare.split_block(x.data(), 64);
  bare.combine_block(y.data(), 64);
  EXPECT_EQ(y, std::vector<float>(64, 3.0f));
}

TEST(AllPassFilterBank, NonPositiveFrameCountsTouchNothing) {
  const auto x = dsptest::noise(512, 12);
  for (int nbr_bands : {2, 3, 4}) {
    BankRig rig(nbr_bands, 256);
    BankRig twin(nbr_bands, 256);
    for (auto& b : rig.bands) {
      std::fill(b.begin(), b.end(), 7.0f);
    }
    std::vector<float> y(256, 3.0f);
    for (long n : {0L, -1L, -256L}) {
      rig.bank.split_block(x.data(), n);
      rig.bank.combine_block(y.data(), n);
    }
    EXPECT_EQ(y, std::vector<float>(256, 3.0f));
    for (const auto& b : rig.bands) {
      EXPECT_EQ(b, std::vector<float>(256, 7.0f));
    }
    // The memories did not move either.
    EXPECT_EQ(rig.run(x), twin.run(x)) << nbr_bands;

    Split s;
    design_split(s, 1000.0f);
    std::vector<float> low(4, 7.0f), high(4, 7.0f);
    s.split_block(low.data(), high.data(), x.data(), 0);
    s.split_block(low.data(), high.data(), x.data(), -4);
    EXPECT_EQ(low, std::vector<float>(4, 7.0f));
    EXPECT_EQ(high, std::vector<float>(4, 7.0f));
  }

  // The cascade, both forms.
  Path0 p, p_twin;
  design_path_0(p, 700.0f);
  design_path_0(p_twin, 700.0f);
  std::vector<float> buf(4, 7.0f);
  p.process_block(buf.data(), x.data(), 0);
  p.process_block(buf.data(), -2);
  EXPECT_EQ(buf, std::vector<float>(4, 7.0f));
  std::vector<float> a(64), b(64);
  p.process_block(a.data(), x.data(), 64);
  p_twin.process_block(b.data(), x.data(), 64);
  EXPECT_EQ(a, b);
}

TEST(AllPassFilterBank, ClearedBankEqualsFreshOne) {
  const auto a = dsptest::noise(2000, 21);
  const auto b = dsptest::noise(2000, 22);
  for (int nbr_bands : {2, 3, 4}) {
    BankRig used(nbr_bands, 100);
    used.run(a);
    used.bank.clear_buffers();
    BankRig fresh(nbr_bands, 100);
    EXPECT_EQ(used.run(b), fresh.run(b)) << nbr_bands;
    for (int k = 0; k < Bank::max_nbr_bands; ++k) {
      EXPECT_EQ(used.bands[size_t(k)], fresh.bands[size_t(k)]) << nbr_bands << " " << k;
    }
  }
}

}  // namespace

// One or two banks run side by side as lanes give each bank run alone, bit for bit: the bands
// after the split and the combined output, block after block of changing lengths, each channel
// with its own crossover frequencies and input, the crossovers moved mid-stream with their
// memories kept, the source apart or in the first band's buffer; what the sum leaves in the
// band buffers too.
TEST(AllPassFilterBank, BanksAsLanesAreEachBankAloneBitForBit) {
  for (const int nbr_bands : {2, 3, 4}) {
    for (const int nbr_banks : {1, 2}) {
      for (const bool in_band_0 : {false, true}) {
        SCOPED_TRACE(testing::Message() << "source in band 0: " << in_band_0);
        std::unique_ptr<BankRig> alone[2], lanes[2];
        std::vector<float> x[2], want[2], got[2];
        for (int c = 0; c < nbr_banks; ++c) {
          alone[c] = std::make_unique<BankRig>(nbr_bands, 512, 1.0f + 0.3f * float(c));
          lanes[c] = std::make_unique<BankRig>(nbr_bands, 512, 1.0f + 0.3f * float(c));
          x[c] = dsptest::noise(2000, unsigned(11 + c));
          want[c].assign(x[c].size(), 0.0f);
          got[c].assign(x[c].size(), 0.0f);
        }
        long pos = 0;
        int round = 0;
        for (const long n : {1L, 7L, 64L, 3L, 512L, 100L, 2L, 511L, 800L}) {
          const long len = std::min(n, 512L);
          if (pos + len > long(x[0].size())) break;
          Bank* banks[2] = {};
          const float* src[2] = {};
          float* dst[2] = {};
          const bool move = (++round == 5);
          for (int c = 0; c < nbr_banks; ++c) {
            if (move) {
              for (BankRig* rig : {alone[c].get(), lanes[c].get()}) {
                for (int k = 0; k < Bank::nbr_splits; ++k) {
                  const float f0 = xover_freqs[size_t(k)] * (0.6f + 0.5f * float(c));
                  design_path_0(rig->bank.use_split(k).use_path_0(), f0);
                  design_path_0(rig->bank.use_split(k).use_comp(), f0);
                  dsp::AllPassS2p& p1 = rig->bank.use_split(k).use_path_1();
                  p1.set_freq(f0);
                  p1.transform_s_to_z();
                }
              }
            }
            banks[c] = &lanes[c]->bank;
            src[c] = x[c].data() + pos;
            dst[c] = got[c].data() + pos;
            if (in_band_0) {
              for (BankRig* rig : {alone[c].get(), lanes[c].get()}) {
                std::copy(src[c], src[c] + len, rig->bands[0].begin());
              }
              src[c] = lanes[c]->bands[0].data();
            }
            alone[c]->bank.split_block(in_band_0 ? alone[c]->bands[0].data() : x[c].data() + pos, len);
          }
          Bank::split_block_lanes(banks, nbr_banks, src, len);
          for (int c = 0; c < nbr_banks; ++c) {
            for (int b = 0; b < nbr_bands; ++b) {
              ASSERT_EQ(0, std::memcmp(alone[c]->bands[size_t(b)].data(), lanes[c]->bands[size_t(b)].data(),
                                       size_t(len) * sizeof(float)))
                  << nbr_bands << " bands, " << nbr_banks << " banks, bank " << c << ", band " << b << ", at "
                  << pos;
            }
            alone[c]->bank.combine_block(want[c].data() + pos, len);
          }
          Bank::combine_block_lanes(banks, nbr_banks, dst, len);
          for (int c = 0; c < nbr_banks; ++c) {
            ASSERT_EQ(0, std::memcmp(want[c].data() + pos, got[c].data() + pos, size_t(len) * sizeof(float)))
                << nbr_bands << " bands, " << nbr_banks << " banks, bank " << c << ", combined at " << pos;
            for (int b = 0; b < nbr_bands; ++b) {  // what the sum leaves in the band buffers
              ASSERT_EQ(0, std::memcmp(alone[c]->bands[size_t(b)].data(), lanes[c]->bands[size_t(b)].data(),
                                       size_t(len) * sizeof(float)))
                  << nbr_bands << " bands, " << nbr_banks << " banks, bank " << c << ", band " << b
                  << " after the sum at " << pos;
            }
          }
          pos += len;
        }
      }
    }
  }
}
