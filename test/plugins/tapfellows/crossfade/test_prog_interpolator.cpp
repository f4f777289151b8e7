// The tap delay's program cross-fade: driven by the framework's preset section on its controls'
// timers (test clock), and the blend itself on programs of every length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PresetTestSupport.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"
#include "rezi/ListenerBase.h"
#include "rezi/MetaControl.h"
#include "rezi/PresetManager.h"
#include "rezi/ZwpbFileOp.h"
#include "support/HostDspDouble.h"
#include "tapfellows/ProgInterpolator.h"
#include "tapfellows/Algo.h"
#include "test_product/PopupWindow.h"

namespace {

constexpr int N = 8;
constexpr int P_FLAGS = Algo::PARAM_FLAGS, P_TEMPO = Algo::PARAM_TEMPO,
              P_DRY = Algo::PARAM_DRY_LVL;
// A clock step just past the timers' period (a float 0.1), so that each step ticks once.
constexpr double STEP = 0.1 + 1e-5;

rezi::ProgramSlot make_prog(const char* name, int nbr, float fill, long nbr_extra = 0) {
  rezi::ProgramSlot p;
  p.set_name(name);
  p.set_nbr_param(nbr);
  for (int i = 0; i < nbr; ++i) p.set_param(i, fill);
  p.set_extra_byte_size(nbr_extra);
  for (long k = 0; k < nbr_extra; ++k) p.set_extra_byte(k, (unsigned char)(0x30 + k));
  return p;
}

// The DSP object, its editor's tempo meta-control, and the preset section on real controls in
// an offscreen window with the cross-fade as its store/load object.
class CrossFade : public testing::Test {
protected:
  void SetUp() override {
    zolt_test_clock_set(uint64_t(7000) * 1000000000ull);
    dsp_host.can_tempo = 0.0;
    dsp.set_host(dsp_host);
    ASSERT_EQ(dsp.init(), 0);
    dsp.set_default_state();
    dsp.set_sample_freq(44100.0f);
    host.dsp = &dsp;
    mcl.resize(Algo::NBR_PARAM);
    tempo_listener.associate_param(P_TEMPO, dsp.get_param_ref(P_TEMPO));
    mcl[P_TEMPO].connect(tempo_ctrl, tempo_listener);
    for (int i = 0; i < N; ++i) num_ptr[i] = &num[i];
    for (direzi::ControlInterface* c : all_ctrls()) {
      c->set_box(direzi::Rect(0, 0, 20, 20));
      win.add(*c);
    }
    ASSERT_EQ(mgr.init(gui, &interp, num_ptr, mem, load, save, fader, time_tb, name_tb, sel, nullptr), 0);
    EXPECT_EQ(mgr.use_strategy(), &interp);
  }
  void TearDown() override {
    mgr.restore();
    for (direzi::ControlInterface* c : all_ctrls()) c->set_listener(nullptr);
    tempo_ctrl.set_listener(nullptr);
    dsp.restore();
    zolt_test_clock_release();
  }
  std::vector<direzi::ControlInterface*> all_ctrls() {
    std::vector<direzi::ControlInterface*> v(num_ptr, num_ptr + N);
    v.insert(v.end(), {&mem, &load, &save, &fader, &time_tb, &name_tb, &sel});
    return v;
  }
  float norm(int i) const { return dsp.get_param_ref(i).get_val_norm(); }
  void set_time(double t) { fader.set_val_user(rezi::PresetTimeFaderListener::normalize_time(t), 200); }
  // Slot 3 holds `to` at every index but the ones given.
  void put_slot(const rezi::ProgramSlot& prog) {
    rezi::BankManager bank(N);
    for (int p = 0; p < N; ++p) {
      bank[p].set_nbr_param(Algo::NBR_PARAM);
      for (int i = 0; i < Algo::NBR_PARAM; ++i) bank[p].set_param(i, norm(i));
    }
    bank[3] = prog;
    mgr.set_bank(bank);
  }
  // One clock step; true when it sent a program.
  bool step() {
    const std::size_t before = host.priorities.size();
    zolt::test::advance_clocks(STEP);
    return host.priorities.size() > before;
  }

  zolt::test::HostDspDouble& dsp_host = *new zolt::test::HostDspDouble;  // the DSP object deletes it
  Algo dsp;
  zolt::test::ProgHost host;
  zolt::test::GuiStub gui{dsp, host};
  rezi::MetaControlList mcl;
  rezi::ListenerBase tempo_listener;
  direzi::Fader tempo_ctrl;
  ProgInterpolator interp{mcl};
  direzi::PushButton num[N];
  direzi::ControlInterface* num_ptr[N] = {};
  direzi::FlipFlop mem;
  direzi::PushButton load, save, sel;
  direzi::Fader fader;
  direzi::TextBox time_tb, name_tb;
  zolt_test::PopupWindow win;
  rezi::PresetManager mgr{N};
};

}  // namespace

// A 2 s fade of "Predly lvl" 0.2 -> 0.6: half-way at 1 s, the target from 2 s on and the fade
// over; "Flags" at the target from the first step; the tempo the editor shows (100 BPM) held
// whatever the programs hold; every program at priority 140.
TEST_F(CrossFade, TwoSecondFadeBlendsJumpsFlagsAndHoldsTheTempo) {
  dsp.get_param_ref(P_TEMPO).set_val(100.0);
  const float tempo_100 = norm(P_TEMPO);
  dsp.get_param_ref(P_DRY).set_val_norm(0.2f);
  const float flags_from = norm(P_FLAGS);
  rezi::ProgramSlot to = make_prog("Target", Algo::NBR_PARAM, 0.0f);
  for (int i = 0; i < Algo::NBR_PARAM; ++i) to.set_param(i, norm(i));
  to.set_param(P_DRY, 0.6f);
  to.set_param(P_TEMPO, 0.9f);
  const float flags_to = flags_from < 0.5f ? 0.9f : 0.1f;
  to.set_param(P_FLAGS, flags_to);
  put_slot(to);
  set_time(2.0);
  host.priorities.clear();
  num[3].get_listener()->send_custom_event(0, nullptr);
  zolt::test::pump_now();  // arms the timer

  std::vector<float> dry, flags, tempo;
  for (int k = 0; k < 30 && mgr.use_number_listener(3).is_fading(); ++k) {
    if (step()) {
      dry.push_back(norm(P_DRY));
      flags.push_back(norm(P_FLAGS));
      tempo.push_back(norm(P_TEMPO));
    }
  }
  ASSERT_GE(dry.size(), 20u);
  EXPECT_LE(dry.size(), 21u);
  EXPECT_NEAR(dry[9], 0.4f, 1e-4f);  // the tick 1 s after the selection
  EXPECT_NEAR(dry[0], 0.2f + 0.4f * float(STEP / 2.0), 1e-4f);
  EXPECT_FLOAT_EQ(dry.back(), 0.6f);
  EXPECT_FALSE(mgr.use_number_listener(3).is_fading());
  for (std::size_t k = 0; k < flags.size(); ++k) {
    EXPECT_FLOAT_EQ(flags[k], flags_to) << k;
    EXPECT_FLOAT_EQ(tempo[k], tempo_100) << k;
  }
  for (const int p : host.priorities) EXPECT_EQ(p, rezi::ProgStLdInterface::PRIORITY);
  EXPECT_FALSE(step());  // nothing more once the fade is over
  EXPECT_FLOAT_EQ(norm(P_DRY), 0.6f);
}

// A fade time of 0: one program at the first tick, the target but for its tempo.
TEST_F(CrossFade, ZeroTimeAppliesTheTargetAtTheFirstTick) {
  const float tempo_before = norm(P_TEMPO);
  rezi::ProgramSlot to = make_prog("Target", Algo::NBR_PARAM, 0.0f);
  for (int i = 0; i < Algo::NBR_PARAM; ++i) to.set_param(i, norm(i));
  to.set_param(P_DRY, 0.75f);
  to.set_param(P_TEMPO, tempo_before < 0.5f ? 0.8f : 0.2f);
  put_slot(to);
  set_time(0.0);
  host.priorities.clear();
  num[3].get_listener()->send_custom_event(0, nullptr);
  zolt::test::pump_now();
  int sent = 0;
  for (int k = 0; k < 5; ++k) sent += step() ? 1 : 0;
  EXPECT_EQ(sent, 1);
  EXPECT_FLOAT_EQ(norm(P_DRY), 0.75f);
  EXPECT_FLOAT_EQ(norm(P_TEMPO), tempo_before);
  EXPECT_EQ(dsp.get_program_name(), "Target");
}

// Programs of unequal lengths: the result has to's count, the indices both hold are blended and
// the rest come from to; to's extra bytes are copied.
TEST_F(CrossFade, UnequalLengthsBlendOnlyTheSharedIndices) {
  struct Case {
    int nbr_from, nbr_to;
  };
  for (const Case c : {Case{121, 121}, Case{10, 121}, Case{121, 6}, Case{2, 40}, Case{0, 3}}) {
    const rezi::ProgramSlot from = make_prog("From", c.nbr_from, 0.2f);
    const rezi::ProgramSlot to = make_prog("To", c.nbr_to, 0.6f, 2);
    rezi::ProgramSlot out;
    interp.do_interpolate(out, from, to, 0.5);
    ASSERT_EQ(out.get_nbr_param(), c.nbr_to) << c.nbr_from;
    EXPECT_FLOAT_EQ(out.get_param(P_FLAGS), 0.6f);
    EXPECT_FLOAT_EQ(out.get_param(P_TEMPO), norm(P_TEMPO));
    for (int i = 2; i < c.nbr_to; ++i) {
      // A listed value (filter type, waveform) and a delay time ("Tap 1 time", "D1 time"...)
      // keep from's until the end of the fade.
      char name[64] = {};
      dsp.get_param_ref(i).get_name(name, sizeof(name));
      const std::string n = name;
      const bool listed = dsp.get_param_ref(i).get_range_type() != 0 || (n.size() > 5 && n.substr(n.size() - 5) == " time");
      EXPECT_FLOAT_EQ(out.get_param(i), i < c.nbr_from ? (listed ? 0.2f : 0.4f) : 0.6f) << c.nbr_from << " " << i;
    }
    ASSERT_EQ(out.get_extra_byte_size(), 2);
    EXPECT_EQ(out.get_extra_byte(1), 0x31);
  }
}

// A listed value switches once, at the end of the fade: line 1's filter type from the
// resonator to the low-pass and an LFO waveform keep the current program's value through the
// fade and take the target's with its last step, while a plain value blends.
TEST_F(CrossFade, AListedValueSwitchesOnceAtTheEnd) {
  constexpr int D1_FILT_TYPE = 68, D1_CUTOFF_WF = 72;
  ASSERT_NE(dsp.get_param_ref(D1_FILT_TYPE).get_range_type(), 0);
  ASSERT_NE(dsp.get_param_ref(D1_CUTOFF_WF).get_range_type(), 0);
  const float type_from = norm(D1_FILT_TYPE), wf_from = norm(D1_CUTOFF_WF);
  rezi::ProgramSlot to = make_prog("Target", Algo::NBR_PARAM, 0.0f);
  for (int i = 0; i < Algo::NBR_PARAM; ++i) to.set_param(i, norm(i));
  to.set_param(D1_FILT_TYPE, 0.0f);
  to.set_param(D1_CUTOFF_WF, 1.0f);
  to.set_param(P_DRY, norm(P_DRY) < 0.5f ? 0.9f : 0.1f);
  put_slot(to);
  set_time(1.0);
  num[3].get_listener()->send_custom_event(0, nullptr);
  zolt::test::pump_now();
  std::vector<float> type, wf;
  for (int k = 0; k < 20 && mgr.use_number_listener(3).is_fading(); ++k) {
    if (step()) {
      type.push_back(norm(D1_FILT_TYPE));
      wf.push_back(norm(D1_CUTOFF_WF));
    }
  }
  ASSERT_GE(type.size(), 9u);
  for (std::size_t k = 0; k + 1 < type.size(); ++k) {
    EXPECT_FLOAT_EQ(type[k], type_from) << k;
    EXPECT_FLOAT_EQ(wf[k], wf_from) << k;
  }
  EXPECT_FLOAT_EQ(type.back(), 0.0f);
  EXPECT_FLOAT_EQ(wf.back(), 1.0f);
}
