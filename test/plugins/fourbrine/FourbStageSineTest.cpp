// A filter stage brought up to date with its cutoff's sine taken from the polynomial where that
// gives libm's float (the first stage of an "SVF" breed's general road), against one brought up
// to date with libm's sine: noise filtered to the same bits at every cutoff, those next to a
// point halfway between two floats and those past the polynomial's reach included (a breed's
// stages see the module's cutoffs, 20 Hz and up, never a zero).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "fb_lib/FilterBreedSvf.h"

#include "FilterStageRig.h"

namespace {

using Stage = fb_lib::FilterBreedSvf::Stage;
using fourb_test::stage_noise;

TEST(FourbStageSine, CutoffSineNearLibmFiltersAsLibmsAtEveryCutoff) {
  const float rates[] = {44100, 44101, 48000, 96000, 22050};
  // Cutoffs the sweep below may miss: the halfway point at 44101 Hz the polynomial refuses and
  // its neighbours, past the polynomial's reach (the last beyond the top the modules allow).
  const float fixed[] = {19276.6836f, 19276.6816f, 19276.6855f, 0.48f * 44100, 0.49f * 96000, 20.0f, 30000.0f};
  const float resos[] = {0.0f, 0.3f, 0.95f, 1.0f};
  std::vector<float> freqs(std::begin(fixed), std::end(fixed));
  // A sweep from 20 Hz to the top of the range, a step of about a thirty-second of a semitone.
  for (float f = 20.0f; f < 24000.0f; f *= 1.0018f) freqs.push_back(f);
  constexpr long n = 16;
  long checked = 0;
  long from = 0;
  for (float fs : rates) {
    for (float reso : resos) {
      for (float freq : freqs) {
        Stage near, libm;
        for (Stage* s : {&near, &libm}) {
          s->set_sample_freq(fs);
          s->set_freq(freq);
          s->set_reso(reso);
        }
        near.update_filter_near();
        libm.update_filter();
        float a[n], b[n];
        for (long i = 0; i < n; ++i) a[i] = b[i] = stage_noise(from + i);
        from += n;
        near.process_block(a, n, Stage::Output_LP);
        libm.process_block(b, n, Stage::Output_LP);
        ASSERT_EQ(0, std::memcmp(a, b, sizeof(a))) << "rate " << fs << ", cutoff " << freq << ", reso " << reso;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 70000);
}

}  // namespace
