// The keyboard section in a built editor: its keys play the DSP (pitch by zero crossings), it
// shows what the DSP receives after the next tick, the Tess octave and zone follow mode and
// offset, the wheels bend by the switch's range.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GuiRig.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/SetTimer.h"
#include "rezi/TessLedMgr.h"
#include "synquell/SynthCore.h"
#include <FbtGuiLayout.h>

namespace {

// Plays the on-screen keyboard of a built editor against its DSP and checks both directions
// between them. Clicks through KbdRig reach the DSP as notes, which are heard by rendering audio
// and judged by the pitch or the number of voices. Notes that start in the DSP come back through
// the keyboard manager that the constructor hands over, and show on the keys once tick() has sent
// the section a Notify. A test therefore renders before it looks at sound and ticks before it
// looks at keys the DSP has changed. Other tests set the Tess mode and offset directly and read
// back key types, groups and positions.
struct KbdRig : guitest::GuiRig {
  KbdRig() {
    if (!ok) return;
    dsp.get_param_ref(319).set_val(0);  // no noise: the sub oscillator alone
    dsp.set_gui_kbd_mgr(&kbd().use_kbd_mgr());
  }
  // Runs before the base class destructor, so the DSP lets go of the manager while the keyboard
  // section that holds it still exists.
  ~KbdRig() { dsp.set_gui_kbd_mgr(nullptr); }
  GuiKeyboardDevud& kbd() { return data()._gui_effect.use_keyboard(); }
  void tick() {
    // Handing over the notification directly lets a test choose the moment at which the keys catch
    // up with the DSP.
    direzi::Notify n(0, 0);
    static_cast<direzi::MessageHandlerInterface&>(kbd()).send_message(n);
  }
  // Clicks the key of a note at a height in the key (a press, released by the next click).
  void click(int note, int y) {
    direzi::PianoKeyboard& k = kbd().use_keyboard();
    // Key indexes do not follow note order, so a note has to go through get_key_index first.
    const auto& info = k.use_key(kbd().get_key_index(note));
    // The point is the keyboard's place, plus the key's place inside it, plus 5 pixels from the
    // key's left edge and y pixels down.
    k.hit_key(k.get_coord() + info._pos + direzi::Coord2D(5, y));
  }
  void release() { kbd().use_keyboard().release_latest_pressed_key(); }
  bool pressed(int note) { return kbd().use_keyboard().use_key(kbd().get_key_index(note))._pressed_flag; }
  // Frequency of the left channel by its upward zero crossings over n blocks, after a settling block.
  double measure_hz(int n) {
    render(4);
    std::vector<float> all;
    for (int b = 0; b < n; ++b) {
      // One block per pass, so that each block's left channel is appended in turn and the signal
      // stays continuous across block borders.
      render(1);
      all.insert(all.end(), l.begin(), l.end());
    }
    int first = -1, last = -1, count = 0;
    for (std::size_t i = 1; i < all.size(); ++i) {
      // A sample of exactly 0 counts as the upper side, so a crossing that lands on it is counted
      // once.
      if (all[i - 1] < 0 && all[i] >= 0) {
        if (first < 0) first = int(i);
        last = int(i);
        ++count;
      }
    }
    // A number of crossings encloses one period less: 11 crossings from sample 100 to sample 1100
    // are 10 periods in 1000 samples, so FS / 100. With fewer than two crossings the result is 0,
    // which also keeps the divisor from being zero.
    return count > 1 ? (count - 1) * double(FS) / (last - first) : 0;
  }
};

// Equal temperament with note 69 at 440 Hz: note 57 lies 12 semitones lower and gives 220 Hz.
double note_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

TEST(GuiKeyboardDevud, AfterBuildTheZoneShowsModeZeroAtTheLeftEnd) {
  KbdRig rig;
  ASSERT_TRUE(rig.ok);
  GuiKeyboardDevud& kbd = rig.kbd();
  direzi::CtrlGroupItem& top = rig.gui.use_gui_layout().use_cgi(2);
  ASSERT_EQ(kbd.use_keyboard().get_nbr_keys(), 108);
  // The Tess section's build gave the DSP's offset; offset 0 marks no octave.
  EXPECT_EQ(kbd.get_tessaly_offset(), int(rig.hidden(3).get_val()));
  kbd.set_tessaly_offset(0);
  // The 108 keys are nine octaves, notes 12 to 119; the notes just outside must give index -1.
  for (int note = 12; note < 120; ++note) {
    const auto& key = kbd.use_keyboard().use_key(kbd.get_key_index(note));
    ASSERT_EQ(key._note_code, note);
    ASSERT_LT(key._type, 12) << note;
    ASSERT_EQ(key._overlay_type, -1) << note;
  }
  EXPECT_EQ(kbd.get_key_index(11), -1);
  EXPECT_EQ(kbd.get_key_index(120), -1);
  // Nine octaves of five black keys take indexes 0 to 44, and the white keys start at 45.
  EXPECT_LT(kbd.get_key_index(13), 45);   // black keys come first
  EXPECT_GE(kbd.get_key_index(12), 45);
  EXPECT_EQ(kbd.use_keyboard().use_key(kbd.get_key_index(12))._pos._x, 0);
  // An octave is 76 pixels wide, so the ninth starts at 8 * 76 = 608 and its B stands 64 pixels
  // further on, at 672.
  EXPECT_EQ(kbd.use_keyboard().use_key(kbd.get_key_index(119))._pos._x, 672);
  EXPECT_EQ(kbd.use_zone_layer().get_rel_coord(), direzi::Coord2D(37, 11));
  EXPECT_EQ(kbd.use_zone_layer().get_group(), &top);
  ASSERT_EQ(kbd.get_nbr_preset_buttons(), 13);
  EXPECT_TRUE(kbd.is_preset_ctrl_shown());
  for (int i = 0; i < 13; ++i) EXPECT_EQ(kbd.use_preset_pb(i).get_group(), &top) << i;
  EXPECT_EQ(kbd.use_mem_ff().get_group(), &top);
  EXPECT_FALSE(kbd.use_preset_pb(12).is_enable());
  for (int i = 0; i < 13; ++i) EXPECT_GT(kbd.use_preset_pb(i).get_nbr_listeners(), 0) << "bound to the preset pane";
  EXPECT_GT(kbd.use_mem_ff().get_nbr_listeners(), 0);
  EXPECT_GT(kbd.use_name_tb().get_nbr_listeners(), 0);
  EXPECT_EQ(kbd.use_preset_pb(12).get_rel_coord(), direzi::Coord2D(67, 15));
  EXPECT_EQ(kbd.use_mem_ff().get_rel_coord(), direzi::Coord2D(50, 15));
  EXPECT_DOUBLE_EQ(kbd.use_pitch_wheel().get_val(), 0.5);
  const direzi::Coord2D buttons[12] = {{42, 38}, {47, 30}, {53, 38}, {58, 30}, {64, 38}, {75, 38},
                                       {80, 30}, {86, 38}, {91, 30}, {97, 38}, {102, 30}, {108, 38}};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(kbd.use_preset_pb(i).get_rel_coord(), buttons[i]) << i;
}

TEST(GuiKeyboardDevud, OffsetMarksTheTessOctaveAndMovesTheZone) {
  KbdRig rig;
  ASSERT_TRUE(rig.ok);
  GuiKeyboardDevud& kbd = rig.kbd();
  // The marked octave starts at note 12 * offset, and the zone moves by 76 pixels for each offset
  // above 1: offset 3 gives note 36 and 2 * 76 = 152. Offsets 0 and -1 mark nothing and leave the
  // zone at the left end. Coming back to 3 after 9 shows that the result does not depend on the
  // offset before.
  const struct {
    int offset;
    int first_note;  // of the marked octave, -1 for none
    int shift;
  } cases[] = {{3, 36, 152}, {0, -1, 0}, {1, 12, 0}, {-1, -1, 0}, {9, 108, 608}, {3, 36, 152}};
  for (const auto& c : cases) {
    kbd.set_tessaly_offset(c.offset);
    EXPECT_EQ(kbd.get_tessaly_offset(), c.offset);
    for (int note = 12; note < 120; ++note) {
      const auto& key = kbd.use_keyboard().use_key(kbd.get_key_index(note));
      const int t = GuiKeyboardDevud::_octave_arr[note % 12]._type;
      const bool marked = c.first_note >= 0 && note >= c.first_note && note < c.first_note + 12;
      // Checking the whole keyboard for each case catches a mark left behind in the octave of the
      // previous case. A marked key takes its plain type plus 12, and its overlay is the plain
      // type plus 24.
      ASSERT_EQ(key._type, marked ? t + 12 : t) << c.offset << " " << note;
      ASSERT_EQ(key._overlay_type, marked ? t + 24 : -1) << c.offset << " " << note;
    }
    EXPECT_EQ(kbd.use_preset_pb(0).get_rel_coord(), direzi::Coord2D(42 + c.shift, 38)) << c.offset;
    EXPECT_EQ(kbd.use_zone_layer().get_rel_coord(), direzi::Coord2D(37 + c.shift, 11)) << c.offset;
  }
}

TEST(GuiKeyboardDevud, ModesTwoToSixHideThePresetControls) {
  KbdRig rig;
  ASSERT_TRUE(rig.ok);
  GuiKeyboardDevud& kbd = rig.kbd();
  direzi::CtrlGroupItem& top = rig.gui.use_gui_layout().use_cgi(2);
  // The order holds neighbours that are both hidden (2, 3, 6) and both shown (1, 0), so setting
  // the same visibility twice in a row is covered as well as each change of it.
  for (int mode : {2, 3, 6, 1, 0, 5, 1}) {
    kbd.set_tessaly_mode(mode);
    const bool shown = mode <= 1;
    EXPECT_EQ(kbd.is_preset_ctrl_shown(), shown) << mode;
    EXPECT_EQ(kbd.use_mem_ff().get_group() == &top, shown) << mode;
    for (int i = 0; i < 13; ++i) ASSERT_EQ(kbd.use_preset_pb(i).get_group() == &top, shown) << mode << " " << i;
    // The zone layer stays in its group in each of these modes; just the preset controls come and
    // go.
    EXPECT_EQ(kbd.use_zone_layer().get_group(), &top);
  }
}

TEST(GuiKeyboardDevud, ClickedKeysPlayTheirNotesAndUpperDGAPartsHitBlackKeys) {
  KbdRig rig;
  ASSERT_TRUE(rig.ok);
  struct Spy : direzi::DefaultEventListener {
    std::vector<direzi::PianoKeyboard::NoteEvent> on;
    void send_custom_event(long type, void* data) override {
      auto& e = *static_cast<direzi::PianoKeyboard::NoteEvent*>(data);
      // Keeps a copy of the type 1 events that carry the user flag, so other events on the same
      // listener do not disturb the counts below.
      if (type == 1 && e._user_flag) on.push_back(*static_cast<direzi::PianoKeyboard::NoteEvent*>(data));
    }
  } spy;
  rig.kbd().use_keyboard().push_back_listener(&spy);
  rig.click(57, 40);
  const double a3 = rig.measure_hz(16);
  // A semitone is a factor of about 1.059, so a tolerance of 3 percent still tells the right note
  // from its neighbours.
  EXPECT_NEAR(a3 / note_hz(57), 1.0, 0.03) << a3;
  rig.tick();
  EXPECT_TRUE(rig.pressed(57));
  rig.click(69, 40);  // the previous key is let go
  const double a4 = rig.measure_hz(16);
  EXPECT_NEAR(a4 / a3, 2.0, 0.05);
  ASSERT_EQ(spy.on.size(), 2u);
  // Velocity rises downwards, the same in every octave.
  spy.on.clear();
  // Notes 62 and 86 are the same key two octaves apart, so at equal height they must give equal
  // velocity.
  for (const auto& [note, y] : {std::pair{62, 30}, {62, 38}, {62, 46}, {86, 38}}) {
    rig.click(note, y);
    rig.release();
  }
  ASSERT_EQ(spy.on.size(), 4u);
  EXPECT_LT(spy.on[0]._velocity, spy.on[1]._velocity);
  EXPECT_LT(spy.on[1]._velocity, spy.on[2]._velocity);
  EXPECT_FLOAT_EQ(spy.on[1]._velocity, spy.on[3]._velocity);
  // The upper parts of D, G and A belong to the black keys beside them.
  spy.on.clear();
  for (int note : {62, 67, 69, 38, 91}) {
    rig.click(note, 10);
    rig.release();
  }
  ASSERT_EQ(spy.on.size(), 5u);
  for (const auto& e : spy.on) {
    // Types from 7 up in the octave table are the black keys. The note clicked is a white one, so
    // the event has to name a neighbour.
    EXPECT_GE(GuiKeyboardDevud::_octave_arr[e._note % 12]._type, 7) << e._note;
  }
}

TEST(GuiKeyboardDevud, HostNotesShowAfterTheNextTickAndAFullRingReleasesEveryKey) {
  KbdRig rig;
  ASSERT_TRUE(rig.ok);
  rig.dsp.do_send_midi_note_on(0, 60, 60, 0, 1, true);
  rig.dsp.do_send_midi_note_on(0, 64, 64, 0, 1, true);
  // The note waits in the manager's ring until the section is ticked, so the key is still up here.
  EXPECT_FALSE(rig.pressed(60));
  rig.tick();
  EXPECT_TRUE(rig.pressed(60));
  EXPECT_TRUE(rig.pressed(64));
  rig.dsp.do_send_midi_note_off(0, 64, 1);
  rig.tick();
  EXPECT_FALSE(rig.pressed(64));
  // More than the ring holds before one tick: the lost note-off leaves no key pressed.
  rezi::MidiGuiKeyboardMgr& mgr = rig.kbd().use_kbd_mgr();
  for (int i = 0; i < 1100; ++i) mgr.set_mod_wheel_auto(0.5f);
  rig.dsp.do_send_midi_note_off(0, 60, 1);
  rig.tick();
  EXPECT_FALSE(rig.pressed(60));
  // After the overflow the ring has to take and deliver events again.
  rig.dsp.do_send_midi_note_on(0, 72, 72, 0, 1, true);
  rig.tick();
  EXPECT_TRUE(rig.pressed(72));
}

TEST(GuiKeyboardDevud, PitchWheelBendsByTheSwitchRange) {
  KbdRig rig;
  ASSERT_TRUE(rig.ok);
  GuiKeyboardDevud& kbd = rig.kbd();
  rig.click(57, 40);
  const double base = rig.measure_hz(16);
  // measure_hz gives 0 when it finds too few crossings, and base is the divisor of each ratio
  // below.
  ASSERT_GT(base, 100);
  const struct {
    double pos;
    double semitones;
  } ranges[] = {{0, 2}, {0.5, 12}, {1, 24}};
  for (const auto& r : ranges) {
    // The range is chosen while the wheel is centred, then the wheel goes to its top, which bends
    // up by the full range.
    kbd.use_range_switch().set_val_user(r.pos, 200);
    kbd.use_pitch_wheel().set_val_user(1.0, 200);
    const double hz = rig.measure_hz(16);
    // The expected ratios are about 1.122, 2 and 4. Scaling the tolerance with them keeps it at 4
    // percent for each range.
    EXPECT_NEAR(hz / base, std::pow(2.0, r.semitones / 12), 0.04 * std::pow(2.0, r.semitones / 12)) << r.semitones;
    kbd.use_pitch_wheel().set_val_user(0.5, 200);
  }
}

TEST(GuiKeyboardDevud, HoldOffSendsAllNotesOff) {
  KbdRig rig;
  ASSERT_TRUE(rig.ok);
  GuiKeyboardDevud& kbd = rig.kbd();
  kbd.use_hold_ff().set_val_user(1, 200);
  // Each click lets the previous key go, so three voices can still sound afterwards only because
  // hold was switched on first.
  for (int note : {48, 52, 55}) rig.click(note, 40);
  rig.render(8);
  EXPECT_EQ(rig.active_voices(), 3);  // latched
  kbd.use_hold_ff().set_val_user(0, 200);
  // Three seconds of audio, counted in blocks, give the released voices time to fade out.
  rig.render(int(3 * KbdRig::FS / KbdRig::BLOCK));
  EXPECT_EQ(rig.active_voices(), 0);
}

}  // namespace

namespace {

TEST(GuiKeyboardDevud, KeyLedsOfTheTessOctaveFollowTheDsp) {
  KbdRig rig;
  ASSERT_TRUE(rig.ok);
  GuiKeyboardDevud& kbd = rig.kbd();
  kbd.set_tessaly_offset(3);
  rezi::TessLedMgrDspInterface& led = *rig.dsp.use_led_mgr_dsp();
  led.activate(true);
  led.tick(64);  // the first active tick takes the pending reset
  led.morph_to(4, 0.01f);  // to the E of the octave in 10 ms
  for (int i = 0; i < 20; ++i) led.tick(64);
  rig.tick();
  for (int i = 0; i < 12; ++i) {
    const int key = kbd.get_key_index(36 + i);
    // With offset 3 the octave starts at note 36, so LED i of the DSP belongs to note 36 + i.
    EXPECT_FLOAT_EQ(kbd.use_keyboard().get_overlay_intensity(key), led.get_key_led_value(i)) << i;
  }
  // Equality alone would also hold if all LEDs had stayed dark; this shows that the E, note 36 +
  // 4, is really lit.
  EXPECT_GT(kbd.use_keyboard().get_overlay_intensity(kbd.get_key_index(40)), 0.5f);
  // Keys outside the Tess octave keep no overlay.
  EXPECT_EQ(kbd.use_keyboard().use_key(kbd.get_key_index(52))._overlay_type, -1);
}

}  // namespace
