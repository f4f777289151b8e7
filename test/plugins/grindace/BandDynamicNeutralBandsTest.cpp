// Three and four bands run as one with their Shape at its middle (the dynamics of every band in
// one loop) or a shaped band among them, against each band run alone, bit for bit: loud enough
// for the limiters' thresholds and quiet below the proportional part's corner, in blocks of
// multiples of four and others.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "../../lib/rezi/mod/StubDsp.h"
#include "grindace/BandDynamic.h"
#include "lib/dsp/SignalMeasure.h"

namespace {

// The 64-byte alignment carries over to the heap, since make_unique allocates over-aligned types
// through aligned new, and each element of an array of these starts on its own boundary.
struct alignas(64) AlignedBufs {
  WorkBufArray arr;
};

struct Band {
  float character;
  float intensity;
  float high_edge;
};

// Only the first nbr_bands entries of band are read; in a three-band case the fourth stays zero.
struct Case {
  int nbr_bands;
  Band band[4];
  float gain;
};

// A failed ASSERT_EQ returns from this helper alone, so the calling test goes on with the next
// band.
void setup(BandDynamic& d, rezi::test::StubDsp& plugin, WorkBufArray& buf, int band, const Band& b) {
  ASSERT_EQ(d.init(plugin, buf, band), 0);
  d.set_sample_freq(44100);
  d.notify_band_cutoff(5, b.high_edge);
  d.set_default_state();
  plugin.use_param(0).set_val(b.character);
  plugin.use_param(1).set_val(b.intensity);
  d.tick(128);
  d.clear_buffers();  // settles the smoothers on the new values
  d.tick(128);
}

TEST(BandDynamicNeutralBandsTest, BandsAsOneAreEachBandAlone) {
  const Case cases[] = {
      {3, {{0.5f, 0.1f, 800}, {0.5f, 0.0f, 5000}, {0.5f, 0.2f, 12000}}, 8},
      {4, {{0.5f, 0.1f, 300}, {0.5f, 0.0f, 2000}, {0.5f, 0.2f, 6000}, {0.5f, 0.7f, 18000}}, 8},
      {3, {{0.5f, 0.3f, 300}, {0.5f, 0.5f, 2000}, {0.5f, 0.9f, 6000}}, 0.001f},
      {4, {{0.5f, 0.3f, 300}, {0.5f, 0.5f, 2000}, {0.5f, 0.9f, 6000}, {0.5f, 0.7f, 18000}}, 0.001f},
      {3, {{0.5f, 0.1f, 800}, {0.85f, 0.35f, 5000}, {0.5f, 0.2f, 12000}}, 8},
      {4, {{0.5f, 0.1f, 300}, {0.5f, 0.0f, 2000}, {0.5f, 0.2f, 6000}, {0.2f, 0.7f, 18000}}, 0.001f},
  };
  for (const Case& c : cases) {
    const int nb = c.nbr_bands;
    auto shared = std::make_unique<AlignedBufs>();
    // Each reference has buffers of its own, while the bands run together share one array and are
    // told apart by their index k.
    auto own = std::make_unique<AlignedBufs[]>(4);
    rezi::test::StubDsp plugin[8];
    BandDynamic dyn[4];
    BandDynamic ref[4];
    for (int k = 0; k < nb; ++k) {
      setup(dyn[k], plugin[k], shared->arr, k, c.band[k]);
      setup(ref[k], plugin[4 + k], own[std::size_t(k)].arr, k, c.band[k]);
    }
    std::vector<float> x[8];
    for (int ch = 0; ch < 2 * nb; ++ch) {
      x[ch] = dsptest::noise(8000, 31 + unsigned(ch));
      for (std::size_t i = 0; i < x[ch].size(); ++i) {
        // The level falls by 60 dB over 8000 samples and wraps, each channel starting 1500 samples
        // further on: channel 2 begins at exponent -3 * 3000 / 8000 = -1.125, about 0.075 of the
        // gain, and jumps back to full gain at sample 5000.
        x[ch][i] *= c.gain * std::pow(10.0f, -3.0f * float((i + 1500 * std::size_t(ch)) % 8000) / 8000.0f);
      }
    }
    std::vector<float> y[8];
    std::vector<float> r[8];
    for (int ch = 0; ch < 8; ++ch) y[ch] = r[ch] = x[ch];
    const long len_arr[] = {8, 128, 7, 64, 3, 200, 12, 1, 100};
    long pos = 0;
    // The bound keeps room for the longest block, 200. One round of the lengths adds up to 523
    // samples, so the loop stops after 15 rounds at 7845, and the comparisons below cover only
    // those samples.
    for (int round = 0; pos + 200 <= 8000; ++round) {
      const long n = len_arr[std::size_t(round) % std::size(len_arr)];
      float* p[8];
      float* q[8];
      for (int ch = 0; ch < 2 * nb; ++ch) {
        p[ch] = &y[ch][std::size_t(pos)];
        q[ch] = &r[ch][std::size_t(pos)];
      }
      BandDynamic* const d[4] = {&dyn[0], &dyn[1], &dyn[2], &dyn[3]};
      if (nb == 4) {
        // All dynamics run before any limiter here, whereas the references finish one band at a
        // time; both work in place, so each limiter still gets its own band's dynamics output.
        BandDynamic::process_dynamics_stereo_quad(d, p, n);
        BandDynamic::process_limiter_stereo_quad(d, p, n);
      } else {
        BandDynamic::process_dynamics_stereo_triple(dyn[0], p[0], p[1], dyn[1], p[2], p[3], dyn[2], p[4], p[5], n);
        BandDynamic::process_limiter_stereo_triple(dyn[0], p[0], p[1], dyn[1], p[2], p[3], dyn[2], p[4], p[5], n);
      }
      for (int k = 0; k < nb; ++k) {
        ref[k].process_dynamics_stereo(q[2 * k], q[2 * k + 1], n);
        ref[k].process_limiter_stereo(q[2 * k], q[2 * k + 1], n);
      }
      pos += n;
    }
    for (int ch = 0; ch < 2 * nb; ++ch) {
      ASSERT_EQ(std::memcmp(y[ch].data(), r[ch].data(), std::size_t(pos) * sizeof(float)), 0)
          << "case " << (&c - cases) << " channel " << ch;
      // Guards against an empty success: two paths that both left the signal untouched would also
      // match each other.
      EXPECT_NE(std::memcmp(y[ch].data(), x[ch].data(), std::size_t(pos) * sizeof(float)), 0)
          << "case " << (&c - cases) << " channel " << ch;
    }
  }
}

}  // namespace
