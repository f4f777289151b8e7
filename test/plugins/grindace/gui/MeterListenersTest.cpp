// The meter, LED and switch listeners: on a running engine's detectors and on detectors held at
// chosen levels, through the meter wrappers' refresh ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../GrindaceDspRig.h"
#include "GuiTestRig.h"
#include "direzi/FlipFlop.h"
#include "direzi/MenuItem.h"
#include "direzi/PotInterp.h"
#include "direzi/SetTimer.h"
#include "direzi/VuMeter.h"
#include "direzi/VuMeterWrapper.h"
#include "grindace/LevelDetector.h"
#include "grindace/gui/MeterListeners.h"
#include "rezi/MasterMgr.h"

namespace {

// A meter as the effect page makes it: a wrapper around a knob of the kind, the listener on the
// wrapper; tick() is one refresh of the shared timer.
struct Meter {
  direzi::PotInterp knob;
  direzi::VuMeterWrapper wrapper;
  explicit Meter(GuiSetup::PotType kind, direzi::EventListenerInterface& l) {
    grindace_test::loaded_skin().setup_pot(knob, kind);
    wrapper.set_control(knob);
    wrapper.push_back_listener(&l);
  }
  double tick() {
    direzi::Notify n(0, 0);
    wrapper.notify(n);
    return knob.get_val();
  }
};

// A detector brought to a steady level.
struct Held {
  LevelDetector det;
  Held() {
    det.set_sample_freq(44100);
    det.set_attack_time(0.0001f);
    det.set_release_time(0.0001f);
    det.set_hold_time(0);
  }
  void at(float level) { det.process_constant(level, 44100 / 4); }
  void at_db(double db) { at(float(std::pow(10.0, db / 20))); }
};

}  // namespace

// The mappings, the -120 dB floor and the 1/120 step.
TEST(MeterListeners, LevelsMapToTheMetersRanges) {
  struct Case {
    int kind;  // 0 level, 1 dynamics, 2 limiter
    double db;  // -200: silence
    double shown;
  };
  const Case cases[] = {{0, -200, 0},     {0, -47, 0},       {0, 0, 94.0 / 120}, {0, 13, 1}, {0, 30, 1},
                        {1, -200, 0},     {1, 0, 0.5},       {1, 54, 1},         {1, -27, 0.25},
                        {2, -200, 1},     {2, 0, 0},         {2, -10, 1},        {2, -5, 0.5}};
  for (const Case& c : cases) {
    ListenerVuMeter lm;
    ListenerVuDyn ld;
    ListenerVuLim ll;
    ListenerVuBase* l[3] = {&lm, &ld, &ll};
    const GuiSetup::PotType kind = c.kind == 1 ? GuiSetup::POT_VUDYN : GuiSetup::POT_VU;
    Meter m(kind, *l[c.kind]);
    Held h;
    if (c.db < -150) {
      h.at(0);
    } else {
      h.at_db(c.db);
    }
    l[c.kind]->set_detector(h.det);
    EXPECT_NEAR(m.tick(), c.shown, 2e-4) << c.kind << " at " << c.db;
  }
  // Steps of less than 1/120 leave the meter; larger ones move it.
  ListenerVuMeter l;
  Meter m(GuiSetup::POT_VU, l);
  Held h;
  l.set_detector(h.det);
  h.at_db(-10);
  const double first = m.tick();
  h.at_db(-10 + 0.49);
  EXPECT_EQ(m.tick(), first);
  h.at_db(-10 + 0.51);
  EXPECT_NEAR(m.tick(), first + 1.02 / 120, 1e-5);
  EXPECT_FLOAT_EQ(l.get_min_change(), 1.0f / 120);
  l.set_precision(std::nanf(""));
  EXPECT_FLOAT_EQ(l.get_min_change(), 0.000000001f);
}

// On the engine: silence reads as the floor; a loud sine lifts the output meter.
TEST(MeterListeners, FollowARunningEngine) {
  grtest::Rig rig;
  rig.dsp->enable_rms(true);  // as the editor does when its window opens
  ListenerVuMeter out, band0;
  Meter m_out(GuiSetup::POT_VU, out), m_band(GuiSetup::POT_VU, band0);
  out.set_detector(*rig.dsp->use_rms_output());
  band0.set_detector(*rig.dsp->use_rms_band_level(0));
  rig.render_silence(4096);
  EXPECT_EQ(m_out.tick(), 0.0);
  EXPECT_EQ(m_band.tick(), 0.0);
  std::vector<float> l(8192), r;
  for (std::size_t i = 0; i < l.size(); ++i) l[i] = 0.7f * float(std::sin(2 * M_PI * 300 * double(i) / 44100));
  r = l;
  rig.render(l, r);
  EXPECT_GT(m_out.tick(), 0.3);
  EXPECT_GT(m_band.tick(), 0.3);
}

// The LED ladder: each LED ramps over its range; a value at a boundary fills the lower LED and
// leaves the next dark; a value that stays 0 sets nothing; after restore ticks do nothing.
TEST(MeterListeners, InputLedLadder) {
  Held h;
  const float range[3][2] = {{0.00001f, 0.125f}, {0.125f, 0.25f}, {0.25f, 1.0f}};
  struct Led {
    direzi::VuMeterLed led;
    ListenerThreshold l;
    int sets = 0;
  } leds[3];
  for (int k = 0; k < 3; ++k) {
    grindace_test::loaded_skin().setup_vu_led_trim(leds[k].led);
    leds[k].led.push_back_listener(&leds[k].l);
    leds[k].l.init(h.det, range[k][0], range[k][1]);
  }
  auto tick = [&] {
    std::vector<double> v;
    for (auto& d : leds) {
      d.l.send_custom_event(0, nullptr);
      v.push_back(d.led.get_val());
    }
    return v;
  };
  leds[2].led.set_val_auto(0.7, 0);
  h.at(0.1f);
  std::vector<double> v = tick();
  EXPECT_NEAR(v[0], (0.1 - 0.00001) / (0.125 - 0.00001), 1e-4);
  EXPECT_EQ(v[1], 0.0);
  EXPECT_EQ(v[2], 0.7) << "a value that stays 0 sets nothing";
  h.at(0.125f);
  v = tick();
  EXPECT_NEAR(v[0], 1.0, 1e-4);
  EXPECT_NEAR(v[1], 0.0, 1e-4);
  h.at(0.5f);
  v = tick();
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], 1.0);
  EXPECT_NEAR(v[2], (0.5 - 0.25) / 0.75, 1e-4);
  for (auto& d : leds) d.l.restore();
  h.at(0.0f);
  EXPECT_EQ(tick(), v) << "restored listeners do nothing";
}

// The spectrum switches: 0.5 turns the spectrum on, 0.49 off; restored, they do nothing.
TEST(MeterListeners, SpectrumSwitchesAtHalf) {
  grindace_test::Display d;
  direzi::FlipFlop sw_in, sw_out;
  ListenerFftDisplay l_in, l_out;
  sw_in.set_listener(&l_in);
  sw_out.set_listener(&l_out);
  l_in.init(*d.gc, ListenerFftDisplay::FftType_IN);
  l_out.init(*d.gc, ListenerFftDisplay::FftType_OUT);
  for (const auto& [v, on] : std::vector<std::pair<double, bool>>{{0.49, false}, {0.5, true}, {0.0, false}, {1.0, true}}) {
    sw_in.set_val_auto(v, 0);
    EXPECT_EQ(d.gc->is_fft_in_enabled(), on) << v;
    EXPECT_TRUE(d.gc->is_fft_out_enabled());
    sw_out.set_val_auto(1 - v, 0);
    EXPECT_EQ(d.gc->is_fft_out_enabled(), 1 - v >= 0.5) << v;
  }
  l_in.restore();
  sw_in.set_val_auto(0.0, 0);
  EXPECT_TRUE(d.gc->is_fft_in_enabled());
}

TEST(MeterListeners, HighQualityTwiceRestoresFlagAndMark) {
  grtest::Rig rig;
  direzi::MenuItem item("High Quality", false, true, false);
  ListenerOversample l;
  item.set_listener(l);
  l.init(*rig.dsp);
  const bool first = rig.dsp->get_oversampling_flag();
  item.use_listener()->act();
  EXPECT_NE(rig.dsp->get_oversampling_flag(), first);
  EXPECT_EQ(item.is_checked(), !first);
  item.use_listener()->act();
  EXPECT_EQ(rig.dsp->get_oversampling_flag(), first);
  EXPECT_EQ(item.is_checked(), first);
  l.restore();
  item.use_listener()->act();
  EXPECT_EQ(rig.dsp->get_oversampling_flag(), first);
}

TEST(MeterListeners, DeselectWithoutACurrentEditorDoesNothing) {
  rezi::MasterMgr master;
  ListenerDeselect l;
  l.send_custom_event(0, nullptr);
  l.set_master_mgr(master);
  l.send_custom_event(0, nullptr);
  l.send_custom_event(3, nullptr);
  EXPECT_EQ(master.use_current_mgr_ptr(), nullptr);
}
