// A steady voice whose band-pass is swept in short blocks mixes each shaped frame straight into
// the outputs: under a pan off the centre (a matrix whose four terms all differ), into outputs
// that already hold a signal, apart or one buffer for both, it adds what the whole path adds.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "DriftlingTestSupport.h"
#include "OneVoiceRig.h"
#include "driftling/PhasedVoice.h"
#include "lib/rezi/mod/StubDsp.h"

namespace {

enum { K_GAIN = 0, K_PAN = 1, K_FDBK_LVL = 15, K_FREQ = 23, K_FREQ_LFO_PER = 24, K_FREQ_LFO_AMT = 25, K_BW = 27 };

struct Rig : driftling_test::OneVoice {
  Rig(bool whole, float pan) {
    voice.clear_buffers();
    voice.set_full_blocks(whole);
    dsp.use_param(K_GAIN).set_val_norm(0.8f);
    dsp.use_param(K_PAN).set_val_norm(pan);
    dsp.use_param(K_FDBK_LVL).set_val_norm(0.5f);
    dsp.use_param(K_BW).set_val_norm(0.6f);
    dsp.use_param(K_FREQ).set_val_norm(0.45f);
    dsp.use_param(K_FREQ_LFO_PER).set_val_norm(0.1f);
    dsp.use_param(K_FREQ_LFO_AMT).set_val_norm(0.7f);
  }
};

struct Mixed {
  std::vector<float> l;
  std::vector<float> r;
  long steady = 0;
};

// The voice mixed into outputs holding a noise of their own (mono: the left alone, given as
// both), in blocks of 1 to 65 frames (65: the band-pass's change over two chunks).
Mixed render(bool whole, float pan, bool mono) {
  const long sizes[] = {8, 5, 1, 8, 64, 3, 8, 7, 65, 12, 8, 2};
  const auto in = driftling_test::noise(30000, 3);
  Mixed m;
  m.l = driftling_test::noise(in.size(), 4);
  m.r = driftling_test::noise(in.size(), 5);
  Rig rig(whole, pan);
  long pos = 0;
  for (long b = 0;; ++b) {
    const long n = sizes[b % long(std::size(sizes))];
    if (pos + n > long(in.size())) break;
    const std::size_t p = std::size_t(pos);
    rig.voice.tick_and_mix(&m.l[p], mono ? &m.l[p] : &m.r[p], &in[p], n);
    pos += n;
  }
  m.steady = rig.voice.get_nbr_steady_blocks();
  return m;
}

TEST(PhasedVoiceBandPassMix, ASweptBandPassMixesAsTheWholePathUnderAnyPan) {
  for (const float pan : {0.15f, 0.9f}) {
    for (const bool mono : {false, true}) {
      SCOPED_TRACE(testing::Message() << "pan " << pan << (mono ? ", mono" : ", stereo"));
      const Mixed whole = render(true, pan, mono);
      const Mixed fast = render(false, pan, mono);
      EXPECT_EQ(std::memcmp(fast.l.data(), whole.l.data(), whole.l.size() * sizeof(float)), 0);
      EXPECT_EQ(std::memcmp(fast.r.data(), whole.r.data(), whole.r.size() * sizeof(float)), 0);
      // Nearly every block of the sweep is a steady one.
      EXPECT_GT(fast.steady, 1600);
      // The voice is heard on top of the outputs' own noise.
      const std::vector<float> own = driftling_test::noise(whole.l.size(), 4);
      double heard = 0;
      for (std::size_t i = 0; i < own.size(); ++i) heard += double(whole.l[i] - own[i]) * double(whole.l[i] - own[i]);
      EXPECT_GT(heard, 1.0);
    }
  }
}

}  // namespace
