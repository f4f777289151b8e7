#pragma once
// One phaser voice on a stub DSP object and a scratch of its own, in its default state at a
// rate: the rig of the tests that render a voice alone.

#include <gtest/gtest.h>

#include "DriftlingTestSupport.h"
#include "driftling/PhasedVoice.h"
#include "lib/rezi/mod/StubDsp.h"

namespace driftling_test {

struct OneVoice {
  rezi::test::StubDsp dsp;
  SharedTempBuf tmp;
  PhasedVoice voice;

  explicit OneVoice(float fs = float(FS)) {
    EXPECT_EQ(voice.init(0, dsp, tmp), 0);
    voice.set_sample_freq(fs);
    voice.set_default_state();
  }
};

}  // namespace driftling_test
