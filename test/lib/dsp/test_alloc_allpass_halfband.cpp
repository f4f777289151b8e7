// The audio-thread paths of the all-pass sections, the crossover bank, the half-band
// resamplers and the 90-degree pair allocate nothing; only the design does.

#include "dsp/AllPassS1p.h"
#include "dsp/AllPassS2p.h"
#include "dsp/BandSplitAllPassPair.h"
#include "dsp/Downsampler2x.h"
#include "dsp/FilterBankAllPassPair.h"
#include "dsp/FilterCascadeIdOdd.h"
#include "dsp/Phase90Iir.h"
#include "dsp/PolyphaseIir2Designer.h"
#include "dsp/Upsampler4x.h"
#include "support/AllocCounter.h"

#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Heap allocations are counted while filters are tuned, cleared and run over a block of noise.
// Tables, buffers and coefficient vectors are built before the counter, so whatever follows it,
// including setting coefficients and changing the band count, must stay off the heap.
typedef dsp::BandSplitAllPassPair<dsp::FilterCascadeIdOdd<dsp::AllPassS1p, dsp::AllPassS2p, 1>,
                                  dsp::AllPassS2p>
    Split;

TEST(DspAllocAllPassHalfBand, ProcessPathsAllocateNothing) {
  std::vector<double> wide, narrow, pair;
  dsp::PolyphaseIir2Designer::compute_coefs(wide, 69.0, 0.2);
  dsp::PolyphaseIir2Designer::compute_coefs(narrow, 69.0, 0.01);
  dsp::PolyphaseIir2Designer::compute_coefs(pair, 40.0, 0.001);

  dsp::FilterBankAllPassPair<Split> bank;
  // The bank is given raw pointers into these vectors, so they must not be resized or destroyed
  // while it is in use.
  std::vector<std::vector<float>> bands(4, std::vector<float>(256));
  for (int b = 0; b < 4; ++b) {
    bank.set_band_ptr(b, bands[size_t(b)].data());
  }
  dsp::Upsampler4x<3, 8> up;
  dsp::Downsampler2x<3> down_3;
  dsp::Downsampler2x<8> down_8;
  dsp::Phase90Iir<8> ph;
  dsp::AllPassZ1p z1;
  dsp::AllPassZ2p z2;
  const auto x = dsptest::noise(256, 1);
  std::vector<float> y(256), y4(1024), y2(512);

  // Counting starts here; a local vector added between this line and the read of the count would
  // fail the test.
  zolt::test::AllocCounter c;
  // Four bands need three splits, tuned to 500, 1000 and 1500.
  for (int k = 0; k < 3; ++k) {
    Split& s = bank.use_split(k);
    auto design = [&](dsp::FilterCascadeIdOdd<dsp::AllPassS1p, dsp::AllPassS2p, 1>& p) {
      p.use_filter_2p(0).set_damping(0.61804f);
      p.use_filter_2p(0).set_freq(500.0f * float(k + 1));
      p.use_filter_2p(0).transform_s_to_z();
      p.use_filter_1p().set_freq(500.0f * float(k + 1));
      p.use_filter_1p().transform_s_to_z_fast();
    };
    design(s.use_path_0());
    design(s.use_comp());
    s.use_path_1().set_damping(1.6180401f);
    s.use_path_1().set_freq(500.0f * float(k + 1));
    s.use_path_1().transform_s_to_z_fast();
  }
  bank.clear_buffers();
  up.use_stage_2x_4x().set_coefs(wide);
  up.use_stage_1x_2x().set_coefs(narrow);
  down_3.set_coefs(wide);
  down_8.set_coefs(narrow);
  ph.set_coefs(pair);
  for (int nbr_bands : {2, 3, 4}) {
    bank.set_nbr_bands(nbr_bands);
    for (long n : {1L, 7L, 256L}) {
      bank.split_block(x.data(), n);
      bank.combine_block(y.data(), n);
    }
  }
  // Each stage feeds the next, and sizes follow n: at 256, up fills the 1024 samples of y4, down_3
  // halves them to 512 in y2, and down_8 leaves 256 in y.
  for (long n : {1L, 5L, 256L}) {
    up.process_block(y4.data(), x.data(), n);
    down_3.process_block(y2.data(), y4.data(), 2 * n);
    down_8.process_block(y.data(), y2.data(), n);
    z1.process_block(y.data(), x.data(), n);
    z1.process_block_nd(y.data(), n);
    z2.process_block(y.data(), x.data(), n);
    z2.process_block_nd(y.data(), n);
  }
  float a = 0, b = 0;
  for (float v : x) {
    ph.process_sample(a, b, v);
  }
  z1.clip_memory(1.0f);
  z2.clip_memory(1.0f);
  // Kept in a variable so that these calls fall inside the counted span, before any assertion
  // runs.
  const bool ok = z1.check_denormal() && z2.check_denormal() && down_8.check_denormal();
  up.clear_buffers();
  down_3.clear_buffers();
  EXPECT_EQ(c.count(), 0);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(std::isfinite(a + b + y[0]));
}

}  // namespace
