// The standard edition's keyboard section: 56 keys that play the DSP (pitch by zero crossings),
// what the DSP receives shown on the keys after a fast tick, the Tess octave as a mask picture
// of the mode, and the key LEDs beside that octave; on the window's pixels too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "KbdFixture.h"
#include "rezi/TessLedMgr.h"
#include "support/AllocCounter.h"
#include "support/TessLedsDouble.h"

namespace {

using KbdStd = stdkbd::KbdFixture;

TEST_F(KbdStd, FiftySixKeysFromNote33To88InTheKeyboardGroup) {
  ASSERT_EQ(kbd.use_keyboard().get_nbr_keys(), 56);
  for (int note = 33; note <= 88; ++note) {
    const int i = kbd.get_key_index(note);
    ASSERT_GE(i, 0) << note;
    const auto& k = kbd.use_keyboard().use_key(i);
    EXPECT_EQ(k._note_code, note);
    EXPECT_EQ(k._type, note == 33 ? 12 : note % 12) << note;
    EXPECT_EQ(k._overlay_type, -1);
    // Black keys take the first 23 indices, so they win where they overlap white keys.
    EXPECT_EQ(i < 23, GuiKeyboard::_key_arr[k._type]._black_flag) << note;
    EXPECT_EQ(k._pos._x, 86 * (note / 12) + GuiKeyboard::_key_arr[k._type]._x - 233) << note;
  }
  for (int note : {0, 32, 89, 127}) EXPECT_EQ(kbd.get_key_index(note), -1) << note;
  EXPECT_EQ(key(33)._pos._x, 0);
  EXPECT_EQ(key(88)._pos._x, 394);
  const struct {
    direzi::ControlInterface* ctrl;
    direzi::Coord2D pos;
  } placed[] = {{&kbd.use_keyboard(), {56, 15}}, {&kbd.use_hold_ff(), {43, 15}}, {&kbd.use_range_switch(), {43, 50}},
                {&kbd.use_mod_wheel(), {8, 19}}, {&kbd.use_pitch_wheel(), {26, 19}}};
  for (const auto& p : placed) {
    EXPECT_EQ(p.ctrl->get_group(), &ctrls);
    EXPECT_EQ(p.ctrl->get_rel_coord(), p.pos);
  }
  EXPECT_DOUBLE_EQ(kbd.use_pitch_wheel().get_val(), 0.5);
  // The LED meters wait outside the group until a Tess octave shows them.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(kbd.use_led(i)._vu.get_group(), nullptr);
  // Clicks land anywhere in the 407 x 77 keyboard.
  EXPECT_EQ(kbd.use_keyboard().get_box(), direzi::Rect(0, 0, 407, 77));
}

TEST_F(KbdStd, AClickedKeyPlaysItsNoteWithTheVelocityOfItsHeight) {
  // Outlives the keyboard's last messages, sent when the fixture takes it out of its group.
  static struct Spy : direzi::DefaultEventListener {
    std::vector<direzi::PianoKeyboard::NoteEvent> on;
    void send_custom_event(long type, void* data) override {
      auto& e = *static_cast<direzi::PianoKeyboard::NoteEvent*>(data);
      if (type == 1 && e._user_flag) on.push_back(e);
    }
  } spy;
  spy.on.clear();
  kbd.use_keyboard().push_back_listener(&spy);
  for (int note : {57, 33, 81}) {  // 33: the lowest key, with its own picture
    click(note, 3, 60);
    const double hz = measure_hz(note < 40 ? 32 : 16);
    EXPECT_NEAR(hz / note_hz(note), 1.0, 0.03) << note << " " << hz;
  }
  release();
  ASSERT_EQ(spy.on.size(), 3u);
  EXPECT_EQ(spy.on[1]._note, 33);
  // A white key plays hardest below the black keys; above, the velocity grows downwards.
  spy.on.clear();
  for (int y : {10, 40, 55, 75}) {
    click(60, 3, y);
    release();
  }
  ASSERT_EQ(spy.on.size(), 4u);
  EXPECT_LT(spy.on[0]._velocity, spy.on[1]._velocity);
  EXPECT_FLOAT_EQ(spy.on[2]._velocity, 2.0f);
  EXPECT_FLOAT_EQ(spy.on[3]._velocity, 2.0f);
  // The upper left of a D lies under the C# beside it; lower down it is the D.
  spy.on.clear();
  click(62, 1, 20);
  release();
  click(62, 1, 60);
  release();
  ASSERT_EQ(spy.on.size(), 2u);
  EXPECT_EQ(spy.on[0]._note, 61);
  EXPECT_EQ(spy.on[1]._note, 62);
}

TEST_F(KbdStd, AHostNoteLightsItsKeyAfterAFastTickAndAFullRingReleasesEveryKey) {
  dsp().do_send_midi_note_on(0, 60, 60, 0, 1, true);
  dsp().do_send_midi_note_on(0, 88, 88, 0, 1, true);
  dsp().do_send_midi_note_on(0, 20, 20, 0, 1, true);  // no key: nothing to show
  EXPECT_FALSE(pressed(60));
  fast_tick();
  EXPECT_TRUE(pressed(60));
  EXPECT_TRUE(pressed(88));
  dsp().do_send_midi_note_off(0, 88, 1);
  fast_tick();
  EXPECT_FALSE(pressed(88));
  EXPECT_TRUE(pressed(60));
  // More than the ring holds before one tick: the lost note-off leaves no key pressed.
  for (int i = 0; i < 1100; ++i) kbd.use_kbd_mgr().set_mod_wheel_auto(0.5f);
  dsp().do_send_midi_note_off(0, 60, 1);
  fast_tick();
  EXPECT_FALSE(pressed(60));
  EXPECT_NEAR(kbd.use_mod_wheel().get_val(), 0.5, 1e-6);
  dsp().do_send_midi_note_on(0, 72, 72, 0, 1, true);
  fast_tick();
  EXPECT_TRUE(pressed(72));
}

TEST_F(KbdStd, HoldOffSendsAllNotesOff) {
  kbd.use_hold_ff().set_val_user(1, 200);
  for (int note : {48, 52, 55}) click(note, 3, 60);
  rig->render(8);
  EXPECT_EQ(rig->active_voices(), 3);  // latched
  kbd.use_hold_ff().set_val_user(0, 200);
  rig->render(int(3 * guitest::DspRig::FS / guitest::DspRig::BLOCK));
  EXPECT_EQ(rig->active_voices(), 0);
}

// The mask picture of the Tess octave and the LEDs shown, for each mode and offset as the
// knobs deliver them.
TEST_F(KbdStd, TessMaskAndLedsFollowModeAndOffset) {
  const int mask0 = use_table().get_pic_index("pl_05_0");
  ASSERT_GE(mask0, 0);
  const struct {
    int mode;
    int offset;
    int pic;          // -1: no mask
    int left, right;  // the picture's columns shown
    unsigned leds;    // bit i: LED i shown
  } cases[] = {
      {0, -1, -1, 0, 0, 0},     {4, -1, -1, 0, 0, 0},     {0, 3, 0, 0, 86, 0xfff}, {1, 2, 1, 61, 86, 0xe00},
      {6, 3, 5, 0, 86, 0},      {5, 3, 5, 0, 86, 0},      {2, 4, 2, 0, 86, 0},     {3, 5, 3, 0, 86, 0},
      {1, 7, 1, 0, 38, 0x01f},  {0, 0, -1, 0, 0, 0},      {0, 1, -1, 0, 0, 0},     {0, 8, -1, 0, 0, 0},
      {1, 9, -1, 0, 0, 0},      {0, 3, 0, 0, 86, 0xfff},
  };
  for (const auto& c : cases) {
    set_mode(c.mode);
    set_offset(c.offset);
    ASSERT_EQ(kbd.get_tessaly_mode(), c.mode);
    ASSERT_EQ(kbd.get_tessaly_offset(), c.offset);
    const direzi::Picture& mask = kbd.use_keyboard().use_mask_pic();
    ASSERT_EQ(mask.has_data(), c.pic >= 0) << c.mode << " " << c.offset;
    if (c.pic >= 0) {
      EXPECT_EQ(mask.get_data(), use_table().get_pic(long(mask0 + c.pic)).get_data()) << c.mode;
      // Column 0 on the octave's first key.
      EXPECT_EQ(mask.get_box()._x1, 86 * c.offset - 233) << c.offset;
      EXPECT_EQ(mask.get_src_clipper()._x1, c.left) << c.offset;
      EXPECT_EQ(mask.get_src_clipper()._x2, c.right) << c.offset;
    }
    for (int i = 0; i < 12; ++i) {
      GuiKeyboard::VuMeterBundle& led = kbd.use_led(i);
      const bool shown = (c.leds >> i) & 1;
      ASSERT_EQ(led._shown_flag, shown) << c.mode << " " << c.offset << " " << i;
      ASSERT_EQ(led._vu.get_group() == &ctrls, shown) << c.mode << " " << c.offset << " " << i;
      if (shown) {
        const int x = 86 * c.offset - 177 + GuiKeyboard::_led_info_arr[i]._x;
        EXPECT_EQ(led._vu.get_rel_coord(), direzi::Coord2D(x, GuiKeyboard::_led_info_arr[i]._y));
      }
    }
  }
  // Offset 3: from C at 84 to B at 159, each LED once in the group.
  EXPECT_EQ(kbd.use_led(0)._vu.get_rel_coord()._x, 84);
  EXPECT_EQ(kbd.use_led(11)._vu.get_rel_coord()._x, 159);
  int in_group = 0;
  for (int i = 0; i < ctrls.get_nbr_controls(); ++i) {
    for (int j = 0; j < 12; ++j) in_group += &ctrls.use_ctrl(i) == &kbd.use_led(j)._vu ? 1 : 0;
  }
  EXPECT_EQ(in_group, 12);
}

TEST_F(KbdStd, LedMetersTakeTheDspKeyLedsOnTheFastTick) {
  set_mode(0);
  set_offset(3);
  rezi::TessLedMgrDspInterface& led = *dsp().use_led_mgr_dsp();
  led.activate(true);
  led.tick(64);            // the first active tick takes the pending reset
  led.morph_to(4, 0.01f);  // to the E of the octave in 10 ms
  for (int i = 0; i < 20; ++i) led.tick(64);
  fast_tick();
  for (int i = 0; i < 12; ++i) {
    EXPECT_FLOAT_EQ(float(kbd.use_led(i)._vu.get_val()), led.get_key_led_value(i)) << i;
  }
  EXPECT_GT(kbd.use_led(4)._vu.get_val(), 0.5);
}

// Summed colour difference of two grabs.
long diff(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  long sum = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    for (int s = 0; s < 24; s += 8) sum += std::abs(int((a[i] >> s) & 255) - int((b[i] >> s) & 255));
  }
  return sum;
}

TEST_F(KbdStd, TheWindowDrawsPressedKeysTheTessMaskAndALitLed) {
  open();
  set_mode(0);
  set_offset(-1);
  // A white key's lower part, below the black keys, in the key's own coordinates.
  const direzi::Rect low(2, 55, 10, 72);
  const auto grab_key = [&](int note) { return grab(low + kbd.use_keyboard().get_coord() + key(note)._pos); };
  const std::vector<std::uint32_t> c4 = grab_key(60), e4 = grab_key(64), g5 = grab_key(79);
  dsp().do_send_midi_note_on(0, 60, 100, 0, 1, true);
  fast_tick();
  EXPECT_GT(diff(c4, grab_key(60)), 300) << "pressed";
  EXPECT_EQ(diff(e4, grab_key(64)), 0);
  // The octave of offset 5 (notes 60..71) lies under its mask; the rest is as it was.
  rezi::TessLedMgrDspInterface& led = *dsp().use_led_mgr_dsp();
  led.activate(true);
  led.tick(64);  // key 0 lit
  fast_tick();
  set_offset(5);
  EXPECT_GT(diff(e4, grab_key(64)), 300) << "masked";
  EXPECT_EQ(diff(g5, grab_key(79)), 0);
  // The LED beside the G lights up.
  const direzi::Coord2D g = kbd.use_led(7)._vu.get_coord();
  const direzi::Rect g_led(g._x, g._y, g._x + 7, g._y + 10);
  const std::vector<std::uint32_t> unlit = grab(g_led);
  led.morph_to(7, 0.001f);
  for (int i = 0; i < 4; ++i) led.tick(64);
  fast_tick();
  EXPECT_GT(diff(unlit, grab(g_led)), 100) << "lit";
  std::string err;
  EXPECT_TRUE(platform::cocoa::write_png(*ns_win, std::string(STD_KBD_OUT_DIR) + "/std_keyboard.png", err)) << err;
}

// The key ring's drain and the LED meters' refresh, as the fast tick runs them in the open
// window, with their invalidations.
TEST_F(KbdStd, TicksOfTheOpenWindowAllocateNothing) {
  open();
  set_mode(1);
  set_offset(4);
  rezi::TessLedMgrDspInterface& led = *dsp().use_led_mgr_dsp();
  led.activate(true);
  led.tick(64);
  fast_tick();
  display();
  direzi::Notify n(0, 0);
  // What the fast timer hands each client: the keys' ring, then every LED meter.
  const auto tick = [&] {
    kbd.use_tick_client().send_message(n);
    for (int i = 0; i < 12; ++i) kbd.use_led(i)._vu.send_message(n);
  };
  for (int k = 0; k < 12; ++k) {
    led.morph_to(k, 0.001f);
    for (int i = 0; i < 4; ++i) led.tick(64);
    dsp().do_send_midi_note_on(0, 48 + k, 48 + k, 0, 1, true);
    // The tick and the display pass that draws what it marked.
    const zolt::test::AllocCounter c;
    tick();
    display();
    EXPECT_EQ(c.count(), 0) << k;
  }
  EXPECT_TRUE(pressed(59));
  EXPECT_GT(kbd.use_led(11)._vu.get_val(), 0.5);
}

using FakeLeds = zolt::test::TessLedsDouble;

TEST(TessalyVuListener, TicksPassOnChangedValuesOnly) {
  FakeLeds leds;
  direzi::VuMeterLed vu;
  struct Count : direzi::DefaultEventListener {
    int n = 0;
    double change_num_val_user(double v, int) override {
      ++n;
      return v;
    }
  } count;
  TessalyVuListener l;
  l.init(leds, 2);
  l.set_ci(vu);
  vu.push_back_listener(&l);
  vu.push_back_listener(&count);
  const struct {
    float v;
    long event;
    double shown;
    int changes;
  } steps[] = {
      {0.0f, 0, 0.0, 0},          // as it starts: nothing to pass on
      {0.5f, 0, 0.5, 1},          {0.5f, 0, 0.5, 1},   // the same value again: kept
      {0.25f, 1, 0.5, 1},         // not a tick: ignored
      {0.25f, 0, 0.25, 2},        {0.0f, 0, 0.0, 3},   {1.0f, 0, 1.0, 4},
  };
  for (const auto& s : steps) {
    leds.val[2] = s.v;
    vu.send_custom_event(s.event, nullptr);
    EXPECT_DOUBLE_EQ(vu.get_val(), s.shown) << s.v << " " << s.event;
    EXPECT_EQ(count.n, s.changes) << s.v << " " << s.event;
  }
}

}  // namespace
