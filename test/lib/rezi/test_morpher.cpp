#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RecordingHost.h"
#include "rezi/PMorpher.h"
#include "rezi/PMorpherBkg.h"
#include "rezi/PMorpherDspPart.h"
#include "support/AllocCounter.h"
#include "sys/sys_mac/PersistentKeyList.h"
#include "test_product/TesttoneDsp.h"

using zolt::test::RecordingHost;

namespace {

// The test product with 60 extra continuous gains and 4 stepped ones (68 parameters: 63
// continuous, 4 stepped, the waveform not morphable) at 44100 Hz, on a recording host.
class Morph : public testing::Test {
protected:
  static constexpr int NBR_EXTRA = 60;
  static constexpr int NBR_STEP = 4;
  static constexpr int FIRST_STEP = 4 + NBR_EXTRA;

  void SetUp() override {
    host = new RecordingHost;  // the DSP owns its host bridge
    host->dsp = &dsp;
    dsp.set_host(*host);
    ASSERT_EQ(dsp.init(), 0);
    dsp.set_sample_freq(44100);
    dsp.set_param_change_freq(20000);
    nbr_param = dsp.get_nbr_param();
    for (int i = 0; i < nbr_param; ++i) dsp.use_param(i).set_val_norm(0.25f);
    target.set_nbr_param(nbr_param);
    for (int i = 0; i < nbr_param; ++i) target.set_param(i, 0.75f);
    out[0].resize(4096);
    out[1].resize(4096);
  }

  void render(long frames) {
    float* ptr[2] = {out[0].data(), out[1].data()};
    while (frames > 0) {
      const long n = std::min<long>(frames, 4096);
      dsp.do_process_replacing(ptr, nullptr, n, false);
      frames -= n;
    }
  }
  float val(int i) const { return dsp.use_param(i).get_val_norm(); }
  rezi::PMorpherCmdInterface& cmd() { return *dsp.use_preset_morpher_cmd(); }
  const rezi::PMorpher& morpher() const { return dsp.use_preset_morpher(); }
  void drain_bkg() { dsp.use_preset_morpher_bkg().process(); }

  TesttoneDsp::ExtraParams extra{NBR_EXTRA, NBR_STEP};
  TesttoneDsp dsp;
  RecordingHost* host = nullptr;
  int nbr_param = 0;
  rezi::ProgramSlot target;
  std::vector<float> out[2];
};

}  // namespace

TEST_F(Morph, ListsSplitMorphableParamsByRangeType) {
  EXPECT_EQ(morpher().get_nbr_cont_params(), 63);
  EXPECT_EQ(morpher().get_nbr_stepped_params(), NBR_STEP);
  EXPECT_FALSE(morpher().is_morphing());
  render(1024);
  EXPECT_TRUE(host->pi_changes.empty());
}

// 20000 changes per second at 44100 Hz in sub-blocks of 64 frames: packets of 30 parameters.
TEST_F(Morph, FirstTickJumpsSteppedParamsAndSendsStartValuesOfOnePacket) {
  cmd().do_start(target, 0.1f);
  EXPECT_TRUE(morpher().is_morphing());
  render(64);
  ASSERT_EQ(host->pi_changes.size(), std::size_t(NBR_STEP + 30));
  for (int k = 0; k < NBR_STEP; ++k) {
    EXPECT_EQ(host->pi_changes[k].index, FIRST_STEP + k);
    EXPECT_EQ(host->pi_changes[k].value, 0.75f);
  }
  for (int k = NBR_STEP; k < NBR_STEP + 30; ++k) {
    EXPECT_EQ(host->pi_changes[k].value, 0.25f);  // factor 0
    EXPECT_EQ(host->pi_changes[k].priority, rezi::PMorpher::PRIORITY);
  }
  EXPECT_EQ(host->pi_changes[NBR_STEP].index, 0);
  EXPECT_EQ(host->pi_changes[NBR_STEP + 3].index, 4);  // the waveform is skipped
  for (const auto& c : host->pi_changes) EXPECT_EQ(c.priority, 180);
}

// The values measured over a render follow the line from start to target, lagging by at most one
// rotation over the 63 continuous parameters (3 ticks); then the final stage lands every
// parameter on its target and the morph ends.
TEST_F(Morph, ValuesFollowTheLineAndEndOnTarget) {
  const float time = 0.2f;  // 8820 frames
  const int len = int(std::ceil(time * 44100.0f));
  cmd().do_start(target, time);
  long done = 0;
  for (int step = 0; step < 8; ++step) {
    render(1024);
    done += 1024;
    const double expect = 0.25 + 0.5 * double(done) / len;
    const double lag = 0.5 * 3 * 64 / len + 1e-6;
    for (int i = 0; i < nbr_param; ++i) {
      if (i == TesttoneDsp::Param_WAVE || i >= FIRST_STEP) continue;
      EXPECT_LE(val(i), expect + 1e-6) << i << " at " << done;
      EXPECT_GE(val(i), expect - 64.0 * 0.5 / len - lag) << i << " at " << done;
    }
    for (int i = FIRST_STEP; i < nbr_param; ++i) EXPECT_EQ(val(i), 0.75f);
  }
  render(1024);  // past the length and through the final stage (68 / 30 → 3 ticks)
  EXPECT_FALSE(morpher().is_morphing());
  for (int i = 0; i < nbr_param; ++i) {
    if (i != TesttoneDsp::Param_WAVE) {
      EXPECT_EQ(val(i), 0.75f) << i;
    }
  }
  EXPECT_EQ(val(TesttoneDsp::Param_WAVE), 0.25f);  // not morphable
  const std::size_t n = host->pi_changes.size();
  render(4096);
  EXPECT_EQ(host->pi_changes.size(), n);
}

TEST_F(Morph, TimeZeroRunsOnlyTheFinalStage) {
  cmd().do_start(target, 0.0f);
  render(64);
  ASSERT_EQ(host->pi_changes.size(), std::size_t(NBR_STEP + 30));
  EXPECT_EQ(host->pi_changes[NBR_STEP].value, 0.75f);  // factor 1 at once
  render(64);
  EXPECT_TRUE(morpher().is_morphing());
  render(64);  // 3 packets of 30 cover the 68 parameters
  EXPECT_FALSE(morpher().is_morphing());
  drain_bkg();
  EXPECT_EQ(dsp.use_preset_morpher_bkg().get_state(), rezi::PMorpherBkg::State_IDLE);
}

TEST_F(Morph, StopFreezesAndRestartStartsFromTheReachedValues) {
  cmd().do_start(target, 0.2f);
  render(4096);
  const float mid = val(0);
  EXPECT_GT(mid, 0.25f);
  EXPECT_LT(mid, 0.75f);
  cmd().do_stop();
  EXPECT_FALSE(morpher().is_morphing());
  const std::size_t n = host->pi_changes.size();
  render(2048);
  EXPECT_EQ(host->pi_changes.size(), n);
  EXPECT_EQ(val(0), mid);

  for (int i = 0; i < nbr_param; ++i) target.set_param(i, 0.0f);
  cmd().do_start(target, 0.1f);
  render(64);
  EXPECT_EQ(host->pi_changes[n + NBR_STEP].index, 0);  // the cursor starts again
  EXPECT_EQ(host->pi_changes[n + NBR_STEP].value, mid);
}

TEST_F(Morph, EqualValuesCostNothingButSteppedParamsAreSent) {
  for (int i = 0; i < nbr_param; ++i) target.set_param(i, 0.25f);
  cmd().do_start(target, 0.01f);
  render(4096);
  EXPECT_FALSE(morpher().is_morphing());
  ASSERT_EQ(host->pi_changes.size(), std::size_t(NBR_STEP));
}

TEST_F(Morph, HeldParameterKeepsTheUsersValue) {
  host->held.insert(1);
  dsp.use_param(1).set_val_norm(0.5f);
  cmd().do_start(target, 0.05f);
  render(8192);
  EXPECT_FALSE(morpher().is_morphing());
  EXPECT_EQ(val(1), 0.5f);
  EXPECT_EQ(val(2), 0.75f);
}

// A target shorter than the parameter list leaves the missing parameters where they are; a
// longer one is cut; neither allocates on the audio thread.
TEST_F(Morph, TargetOfAnotherSizeStaysInRangeWithoutAllocating) {
  for (int nbr : {10, 0, 500}) {
    SCOPED_TRACE(nbr);
    for (int i = 0; i < nbr_param; ++i) dsp.use_param(i).set_val_norm(0.25f);
    rezi::ProgramSlot other;
    other.set_nbr_param(nbr);
    for (int i = 0; i < nbr; ++i) other.set_param(i, 0.5f);
    zolt::test::AllocCounter allocs;
    cmd().do_start(other, 0.01f);
    render(2048);
    EXPECT_EQ(allocs.count(), 0);
    EXPECT_FALSE(morpher().is_morphing());
    for (int i = 0; i < nbr_param; ++i) {
      if (i == TesttoneDsp::Param_WAVE) continue;
      EXPECT_EQ(val(i), i < nbr ? 0.5f : 0.25f) << i;
    }
  }
}

TEST_F(Morph, RateThatIsNotPositiveIsRefused) {
  for (float f : {0.0f, -5.0f, NAN}) {
    dsp.set_param_change_freq(f);
    EXPECT_EQ(dsp.get_param_change_freq(), 20000.0f);
  }
}

// A morpher whose sample rate was never set does nothing on a tick.
TEST(PMorpher, TickBeforeTheSampleRateDoesNothing) {
  RecordingHost* host = new RecordingHost;
  TesttoneDsp dsp;
  host->dsp = &dsp;
  dsp.set_host(*host);
  ASSERT_EQ(dsp.init(), 0);
  rezi::PMorpherBkg bkg;
  rezi::PMorpher m;
  m.init(dsp, bkg);
  static_cast<rezi::PMorpherCfInterface&>(m).set_param_change_freq(20000);
  rezi::ProgramSlot target;
  target.set_nbr_param(dsp.get_nbr_param());
  m.do_start(target, 0.0f);
  for (int k = 0; k < 10; ++k) m.do_tick(64);
  EXPECT_TRUE(host->pi_changes.empty());
  EXPECT_TRUE(m.is_morphing());
  m._sample_freq = 44100;
  m.do_tick(64);
  EXPECT_FALSE(host->pi_changes.empty());
}

// The exact multiple: the tick that reaches the length starts the final stage; the next one is
// still inside the morph.
TEST_F(Morph, LengthThatIsAMultipleOfTheTick) {
  dsp.set_param_change_freq(30000);
  cmd().do_start(target, 128.0f / 44100.0f);  // two ticks
  render(64 * 2);
  EXPECT_TRUE(morpher().is_morphing());
  render(64);  // 44 per packet: 88 ≥ 68, the final stage ends
  EXPECT_FALSE(morpher().is_morphing());
}

TEST(PMorpherBkg, RingHolds127MessagesAndOnlyTheLastCounts) {
  rezi::PMorpherBkg bkg;
  for (int k = 0; k < 127; ++k) bkg.send_message(rezi::PMorpherBkgMsg_START);
  bkg.send_message(rezi::PMorpherBkgMsg_END);  // dropped: the ring is full
  rezi::PMorpherBkgMsg last = rezi::PMorpherBkgMsg_END;
  ASSERT_TRUE(bkg.read_queue(last));
  EXPECT_EQ(last, rezi::PMorpherBkgMsg_START);
  EXPECT_FALSE(bkg.read_queue(last));
}

// The background side reports at priority 160 what the morph changed, while it runs and once
// after its end, and nothing while idle.
TEST_F(Morph, BackgroundTellsTheHostWhileMorphingOnly) {
  drain_bkg();  // the first pass after init takes the values as known
  EXPECT_TRUE(host->host_changes.empty());
  dsp.use_param(0).set_val_norm(0.5f);
  drain_bkg();
  EXPECT_TRUE(host->host_changes.empty());  // idle

  cmd().do_start(target, 0.2f);
  render(2048);
  drain_bkg();
  ASSERT_FALSE(host->host_changes.empty());
  for (const auto& c : host->host_changes) {
    EXPECT_EQ(c.priority, 160);
    EXPECT_EQ(c.value, val(c.index));
  }
  render(16384);  // ends
  const std::size_t before = host->host_changes.size();
  drain_bkg();  // the pass after the end reports what moved since the previous pass
  EXPECT_GT(host->host_changes.size(), before);
  EXPECT_EQ(dsp.use_preset_morpher_bkg().get_state(), rezi::PMorpherBkg::State_IDLE);
  // The host's last word on every morphed parameter is its target.
  for (int i = 0; i < nbr_param; ++i) {
    if (i == TesttoneDsp::Param_WAVE || i == 0) continue;
    float last = -1;
    for (const auto& c : host->host_changes) {
      if (c.index == i) last = c.value;
    }
    EXPECT_EQ(last, 0.75f) << i;
  }
  host->host_changes.clear();
  dsp.use_param(0).set_val_norm(0.1f);
  drain_bkg();
  EXPECT_TRUE(host->host_changes.empty());
}

TEST_F(Morph, StartAndEndDrainedTogetherGiveOneLastPass) {
  drain_bkg();
  cmd().do_start(target, 0.0f);
  render(64 * 3);
  EXPECT_FALSE(morpher().is_morphing());
  drain_bkg();
  EXPECT_EQ(dsp.use_preset_morpher_bkg().get_state(), rezi::PMorpherBkg::State_IDLE);
  EXPECT_EQ(int(host->host_changes.size()), nbr_param - 1);  // every morphed parameter, once
  for (const auto& c : host->host_changes) EXPECT_EQ(c.value, 0.75f);
}

namespace {

// The test product under another name, whose key-store node holds no rate.
class UnnamedTesttoneDsp : public TesttoneDsp {
public:
  std::string get_string_property(const char* name) const override {
    return std::string(name) == "plugin_name" ? "Morphless" : TesttoneDsp::get_string_property(name);
  }
};

}  // namespace

// The rate persists per user under "tessaly_quality", clamped when it is loaded; a missing key
// gives the middle of the range, a text that is no number the minimum.
TEST(PMorpherDspPart, RateIsLoadedClampedFromTheKeyStore) {
  {
    UnnamedTesttoneDsp dsp;
    dsp.set_host(*new RecordingHost);
    ASSERT_EQ(dsp.init(), 0);
    EXPECT_EQ(dsp.get_param_change_freq(), 20000.0f);
  }
  struct Case {
    const char* text;
    float rate;
  };
  const Case cases[] = {{"25000.5", 25000.5f}, {"50000", 30000}, {"5", 10000}, {"fast", 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TesttoneDsp dsp;
    {
      sys::PersistentKeyList keys(dsp.get_pref_path(), true);
      keys.set_key("tessaly_quality", c.text);
    }
    dsp.set_host(*new RecordingHost);
    ASSERT_EQ(dsp.init(), 0);
    EXPECT_EQ(dsp.get_param_change_freq(), c.rate);
  }
  // A rate set through the density menu's road is used and stored unclamped, and clamped when
  // the plug-in starts again.
  {
    TesttoneDsp dsp;
    dsp.set_host(*new RecordingHost);
    ASSERT_EQ(dsp.init(), 0);
    dsp.set_param_change_freq(40000);
    EXPECT_EQ(dsp.get_param_change_freq(), 40000.0f);
    std::string txt;
    sys::PersistentKeyList keys(dsp.get_pref_path(), true);
    ASSERT_EQ(keys.get_key("tessaly_quality", txt), 0);
    EXPECT_EQ(txt, "40000.000000");
    dsp.restore();
    ASSERT_EQ(dsp.init(), 0);
    EXPECT_EQ(dsp.get_param_change_freq(), 30000.0f);
  }
}
