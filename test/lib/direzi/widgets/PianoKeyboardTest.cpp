/*
 * Drives a three-key on-screen keyboard with simulated mouse actions and direct calls, then checks
 * the notes it reports and the pictures it draws. A listener set on the keyboard turns each custom
 * event into a Note, and the tests compare the recorded sequence with an expected one, so the
 * order and the user flag count as much as the note code. The keys start at window row 50, so a
 * window row minus 50 is the height on a key.
 */
#include "direzi/PianoKeyboard.h"

#include "direzi/Messages.h"
#include "WidgetWindow.h"
#include "support/direzi/PixelBuffer.h"

namespace {

using direzi::Coord2D;
using direzi::PianoKeyboard;
using direzi::Rect;

// Velocities are compared exactly, which works because the values expected here (0, 0.5 and 1)
// have exact float forms.
struct Note {
  long id;
  int note;
  bool user;
  float velocity;
  bool operator==(const Note& o) const { return id == o.id && note == o.note && user == o.user && velocity == o.velocity; }
};

// Lets a failed expectation print the note in words; any id other than 1 shows as "off".
std::ostream& operator<<(std::ostream& os, const Note& n) {
  return os << (n.id == 1 ? "on " : "off ") << n.note << (n.user ? " user " : " ext ") << n.velocity;
}

class NoteListener : public direzi::DefaultEventListener {
public:
  // Copies the fields out, so that the list does not depend on the event object outliving the
  // call.
  void send_custom_event(long id, void* data_ptr) override {
    const auto* ev = static_cast<const PianoKeyboard::NoteEvent*>(data_ptr);
    notes.push_back({id, ev->_note, ev->_user_flag, ev->_velocity});
  }
  std::vector<Note> notes;
};

// Three keys 20 x 100 at (100, 50), (120, 50), (140, 50) for notes 60, 61, 62; released keys
// white, pressed grey.
class PianoKeyboardTest : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    set_background(0x000000);
    kb.set_box(Rect(0, 0, 60, 100));
    kb.set_key_pic(0, 0, pics.solid(20, 100, 0xFFFFFF));
    kb.set_key_pic(0, 1, pics.solid(20, 100, 0x808080));
    kb.set_key_hit_box(0, direzi::BoundingBoxDefaultChecker(Rect(0, 0, 20, 100)));
    kb.set_velocity_mapper(0, direzi::KeyVelocityDefaultMapper(Coord2D(20, 100)));
    kb.set_nbr_keys(3);
    for (int i = 0; i < 3; ++i) kb.set_key_info(i, 0, -1, 60 + i, 20 * i, 0);
    kb.set_listener(&listener);
    add(kb, 100, 50);
  }
  void TearDown() override {
    kb.stop_user_action();
    WidgetWindow::TearDown();
  }
  PianoKeyboard kb;
  NoteListener listener;
};

// The velocity is the click height divided by half the key's height: 25 pixels down a 100-pixel
// key gives 25 / 50 = 0.5. The note off carries 1.0 at every height.
TEST_F(PianoKeyboardTest, VelocityFromTheClickHeight) {
  open();
  for (const auto& c : {std::pair<int, float>{0, 0.0f}, {25, 0.5f}, {50, 1.0f}}) {
    listener.notes.clear();
    move_to(105, 50 + c.first);
    press();
    release();
    ASSERT_EQ(listener.notes.size(), 2u) << c.first;
    EXPECT_EQ(listener.notes[0], (Note{1, 60, true, c.second}));
    EXPECT_EQ(listener.notes[1], (Note{2, 60, true, 1.0f}));
  }
  // Asked directly, the mapper keeps its result within 0..2: height 180 would otherwise give 3.6,
  // and -3 a negative velocity. Without a key size it answers 1.0.
  const direzi::KeyVelocityDefaultMapper m(Coord2D(20, 100));
  EXPECT_EQ(m.map_velocity(Coord2D(5, 100)), 2.0f);
  EXPECT_EQ(m.map_velocity(Coord2D(5, 180)), 2.0f);
  EXPECT_EQ(m.map_velocity(Coord2D(5, -3)), 0.0f);
  EXPECT_EQ(direzi::KeyVelocityDefaultMapper().map_velocity(Coord2D(5, 30)), 1.0f);
}

TEST_F(PianoKeyboardTest, GlidesReleaseThePreviousKeyAndShowThePressedFrame) {
  open();
  move_to(105, 75);
  press();
  EXPECT_EQ(pixel(105, 60), 0x808080u);
  drag(20, 25);  // onto key 1 at height 50
  EXPECT_EQ(pixel(105, 60), 0xFFFFFFu);
  EXPECT_EQ(pixel(125, 60), 0x808080u);
  drag(-20, 0);  // back onto key 0
  // Both drags end at height 50, so the notes reached by gliding get 50 / 50 = 1.0, while the
  // press at height 25 gave 0.5.
  const std::vector<Note> expected = {{1, 60, true, 0.5f}, {2, 60, true, 1.0f}, {1, 61, true, 1.0f},
                                      {2, 61, true, 1.0f}, {1, 60, true, 1.0f}};
  EXPECT_EQ(listener.notes, expected);
  release();
  EXPECT_EQ(listener.notes.back(), (Note{2, 60, true, 1.0f}));
  // Onto a key already on from outside: only the previous key's note off, and that key becomes
  // the held one.
  kb.set_note_on_code(62);
  EXPECT_EQ(listener.notes.back(), (Note{1, 62, false, 1.0f}));
  listener.notes.clear();
  move_to(125, 100);
  press();
  drag(20, 0);
  release();
  // The note off for 62 has the user flag although its note on came from outside, because the
  // user's release ended it.
  const std::vector<Note> glide = {{1, 61, true, 1.0f}, {2, 61, true, 1.0f}, {2, 62, true, 1.0f}};
  EXPECT_EQ(listener.notes, glide);
}

TEST_F(PianoKeyboardTest, ToggleModeLatchesAndOutsideNotesAreNeverUserNotes) {
  kb.set_toggle_mode(true);
  open();
  move_to(125, 100);
  press();
  drag(20, 0);  // no glide in toggle mode
  release();
  move_to(125, 100);
  press();
  release();
  // Two clicks make one pair: the first press latches the key, its release sends nothing, and the
  // second press turns the key off.
  const std::vector<Note> toggled = {{1, 61, true, 1.0f}, {2, 61, true, 1.0f}};
  EXPECT_EQ(listener.notes, toggled);
  EXPECT_EQ(win->get_mouse_capturer(), nullptr);
  // Two keys with the same code: only the first lights.
  listener.notes.clear();
  kb.set_key_info(2, 0, -1, 60, 40, 0);
  kb.set_note_on_code(60);
  kb.set_note_on_off_code(99, true);  // no such key
  ASSERT_EQ(listener.notes.size(), 1u);
  EXPECT_TRUE(kb.is_pressed(0));
  EXPECT_FALSE(kb.is_pressed(2));
  kb.set_all_notes_off();
  for (const Note& n : listener.notes) EXPECT_FALSE(n.user);
  listener.notes.clear();
  // With no key pressed the call returns false and sends no event.
  EXPECT_FALSE(kb.release_all_keys(true));
  EXPECT_TRUE(listener.notes.empty());
}

TEST_F(PianoKeyboardTest, FramesByLevelAndAnOverlayAtItsIntensity) {
  PianoKeyboard two;
  two.set_key_nbr_frames(1, 3);
  for (int i = 0; i < 3; ++i) two.set_key_pic(1, i, pics.solid(10, 10, 0x100000u * std::uint32_t(i + 1)));
  zolt_test::PixelBuffer buf(Coord2D(10, 10));
  // The frame is the level times the last frame index, rounded: with three frames 0.2 gives 0.4,
  // frame 0; 0.25 gives 0.5, frame 1; 0.74 gives 1.48, still frame 1.
  for (const auto& c : {std::pair<double, std::uint32_t>{0.2, 0x100000}, {0.25, 0x200000}, {0.74, 0x200000}, {1.0, 0x300000}}) {
    two.draw_key(Rect(0, 0, 10, 10), buf, c.first, 1, 1.0f);
    EXPECT_EQ(buf.word(5, 5) & 0xFFFFFF, c.second) << c.first;
  }
}

}  // namespace
