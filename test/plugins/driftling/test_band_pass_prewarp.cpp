// The band-pass pair's mapping under a moving frequency (BandPassPrewarp) against the mapping
// itself (BiquadS::transform_s_to_z_band_pass): the same equations, bit for bit, over sweeps as
// a frequency LFO moves them and at the ends where the short form hands over.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "driftling/BandPassPrewarp.h"
#include "dsp/BiquadS.h"

namespace {

// A band-pass prototype as Filter2p writes it at width q (b = 0, 1 / q, 0 and a = 1, 1 / q, 1).
dsp::BiquadS band_pass(float fs, float q) {
  dsp::BiquadS f;
  const float b[3] = {0.0f, 1.0f / q, 0.0f};
  const float a[3] = {1.0f, 1.0f / q, 1.0f};
  f.set_s_eq(b, a);
  f.set_sample_freq(fs);
  return f;
}

// Maps f at freq through p and a copy through the mapping; false (with a failure) where any
// coefficient differs. short_form counts the designs p wrote itself.
bool maps_as_the_mapping(BandPassPrewarp& p, dsp::BiquadS& f, float freq, long& short_form) {
  dsp::BiquadS want = f;
  f.set_freq(freq);
  want.set_freq(freq);
  short_form += p.map(f) ? 1 : 0;
  want.transform_s_to_z_band_pass();
  for (int i = 0; i < 3; ++i) {
    if (std::bit_cast<std::uint32_t>(f.use_z_eq_b()[i]) != std::bit_cast<std::uint32_t>(want.use_z_eq_b()[i]) ||
        std::bit_cast<std::uint32_t>(f.use_z_eq_a()[i]) != std::bit_cast<std::uint32_t>(want.use_z_eq_a()[i])) {
      ADD_FAILURE() << "coefficient " << i << " at " << freq << " Hz";
      return false;
    }
  }
  return true;
}

// Sine sweeps over two octaves either side of a centre, at steps from a small fraction of a
// cent to a few semitones a design (past the series' reach: new points), at the band-pass's
// narrowest, middle and widest widths and at rates from one where the top of the range passes
// the clamp to one where the bottom does: every design is the mapping's, nearly all of them
// the short form's.
TEST(BandPassPrewarp, SweepsMapAsTheMappingDoes) {
  long designs = 0;
  long short_form = 0;
  for (const float fs : {8000.0f, 22050.0f, 44100.0f, 96000.0f, 768000.0f}) {
    for (const float q : {0.11f, 0.7f, 10.0f}) {
      for (const double step : {1e-5, 3e-4, 0.02, 0.4}) {
        SCOPED_TRACE(testing::Message() << fs << " Hz, width " << q << ", phase step " << step);
        BandPassPrewarp p;
        dsp::BiquadS f = band_pass(fs, q);
        bool ok = true;
        for (long j = 0; ok && j < 6000; ++j) {
          const double oct = 2 * std::sin(step * double(j));
          const float freq = float(640 * std::exp2(oct));
          ok = maps_as_the_mapping(p, f, freq, short_form);
          ++designs;
        }
        EXPECT_TRUE(ok);
      }
    }
  }
  // The rates whose prewarp runs past the short form's range (8 kHz above about 2.5 kHz) and
  // the steps that jump take the mapping; the rest the short form.
  EXPECT_GT(double(short_form), 0.8 * double(designs));
}

// At and past the ends: the clamp's two bounds and either side of them, a prewarp argument
// either side of 1 (where the short form stops), a frequency that is not a number or infinite,
// and widths whose terms are not finite: each design, in turn after a near one, is the
// mapping's.
TEST(BandPassPrewarp, EndsMapAsTheMappingDoes) {
  const float fs = 44100.0f;
  const float lo = float(double(fs) * 1e-4);
  const float hi = float(double(fs) * 0.4999);
  const float x1 = float(double(fs) / std::numbers::pi);  // the frequency whose argument is 1
  const float inf = std::numeric_limits<float>::infinity();
  const float ends[] = {lo,
                        std::nextafter(lo, 0.0f),
                        std::nextafter(lo, inf),
                        hi,
                        std::nextafter(hi, 0.0f),
                        std::nextafter(hi, inf),
                        x1,
                        std::nextafter(x1, 0.0f),
                        std::nextafter(x1, inf),
                        0.0f,
                        -640.0f,
                        inf,
                        std::numeric_limits<float>::quiet_NaN()};
  for (const float q : {0.11f, 10.0f, inf, 0.0f, std::numeric_limits<float>::denorm_min()}) {
    for (const float e : ends) {
      SCOPED_TRACE(testing::Message() << "width " << q << ", " << e << " Hz");
      BandPassPrewarp p;
      dsp::BiquadS f = band_pass(fs, q);
      long short_form = 0;
      // A point near first, so that the end comes through the series where it can.
      const float near = std::isfinite(e) && e > 0 ? e * 0.999f : 640.0f;
      EXPECT_TRUE(maps_as_the_mapping(p, f, near, short_form));
      EXPECT_TRUE(maps_as_the_mapping(p, f, e, short_form));
      EXPECT_TRUE(maps_as_the_mapping(p, f, near, short_form));
    }
  }
}

}  // namespace
