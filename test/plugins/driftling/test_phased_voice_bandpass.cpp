// A voice's band-pass pair under a frequency that moves in short blocks: both filters take the
// equations a band-pass designed on its own takes at the frequency and width they hold.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "DriftlingTestSupport.h"
#include "OneVoiceRig.h"
#include "driftling/PhasedVoice.h"
#include "dsp/Filter2p.h"
#include "lib/rezi/mod/StubDsp.h"

namespace {

enum { K_GAIN = 0, K_FREQ = 23, K_FREQ_LFO_PER = 24, K_FREQ_LFO_AMT = 25, K_BW = 27 };

struct Rig : driftling_test::OneVoice {
  explicit Rig(float fs) : OneVoice(fs) { voice.clear_buffers(); }
  rezi::NormalizedParamInterface& param(int k) { return dsp.use_param(k); }
};

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// The equations of filter k of the voice against a band-pass designed on its own at its rate,
// frequency and width; false at the first that differs.
bool maps_as_its_own(const PhasedVoice& v, int k, float fs) {
  const dsp::BiquadS& got = v.use_bandpass(k).use_filter();
  dsp::Filter2p ref;
  ref.set_type(dsp::Filter2p::Type_BP);
  ref.set_shape_a(1.0f);
  ref.set_sample_freq(fs);
  ref.set_shape_b(v.use_bandpass(k).get_shape_b());
  ref.set_freq(got.get_freq());
  ref.update_eq();
  const dsp::BiquadS& want = ref.use_filter();
  for (int i = 0; i < 3; ++i) {
    if (bits(got.use_z_eq_b()[i]) != bits(want.use_z_eq_b()[i]) ||
        bits(got.use_z_eq_a()[i]) != bits(want.use_z_eq_a()[i])) {
      ADD_FAILURE() << "filter " << k << ", coefficient " << i << " at " << got.get_freq() << " Hz";
      return false;
    }
  }
  return true;
}

// Swept by a fast LFO at its depth from the bottom, the middle and the top of its range, at the
// narrowest, a middle and the widest width, at rates whose clamps (a fraction of the rate at
// either end) take the range's ends, in blocks of 1 to 64 frames: every block's design is the
// band-pass's own, the frequencies reached spread over the range and past the clamps.
TEST(PhasedVoiceBandPass, ASweepInShortBlocksMapsBothAsABandPassOfItsOwn) {
  const auto in = driftling_test::noise(64 * 400, 5);
  for (const float fs : {8000.0f, 44100.0f, 96000.0f, 768000.0f}) {
    for (const float bw : {1.0f, 0.5f, 0.03f}) {
      for (const float freq : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << fs << " Hz, width " << bw << ", frequency " << freq);
        Rig rig(fs);
        rig.param(K_BW).set_val_norm(bw);
        rig.param(K_FREQ).set_val_norm(freq);
        rig.param(K_FREQ_LFO_PER).set_val_norm(0.0f);
        rig.param(K_FREQ_LFO_AMT).set_val_norm(1.0f);
        std::vector<float> l(in.size()), r(in.size());
        float lo = 1e30f, hi = 0;
        long pos = 0;
        bool ok = true;
        for (long b = 0; ok && pos + 64 <= long(in.size()); ++b) {
          const long n = 1 + (b * 37) % 64;
          rig.voice.tick_and_mix(&l[std::size_t(pos)], &r[std::size_t(pos)], &in[std::size_t(pos)], n);
          pos += n;
          ok = maps_as_its_own(rig.voice, 0, fs) && maps_as_its_own(rig.voice, 1, fs);
          const float f = rig.voice.use_bandpass(0).use_filter().get_freq();
          lo = std::min(lo, f);
          hi = std::max(hi, f);
        }
        EXPECT_TRUE(ok);
        // The sweep covers the range's ends: an octave or more around the frequency.
        EXPECT_GE(hi / lo, 2.0f);
      }
    }
  }
}

// The frequency swept as above while the width moves every few blocks (each change spread over
// its block's chunks, whose last Q the exponential rounds near the new width but not always to
// it), in blocks of 1 to 64 frames and a longer one now and then: both filters' equations after
// every block, and the output, are the whole path's.
TEST(PhasedVoiceBandPass, ASweepUnderAMovingWidthDesignsAsTheWholePath) {
  const auto in = driftling_test::noise(64 * 600, 9);
  const float widths[] = {0.7f, 0.2f, 0.95f, 0.5f, 0.31f, 0.8f, 0.06f, 0.62f, 1.0f, 0.45f};
  Rig fast(44100.0f);
  Rig whole(44100.0f);
  whole.voice.set_full_blocks(true);
  std::vector<float> l[2], r[2];
  for (int k = 0; k < 2; ++k) {
    l[k].assign(in.size(), 0.0f);
    r[k].assign(in.size(), 0.0f);
  }
  for (Rig* rig : {&fast, &whole}) {
    rig->param(K_BW).set_val_norm(0.5f);
    rig->param(K_FREQ).set_val_norm(0.4f);
    rig->param(K_FREQ_LFO_PER).set_val_norm(0.0f);
    rig->param(K_FREQ_LFO_AMT).set_val_norm(1.0f);
  }
  long pos = 0;
  for (long b = 0; pos + 100 <= long(in.size()); ++b) {
    if (b % 23 == 5) {
      const float w = widths[(b / 23) % long(std::size(widths))];
      fast.param(K_BW).set_val_norm(w);
      whole.param(K_BW).set_val_norm(w);
    }
    const long n = (b % 17 == 0) ? 100 : 1 + (b * 37) % 64;
    Rig* rigs[2] = {&fast, &whole};
    for (int k = 0; k < 2; ++k) {
      const std::size_t p = std::size_t(pos);
      rigs[k]->voice.tick_and_mix(&l[k][p], &r[k][p], &in[p], n);
    }
    pos += n;
    for (int f = 0; f < 2; ++f) {
      const dsp::BiquadS& a = fast.voice.use_bandpass(f).use_filter();
      const dsp::BiquadS& w = whole.voice.use_bandpass(f).use_filter();
      for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(bits(a.use_z_eq_b()[i]), bits(w.use_z_eq_b()[i])) << "block " << b << ", filter " << f;
        ASSERT_EQ(bits(a.use_z_eq_a()[i]), bits(w.use_z_eq_a()[i])) << "block " << b << ", filter " << f;
      }
    }
  }
  EXPECT_EQ(std::memcmp(l[0].data(), l[1].data(), l[0].size() * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(r[0].data(), r[1].data(), r[0].size() * sizeof(float)), 0);
}

}  // namespace
