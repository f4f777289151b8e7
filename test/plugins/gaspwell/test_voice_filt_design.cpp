// The feedback filters' design of a voice: both combs' biquad and high shelf as the filters'
// own designers make them, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "dsp/BiquadS.h"
#include "dsp/Shelf.h"
#include "gaspwell/SynthCore.h"

namespace {

struct DesignCase {
  float fs;
  float freq;
  float reso;
  float amnt;
};

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// Each comb's biquad and shelf against a BiquadS and a Shelf set as the voice sets its filters
// (the biquad's prototype as the voice left it, the shelf at the voice's gain) and designed each
// by its own transform, the shelf with its own tan.
void expect_designed(const Voice& v, const DesignCase& c, const char* what) {
  const Voice::FdbkFilter& f0 = v.use_comb(0).use_fdbk_filter_1();
  dsp::BiquadS bq;
  bq.set_sample_freq(c.fs);
  bq.set_freq(c.freq);
  bq.set_s_eq(f0.use<0>().use_s_eq_b(), f0.use<0>().use_s_eq_a());
  bq.transform_s_to_z();
  dsp::Shelf sh;
  sh.set_sample_freq(c.fs);
  sh.set_freq(c.freq);
  sh.set_gain(f0.use<1>().get_gain());
  sh.make_high_shelf();
  const dsp::OnePoleS& ref = sh.use_filter();
  for (int ch = 0; ch < Voice::MAX_CHN; ++ch) {
    const Voice::FdbkFilter& f = v.use_comb(ch).use_fdbk_filter_1();
    const dsp::OnePoleS& s = f.use<1>().use_filter();
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(bits(f.use<0>().use_z_eq_b()[k]), bits(bq.use_z_eq_b()[k])) << what << " comb " << ch << " b" << k;
      EXPECT_EQ(bits(f.use<0>().use_z_eq_a()[k]), bits(bq.use_z_eq_a()[k])) << what << " comb " << ch << " a" << k;
    }
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(bits(s.use_z_eq_b()[k]), bits(ref.use_z_eq_b()[k])) << what << " comb " << ch << " shelf b" << k;
      EXPECT_EQ(bits(s.use_z_eq_a()[k]), bits(ref.use_z_eq_a()[k])) << what << " comb " << ch << " shelf a" << k;
      EXPECT_EQ(bits(s.use_s_eq_b()[k]), bits(ref.use_s_eq_b()[k])) << what << " comb " << ch << " shelf sb" << k;
      EXPECT_EQ(bits(s.use_s_eq_a()[k]), bits(ref.use_s_eq_a()[k])) << what << " comb " << ch << " shelf sa" << k;
    }
  }
}

}  // namespace

// At a note's start and as the filter moves under a sounding note: frequencies inside the
// designs' range, at and beyond its ends (below the biquad's floor, where the shelf's own is
// lower, none, beyond the Nyquist frequency, not a number), at every rate's ends and at every
// resonance and amount's.
TEST(GaspwellVoiceFiltDesign, BothCombsFiltersAreTheirDesignersOwnBitForBit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float rates[] = {44100, 48000, 96000, 384000};
  const float freqs[] = {1000, 20, 2, 0.05f, 0, -3, 19000, 22049, 22050, 47990, 192000, 1e7f, inf, nan};
  const float shapes[][2] = {{0, 1}, {0.6f, 0.3f}, {1, 0}, {0.4f, 0.95f}};
  const std::vector<float> silence(2 * 16, 0.0f);
  for (const float fs : rates) {
    for (const auto& shape : shapes) {
      auto core = std::make_unique<SynthCore>();
      core->set_sample_freq(fs);
      core->set_nbr_chn(2);
      Voice& v = core->use_voice(0);
      v.set_comb_mode(CombMode_MIDI_MONO);
      for (const float freq : freqs) {
        const DesignCase c{fs, freq, shape[0], shape[1]};
        v.take_settings(440, 0, 0.9f, freq, shape[0], shape[1]);
        v.set_note_on(0, 57, 57, 0, 1, true);
        expect_designed(v, c, "note on");
        // Moved under the sounding note, designed at the next block.
        const float moved = freq * 1.5f;
        v.set_fdbk_filt_freq(moved);
        const float* src[2] = {silence.data(), silence.data() + 16};
        std::vector<float> out(2 * 16, 0.0f);
        float* dst[2] = {out.data(), out.data() + 16};
        v.process_block(dst, src, 16);
        expect_designed(v, {fs, moved, shape[0], shape[1]}, "moved");
      }
    }
  }
}
