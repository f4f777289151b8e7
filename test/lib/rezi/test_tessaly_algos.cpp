#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RecordingHost.h"
#include "TessStubs.h"
#include "TessRenderRig.h"
#include "TessTestMgr.h"
#include "rezi/PresetMutator.h"
#include "rezi/PresetStLdMgr.h"
#include "rezi/TessLedMgr.h"
#include "rezi/TessalyMutate.h"
#include "rezi/TessalyPresetKbd.h"
#include "support/AllocCounter.h"
#include "test_product/TesttoneDsp.h"

namespace {

using rezi::test::CheckerStub;
using rezi::test::MorpherStub;

// Zone k holds the parameters 4k .. 4k + 3.
class ZoneStub : public rezi::TessalyZoneInterface {
public:
  mutable int asked = 0;

protected:
  void do_get_zone(int key, basic::Subset& zone) const override {
    ++asked;
    zone.set_nbr_elt(zone.get_nbr_elt());
    zone.activate_range(4 * key, 4);
  }
};

// The test product (68 parameters) as the DSP, a stub morpher, live LEDs, a mutator whose
// every entry is the default rule.
class Algos : public testing::Test {
protected:
  void SetUp() override {
    auto* host = new zolt::test::RecordingHost;
    host->dsp = &dsp;
    dsp.set_host(*host);
    ASSERT_EQ(dsp.init(), 0);
    n = dsp.get_nbr_param();
    for (int i = 0; i < n; ++i) dsp.use_param(i).set_val_norm(0.5f);
    auto def = basic::SharedPtr<rezi::ParamMutatorInterface>(new rezi::ParamMutatorDefault);
    for (int i = 0; i < 68; ++i) mutator.use_list()[i] = def;
    bank.set_nbr_prog(8);
    for (int p = 0; p < 8; ++p) {
      bank[p].set_nbr_param(n);
      for (int i = 0; i < n; ++i) bank[p].set_param(i, float(p) / 10);
    }
    leds.init();
    leds.set_sample_freq(48000);
    leds.activate(true);
    leds.tick(1);
    toolkit.init(dsp, bank, morpher, mutator, leds);
  }
  template <class A>
  void setup(A& algo) {
    algo.set_toolkit(toolkit);
    algo.init();
    algo.do_set_max_morph_time(2.0f);
    algo.do_set_sensibility(1.0f);
  }
  int differing(const rezi::ProgramSlot& a, int first = 0, int last = 68) {
    int d = 0;
    for (int i = first; i < last; ++i) d += a.get_param(i) != 0.5f;
    return d;
  }

  TesttoneDsp::ExtraParams extra{60, 4};
  TesttoneDsp dsp;
  int n = 0;
  MorpherStub morpher;
  rezi::PresetMutator<68> mutator;
  rezi::BankManager bank{8};
  rezi::TessLedMgr<12> leds;
  rezi::TessToolkit toolkit;
  CheckerStub checker;
  ZoneStub zones;
};

}  // namespace

TEST_F(Algos, MutateKeysMutateFromTheSourceAndGlide) {
  rezi::TessalyMutate algo(68);
  setup(algo);
  algo.set_consistency(checker);
  algo.do_activate(true);
  algo.do_send_key_down(8, 0.0f);  // amount 1, softest key: the maximum time
  EXPECT_EQ(morpher.starts, 1);
  EXPECT_FLOAT_EQ(morpher.last_time, 2.0f);
  EXPECT_EQ(checker.checks, 1);
  const int strong = differing(morpher.target);
  EXPECT_GT(strong, 20);
  algo.do_send_key_down(0, 1.0f);  // amount 1/9, from the source again
  EXPECT_FLOAT_EQ(morpher.last_time, 1.0f);
  EXPECT_LT(differing(morpher.target), strong);
  // Releasing a key that is not the held one does nothing; the held one stops the glide.
  algo.do_send_key_up(8, 0);
  EXPECT_EQ(morpher.stops, 0);
  algo.do_send_key_up(0, 0);
  EXPECT_EQ(morpher.stops, 1);
}

TEST_F(Algos, MutateCommandKeys) {
  rezi::TessalyMutate algo(68);
  setup(algo);
  algo.set_consistency(checker);
  algo.do_activate(true);
  algo.do_send_key_down(9, 1.0f);  // before any mutation: the program captured at activation
  EXPECT_EQ(differing(morpher.target), 0);
  for (int i = 0; i < n; ++i) dsp.use_param(i).set_val_norm(0.25f);
  algo.do_send_key_down(10, 1.0f);
  EXPECT_EQ(morpher.starts, 1);
  algo.do_send_key_down(11, 1.0f);
  EXPECT_EQ(morpher.target.get_param(7), 0.25f);
  // Holding 2, pressing 5, releasing 2 does not stop; releasing 5 does.
  algo.do_send_key_down(2, 1.0f);
  algo.do_send_key_down(5, 1.0f);
  algo.do_send_key_up(2, 0);
  EXPECT_EQ(morpher.stops, 0);
  algo.do_send_key_up(5, 0);
  EXPECT_EQ(morpher.stops, 1);
}

TEST_F(Algos, PartMutationAccumulatesZones) {
  rezi::TessalyMutatePart algo(68);
  setup(algo);
  algo.set_consistency(checker);
  algo.set_zone_selector(zones);
  algo.do_activate(true);
  algo.do_send_key_down(0, 1.0f);
  algo.do_send_key_down(3, 1.0f);
  const rezi::ProgramSlot both = morpher.target;
  EXPECT_GT(differing(both, 0, 4), 0);
  EXPECT_GT(differing(both, 12, 16), 0);
  EXPECT_EQ(differing(both, 4, 12) + differing(both, 16, 68), 0);
  algo.do_send_key_down(0, 1.0f);  // re-mutates zone 0 only
  for (int i = 12; i < 16; ++i) EXPECT_EQ(morpher.target.get_param(i), both.get_param(i));
  algo.do_send_key_down(0, 1.0f);
  EXPECT_EQ(zones.asked, 3);  // the zone of a repeated key is not asked again
  algo.do_send_key_up(0, 0);
  EXPECT_EQ(morpher.stops, 0);  // releases never stop a zone glide
  algo.do_send_key_down(11, 1.0f);
  algo.do_send_key_down(5, 1.0f);  // starts from the source again
  EXPECT_EQ(differing(morpher.target, 0, 20), 0);
  EXPECT_GT(differing(morpher.target, 20, 24), 0);
}

// The instrument's size: a whole program of 1216 parameters mutated, checked and handed to
// the morpher inside one key press, without allocation.
TEST(TessalyMutate1216, WholeProgramInOneCallbackWithoutAllocation) {
  auto mut = std::make_unique<rezi::PresetMutator<1216>>();
  auto def = basic::SharedPtr<rezi::ParamMutatorInterface>(new rezi::ParamMutatorDefault);
  auto per = basic::SharedPtr<rezi::ParamMutatorInterface>(new rezi::ParamMutatorLfoPer<rezi::TimeUnit::UnitType_BEAT>);
  for (int i = 0; i < 1216; ++i) mut->use_list()[i] = i % 2 ? def : per;
  TesttoneDsp::ExtraParams extra(1216 - 4);
  TesttoneDsp dsp;
  dsp.set_host(*new zolt::test::RecordingHost);
  ASSERT_EQ(dsp.init(), 0);
  ASSERT_EQ(dsp.get_nbr_param(), 1216);
  MorpherStub morpher;
  rezi::BankManager bank(1);
  rezi::TessLedMgr<12> leds;
  rezi::TessToolkit toolkit;
  toolkit.init(dsp, bank, morpher, *mut, leds);
  CheckerStub checker;
  rezi::TessalyMutate algo(1216);
  algo.set_toolkit(toolkit);
  algo.init();
  algo.set_consistency(checker);
  algo.do_activate(true);
  algo.do_send_key_down(8, 1.0f);  // the first press fills the stub's slot
  zolt::test::AllocCounter allocs;
  for (int k = 0; k < 9; ++k) algo.do_send_key_down(k, 1.0f);
  algo.do_send_key_down(10, 1.0f);
  algo.do_send_key_down(11, 1.0f);
  EXPECT_EQ(allocs.count(), 0);
  EXPECT_EQ(checker.checks, 10);
}

TEST_F(Algos, PresetKbdGlidesToProgramsHighestHeldWins) {
  rezi::TessalyPresetKbd<12> kbd;
  setup(kbd);
  kbd.do_send_key_down(2, 1.0f);
  EXPECT_EQ(morpher.target.get_param(0), 0.2f);
  EXPECT_FLOAT_EQ(morpher.last_time, 1.0f);
  kbd.do_send_key_down(7, 0.0f);
  kbd.do_send_key_up(7, 0);  // back towards 2 with the velocity of the key-7 press
  EXPECT_EQ(morpher.target.get_param(0), 0.2f);
  EXPECT_FLOAT_EQ(morpher.last_time, 2.0f);
  EXPECT_EQ(morpher.starts, 3);
  kbd.do_send_key_down(2, 1.0f);  // already held: restarts, not counted twice
  kbd.do_send_key_up(2, 0);
  EXPECT_EQ(morpher.stops, 1);
  // Keys past the bank's 8 programs do nothing.
  const int starts = morpher.starts;
  kbd.do_send_key_down(9, 1.0f);
  kbd.do_send_key_up(9, 1.0f);
  EXPECT_EQ(morpher.starts, starts);
  EXPECT_EQ(morpher.stops, 1);
}

TEST_F(Algos, PresetKbdLedsFreezeOnRelease) {
  rezi::TessalyPresetKbd<12> kbd;
  setup(kbd);
  kbd.do_send_key_down(2, 0.0f);  // 2 s
  leds.tick(48000);
  EXPECT_FLOAT_EQ(leds.get_key_led_value(2), 0.5f);
  kbd.do_send_key_up(2, 0);
  leds.tick(48000);
  EXPECT_FLOAT_EQ(leds.get_key_led_value(2), 0.5f);
  // A reset forgets the held keys: the next release acts as the last one.
  kbd.do_send_key_down(3, 1.0f);
  kbd.do_send_key_down(4, 1.0f);
  kbd.do_reset();
  kbd.do_send_key_up(4, 0);
  EXPECT_EQ(morpher.stops, 2);
}

// A press toggles its key's glide; another key takes over without a stop; releases, keys past
// the bank and negative keys do nothing.
TEST_F(Algos, TrigKbdTogglesGlides) {
  rezi::TessalyPresetTrigKbd<12> kbd;
  setup(kbd);
  EXPECT_EQ(kbd.do_get_key_range(), 12);
  kbd.do_send_key_down(2, 1.0f);
  EXPECT_EQ(morpher.target.get_param(0), 0.2f);
  EXPECT_FLOAT_EQ(morpher.last_time, 1.0f);
  leds.tick(24000);
  EXPECT_FLOAT_EQ(leds.get_key_led_value(2), 0.5f);
  kbd.do_send_key_up(2, 0);
  EXPECT_EQ(morpher.stops, 0);
  kbd.do_send_key_down(2, 1.0f);
  EXPECT_EQ(morpher.starts, 1);
  EXPECT_EQ(morpher.stops, 1);
  EXPECT_EQ(kbd.get_running_key(), -1);
  leds.tick(24000);
  EXPECT_FLOAT_EQ(leds.get_key_led_value(2), 0.5f);  // frozen where the glide stopped

  kbd.do_send_key_down(2, 0.0f);
  kbd.do_send_key_down(5, 0.0f);
  EXPECT_EQ(morpher.target.get_param(0), 0.5f);
  EXPECT_FLOAT_EQ(morpher.last_time, 2.0f);
  EXPECT_EQ(morpher.starts, 3);
  EXPECT_EQ(morpher.stops, 1);

  for (int key : {8, 12, 40, -1, -7}) kbd.do_send_key_down(key, 1.0f);
  EXPECT_EQ(morpher.starts, 3);
  EXPECT_EQ(morpher.stops, 1);
  EXPECT_EQ(kbd.get_running_key(), 5);

  // After a reset the running key is forgotten: pressing it again glides once more.
  kbd.do_reset();
  kbd.do_send_key_down(5, 1.0f);
  EXPECT_EQ(morpher.starts, 4);
  EXPECT_EQ(morpher.stops, 1);

  // Without velocity sensitivity every glide takes the maximum time.
  kbd.do_set_sensibility(0.0f);
  for (float velo : {0.0f, 1.0f, 1.984375f}) {
    kbd.do_send_key_down(int(velo * 3) % 4, velo);
    EXPECT_FLOAT_EQ(morpher.last_time, 2.0f) << velo;
    kbd.do_reset();
  }
}

TEST_F(Algos, BackAndForthReturnsToTheSoundBeforeTheFirstKey) {
  rezi::TessalyPresetBfKbd<12> kbd;
  setup(kbd);
  kbd.do_send_key_down(4, 1.0f);
  EXPECT_EQ(morpher.target.get_param(0), 0.4f);
  kbd.do_send_key_up(4, 0);
  EXPECT_EQ(morpher.target.get_param(0), 0.5f);  // the origin
  leds.tick(100000);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(leds.get_key_led_value(k), 0.0f);
  // A press at rest renews the origin even when the key is out of range.
  for (int i = 0; i < n; ++i) dsp.use_param(i).set_val_norm(0.3f);
  kbd.do_send_key_down(10, 1.0f);
  EXPECT_EQ(morpher.starts, 2);
  kbd.do_send_key_down(1, 1.0f);
  for (int i = 0; i < n; ++i) dsp.use_param(i).set_val_norm(0.2f);  // held: no new origin
  kbd.do_send_key_down(2, 1.0f);
  kbd.do_send_key_up(1, 0);
  EXPECT_EQ(morpher.target.get_param(0), 0.2f);  // towards program 2, still held
  kbd.do_send_key_up(2, 0);
  EXPECT_EQ(morpher.target.get_param(0), 0.3f);
}

// Through the manager and the real morpher: a key glides the test product's parameters to
// program 1, its release glides them back, measured over the render.
TEST(PresetBfKbdRender, GlideThereAndBack) {
  rezi::TessalyPresetBfKbd<12> kbd;
  zolt::test::TessRenderRig rig(2);
  ASSERT_EQ(rig.init_ret, 0);
  TesttoneDsp& dsp = rig.dsp;
  auto& one = rig.mgr;
  for (int i = 0; i < dsp.get_nbr_param(); ++i) dsp.use_param(i).set_val_norm(0.5f);
  rig.set_prog(1, 0.1f);
  rig.play(kbd);
  kbd.do_set_max_morph_time(0.05f);
  std::vector<float> l(4096), r(4096);
  float* out[2] = {l.data(), r.data()};
  EXPECT_EQ(one.do_send_midi_note_on(0, 61, 61, 0, 1.0f, true), 2);
  dsp.do_process_replacing(out, nullptr, 1024, false);
  const float mid = dsp.use_param(0).get_val_norm();
  EXPECT_LT(mid, 0.5f);
  EXPECT_GT(mid, 0.1f);
  dsp.do_process_replacing(out, nullptr, 4096, false);
  EXPECT_FLOAT_EQ(dsp.use_param(0).get_val_norm(), 0.1f);
  EXPECT_EQ(one.do_send_midi_note_off(0, 61, 0), 2);
  dsp.do_process_replacing(out, nullptr, 4096, false);
  EXPECT_FLOAT_EQ(dsp.use_param(0).get_val_norm(), 0.5f);
}
