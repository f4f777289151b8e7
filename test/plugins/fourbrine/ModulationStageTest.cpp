#include "fourbrine/ModulationStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "ModRig.h"
#include "fourbrine/FullFourbParamBase.h"
#include "fourbrine/ParamBlock.h"
#include "support/AllocCounter.h"

namespace {

using namespace fourbrine;
using fourbrine::test::ModRig;

// A stage on its own buffers and host, set up as the plug-in sets it up.
struct StageRig {
  ModRig rig;
  test::Host host;
  ModulationStage stage;

  StageRig() {
    host.set_tempo(120);
    host.midi.init();
    stage.init(host, rig.buf_mgr, rig.buf_ptrs.data());
    stage.reserve_nbr_dest(37);
    host.midi.reserve_nbr_dest(37);
    stage.set_sample_freq(ModRig::FS);
    stage.set_default_state();
  }
  // Listens on both channels of a block, as a value routed there with a non-zero amount would.
  void listen(int block, test::Listener& ef, test::Listener& ev) {
    stage.use_ef_channels().use_channel(block).add_dest(&ef.dest);
    stage.use_event_channels().use_channel(block).add_dest(&ev.dest);
  }
  float ef_val(int block) { return stage.use_ef_channels().use_channel(block).get_src()->get_val(); }
  float event_val(int block) { return stage.use_event_channels().use_channel(block).get_src()->get_val(); }
  // One sub-block with the given signals in the watched buffers (input, bands, output).
  void run_block(long t0, const std::function<float(long)>& sig, std::initializer_list<int> inputs) {
    stage.tick(ModRig::BLK);
    for (int in : inputs) rig.fill(in, t0, sig);
    stage.process_block(ModRig::BLK);
  }
};

struct StageFixture : ::testing::Test, StageRig {};

}  // namespace

TEST_F(StageFixture, RegistersSixParametersPerBlockAndNamesTheChannels) {
  ASSERT_EQ(host.get_next_param_id(), 36);
  const char* kinds[] = {" src", " atk", " hld", " rel", " sens", " dens"};
  for (int b = 0; b < 6; ++b) {
    for (int k = 0; k < 6; ++k) {
      char txt[32];
      host.use_param(b * 6 + k).get_name(txt, sizeof(txt));
      EXPECT_EQ(std::string(txt), "Pb" + std::to_string(b + 1) + kinds[k]);
    }
  }
  EXPECT_EQ(stage.use_event_channels().use_channel(3).get_name(), "Event generator n\xB0" "3");
  EXPECT_EQ(stage.use_ef_channels().use_channel(3).get_name(), "Ef generator n\xB0" "3");
  EXPECT_EQ(host.midi.use_filter_channel(0).get_nbr_dest(), 6);
  EXPECT_EQ(host.midi.use_filter_channel(3).use_dest(2), &stage.use_block_unit(2).use_ef_gen().use_midi_velocity_dest());
  EXPECT_THROW(stage.use_block_unit(6), std::out_of_range);
  EXPECT_THROW(stage.use_block_unit(-1), std::out_of_range);

  rezi::test::StubDsp other;
  ModulationStage s2;
  EXPECT_THROW(s2.init(other, rig.buf_mgr, rig.buf_ptrs.data()), std::bad_cast);
}

// Block 3 (index 2) set to "Band 3" reads band 3 from the next tick on: a burst there reaches
// its follower and its event channel, while block 1, on the input, stays silent.
TEST_F(StageFixture, BlockFollowsTheSignalItsSourceNames) {
  test::Listener ef2, ev2, ef0, ev0;
  listen(2, ef2, ev2);
  listen(0, ef0, ev0);
  stage.use_block_unit(2).use_src_param().set_val(3);  // "Band 3"
  const auto sig = ModRig::burst(0.5f, 0.05f, 1.0f);
  bool on_seen = false;
  for (int b = 0; b < 100; ++b) {
    run_block(long(b) * 64, sig, {3});
    on_seen = on_seen || event_val(2) == 1.0f;
    EXPECT_EQ(event_val(0), 0.0f);
  }
  EXPECT_TRUE(on_seen);
  EXPECT_GT(ef_val(2), 0.3f);
  EXPECT_EQ(ef_val(0), 0.0f);
}

TEST_F(StageFixture, MutedBandMakesTheWatchingBlocksChannelsInactive) {
  test::Listener ef1, ev1;
  listen(1, ef1, ev1);
  stage.use_block_unit(1).use_src_param().set_val(2);  // "Band 2"
  run_block(0, ModRig::burst(0.5f, 0.0f, 1.0f), {2});
  EXPECT_TRUE(stage.use_ef_channels().use_channel(1).get_status());
  stage.mute_voice(1, true);
  EXPECT_FALSE(stage.use_ef_channels().use_channel(1).get_status());
  EXPECT_FALSE(stage.use_event_channels().use_channel(1).get_status());
  run_block(64, ModRig::burst(0.5f, 0.0f, 1.0f), {2});
  EXPECT_EQ(ef_val(1), 0.0f);
  stage.mute_voice(1, false);
  EXPECT_TRUE(stage.use_ef_channels().use_channel(1).get_status());
}

// A block nobody listens to passes over its generators once they have published 0 and taken
// their activity; catches a resting generator that misses a change of its source (a muted band
// it now watches) or keeps the value it published while it was listened to.
TEST_F(StageFixture, UnheardBlockFollowsItsSourceAndPublishesZero) {
  stage.mute_voice(1, true);  // band 2; block 2 watches the input
  for (int b = 0; b < 3; ++b) run_block(long(b) * 64, [](long) { return 0.0f; }, {});
  EXPECT_TRUE(stage.use_ef_channels().use_channel(1).get_src()->is_active());
  stage.use_block_unit(1).use_src_param().set_val(2);  // "Band 2", muted
  run_block(192, [](long) { return 0.0f; }, {});
  EXPECT_FALSE(stage.use_ef_channels().use_channel(1).get_src()->is_active());
  EXPECT_FALSE(stage.use_event_channels().use_channel(1).get_src()->is_active());

  test::Listener ef0, ev0;
  listen(0, ef0, ev0);
  const auto sig = ModRig::burst(0.5f, 0.0f, 1.0f);
  for (int b = 0; b < 20; ++b) run_block(long(b) * 64, sig, {0});
  ASSERT_GT(ef_val(0), 0.1f);
  stage.use_ef_channels().use_channel(0).remove_dest(&ef0.dest);
  stage.use_event_channels().use_channel(0).remove_dest(&ev0.dest);
  run_block(20 * 64, sig, {0});
  EXPECT_EQ(ef_val(0), 0.0f);
  EXPECT_EQ(event_val(0), 0.0f);
}

// A stage whose blocks all rest passes over its ticks until something is raised. Two stages
// run side by side, one kept from resting by a listener on block 6: block 1's follower times,
// sensitivity and density change while it is unheard, then it is listened to on a burst, and
// both publish the same values; catches a resting stage that misses a change waiting for its
// tick or starts a woken generator off its sub-block's start.
TEST(ModulationStage, ARestingStageTakesWhatWasRaisedMeanwhile) {
  StageRig resting;
  StageRig awake;
  test::Listener other_ef, other_ev;
  awake.listen(5, other_ef, other_ev);
  // The burst is on when block 1 is first heard.
  const auto sig = ModRig::burst(0.5f, 0.0f, 0.2f);
  long t = 0;
  for (int b = 0; b < 4; ++b, t += ModRig::BLK) {
    for (StageRig* r : {&resting, &awake}) r->run_block(t, sig, {0});
  }
  // Block 1's attack, hold, release, sensitivity and density, one change per sub-block.
  const double vals[] = {0.05, 0.01, 0.1, 2.0, 0.9};
  for (int k = 0; k < 5; ++k, t += ModRig::BLK) {
    for (StageRig* r : {&resting, &awake}) {
      r->host.use_param(1 + k).set_val(vals[k]);
      r->run_block(t, sig, {0});
    }
  }
  test::Listener ef[2], ev[2];
  resting.listen(0, ef[0], ev[0]);
  awake.listen(0, ef[1], ev[1]);
  float ef_peak = 0;
  bool fired = false;
  for (int b = 0; b < int(0.3f * ModRig::FS) / ModRig::BLK; ++b, t += ModRig::BLK) {
    for (StageRig* r : {&resting, &awake}) r->run_block(t, sig, {0});
    ASSERT_EQ(resting.ef_val(0), awake.ef_val(0)) << "sub-block " << b;
    ASSERT_EQ(resting.event_val(0), awake.event_val(0)) << "sub-block " << b;
    ef_peak = std::max(ef_peak, resting.ef_val(0));
    fired = fired || resting.event_val(0) > 0;
  }
  EXPECT_GT(ef_peak, 0.1f);
  EXPECT_TRUE(fired);
}

// The same for what reaches a resting stage through its blocks rather than its generators'
// parameters, each change on its own: block 1's source moving from the silent input to band 1,
// the tempo halving (the follower times are in beats, and block 1 watches band 1 from the
// start, its attack long enough to show the tempo from the first frames it is heard), or band 1,
// which block 1 watches, switched back on, while nobody listens; listened to, it publishes what
// its twin kept awake publishes.
// Catches a resting stage whose ticks miss a source change or a tempo change, or whose pass
// misses a band switch.
TEST(ModulationStage, ARestingStageTakesASourceOrTempoChangeMeanwhile) {
  enum Change { SOURCE, TEMPO, BAND_ON };
  for (const Change change : {SOURCE, TEMPO, BAND_ON}) {
    StageRig resting;
    StageRig awake;
    test::Listener other_ef, other_ev;
    awake.listen(5, other_ef, other_ev);
    const auto quiet = [](long) { return 0.0f; };
    const auto sig = ModRig::burst(0.5f, 0.0f, 0.2f);
    long t = 0;
    auto step = [&](StageRig& r) {
      r.stage.tick(ModRig::BLK);
      r.rig.fill(0, t, quiet);
      r.rig.fill(1, t, sig);
      r.stage.process_block(ModRig::BLK);
    };
    for (StageRig* r : {&resting, &awake}) {
      // Block 1's attack, so that its first heard frames follow the tempo.
      r->host.use_param(1).set_val(0.05);
      if (change != SOURCE) r->stage.use_block_unit(0).use_src_param().set_val(1);  // "Band 1"
      if (change == BAND_ON) r->stage.mute_voice(0, true);
    }
    for (int b = 0; b < 4; ++b, t += ModRig::BLK) {
      for (StageRig* r : {&resting, &awake}) step(*r);
    }
    for (StageRig* r : {&resting, &awake}) {
      if (change == SOURCE) {
        r->stage.use_block_unit(0).use_src_param().set_val(1);
      } else if (change == TEMPO) {
        r->host.set_tempo(60);
        r->stage.update_time();
      } else {
        r->stage.mute_voice(0, false);
      }
      step(*r);
    }
    t += ModRig::BLK;
    test::Listener ef[2], ev[2];
    resting.listen(0, ef[0], ev[0]);
    awake.listen(0, ef[1], ev[1]);
    float ef_peak = 0;
    const char* what = (change == SOURCE) ? "source" : (change == TEMPO) ? "tempo" : "band on";
    for (int b = 0; b < int(0.4f * ModRig::FS) / ModRig::BLK; ++b, t += ModRig::BLK) {
      for (StageRig* r : {&resting, &awake}) step(*r);
      ASSERT_EQ(resting.ef_val(0), awake.ef_val(0)) << what << ", sub-block " << b;
      ASSERT_EQ(resting.event_val(0), awake.event_val(0)) << what << ", sub-block " << b;
      ef_peak = std::max(ef_peak, resting.ef_val(0));
    }
    EXPECT_GT(ef_peak, 0.1f) << what;
  }
}

TEST_F(StageFixture, MidiSourcesReachTheChannels) {
  test::Listener ef0, ev0;
  listen(0, ef0, ev0);
  stage.use_block_unit(0).use_src_param().set_val(6);  // "M-pitch"
  std::vector<float> events;
  for (int b = 0; b < 4; ++b) {
    host.midi.pre_process();
    if (b == 1) host.midi.do_send_midi_note_on(0, 72, 0, 0, 0.9f, true);
    run_block(long(b) * 64, [](long) { return 0.0f; }, {});
    events.push_back(event_val(0));
  }
  EXPECT_EQ(events, (std::vector<float>{0, 1, 0, 0}));
  EXPECT_FLOAT_EQ(ef_val(0), 0.25f);
  stage.use_block_unit(0).use_src_param().set_val(7);  // "M-vel"
  run_block(0, [](long) { return 0.0f; }, {});
  EXPECT_FLOAT_EQ(ef_val(0), 0.9f);
}

// The whole chain on a render: a burst on the input fires the ADSR of a value routed to
// block 1's event channel, and the value's follower term follows the input's RMS.
TEST_F(StageFixture, BurstOnTheInputDrivesAModulatedValue) {
  rezi::test::StubDsp& plug = host;
  FullFourbParam<test::AddModifier> adsr_val;
  FullFourbParam<test::AddModifier> ef_val_p;
  for (auto* p : {&adsr_val, &ef_val_p}) {
    basic::SharedPtr<rezi::NormalizedParamInterface> v(new test::ValParam);
    v->init(20, 0);
    p->init(v, plug, 0, stage.use_ef_channels(), stage.use_event_channels());
    p->set_sample_freq(ModRig::FS);
    p->set_default_state(20);
  }
  host.use_param(36 + FullFourbParamBase::Index_ADSR_AMT).set_val(1.0);
  host.use_param(36 + FullFourbParamBase::Index_ADSR_SUS_TIME).set_val(256.0);  // endless sustain
  host.use_param(36 + 15 + FullFourbParamBase::Index_EF_AMT).set_val(1.0);
  host.use_param(1).set_val(0.02);  // block 1 follower: attack, hold, release 10 ms
  host.use_param(2).set_val(0.0);
  host.use_param(3).set_val(0.02);
  const auto sig = ModRig::burst(0.5f, 0.1f, 0.3f);
  std::vector<double> adsr_out;
  std::vector<double> ef_out;
  for (int b = 0; b < int(0.25f * ModRig::FS) / 64; ++b) {
    stage.tick(64);
    adsr_val.tick(64);
    ef_val_p.tick(64);
    rig.fill(0, long(b) * 64, sig);
    stage.process_block(64);
    adsr_out.push_back(adsr_val.get_result());
    ef_out.push_back(ef_val_p.get_result());
  }
  auto at = [](const std::vector<double>& v, float s) { return v[std::size_t(s * ModRig::FS / 64)]; };
  EXPECT_NEAR(at(adsr_out, 0.09f), 20, 1e-4);
  EXPECT_NEAR(at(adsr_out, 0.2f), 30, 0.1);  // the envelope at its sustain: + 10
  EXPECT_NEAR(at(ef_out, 0.09f), 20, 1e-3);
  // 20 + 10 x 4 x RMS (0.354).
  EXPECT_NEAR(at(ef_out, 0.2f), 20 + 40 * 0.5 / std::sqrt(2.0), 1.0);
}

TEST_F(StageFixture, SubBlocksAllocateNothing) {
  test::Listener ef0, ev0;
  listen(0, ef0, ev0);
  const auto sig = ModRig::burst(0.5f, 0.01f, 0.1f);
  zolt::test::AllocCounter c;
  for (int b = 0; b < 200; ++b) {
    host.midi.pre_process();
    if (b == 50) stage.use_block_unit(0).use_src_param().set_val(7);
    run_block(long(b) * 64, sig, {0, 1, 2, 3, 4, 5});
  }
  EXPECT_EQ(c.count(), 0);
}
