#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "../../support/AllocCounter.h"
#include "FbtTestDsp.h"
#include "dsp/AdsrRC.h"
#include "rezi/ModChannel.h"
#include "rezi/ModSrc.h"
#include "synquell/FullFbtParam.h"
#include "synquell/ParamOsc.h"
#include "synquell/ParamPhantom.h"
#include "synquell/ParamVoice.h"

namespace {

constexpr int BLOCK = 64;

using ParamSPtr = FullFbtParamBase::ParamSPtr;

// A master modulated parameter and voices' copies of it.
template <class Law, class Phantom, class Main>
struct Rig {
  FbtTestDsp dsp;
  rezi::ModChannel trig_chn;
  rezi::ModChannel midi_chn;
  rezi::ModSrc midi_src;
  NotifyCounter owner;
  NotifyCounter voice_flag;
  Main* main = nullptr;
  FullFbtParam<Law> master;
  Phantom ph[2];
  float fs;

  template <class... Args>
  explicit Rig(double default_val, float fs_ = 44100, Args&&... args) : fs(fs_) {
    midi_chn.set_src(midi_src);
    midi_chn.reserve_nbr_dest(2);
    main = new Main(std::forward<Args>(args)...);
    main->init(default_val, 1);
    dsp.get_time_unit().set_tempo(120);
    setup_fbt(master, dsp, ParamSPtr(main), trig_chn, owner, fs, default_val);
    for (Phantom& p : ph) {
      p.set_master_param(master, dsp.get_time_unit());
      p.set_notified(&voice_flag);
      p.set_sample_freq(fs);
      p.update_lfo();
      p.update_adsr();
      p.tick(BLOCK);  // the inertia takes the base
      p.clear_buffers();
    }
  }
  rezi::LfoModWrapper& lfo() { return master.use_lfo_wrapper(); }
  rezi::AdsrModWrapper& adsr() { return master.use_adsr_wrapper(); }
  void update_all() {
    for (Phantom& p : ph) {
      p.update_lfo();
      p.update_adsr();
    }
  }
  void connect_midi(int curve, float sens) { ::connect_midi(*main, midi_chn, curve, sens); }
  // Poly mode, MIDI modulation on the linear curve at full sensibility, the two copies on keys.
  void play_poly(int key_0, int key_1) {
    master.set_poly_mode(true);
    connect_midi(0, 1.0f);
    ph[0].note_on(key_0, 1.0f);
    ph[1].note_on(key_1, 1.0f);
  }
  // Ticks master and copies; the first copy's values.
  std::vector<double> render(double seconds) {
    std::vector<double> out;
    const long nbr = long(seconds * fs / BLOCK);
    for (long i = 0; i < nbr; ++i) {
      master.tick(BLOCK);
      for (Phantom& p : ph) p.tick(BLOCK);
      out.push_back(ph[0].get_real_val());
    }
    return out;
  }
};

using AddRig = Rig<ParModAdditive<1, 1>, ParamPhantomAdditive<1, 1>, ParamOscBal>;

TEST(ParamPhantom, BindingChecksTheMasterAndNotesAreChecked) {
  FbtTestDsp dsp;
  rezi::ModChannel trig;
  auto* poly = new ParamPolyphony;  // not MIDI-modulated
  poly->init(8, 0);
  FullFbtParam<ParModAdditive<1, 1>> master;
  master.init(ParamSPtr(poly), dsp, 100, trig);
  ParamPhantomSyncSpd spd;
  EXPECT_THROW(spd.set_master_param(master, dsp.get_time_unit()), std::bad_cast);
  ParamPhantomAdditive<1, 1> add;
  EXPECT_NO_THROW(add.set_master_param(master, dsp.get_time_unit()));

  AddRig rig(0.0);
  EXPECT_FALSE(rig.ph[0].note_on(128, 1.0f));
  EXPECT_FALSE(rig.ph[0].note_on(-2, 1.0f));
  EXPECT_EQ(rig.ph[0].get_note(), -1);
  EXPECT_TRUE(rig.ph[0].note_on(127, 1.0f));
  EXPECT_TRUE(rig.ph[0].note_on(-1, 1.0f));
}

TEST(ParamPhantom, ResyncFollowsTheMasterOrRestartsEachVoice) {
  AddRig rig(0.0);
  rig.lfo()._amt_ptr->set_val(1.0);
  rig.update_all();
  rig.render(0.3);
  // Resync off: every voice shows the master's LFO output.
  EXPECT_TRUE(rig.ph[0].is_lfo_following_master());
  rig.ph[1].note_on(64, 1.0f);
  rig.render(0.1);
  EXPECT_DOUBLE_EQ(rig.ph[0].get_real_val(), rig.ph[1].get_real_val());
  EXPECT_NEAR(rig.ph[0].get_real_val(), rig.master.get_real_val(), 1e-6);
  // A phase asked of the master (a program's stored phase) is taken by the voices that follow.
  rig.master.set_phase(0.5f);
  rig.ph[0].update_lfo();
  EXPECT_NEAR(rig.ph[0].use_lfo().get_phase(), 0.5, 1e-9);
  rig.master.tick(BLOCK);
  EXPECT_NEAR(rig.master.get_cur_phase(), 0.5 + BLOCK / 0.5 / 44100, 1e-6);

  rig.lfo()._resync_ptr->set_val(0.25);
  rig.update_all();
  EXPECT_FALSE(rig.ph[0].is_lfo_following_master());
  rig.ph[0].note_on(60, 1.0f);
  EXPECT_NEAR(rig.ph[0].use_lfo().get_phase(), 0.25, 1e-9);
  rig.render(0.13);
  rig.ph[1].note_on(62, 1.0f);
  EXPECT_NEAR(rig.ph[1].use_lfo().get_phase(), 0.25, 1e-9);
  EXPECT_GT(std::fabs(rig.ph[0].use_lfo().get_phase() - 0.25), 0.01);
}

// A phase asked on another thread while the audio thread ticks the master, landing after its
// LFO's tick and before the end of that tick (here asked from the owner's notification, which
// comes in that window): the LFO takes it at the next tick, and until then a copy that follows
// the master reads it as pending, so that the two go on in step.
TEST(ParamPhantom, APhaseAskedDuringTheMastersTickReachesTheCopiesThatFollow) {
  AddRig rig(0.0);
  rig.lfo()._amt_ptr->set_val(1.0);
  rig.update_all();
  rig.render(0.3);
  ASSERT_TRUE(rig.ph[0].is_lfo_following_master());
  struct AskMidTick : rezi::NotifiedInterface {
    FullFbtParamBase* master = nullptr;
    bool armed = true;
    void notify(rezi::NotifierInterface&) override {
      if (armed) master->set_phase(0.5f);
      armed = false;
    }
  } ask;
  ask.master = &rig.master;
  rig.master.set_notified(&ask);
  rig.master.tick(BLOCK);
  ASSERT_FALSE(ask.armed);

  float phase = 0;
  EXPECT_TRUE(rig.master.get_pending_phase(phase));
  EXPECT_EQ(phase, 0.5f);
  EXPECT_EQ(rig.master.get_cur_phase(), 0.5f);
  rig.ph[0].update_lfo();  // the LFO settings handed to the voices before the next tick
  rig.master.tick(BLOCK);
  rig.ph[0].tick(BLOCK);
  EXPECT_NEAR(rig.master.get_cur_phase(), 0.5 + BLOCK / 0.5 / 44100, 1e-6);
  EXPECT_NEAR(rig.ph[0].use_lfo().get_phase(), rig.master.get_cur_phase(), 1e-6);
  EXPECT_FALSE(rig.master.get_pending_phase(phase));
}

TEST(ParamPhantom, RaisingTheDepthRestartsTheOwnLfoAndWaveformsMap) {
  AddRig rig(0.0);
  rig.lfo()._resync_ptr->set_val(0.0);
  rig.update_all();
  rig.ph[0].set_phase(0.6f);
  rig.lfo()._amt_ptr->set_val(0.5);
  rig.ph[0].update_lfo();
  EXPECT_NEAR(rig.ph[0].use_lfo().get_phase(), 0.0, 1e-9);
  EXPECT_TRUE(rig.ph[0].is_lfo_active());

  rig.lfo()._wf_ptr->set_val(5);  // Ramp Down
  rig.ph[0].update_lfo();
  EXPECT_EQ(rig.ph[0].use_lfo().get_type(), 3);
  rig.ph[0].tick(BLOCK);
  const float ramp_down = float(rig.ph[0].get_real_val());
  rig.lfo()._wf_ptr->set_val(3);  // Ramp Up, same kind, opposite sign
  rig.ph[0].update_lfo();
  rig.ph[0].kill_ramps();
  EXPECT_NEAR(rig.ph[0].get_real_val(), -ramp_down, 1e-6);
  rig.lfo()._wf_ptr->set_val(7);  // Random
  rig.ph[0].update_lfo();
  EXPECT_EQ(rig.ph[0].use_lfo().get_type(), 9);
}

TEST(ParamPhantom, OwnEnvelopeTimesVelocityAndSwitchOff) {
  AddRig rig(-1.0);  // base at the bottom: the value is -1 + E
  auto& a = rig.adsr();
  a._amt_ptr->set_val(1.0);
  a._atk_ptr->set_val(0.5);  // 0.25 s
  a._sus_time_ptr->set_val(256);
  a._sus_lvl_ptr->set_val(1.0);
  a._velo_ptr->set_val(0.0);
  rig.update_all();
  EXPECT_TRUE(rig.ph[0].is_env_active());
  rig.ph[0].note_on(60, 0.5f);
  const auto sig = rig.render(0.6);
  const double t_peak = double(std::find_if(sig.begin(), sig.end(), [](double v) { return v >= -1e-3; }) - sig.begin() + 1) * BLOCK / rig.fs;
  EXPECT_NEAR(t_peak, 0.25, 2.0 * BLOCK / rig.fs);
  EXPECT_NEAR(sig.back(), 0.0, 1e-6);  // sensitivity 0: velocity has no effect

  a._velo_ptr->set_val(1.0);
  rig.update_all();
  rig.ph[0].note_on(60, 0.5f);
  rig.render(0.6);
  EXPECT_NEAR(rig.ph[0].get_real_val(), -0.5, 1e-6);  // scales with the velocity

  a._amt_ptr->set_val(0.0005);
  rig.update_all();
  EXPECT_FALSE(rig.ph[0].is_env_active());
  EXPECT_EQ(rig.ph[0].use_env().get_cur_section(), dsp::AdsrLin::SECTION_IDLE);
  rig.render(0.01);
  EXPECT_NEAR(rig.ph[0].get_real_val(), -1.0, 1e-6);
}

TEST(ParamPhantom, PolyphonicMidiModulationReachesEachVoice) {
  AddRig rig(0.0);
  rig.play_poly(60, 64);
  rig.midi_src.set_val(0.5f, 60);
  rig.render(0.01);
  EXPECT_NEAR(rig.ph[0].get_real_val(), 0.5, 1e-6);
  EXPECT_NEAR(rig.ph[1].get_real_val(), 0.0, 1e-6);
  rig.midi_src.set_val(0.25f, 64);
  rig.render(0.01);
  EXPECT_NEAR(rig.ph[0].get_real_val(), 0.5, 1e-6);
  EXPECT_NEAR(rig.ph[1].get_real_val(), 0.25, 1e-6);
}

// Copies with nothing of their own running skip their ticks until the master announces a
// change; every kind of change still reaches them: the main value, a MIDI value for their key,
// a new key whose value was stored before, the sensibility, and a poly-mode switch (which
// clears the stored values without a notice).
TEST(ParamPhantom, IdleCopiesTakeEveryChangeOfTheMaster) {
  AddRig rig(0.0);
  rig.play_poly(60, 62);
  rig.render(0.05);
  EXPECT_EQ(rig.ph[0].get_real_val(), 0.0);
  rig.midi_src.set_val(0.5f, 64);  // another key
  rig.render(0.05);
  EXPECT_NEAR(rig.ph[0].get_real_val(), 0.0, 1e-6);
  rig.ph[0].note_on(64, 1.0f);  // that key now, with no new MIDI event
  rig.render(0.05);
  EXPECT_NEAR(rig.ph[0].get_real_val(), 0.5, 1e-6);
  EXPECT_NEAR(rig.ph[1].get_real_val(), 0.0, 1e-6);
  rig.main->set_val(0.2);
  rig.render(0.3);
  EXPECT_NEAR(rig.ph[0].get_real_val(), 0.7, 1e-6);
  EXPECT_NEAR(rig.ph[1].get_real_val(), 0.2, 1e-6);
  rig.main->set_sensibility(0.5f);
  rig.render(0.05);
  EXPECT_NEAR(rig.ph[0].get_real_val(), 0.45, 1e-6);
  rig.master.set_poly_mode(false);
  rig.render(0.05);
  EXPECT_NEAR(rig.ph[0].get_real_val(), 0.2, 1e-6);
  EXPECT_NEAR(rig.ph[1].get_real_val(), 0.2, 1e-6);
}

TEST(ParamPhantom, InertiaGlideAtAnySampleRate) {
  for (float fs : {44100.0f, 96000.0f}) {
    SCOPED_TRACE(fs);
    AddRig rig(-1.0, fs);
    rig.render(0.01);
    rig.main->set_val(1.0);
    const auto sig = rig.render(0.3);
    const double t = double(std::find_if(sig.begin(), sig.end(), [](double v) { return v >= 1.0; }) - sig.begin() + 1) * BLOCK / fs;
    EXPECT_NEAR(t, 0.1, 1.5 * BLOCK / fs);
  }
}

TEST(ParamPhantom, VcaAndSyncSpeedLaws) {
  {
    Rig<ParModMulExp<2, 1>, ParamPhantomVca, ParamVoiceVol> rig(0.3);
    dsp::AdsrRC amp;
    for (auto& p : rig.ph) p.set_env(amp);
    rig.adsr()._velo_ptr->set_val(0.5);
    rig.update_all();
    EXPECT_EQ(rig.ph[0].get_amount(), 0.5);
    rig.connect_midi(0, 1.0f);
    rig.midi_src.set_val(1.0f, -1);  // +1: four octaves up, clamped to 4
    rig.render(0.01);
    EXPECT_EQ(rig.ph[0].get_real_val(), 4.0);
    rig.midi_src.set_val(0.0f, -1);
    rig.connect_midi(13, 1.0f);
    rig.midi_src.set_val(0.0f, -1);  // -1: divided by 16
    rig.render(0.01);
    const double base = rig.main->denormalize_val(rig.main->get_val_norm());
    EXPECT_NEAR(rig.ph[0].get_real_val(), base / 16, 1e-9);
  }
  {
    // A negative envelope amount is the positive amount with the envelope inverted.
    Rig<ParModAdditive<1, 1>, ParamPhantomSyncSpd, ParamOscSyncPosSpeed> neg(0.0, 44100, 0);
    Rig<ParModAdditive<1, 1>, ParamPhantomSyncSpd, ParamOscSyncPosSpeed> pos(0.0, 44100, 0);
    neg.adsr()._amt_ptr->set_val(-0.5);
    pos.adsr()._amt_ptr->set_val(0.5);
    neg.update_all();
    pos.update_all();
    neg.ph[0].note_on(60, 1.0f);
    pos.ph[0].note_on(60, 1.0f);
    neg.render(0.2);
    pos.render(0.2);
    EXPECT_NE(pos.ph[0].get_real_val(), 0.0);
    EXPECT_DOUBLE_EQ(neg.ph[0].get_real_val(), -pos.ph[0].get_real_val());
    // Sensitivity 1 and a stored value of 1: 2 x C(1) = 2 on top of the envelope term.
    const double env_part = pos.ph[0].get_real_val();
    pos.connect_midi(0, 1.0f);
    pos.midi_src.set_val(1.0f, -1);
    pos.ph[0].tick(BLOCK);
    EXPECT_NEAR(pos.ph[0].get_real_val(), std::min(4.0, env_part + 2.0), 1e-3);
  }
}

TEST(ParamPhantom, TicksAllocateNothing) {
  AddRig rig(0.0);
  rig.lfo()._amt_ptr->set_val(0.7);
  rig.lfo()._resync_ptr->set_val(0.3);
  rig.adsr()._amt_ptr->set_val(0.4);
  rig.connect_midi(3, 0.5f);
  rig.update_all();
  rig.render(0.01);
  zolt::test::AllocCounter counter;
  for (int i = 0; i < 5000; ++i) {
    if (i % 400 == 0) {
      rig.ph[0].note_on(60 + i % 5, 0.9f);
      rig.ph[1].note_on(70, 0.4f);
    }
    if (i % 400 == 200) rig.ph[0].note_off();
    if (i % 33 == 0) rig.midi_src.set_val(float(i % 100) / 100, -1);
    if (i % 1000 == 0) rig.update_all();
    rig.master.tick(BLOCK);
    for (auto& p : rig.ph) p.tick(BLOCK);
  }
  EXPECT_EQ(counter.count(), 0);
  EXPECT_GT(rig.voice_flag.count, 0);
}

}  // namespace
