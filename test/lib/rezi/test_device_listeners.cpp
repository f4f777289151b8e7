// The clip LED, the on-screen keyboard, the wheels and the bend range, through the GUI
// keyboard manager to a MIDI receiver.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "direzi/CtrlGroupItem.h"
#include "direzi/Diode.h"
#include "direzi/Knob.h"
#include "direzi/PianoKeyboard.h"
#include "dsp/ClipDetector.h"
#include "rezi/DeviceListeners.h"
#include "rezi/Keyboard.h"
#include "rezi/MidiGuiKeyboardMgr.h"
#include "rezi/MidiReceiverInterface.h"
#include "support/AllocCounter.h"
#include "support/direzi/TestWindow.h"

namespace {

// Records what reaches it, with room reserved so that recording allocates nothing.
class Receiver : public rezi::MidiReceiverInterface {
public:
  // Clearing a vector keeps its capacity, so this one reservation serves every drain(); a block of
  // more than 256 events would allocate and fail the count there.
  Receiver() { log.reserve(256); }
  void do_set_time_stamp(long offset) override { log.push_back({'T', int(offset), 0, 0}); }
  int do_send_midi_note_on(int chn, int note, float, float, float velo, bool) override {
    log.push_back({'N', chn, note, velo});
    return 0;
  }
  int do_send_midi_note_off(int chn, int note, float velo) override {
    log.push_back({'F', chn, note, velo});
    return 0;
  }
  int do_send_midi_pitch_bend(int chn, float bend) override {
    log.push_back({'B', chn, 0, bend});
    return 0;
  }
  int do_send_midi_cc(int, int ctrl, int val) override {
    log.push_back({'C', ctrl, val, 0});
    return 0;
  }
  int do_send_midi_chn_cmd(int, int type, int d1, int d2) override {
    // Both data bytes go into one int, the first times 1000: 0 and 64 give 64, 127 and 127 give
    // 127127. MIDI data bytes stop at 127, so no two pairs collide.
    log.push_back({'P', type, d1 * 1000 + d2, 0});
    return 0;
  }
  struct Ev {
    char kind;
    int a;
    int b;
    float v;
    bool operator==(const Ev& o) const { return kind == o.kind && a == o.a && b == o.b && v == o.v; }
  };
  std::vector<Ev> log;
};

class Devices : public ::testing::Test {
protected:
  void SetUp() override { mgr.set_midi_receiver_interface(rcv); }
  // Runs one block's worth of user MIDI and returns what it sent. The allocation count is read
  // before the log is copied, since the copy itself allocates.
  std::vector<Receiver::Ev> drain() {
    rcv.log.clear();
    zolt::test::AllocCounter c;
    mgr.process_user_midi();
    EXPECT_EQ(c.count(), 0);
    std::vector<Receiver::Ev> got = rcv.log;
    rcv.log.clear();
    return got;
  }
  // Declared before the manager and so destroyed after it: the receiver outlives the object that
  // sends to it.
  Receiver rcv;
  rezi::MidiGuiKeyboardMgr mgr;
};

TEST_F(Devices, PitchWheelPositionsBecomeBendCommandsAtTheNextBlock) {
  direzi::Knob wheel;
  rezi::ListenerPitchWheel l(mgr);
  wheel.set_listener(&l);
  struct Case {
    double pos;
    int data;
    float bend;
  };
  // A position maps to 14 bits, low seven first: the centre is 8192, sent as 0 and 64, and the top
  // is 16383, sent as 127 and 127. 0.505 has to give the exact centre too. The bends follow from a
  // range of 2 semitones.
  const Case cases[] = {{0.5, 0 * 1000 + 64, 0.0f}, {0.505, 64, 0.0f}, {1.0, 127 * 1000 + 127, 2.0f},
                        {0.0, 0, -2.0f}};
  for (const Case& c : cases) {
    wheel.set_val_user(c.pos, 200);
    EXPECT_TRUE(rcv.log.empty());  // nothing before the audio thread drains
    const std::vector<Receiver::Ev> got = drain();
    ASSERT_EQ(got.size(), 3u) << c.pos;
    EXPECT_EQ(got[0].kind, 'T');
    EXPECT_EQ(got[0].a, 0);
    EXPECT_EQ(got[1], (Receiver::Ev{'P', 14, c.data, 0})) << c.pos;
    EXPECT_EQ(got[2], (Receiver::Ev{'B', 0, 0, c.bend})) << c.pos;
  }
}

TEST_F(Devices, ModWheelIsAControllerPairAndTheRangeTableHasThreeSteps) {
  direzi::Knob wheel;
  rezi::ListenerModWheel l(mgr);
  wheel.set_listener(&l);
  wheel.set_val_user(0.5, 200);
  // Controller 1 carries the upper seven bits and 33 the lower seven: 0.5 is 8192, sent as 64 and
  // 0.
  EXPECT_EQ(drain(), (std::vector<Receiver::Ev>{{'T', 0, 0, 0}, {'C', 1, 64, 0}, {'C', 33, 0, 0}}));
  wheel.set_val_user(1.0, 200);
  EXPECT_EQ(drain(), (std::vector<Receiver::Ev>{{'T', 0, 0, 0}, {'C', 1, 127, 0}, {'C', 33, 127, 0}}));
  const double pos[] = {0, 0.2499, 0.25, 0.5, 0.7499, 0.75, 1, -3, 7, std::nan("")};
  // A threshold belongs to the step above it: 0.2499 gives 2 and 0.25 gives 12. Positions beyond
  // the ends take the end value, and NaN takes the lowest.
  const float range[] = {2, 2, 12, 12, 12, 24, 24, 2, 24, 2};
  direzi::Knob knob;
  rezi::ListenerPitchBendRange r(mgr);
  knob.set_listener(&r);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(rezi::ListenerPitchBendRange::range_of(pos[i]), range[i]) << pos[i];
  knob.set_val_user(0.75, 200);
  // Read without a drain(): the range changes at once, unlike wheel moves, which wait for the next
  // block.
  EXPECT_EQ(mgr.get_pitch_bend_range(), 24.0f);
}

TEST_F(Devices, OnlyUserKeysAreSentAndHostNotesShowAfterTheGuiTimer) {
  direzi::PianoKeyboard kbd;
  kbd.set_nbr_keys(12);
  for (int i = 0; i < 12; ++i) kbd.set_key_info(i, 0, 0, 60 + i, 10 * i, 0);
  direzi::Knob bend;
  mgr.set_controls(kbd, bend);
  rezi::ListenerKeyboard l;
  l.set_gui_kbd_mgr(mgr);
  kbd.set_listener(&l);
  kbd.set_note_on(2, 0.5f, true);
  kbd.set_note_off(2, true);
  kbd.set_note_on(3, 0.5f, false);
  l.send_custom_event(0, nullptr);
  // Key 3 is absent because its last argument says the user did not play it. The release was given
  // no velocity and goes out with 1.
  EXPECT_EQ(drain(), (std::vector<Receiver::Ev>{{'T', 0, 0, 0}, {'N', 0, 62, 0.5f}, {'F', 0, 62, 1.0f}}));
  // A host note from the audio thread: the key state at once, the piano at the timer.
  std::thread audio([this] {
    mgr.note_on_auto(64);
    mgr.set_pitch_bend_auto(4.0f);
    mgr.note_on_auto(200);  // outside: nothing
  });
  audio.join();
  EXPECT_TRUE(mgr.get_key_state(64));
  EXPECT_FALSE(kbd.is_pressed(4));
  mgr.process_auto_updates();
  EXPECT_TRUE(kbd.is_pressed(4));
  EXPECT_DOUBLE_EQ(bend.get_val(), 1.0);  // 4 semitones with a range of 2: the end
  EXPECT_TRUE(drain().empty());           // shown, never sent again
  // A range of 0 shows the centre.
  mgr.set_pitch_bend_range_user(0.0f);
  // The wheel stood at 1 before this, so reading 0.5 below proves that the update moved it.
  mgr.set_pitch_bend_auto(1.0f);
  mgr.process_auto_updates();
  EXPECT_DOUBLE_EQ(bend.get_val(), 0.5);
}

TEST(ClipLed, LightsOnceAndGoesOffAtTheFirstClearTick) {
  zolt_test::TestWindow win;
  direzi::CtrlGroupItem root;
  direzi::Diode led;
  led.set_box(direzi::Rect(0, 0, 4, 4));
  root.push_back(led);
  win.set_ctrl_group_root(root);
  root.refresh_coord(direzi::Coord2D(0, 0));
  dsp::ClipDetector det;
  det.activate_detection(true);
  rezi::ListenerClipLed l;
  l.set_clip_detector(det);
  led.set_listener(&l);
  l.send_custom_event(2, nullptr);
  EXPECT_EQ(led.get_val(), 0.0);
  det.process_sample(1.5f);
  // This event must not consume the clip either: the next event 2 still has to light the LED.
  l.send_custom_event(0, nullptr);  // other events: nothing
  EXPECT_EQ(led.get_val(), 0.0);
  l.send_custom_event(2, nullptr);
  EXPECT_EQ(led.get_val(), 1.0);
  det.process_sample(2.0f);
  l.send_custom_event(2, nullptr);  // still clipping: stays on
  EXPECT_EQ(led.get_val(), 1.0);
  // A tick uses up the clips seen so far, so with no new sample since the last one the LED goes
  // off.
  l.send_custom_event(2, nullptr);  // the first tick without a clip
  EXPECT_EQ(led.get_val(), 0.0);
  EXPECT_FALSE(det.is_clipping());
}

TEST(KeyboardState, ClustersOutsideTheRangeOrReversedChangeNothing) {
  rezi::Keyboard k;
  // Both ends are included: 0 to 127 is 128 notes, and releasing 60 to 127 leaves the 60 notes
  // from 0 to 59.
  k.cluster_on(0, 127);
  EXPECT_EQ(k.get_nbr_notes_on(), 128);
  k.cluster_off(60, 127);
  EXPECT_EQ(k.get_nbr_notes_on(), 60);
  EXPECT_EQ(k.get_active_mono_note(), 59);
  // A bad pair is dropped whole, not cut to its valid part: {10, 128} taken as 10 to 127 would end
  // with 128 notes held.
  const int bad[][2] = {{70, 60}, {-1, 10}, {10, 128}, {200, 300}};
  for (const auto& b : bad) {
    k.cluster_off(b[0], b[1]);
    k.cluster_on(b[0], b[1]);
    EXPECT_EQ(k.get_nbr_notes_on(), 60);
    EXPECT_EQ(k.get_active_mono_note(), 59);
  }
  rezi::KeyboardState s;
  s.note_on(60);
  s.note_on(60);
  // Presses of the same note are not counted, so one release undoes both; -1 then stands for no
  // note.
  s.note_off(60);
  EXPECT_EQ(s.use_keyboard().get_nbr_notes_on(), 0);
  EXPECT_EQ(s.get_cur_note_on(), -1);
  s.note_on(128);
  s.note_on(-1);
  EXPECT_EQ(s.use_keyboard().get_nbr_notes_on(), 0);
}

}  // namespace
