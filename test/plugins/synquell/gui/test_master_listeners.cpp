// The master section's channel, polyphony and panic listeners on the instrument's DSP object.
#include <gtest/gtest.h>

#include <string>

#include "DspRig.h"
#include "../KbdSpy.h"
#include "direzi/Knob.h"
#include "direzi/PushButton.h"
#include "direzi/SetTimer.h"
#include "direzi/Spin.h"
#include "direzi/TextBox.h"
#include "rezi/MidiGuiKeyboardMgr.h"
#include <MidiChListeners.h>
#include <PolyListeners.h>

namespace {

// Keeps the last channel handed to the keyboard, so a test can compare it with the channel the DSP
// filter got. The start value -99 lies outside the -1 to 15 range of channel values, so a listener
// that sends nothing fails the comparison.
struct ChannelSpy : synthtest::KbdSpy {
  int chn = -99;
  void do_set_channel(int c) override { chn = c; }
};

// The spin's 0 to 1 range maps to a channel as val * 16 - 1: 5/16 gives 4, shown as "CH 5", and 0
// gives -1, shown as "Omni". For Omni the filter gets -1 but the keyboard gets channel 0.
TEST(MidiChListeners, SpinSetsKeyboardAndFilterAndNamesTheChannel) {
  guitest::DspRig rig;
  ASSERT_TRUE(rig.ok);
  ChannelSpy kbd;
  direzi::Spin spin;
  direzi::TextBox box;
  MidiChCtrlListener l;
  l.link(rig.dsp, &kbd);
  l.set_tb_ptr(&box);
  spin.push_back_listener(&l);
  const struct {
    double val;
    int kbd, filter;
    const char* text;
  } cases[] = {{0, 0, -1, "Omni"}, {1, 15, 15, "CH 16"}, {5.0 / 16, 4, 4, "CH 5"}, {1.0 / 16, 0, 0, "CH 1"}};
  for (const auto& c : cases) {
    spin.set_val_user(c.val, 200);
    EXPECT_EQ(kbd.chn, c.kbd) << c.val;
    EXPECT_EQ(rig.dsp.get_synth_channel(), c.filter) << c.val;
    EXPECT_STREQ(box.get_text(), c.text) << c.val;
  }
}

// Typed numbers count from 1 and results from 0, so "5" scans to 4. Numbers below 1 clamp to -1
// and those above 16 to 15, even with more digits than an integer holds. Since -1 is also the
// result for unreadable text, the ok flag is what tells "omni" from "xyz".
TEST(MidiChListeners, TypedTextsAndEveryPrintedNameScanBack) {
  const struct {
    const char* text;
    int chn;
    bool ok;
  } cases[] = {{"omni", -1, true}, {"5", 4, true}, {"0", -1, true}, {"-3", -1, true}, {"40", 15, true},
               {"99999999999999999999999", 15, true}, {"-99999999999999999999", -1, true},
               {"xyz", -1, false}, {"", -1, false}, {"ch 10", 9, true}, {"CH 16", 15, true}, {"my CH 3", 2, true}};
  for (const auto& c : cases) {
    bool ok = false;
    EXPECT_EQ(MidiChListenerBase::scan_ch_val(c.text, ok), c.chn) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  MidiChCtrlListener l;
  // Round trip over Omni and the 16 channels: whatever print_val writes, scan_ch_val must read
  // back as the same channel.
  for (int chn = -1; chn < 16; ++chn) {
    char txt[64];
    l.print_val(txt, sizeof(txt), chn);
    bool ok = false;
    EXPECT_EQ(MidiChListenerBase::scan_ch_val(txt, ok), chn) << txt;
  }
  // Room for two characters and the terminator, so "CH 16" must be cut to "CH" and still end
  // properly.
  char small[3];
  l.print_val(small, sizeof(small), 15);
  EXPECT_STREQ(small, "CH");
}

// Typed text goes to the filter and keyboard at once through custom event 2, while the box is
// rewritten by a tick that finds the filter's channel changed.
TEST(MidiChListeners, TextBoxSetsTheChannelAndFollowsTheFilterOnTicks) {
  guitest::DspRig rig;
  ASSERT_TRUE(rig.ok);
  ChannelSpy kbd;
  direzi::TextBox box;
  MidiChTbListener l;
  l.link(rig.dsp, &kbd);
  l.set_ci(box);
  box.set_listener(&l);
  direzi::Notify tick(0, 0);
  auto pump = [&] { l.send_message(tick); };
  pump();
  EXPECT_STREQ(box.get_text(), "Omni");  // the first tick always writes
  box.set_text("ch 7");
  box.send_custom_event(2, nullptr);
  EXPECT_EQ(rig.dsp.get_synth_channel(), 6);
  EXPECT_EQ(kbd.chn, 6);
  EXPECT_STREQ(box.get_text(), "ch 7");  // rewritten by the next tick only
  pump();
  EXPECT_STREQ(box.get_text(), "CH 7");
  box.set_text("7");  // the same channel: the box keeps the typed text
  box.send_custom_event(2, nullptr);
  pump();
  EXPECT_STREQ(box.get_text(), "7");
  // Bypasses the listener, so the next tick has to notice the change by reading the filter. The
  // tick refreshes the text alone: the keyboard stays on 6.
  rig.dsp.set_synth_channel(-1);  // changed elsewhere
  pump();
  EXPECT_STREQ(box.get_text(), "Omni");
  EXPECT_EQ(kbd.chn, 6);
}

// The text listener works through the knob's listener, so both must be tied to hidden parameter 0
// and then to one another before a text is typed.
TEST(PolyListeners, TypedVoiceCountsReachTheDspAndTheDisplay) {
  guitest::DspRig rig;
  ASSERT_TRUE(rig.ok);
  direzi::Knob knob;
  direzi::TextBox box;
  PolyCtrlListener kl;
  PolyTbListener tl;
  rig.bind_hidden(0, knob, kl);
  kl.set_display_ptr(&box);
  tl.set_meta_list(rig.hp_gui.use_meta_list());
  tl.set_cmd(rig.hp_cmd);
  tl.associate_param(0, rig.hidden(0));
  tl.set_ci(box);
  box.set_listener(&tl);
  tl.set_ctrl_listener(kl);
  const struct {
    const char* typed;
    double voices;
    const char* shown;
  } cases[] = {{"0", 1, "1"}, {"99", 32, "32"}, {"7", 7, "7"}, {"letters", 7, "7"}, {"-5", 1, "1"}};
  // The rows depend on their order: "letters" can't be read and leaves the 7 of the row before.
  // Numbers are held to 1 to 32 voices, and the box then shows the value in force, not the typed
  // one.
  for (const auto& c : cases) {
    box.set_text(c.typed);
    box.send_custom_event(2, nullptr);
    EXPECT_DOUBLE_EQ(rig.hidden(0).get_val(), c.voices) << c.typed;
    EXPECT_STREQ(box.get_text(), c.shown) << c.typed;
  }
  // The DSP's own change (a program, say) comes back to knob and box.
  rig.dsp.use_hp_main_mgr().set_param(0, rig.hidden(0).normalize_val(12));
  EXPECT_STREQ(box.get_text(), "12");
  // The knob's position is the voice count scaled over 1 to 32: (12 - 1) / (32 - 1).
  EXPECT_NEAR(knob.get_val(), 11.0 / 31, 1e-6);
}

// A push leaves a request that the next rendered block takes, so pushes between two blocks merge
// into one.
TEST(MidiPanicListener, TwoPushesInOneBlockGiveOneAllNotesOffAndSilence) {
  guitest::DspRig rig;
  ASSERT_TRUE(rig.ok);
  synthtest::KbdSpy spy;
  rig.dsp.set_gui_kbd_mgr(&spy);
  for (int n : {48, 55, 60}) rig.dsp.do_send_midi_note_on(0, n, float(n), 0, 1.2f, true);
  ASSERT_GT(rig.render(8), 0.01f);
  ASSERT_EQ(rig.active_voices(), 3);
  direzi::PushButton button;
  MidiPanicListener l;
  l.init(rig.dsp);
  button.set_listener(&l);
  // Counts are compared as differences from here, so earlier all-notes-off calls don't matter.
  const int before = spy.all_off.load();
  button.send_custom_event(0, nullptr);
  button.send_custom_event(0, nullptr);
  button.send_custom_event(1, nullptr);  // not a push
  rig.render(1);
  const int two = spy.all_off.load() - before;
  button.send_custom_event(0, nullptr);
  rig.render(1);
  // What a single push causes. Comparing the double push with this avoids fixing how many calls
  // one request makes.
  const int one = spy.all_off.load() - before - two;
  EXPECT_GT(one, 0);  // one all-notes-off reaches every channel
  EXPECT_EQ(two, one);
  rig.render(1);
  EXPECT_EQ(spy.all_off.load() - before, two + one);  // the request was taken
  // Three seconds of blocks, enough for the released voices to fade out and be freed.
  rig.render(int(3 * guitest::DspRig::FS / guitest::DspRig::BLOCK));
  EXPECT_EQ(rig.active_voices(), 0);
  EXPECT_LT(rig.render(1), 1e-4f);
  // The spy is declared after the rig and so is destroyed first; the DSP must let go of it before
  // that.
  rig.dsp.set_gui_kbd_mgr(nullptr);
}

}  // namespace
