// The filter stage's retune with its rate kept (FilterSvf::retune_cascade_2_at, which divides by
// the doubled rate kept and, where every cutoff of the range keeps the sine's argument in the
// polynomial's reach, does not look at it) against retune_cascade_2 at the sections' own rate:
// the same terms, bit for bit, at rates where the range holds and where it does not.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "gaspwell/FilterStage.h"
#include "gaspwell/GaspwellParams.h"

namespace {

using Svf = FilterStage::Section;

void tune(Svf (&f)[4], float fs) {
  for (int k = 0; k < 4; ++k) {
    f[k].set_sample_freq(fs);
    f[k].set_freq(1000);
    f[k].set_reso(k < 2 ? 0.5f : 0.3f);
  }
  f[0].update_filter();
  f[2].update_filter_after(f[0]);
  f[1].take_terms(f[0]);
  f[3].take_terms(f[2]);
}

}  // namespace

// Every cutoff of the range in strides of a few hundred floats, every float in short stretches
// (the range's ends among them) and one whose polynomial sine lies next to a point halfway
// between two floats (libm's taken), at rates from far below the range's reach to far above.
TEST(GaspwellFilterRetuneAt, TheKeptRateGivesTheTermsOfTheSectionsOwn) {
  const float max_freq = float(ParamFreq::MAX_FREQ);
  const float rates[] = {8000, 22050, 32000, 44100, 44101, 48000, 54000, 96000, 192000};
  const float stretches[] = {20, 1000, 5000, 19000, max_freq - 4000 * 0.001953125f};
  long nbr_checked = 0;
  long nbr_in_range = 0;
  for (float fs : rates) {
    Svf general[4];
    Svf kept[4];
    tune(general, fs);
    tune(kept, fs);
    Svf* casc_g[4] = {&general[0], &general[1], &general[2], &general[3]};
    Svf* casc_k[4] = {&kept[0], &kept[1], &kept[2], &kept[3]};
    const float q_reso[2] = {general[0].get_q_reso_bound(), general[2].get_q_reso_bound()};
    const Svf::RateTerms r = Svf::rate_terms(fs, max_freq);
    nbr_in_range += r.poly_range ? 1 : 0;
    auto check = [&](float freq) {
      Svf::retune_cascade_2(casc_g, freq, q_reso);
      Svf::retune_cascade_2_at(casc_k, freq, q_reso, r);
      for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(std::memcmp(&general[k], &kept[k], sizeof(Svf)), 0) << "rate " << fs << " cutoff " << freq;
      }
      ++nbr_checked;
    };
    check(19276.6836f);
    const uint32_t lo = std::bit_cast<uint32_t>(float(ParamFreq::MIN_FREQ));
    const uint32_t hi = std::bit_cast<uint32_t>(max_freq);
    for (uint32_t b = lo; b <= hi; b += 331) check(std::bit_cast<float>(b));
    for (float s : stretches) {
      const uint32_t b0 = std::bit_cast<uint32_t>(s);
      for (uint32_t b = b0; b < b0 + 4096 && b <= hi; ++b) check(std::bit_cast<float>(b));
    }
    check(max_freq);
  }
  // Both roads taken: the range holds from 44.1 kHz up, not at the three lowest rates.
  EXPECT_EQ(nbr_in_range, 6);
  EXPECT_GT(nbr_checked, 100000);
}
