#include <gtest/gtest.h>

#include "RecordingHost.h"
#include "rezi/PMorpher.h"
#include "rezi/PMorpherDspPart.h"
#include "test_product/TesttoneDsp.h"

// A morph left under way when the DSP is restored, or when the morpher is initialised again
// after a restore, leaves the morpher at rest: the tick that tests is_morphing() first makes no
// call into it.
TEST(MorphRest, RestoreAndInitAgainLeaveNoMorphUnderWay) {
  for (const bool init_again : {false, true}) {
    SCOPED_TRACE(init_again ? "init again" : "restore");
    auto* host = new zolt::test::RecordingHost;  // the DSP owns its host bridge
    TesttoneDsp dsp;
    host->dsp = &dsp;
    dsp.set_host(*host);
    ASSERT_EQ(dsp.init(), 0);
    dsp.set_sample_freq(44100);
    rezi::ProgramSlot target;
    target.set_nbr_param(dsp.get_nbr_param());
    for (int i = 0; i < dsp.get_nbr_param(); ++i) target.set_param(i, 0.75f);
    dsp.use_preset_morpher_cmd()->do_start(target, 1.0f);
    ASSERT_TRUE(dsp.use_preset_morpher().is_morphing());
    dsp.restore();
    if (init_again) {
      ASSERT_EQ(dsp.init(), 0);
      dsp.set_sample_freq(44100);
    }
    EXPECT_FALSE(dsp.use_preset_morpher().is_morphing());
  }
}
