// Level meters: the dB scales, the step that keeps small moves off the screen, and needles
// following a rendered note.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DspRig.h"
#include "direzi/VuMeter.h"
#include "synquell/Effect.h"
#include <VuMeterListeners.h>

namespace {

TEST(VuMeterListeners, ScalesOfBandAndMainMeters) {
  const struct {
    float level;
    double band, main;
  } cases[] = {
      {1.0f, 0.9, 94.0 / 120},  // 0 dB
      {10.0f, 1, 1},            // +20 dB: both clamp
      {1e-6f, 0, 0},            // the floor
      {0, 0, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0, 0},
      {0.1f, 0.5, 54.0 / 120},  // -20 dB
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(VuMeterListenerBase::band_pos(c.level), c.band, 1e-6) << c.level;
    EXPECT_NEAR(VuMeterListenerBase::main_pos(c.level), c.main, 1e-6) << c.level;
  }
}

// A listener that shows a position the test chooses.
struct FixedPos : VuMeterListenerBase {
  FixedPos(double last, float step) : VuMeterListenerBase(last, step) {}
  double pos = 0;
  void refresh_val() override { show_pos(pos); }
};

TEST(VuMeterListeners, OnlyMovesLargerThanTheStepReachTheMeter) {
  EXPECT_DOUBLE_EQ(VuMeterBandListener().get_step(), double(0.01f));
  EXPECT_DOUBLE_EQ(VuMeterMixListener().get_step(), double(0.01f));
  EXPECT_DOUBLE_EQ(VuMeterMainListener().get_step(), double(1.0f / 120.0f));
  EXPECT_DOUBLE_EQ(VuMeterBandListener().get_last_pos(), -1.0);
  EXPECT_DOUBLE_EQ(VuMeterMixListener().get_last_pos(), 0.0);

  direzi::VuMeterNeedle meter;
  FixedPos l(-1.0, 0.01f);
  l.set_ci(meter);
  meter.set_listener(&l);
  const struct {
    double pos;
    double shown;
  } steps[] = {{0.5, 0.5}, {0.505, 0.5}, {0.515, 0.515}, {0.52, 0.515}, {0, 0}};
  for (const auto& s : steps) {
    l.pos = s.pos;
    meter.send_custom_event(0, nullptr);
    EXPECT_DOUBLE_EQ(meter.get_val(), s.shown) << s.pos;
  }
  // A mix meter starts at silence: silence does not move it.
  FixedPos mix(0.0, 0.01f);
  direzi::VuMeterNeedle m2;
  mix.set_ci(m2);
  m2.set_val_auto(0.7, 255);
  mix.refresh_val();
  EXPECT_DOUBLE_EQ(m2.get_val(), 0.7);
  // Precision 0 passes every change above 1e-9.
  l.set_precision(0);
  l.pos = 0.0000001;
  l.refresh_val();
  EXPECT_DOUBLE_EQ(meter.get_val(), 0.0000001);
  l.set_precision(4);
  EXPECT_DOUBLE_EQ(l.get_step(), 0.25);
}

TEST(VuMeterListeners, NeedlesRiseWithALoudNote) {
  guitest::DspRig rig;
  ASSERT_TRUE(rig.ok);
  rig.dsp.use_effect().activate_signal_detection(true);
  direzi::VuMeterNeedle left, right;
  VuMeterMainListener ll, lr;
  ll.set_dsp(rig.dsp);
  ll.set_index_chn(0);
  ll.set_ci(left);
  left.set_listener(&ll);
  lr.set_dsp(rig.dsp);
  lr.set_index_chn(1);
  lr.set_ci(right);
  right.set_listener(&lr);
  rig.render(4);
  left.send_custom_event(0, nullptr);
  const double quiet = left.get_val();
  rig.dsp.do_send_midi_note_on(0, 48, 48, 0, 1.5f, true);
  ASSERT_GT(rig.render(20), 0.05f);
  left.send_custom_event(0, nullptr);
  right.send_custom_event(0, nullptr);
  EXPECT_GT(left.get_val(), quiet + 0.2);
  EXPECT_GT(right.get_val(), 0.2);
  // The needle shows the peak the effect measured.
  EXPECT_NEAR(left.get_val(), VuMeterListenerBase::main_pos(rig.dsp.use_effect().get_peak_out_val(0)), 1.0 / 120);
}

}  // namespace
