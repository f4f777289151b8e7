// The master section in a built editor: its parameters bound, needles and clip LED following
// renders, the channel text following the DSP on the slow timer.
#include <gtest/gtest.h>

#include "GuiRig.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/SetTimer.h"
#include <FbtGuiLayout.h>
#include "rezi/MetaControl.h"
#include "synquell/Effect.h"

namespace {

// Checks that the master section's controls are tied to their parameters and that its displays
// follow the DSP. The DSP renders first, and the test then sends the meters, the LED or the
// channel text their timer event by hand, so each display is read at a known moment. The channel
// is checked in both directions, from the DSP to the text and from the spin to the DSP.
TEST(GuiMaster, KnobsAreBoundToTheirParameters) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  GuiMaster& m = rig.data()._gui_master;
  rezi::MetaControlList& mcl = rig.gui.use_mcl();
  EXPECT_EQ(mcl[405].use_control(), &m.use_mono_mode_switch());
  EXPECT_EQ(mcl[630].use_control(), &m.use_master_vol_knob());
  EXPECT_EQ(mcl[631].use_control(), &m.use_limiter_knob());
  EXPECT_EQ(mcl[404].use_control(), &m.use_slide_time_knob());
  direzi::CtrlGroupItem& global = rig.gui.use_gui_layout().use_cgi(1);
  direzi::CtrlGroupItem& right = rig.gui.use_gui_layout().use_cgi(2);
  for (direzi::ControlInterface* c :
       {static_cast<direzi::ControlInterface*>(&m.use_master_vol_knob()), static_cast<direzi::ControlInterface*>(&m.use_poly_knob()),
        static_cast<direzi::ControlInterface*>(&m.use_panic_pb()), static_cast<direzi::ControlInterface*>(&m.use_vu_meter(0))}) {
    EXPECT_EQ(c->get_group(), &global);
  }
  EXPECT_EQ(m.use_chn_spin().get_group(), &right);
  EXPECT_EQ(m.use_chn_tb().get_group(), &right);
  EXPECT_EQ(m.use_master_vol_knob().get_rel_coord(), direzi::Coord2D(36, 363));
  EXPECT_EQ(m.use_chn_spin().get_rel_coord(), direzi::Coord2D(393, 129));
  // The polyphony knob shows the DSP's voices.
  rig.dsp.use_hp_main_mgr().set_param(0, rig.hidden(0).normalize_val(8));
  EXPECT_STREQ(m.use_poly_tb().get_text(), "8");
}

TEST(GuiMaster, NeedlesRiseWithALoudRenderAndTheClipLedLightsOnClipping) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  // Both detections are switched on before any audio is rendered, since the needles and the LED
  // show what they measure.
  rig.dsp.use_effect().use_clip_detector().activate_detection(true);
  rig.dsp.use_effect().activate_signal_detection(true);
  GuiMaster& m = rig.data()._gui_master;
  // Stands in for the timers: event 0 refreshes a meter, event 2 the clip LED.
  auto tick = [&] {
    m.use_vu_meter(0).send_custom_event(0, nullptr);
    m.use_vu_meter(1).send_custom_event(0, nullptr);
    m.use_clip_led().send_custom_event(2, nullptr);
  };
  tick();
  const double quiet = m.use_vu_meter(0).get_val();
  EXPECT_LT(quiet, 0.1);
  EXPECT_DOUBLE_EQ(m.use_clip_led().get_val(), 0.0);
  rig.dsp.do_send_midi_note_on(0, 48, 48, 0, 1.0f, true);
  rig.render(20);
  tick();
  EXPECT_GT(m.use_vu_meter(0).get_val(), quiet + 0.15);
  EXPECT_GT(m.use_vu_meter(1).get_val(), quiet + 0.15);
  // A single note at ordinary settings moves the needles but must not light the LED.
  EXPECT_DOUBLE_EQ(m.use_clip_led().get_val(), 0.0);
  // Full volume, no limiter and a chord: the output clips.
  rig.dsp.get_param_ref(630).set_val_norm(1.0f);
  rig.dsp.get_param_ref(631).set_val_norm(0.0f);
  for (int n : {36, 40, 43, 47, 52, 55}) rig.dsp.do_send_midi_note_on(0, n, float(n), 0, 2.0f, true);
  // Making sure first that the output passes 1.0 means a dark LED below points to the LED and not
  // to a render that was too soft.
  ASSERT_GT(rig.render(20), 1.0f);
  tick();
  EXPECT_DOUBLE_EQ(m.use_clip_led().get_val(), 1.0);
  // Silence: the LED goes out at the next tick.
  rig.dsp.send_midi_panic_async();
  rig.render(int(4 * guitest::DspRig::FS / guitest::DspRig::BLOCK));
  tick();
  tick();
  EXPECT_DOUBLE_EQ(m.use_clip_led().get_val(), 0.0);
  EXPECT_LT(m.use_vu_meter(0).get_val(), 0.1);
}

TEST(GuiMaster, ChannelTextFollowsTheDspOnTheSlowTimer) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  GuiMaster& m = rig.data()._gui_master;
  direzi::Notify tick(0, 0);
  // The test relies on the timer-driven listener being the first one registered on the text box;
  // the assertion below stops it if that order changes.
  auto* l = dynamic_cast<MidiChTbListener*>(m.use_chn_tb().get_listener(0));
  ASSERT_NE(l, nullptr);
  rig.dsp.set_synth_channel(9);
  static_cast<direzi::MessageHandlerInterface*>(l)->send_message(tick);
  // The DSP counts channels from 0 and the text from 1, so 9 reads "CH 10".
  EXPECT_STREQ(m.use_chn_tb().get_text(), "CH 10");
  // Step 3 of 16 is channel 2 in the DSP and "CH 3" in the text, which here changes without a
  // timer message.
  m.use_chn_spin().set_val_user(3.0 / 16, 200);
  EXPECT_EQ(rig.dsp.get_synth_channel(), 2);
  EXPECT_STREQ(m.use_chn_tb().get_text(), "CH 3");
}

}  // namespace
