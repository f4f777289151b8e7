#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CountingNotified.h"
#include "StubDsp.h"
#include "rezi/LfoModWrapper.h"
#include "rezi/ModChannel.h"
#include "rezi/ModSrc.h"

using namespace rezi;

namespace {

constexpr float kFs = 48000;
constexpr int kBlock = 8;

using test::CountingNotified;

// An LFO with every optional parameter, its trigger on a channel of its own.
struct LfoRig {
  test::StubDsp dsp;
  LfoModWrapper w;
  CountingNotified owner;
  ModSrc trig;
  ModChannel trig_chn;

  LfoRig() {
    dsp.set_tempo(120);
    w.init("Cutoff", 127, dsp, 100);
    w.set_notified(&owner);
    trig_chn.set_src(trig);
    trig_chn.add_dest(&w.use_dest(0));
    w.use_lfo().set_sample_freq(kFs);
    w.use_ramp().set_sample_freq(kFs);
    w.set_default_state();
  }
};

}  // namespace

// tick_taking_change against tick and its notice, on two LFOs given the same changes: at
// each tick the same values and phase, and the change told where tick gave the notice of one,
// through rests, phase requests at rest and running, waveforms (not the noises, which seed
// each LFO apart), sample and hold, smoothing, resyncs and fade-ins after note-ons, and
// amounts under and over the threshold.
TEST(LfoTickTakingChange, TellsTheChangeTickNotifiesWithTheSameValues) {
  LfoRig general;
  LfoRig told;
  using Step = std::function<void(LfoRig&)>;
  const std::vector<Step> steps = {
      [](LfoRig&) {},
      [](LfoRig& r) { r.w.set_phase(0.25f); },
      [](LfoRig& r) { r.w._amt_ptr->set_val(0.7); },
      [](LfoRig& r) { r.w._wf_ptr->set_val(2); },
      [](LfoRig& r) { r.w._snh_ptr->set_val(0.3); },
      [](LfoRig& r) { r.w._smooth_ptr->set_val(0.6); },
      [](LfoRig& r) { r.w._wf_ptr->set_val(4); },
      [](LfoRig& r) { r.w._resync_ptr->set_val(0.4); },
      [](LfoRig& r) { r.trig.set_val(1.0f, -1); },
      [](LfoRig& r) { r.w._fade_in_ptr->set_val(0.5); },
      [](LfoRig& r) { r.trig.set_val(0.0f, -1); },
      [](LfoRig& r) { r.trig.set_val(1.0f, -1); },
      [](LfoRig& r) { r.w._amt_ptr->set_val(0.0005); },
      [](LfoRig& r) { r.w.set_phase(0.75f); },
      [](LfoRig& r) { r.w._amt_ptr->set_val(0.0); },
      [](LfoRig& r) { r.w.set_shared_phase(0.5f); },
      [](LfoRig& r) { r.w._amt_ptr->set_val(1.0); },
  };
  int nbr_changed = 0;
  int nbr_unchanged = 0;
  for (std::size_t s = 0; s < steps.size(); ++s) {
    steps[s](general);
    steps[s](told);
    for (int t = 0; t < 40; ++t) {
      const int general_before = general.owner.count;
      const int told_before = told.owner.count;
      general.w.tick(kBlock);
      const bool changed = told.w.tick_taking_change(kBlock);
      SCOPED_TRACE(testing::Message() << "step " << s << ", tick " << t);
      // A parameter change notifies as it is taken, in both.
      ASSERT_EQ(general.owner.count - general_before, told.owner.count - told_before + (changed ? 1 : 0));
      ASSERT_EQ(told.w._val, general.w._val);
      ASSERT_EQ(told.w._mod_val, general.w._mod_val);
      ASSERT_EQ(told.w._amount, general.w._amount);
      ASSERT_EQ(told.w.get_cur_phase(), general.w.get_cur_phase());
      ASSERT_EQ(told.w.use_dest(0).is_active(), general.w.use_dest(0).is_active());
      ++(changed ? nbr_changed : nbr_unchanged);
    }
  }
  EXPECT_GT(nbr_changed, 100);
  EXPECT_GT(nbr_unchanged, 100);
}
