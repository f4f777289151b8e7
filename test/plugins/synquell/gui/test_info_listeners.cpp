// The information section's own entries: the oversampling switch.
#include <gtest/gtest.h>

#include "DspRig.h"
#include "direzi/MenuItem.h"
#include "synquell/SynthCore.h"
#include "synquell/gui/AudioQualityListener.h"

namespace {

TEST(AudioQualityListener, HighQualityFlipsOversamplingAtTheNextBlock) {
  guitest::DspRig rig;
  ASSERT_TRUE(rig.ok);
  direzi::MenuItem item("High-Quality", false, true, false);
  AudioQualityListener l;
  l.set_dsp(rig.dsp);
  item.set_listener(l);
  const struct {
    int factor;
    bool ticked;
  } steps[] = {{2, true}, {1, false}, {2, true}};
  for (const auto& s : steps) {
    const int before = rig.dsp.use_synth_core().get_ovrspl();
    item.use_listener()->act();
    EXPECT_EQ(rig.dsp.get_ovrspl(), s.factor);
    EXPECT_EQ(item.is_checked(), s.ticked);
    EXPECT_EQ(rig.dsp.use_synth_core().get_ovrspl(), before);  // not before the block
    rig.render(1);
    EXPECT_EQ(rig.dsp.use_synth_core().get_ovrspl(), s.factor);
  }
}

}  // namespace
