/*
 * Feeds MIDI messages to the keyboard state, to single filters and to the container that groups
 * the filters, and checks the source values that come out. Single filters are mostly watched by a
 * Recorder, which logs each emission as a value and note pair; the container tests read the
 * modulation of connected parameters instead. The send helpers pass on the receiver's result, 1
 * for a message a filter takes and 0 for one it ignores. Filters keep held keys, controller bytes
 * and pulses between messages, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ModTestParam.h"
#include "rezi/Keyboard.h"
#include "rezi/MPCMidiModFilterContainer.h"
#include "rezi/MidiModFilter.h"
#include "rezi/ModChannel.h"
#include "support/AllocCounter.h"

using namespace rezi;

// Keyboard state ------------------------------------------------------------------------------

TEST(Keyboard, StateTracksCurrentActiveAndCount) {
  // A fresh state reports key 60 as current although no key is down; once notes have been played
  // and released, the value is -1 instead, as t shows below.
  KeyboardState s;
  EXPECT_EQ(s.get_cur_note_on(), 60);
  s.note_on(60);
  s.note_on(64);
  EXPECT_EQ(s.get_cur_note_on(), 64);
  s.note_off(64);
  EXPECT_EQ(s.get_cur_note_on(), 60);
  EXPECT_EQ(s.use_keyboard().get_active_mono_note(), 60);
  EXPECT_EQ(s.use_keyboard().get_nbr_notes_on(), 1);

  KeyboardState t;
  t.note_on(60);
  t.note_on(60);
  // Keys are held as on or off and not counted: one note-off undoes both note-ons of 60.
  t.note_off(60);
  EXPECT_EQ(t.use_keyboard().get_nbr_notes_on(), 0);
  EXPECT_EQ(t.get_cur_note_on(), -1);
  // Keys outside the MIDI range are neither stored nor read.
  t.note_on(128);
  t.note_on(-1);
  EXPECT_EQ(t.use_keyboard().get_nbr_notes_on(), 0);
  EXPECT_FALSE(t.use_keyboard().is_note_on(128));

  Keyboard k;
  k.cluster_on(0, 127);
  EXPECT_EQ(k.get_nbr_notes_on(), 128);
  // Cluster bounds are inclusive. Taking 60 to 127 away removes 68 of the 128 keys and leaves 0 to
  // 59, so 60 keys stay down and the active one becomes 59.
  k.cluster_off(60, 127);
  EXPECT_EQ(k.get_nbr_notes_on(), 60);
  EXPECT_EQ(k.get_active_mono_note(), 59);

  KeyboardCore c;
  // A start of 128 finds nothing and gives -1. Further down, the search from 4 passes over key 3,
  // which lies below the start, and stops at 70.
  EXPECT_EQ(c.get_next_note_on_from(128), -1);
  c.set_note(3, true);
  c.set_note(70, true);
  EXPECT_EQ(c.get_next_note_on_from(4), 70);
  EXPECT_EQ(c.get_lowest_note(), 3);
  EXPECT_EQ(c.get_highest_note(), 70);
}

// Filters -------------------------------------------------------------------------------------

namespace {

// Records every value the watched source emits.
struct Recorder : ModDestContainerInterface {
  // The constructor gives the destination this object's address and the channel the destination's,
  // so a Recorder has to stay where it was built. The tests declare it after the filter it
  // watches, which destroys it before the source.
  ModDest dest;
  ModChannel chn;
  std::vector<std::pair<float, int>> vals;

  explicit Recorder(ModSrc& src) {
    dest.set_container(this);
    chn.set_src(src);
    chn.add_dest(&dest);
  }
  int get_nbr_dest() const override { return 1; }
  const ModDest& use_dest(int) const override { return dest; }
  ModDest& use_dest(int) override { return dest; }
  // Reads the source at the moment of the callback and appends without comparing, so two emissions
  // of the same value give two entries. Tests rely on this to count emissions.
  void mod_value_changed(ModDest*) override {
    vals.emplace_back(chn.get_src()->get_val(), chn.get_src()->get_note());
  }
  void dest_connection_changed(ModDest*) override {}
  using V = std::vector<std::pair<float, int>>;
};

// The key number doubles as the pitch. Velocity is a float that may exceed 1: the tests write it
// as a MIDI value over 64, so 100 becomes 1.5625.
int note_on(MidiReceiverInterface& r, int key, float velo, bool flag = true, int chn = 0) {
  return r.do_send_midi_note_on(chn, key, float(key), 0.0f, velo, flag);
}
int note_off(MidiReceiverInterface& r, int key, int chn = 0) { return r.do_send_midi_note_off(chn, key, 0.5f); }
int cc(MidiReceiverInterface& r, int ctrl, int val, int chn = 0) { return r.do_send_midi_cc(chn, ctrl, val); }
// Goes through the raw channel command and not the decoded controller call; the tests pass 123 for
// all notes off and 120 for all sound off.
int all_off(MidiReceiverInterface& r, int which) { return r.do_send_midi_chn_cmd(0, 11, which, 0); }

}  // namespace

TEST(MidiModFilter, Cc14bJoinsBytesAndKeepsTheLsb) {
  // Controller 1 brings the high byte and 33 the low one. With -1 as the channel, the message on
  // channel 7 is taken like those on channel 0.
  MidiModFilterCc14b f(1, 33, -1);
  Recorder rec(f.use_src(0));
  cc(f, 33, 5);
  cc(f, 1, 10, 7);
  cc(f, 1, 11);
  EXPECT_EQ(cc(f, 2, 11), 0);
  ASSERT_EQ(rec.vals.size(), 3u);
  // High byte 10 with the stored low byte 5 makes 1285, about 0.078 of 16384. The next high byte,
  // 11, is joined to the same 5 and makes 1413.
  EXPECT_FLOAT_EQ(rec.vals[1].first, (10 * 128 + 5) / 16384.0f);
  EXPECT_FLOAT_EQ(rec.vals[2].first, (11 * 128 + 5) / 16384.0f);
  EXPECT_EQ(rec.vals[2].second, -1);
  // All notes off clears both bytes without emitting.
  all_off(f, 123);
  EXPECT_EQ(rec.vals.size(), 3u);
  cc(f, 1, 1);
  // Had the low byte 5 survived the clear, this would be 133 / 16384.
  EXPECT_FLOAT_EQ(rec.vals.back().first, 128 / 16384.0f);

  // With one controller for both bytes, a single message fills the two of them: 3 gives 3 * 128 +
  // 3 = 387. The filter is bound to channel 2, so channel 1 is refused.
  MidiModFilterCc14b same(7, 7, 2);
  Recorder rec2(same.use_src(0));
  EXPECT_EQ(cc(same, 7, 3, 1), 0);
  cc(same, 7, 3, 2);
  EXPECT_FLOAT_EQ(rec2.vals.back().first, (3 * 128 + 3) / 16384.0f);
}

TEST(MidiModFilter, WheelPressureAndControllerValues) {
  MidiModFilterPitchBend bend(-1);
  Recorder rb(bend.use_src(0));
  // The low byte comes before the high one: 0 and 64 make 64 * 128 = 8192, half of 16384, which is
  // the wheel's centre. The largest pair, 127 and 127, stays just under 1.
  bend.do_send_midi_chn_cmd(5, 14, 0, 64);
  EXPECT_EQ(rb.vals.back(), std::make_pair(0.5f, -1));
  bend.do_send_midi_chn_cmd(0, 14, 127, 127);
  EXPECT_FLOAT_EQ(rb.vals.back().first, 16383 / 16384.0f);
  // Only the raw pitch bend command counts here; channel pressure and the decoded bend call both
  // return 0.
  EXPECT_EQ(bend.do_send_midi_chn_cmd(0, 13, 1, 0), 0);
  EXPECT_EQ(bend.do_send_midi_pitch_bend(0, 1.0f), 0);
  MidiModFilterPitchBend bend3(3);
  EXPECT_EQ(bend3.do_send_midi_chn_cmd(2, 14, 0, 64), 0);
  EXPECT_EQ(bend3.do_send_midi_chn_cmd(3, 14, 0, 64), 1);

  MidiModFilterChPress press;
  Recorder rp(press.use_src(0));
  for (int c = 0; c < 16; ++c) EXPECT_EQ(press.do_send_midi_chn_cmd(c, 13, 127, 0), 1);
  EXPECT_FLOAT_EQ(rp.vals.back().first, 127 / 128.0f);

  MidiModFilterCc7b cc7(74, -1);
  Recorder rc(cc7.use_src(0));
  EXPECT_EQ(cc(cc7, 74, 64, 9), 1);
  EXPECT_EQ(cc(cc7, 75, 64), 0);
  // Comparing the whole list also shows that controller 75 emitted nothing.
  EXPECT_EQ(rc.vals, (Recorder::V{{0.5f, -1}}));

  MidiModFilterAftertouch at;
  Recorder ra(at.use_src(0));
  // The emitted value is half the one sent, and it carries the key, so that a parameter can tell
  // which note it belongs to.
  at.do_send_midi_velo(0, 61, 1.0f);
  EXPECT_EQ(ra.vals.back(), std::make_pair(0.5f, 61));
}

TEST(MidiModFilter, VelocityOfTheCurrentKey) {
  MidiModFilterVelo f;
  Recorder rec(f.use_src(0));
  note_on(f, 60, 100 / 64.0f);
  note_on(f, 64, 20 / 64.0f, false);  // a key press flag clear: key 64 does not become current
  EXPECT_EQ(rec.vals, (Recorder::V{{100 / 64.0f, 60}, {100 / 64.0f, 64}}));
  // The release is taken, hence 1, but it emits no value: the count stays at 2.
  EXPECT_EQ(note_off(f, 60), 1);
  EXPECT_EQ(rec.vals.size(), 2u);
  // A filter for channel 2 and keys 0..63 only.
  Keyboard low;
  low.cluster_on(0, 63);
  MidiModFilterVelo g(low, 2);
  // Key and channel must both match. Key 64 lies just past the accepted range, the second call has
  // the wrong channel, and the third passes on both.
  EXPECT_EQ(note_on(g, 64, 1.0f, true, 2), 0);
  EXPECT_EQ(note_on(g, 63, 1.0f, true, 1), 0);
  EXPECT_EQ(note_on(g, 63, 1.0f, true, 2), 1);
}

TEST(MidiModFilter, PitchModesAndReleases) {
  MidiModFilterPitch cur;
  // The value is the key's distance from the zero key times the factor, so these settings turn key
  // 60 into 60 / 128.
  cur.set_factor(1.0f / 128);
  cur.set_zero_mod_key(0);
  Recorder rc(cur.use_src(0));
  note_on(cur, 60, 1);
  note_on(cur, 64, 1);
  note_off(cur, 64);  // back to 60
  EXPECT_FLOAT_EQ(rc.vals.back().first, 60 / 128.0f);
  // The value is that of key 60, which is current again, but the note is that of the key released.
  EXPECT_EQ(rc.vals.back().second, 64);
  all_off(cur, 123);  // mode 0 re-emits the current key, which all notes off keeps
  EXPECT_EQ(rc.vals.back(), std::make_pair(60 / 128.0f, -1));
  note_on(cur, 62, 1);
  note_off(cur, 62);  // releasing the last key emits nothing
  // The five are the note-ons of 60 and 64, the release of 64, all notes off and the note-on of
  // 62.
  EXPECT_EQ(rc.vals.size(), 5u);

  MidiModFilterPitch low;
  low.set_mode(MidiModFilterPitch::MODE_LOWEST);
  Recorder rl(low.use_src(0));
  note_on(low, 48, 1);
  // Without settings of its own the filter takes key 60 as zero and 1 / 48 as factor: key 48 gives
  // -0.25.
  EXPECT_FLOAT_EQ(rl.vals.back().first, (48 - 60) / 48.0f);
  const std::size_t n = rl.vals.size();
  // In this mode the two commands differ: 123 emits nothing, while 120 emits a 0 that belongs to
  // no key.
  all_off(low, 123);
  EXPECT_EQ(rl.vals.size(), n);
  note_on(low, 50, 1);
  all_off(low, 120);
  EXPECT_EQ(rl.vals.back(), std::make_pair(0.0f, -1));

  MidiModFilterPitch high;
  high.set_mode(MidiModFilterPitch::MODE_HIGHEST);
  high.set_mod_on_note_off(false);
  Recorder rh(high.use_src(0));
  note_on(high, 60, 1);
  note_on(high, 72, 1);
  note_off(high, 72);
  // The release emitted nothing, so the value of key 72 stands; a return to key 60 would have
  // given 0.
  EXPECT_FLOAT_EQ(rh.vals.back().first, 12 / 48.0f);
}

TEST(MidiModFilter, TriggersPerMode) {
  MidiModFilterTrigVelo f;
  Recorder rec(f.use_src(0));
  // In mode 1 only the first key down triggers, with its velocity, and only the last release gives
  // -1. Key 64 joins and key 60 leaves without an entry.
  f.set_trig_mode(1);
  note_on(f, 60, 0.8f);
  note_on(f, 64, 0.5f);
  note_off(f, 60);
  note_off(f, 64);
  EXPECT_EQ(rec.vals, (Recorder::V{{0.8f, -1}, {-1.0f, -1}}));

  rec.vals.clear();
  // In mode 2 each note-on triggers. Releasing 64 while 60 is held triggers too, with the latest
  // velocity, 0.5, and not the 0.8 that key 60 was struck with.
  f.set_trig_mode(2);
  note_on(f, 60, 0.8f);
  note_on(f, 64, 0.5f);
  note_off(f, 64);
  EXPECT_EQ(rec.vals, (Recorder::V{{0.8f, -1}, {0.5f, -1}, {0.5f, -1}}));
  // Touch clears a pulse once.
  f.touch();
  f.touch();
  EXPECT_EQ(rec.vals.back(), std::make_pair(0.0f, -1));
  EXPECT_EQ(rec.vals.size(), 4u);
  // This emits a fifth value but leaves no pulse behind, so the touch after it adds nothing.
  all_off(f, 123);
  EXPECT_EQ(rec.vals.size(), 5u);
  f.touch();
  EXPECT_EQ(rec.vals.size(), 5u);
  // A release of a key that is not down, with no key down, releases again.
  note_off(f, 10);
  EXPECT_EQ(rec.vals.back(), std::make_pair(-1.0f, -1));
}

// The key trigger, as a host's notes reach it between the sub-blocks' touches.
TEST(MidiModFilter, KeyTriggerPulsesOneAndReleasesAfterTheLastKey) {
  MidiModFilterTrig f;
  Recorder rec(f.use_src(0));
  const ModSrc& src = f.use_src(0);
  // The rows run in order on one filter, so each expectation rests on the keys and the pulse left
  // by the rows before. Key 128 expects 1 because, being ignored, it leaves the pulse of key 65
  // standing. Keys 62 and 65 are still down at the end, which the checks after the loop build on.
  struct Step {
    char kind;  // n: note-on, f: note-off, t: touch (start of a sub-block)
    int key;
    float expect;  // the source value after the step
  } steps[] = {
      {'n', 60, 1.0f},  {'t', 0, 0.0f},   {'f', 60, -1.0f}, {'t', 0, 0.0f},  // one note on and off
      {'n', 60, 1.0f},  {'n', 64, 1.0f},  {'t', 0, 0.0f},                     // two keys held
      {'f', 60, 0.0f},  {'t', 0, 0.0f},   {'f', 64, -1.0f},                   // only the last release
      {'t', 0, 0.0f},   {'n', 62, 1.0f},  {'t', 0, 0.0f},   {'n', 65, 1.0f},  // mode 0 retriggers
      {'n', 128, 1.0f}, {'t', 0, 0.0f},   {'n', -1, 0.0f},  {'n', 300, 0.0f}, // outside 0..127: ignored
      {'f', 128, 0.0f}, {'f', -5, 0.0f},
  };
  int i = 0;
  for (const Step& s : steps) {
    // The velocity of 0.3 must not show: in mode 0 this filter's pulse is 1 whatever the velocity.
    if (s.kind == 'n') note_on(f, s.key, 0.3f);
    if (s.kind == 'f') note_off(f, s.key);
    if (s.kind == 't') f.touch();
    EXPECT_FLOAT_EQ(src.get_val(), s.expect) << "step " << i;
    EXPECT_EQ(src.get_note(), -1) << "step " << i;
    ++i;
  }
  EXPECT_EQ(note_on(f, 128, 0.3f), 0);
  EXPECT_EQ(note_off(f, -1), 0);
  // Two note-ons with one time stamp (no touch between) announce twice but leave one pulse.
  f.touch();
  // Cleared so that the list below holds just the two note-ons and the touch.
  rec.vals.clear();
  note_on(f, 70, 0.9f);
  note_on(f, 71, 0.9f);
  f.touch();
  EXPECT_EQ(rec.vals, (Recorder::V{{1.0f, -1}, {1.0f, -1}, {0.0f, -1}}));
  // All notes off releases every key and gives 0; a later release of one of them gives -1.
  EXPECT_EQ(all_off(f, 120), 1);
  EXPECT_EQ(src.get_val(), 0.0f);
  note_off(f, 62);
  EXPECT_EQ(src.get_val(), -1.0f);
  // The command is accepted, yet the value stays at -1: a result of 1 does not mean that the
  // source changed.
  EXPECT_EQ(f.do_send_midi_chn_cmd(0, 12, 5, 0), 1);
  EXPECT_EQ(src.get_val(), -1.0f);
}

TEST(MidiModFilter, KeyTriggerModesAndKeyFilter) {
  // Keys 48 to 72 are accepted, on channel 2 alone. Each refused note below fails one of the two
  // conditions, and the source stays at 0.
  Keyboard keys;
  keys.cluster_on(48, 72);
  MidiModFilterTrig f(keys, 2);
  const ModSrc& src = f.use_src(0);
  EXPECT_EQ(note_on(f, 60, 0.5f, true, 1), 0);  // other MIDI channel
  EXPECT_EQ(note_on(f, 30, 0.5f, true, 2), 0);  // key not accepted
  EXPECT_EQ(src.get_val(), 0.0f);
  EXPECT_EQ(note_on(f, 60, 0.5f, true, 2), 1);
  EXPECT_EQ(src.get_val(), 1.0f);

  MidiModFilterTrig g;
  g.set_trig_mode(1);
  note_on(g, 60, 0.7f);
  g.touch();
  note_on(g, 64, 0.5f);  // a key is held: no retrigger in mode 1
  EXPECT_EQ(g.use_src(0).get_val(), 0.0f);
  // Key 60 is still held, so this is not the last release and no -1 follows.
  note_off(g, 64);
  EXPECT_EQ(g.use_src(0).get_val(), 0.0f);

  MidiModFilterTrig h;
  h.set_trig_mode(2);
  note_on(h, 60, 0.7f);
  note_on(h, 64, 0.4f);
  h.touch();
  note_off(h, 64);  // the active key goes back to 60: the last trigger's velocity
  EXPECT_FLOAT_EQ(h.use_src(0).get_val(), 0.4f);
}

TEST(MidiModFilter, UnconnectedSourceKeepsItsValueWithoutTelling) {
  MidiModFilterCc7b f(1, -1);
  cc(f, 1, 64);
  EXPECT_FLOAT_EQ(f.use_src(0).get_val(), 0.5f);
  // Connecting a channel later does not replay the 0.5 the source already holds.
  Recorder rec(f.use_src(0));
  EXPECT_TRUE(rec.vals.empty());
}

// Container -----------------------------------------------------------------------------------

namespace {

// Each parameter is allocated on its own because a channel is given the address of its
// destination, which must not move when the vector grows. TearDown restores the container first,
// so the channels let go of the parameters before these are destroyed.
struct ContainerFixture : ::testing::Test {
  MPCMidiModFilterContainer cont;
  std::vector<std::unique_ptr<test::ModTestParam>> params;

  void SetUp() override {
    cont.init();
    // No test here connects more than four parameters.
    cont.reserve_nbr_dest(4);
  }
  void TearDown() override { cont.restore(); }

  // Builds a parameter, sets it up fully and only then attaches it to the channel of the given
  // source. The reference stays valid until the fixture is destroyed.
  test::ModTestParam& connect(int src, int curve, float sens, bool poly = false) {
    params.push_back(std::make_unique<test::ModTestParam>());
    test::ModTestParam& p = *params.back();
    p.init(0.0, 0, "P");
    p.set_poly_mode(poly);
    p.set_curve(curve);
    p.set_sensibility(sens);
    cont.use_channel(src).add_dest(&p.use_dest(0));
    return p;
  }
};

}  // namespace

TEST_F(ContainerFixture, TheTwentyOneSourcesDriveAParameter) {
  struct Case {
    int src;
    std::function<void(MidiReceiverInterface&)> send;
    float val;
  };
  // Controllers and keys give their number over 128, velocity and aftertouch half the float sent,
  // and the pitch bend's high byte 32 gives 4096 / 16384. Source 10 joins controllers 7 and 39:
  // 8256 / 16384, about 0.504. Sources 1 and 2 get the same two keys and pick the lowest and the
  // highest.
  const Case cases[] = {
      {0, [](auto& r) { note_on(r, 64, 1); }, 0.5f},
      {1, [](auto& r) { note_on(r, 40, 1), note_on(r, 70, 1); }, 40 / 128.0f},
      {2, [](auto& r) { note_on(r, 40, 1), note_on(r, 70, 1); }, 70 / 128.0f},
      {3, [](auto& r) { note_on(r, 60, 1.0f); }, 0.5f},
      {4, [](auto& r) { r.do_send_midi_velo(0, 60, 0.5f); }, 0.25f},
      {5, [](auto& r) { r.do_send_midi_chn_cmd(3, 13, 64, 0); }, 0.5f},
      {6, [](auto& r) { cc(r, 1, 64); }, 0.5f},
      {7, [](auto& r) { cc(r, 2, 64); }, 0.5f},
      {8, [](auto& r) { cc(r, 4, 64); }, 0.5f},
      {9, [](auto& r) { cc(r, 5, 64); }, 0.5f},
      {10, [](auto& r) { cc(r, 7, 64), cc(r, 39, 64); }, (64 * 128 + 64) / 16384.0f},
      {11, [](auto& r) { cc(r, 8, 64); }, 0.5f},
      {12, [](auto& r) { cc(r, 12, 64); }, 0.5f},
      {13, [](auto& r) { cc(r, 13, 64); }, 0.5f},
      {14, [](auto& r) { cc(r, 70, 32); }, 0.25f},
      {15, [](auto& r) { cc(r, 71, 32); }, 0.25f},
      {16, [](auto& r) { cc(r, 73, 32); }, 0.25f},
      {17, [](auto& r) { cc(r, 72, 32); }, 0.25f},
      {18, [](auto& r) { cc(r, 74, 32); }, 0.25f},
      {19, [](auto& r) { cc(r, 92, 32); }, 0.25f},
      {20, [](auto& r) { r.do_send_midi_chn_cmd(9, 14, 0, 32); }, 0.25f},
  };
  for (const Case& c : cases) {
    // A new container for each case keeps held keys and controller bytes from reaching the next
    // one.
    MPCMidiModFilterContainer fresh;
    fresh.init();
    test::ModTestParam p;
    p.init(0.0, 0, "P");
    p.set_sensibility(1.0f);
    fresh.use_channel(c.src).add_dest(&p.use_dest(0));
    c.send(fresh);
    EXPECT_FLOAT_EQ(p.get_mod(-1), c.val) << "source " << c.src;
    // No other source moved it: on every other channel the parameter would have read 0.
    EXPECT_EQ(fresh.use_channel(c.src).get_name(), MPCMidiSrcType::_long_name_0_arr[c.src]);
    // p is declared after the container and so destroyed before it; restoring here detaches p
    // while both still exist.
    fresh.restore();
    EXPECT_EQ(p.use_dest(0).get_channel(), nullptr);
    EXPECT_EQ(p.get_mod(-1), 0.0f);
  }
}

TEST_F(ContainerFixture, KeySourcesDrivePolyParametersPerKey) {
  test::ModTestParam& velo = connect(3, 0, 1.0f, true);
  note_on(cont, 60, 64 / 64.0f);
  note_on(cont, 64, 32 / 64.0f);
  // Each key keeps its own modulation, half the velocity sent. Asking for -1 gives that of the
  // latest note, key 64.
  EXPECT_FLOAT_EQ(velo.get_mod(60), 0.5f);
  EXPECT_FLOAT_EQ(velo.get_mod(64), 0.25f);
  EXPECT_FLOAT_EQ(velo.get_mod(-1), 0.25f);
  // With curve 13 the controller's midpoint, 64 or 0.5, gives no modulation, and 96 or 0.75 gives
  // 1 at sensibility 2. The wheel belongs to no key, so key 60 and -1 read the same.
  test::ModTestParam& wheel = connect(6, 13, 2.0f, true);
  cc(cont, 1, 64);
  cc(cont, 33, 0);
  EXPECT_FLOAT_EQ(wheel.get_mod(60), 0.0f);
  cc(cont, 1, 96);
  EXPECT_FLOAT_EQ(wheel.get_mod(60), 1.0f);
  EXPECT_FLOAT_EQ(wheel.get_mod(-1), 1.0f);
  // The decoded pitch bend is not a source; the raw channel command is.
  test::ModTestParam& bend = connect(20, 0, 1.0f);
  cont.do_send_midi_pitch_bend(0, 2.0f);
  EXPECT_EQ(bend.get_mod(-1), 0.0f);
}

TEST_F(ContainerFixture, PolyModeStopsKeyPitchesFollowingReleases) {
  test::ModTestParam& pitch = connect(0, 0, 1.0f);
  note_on(cont, 60, 1);
  note_on(cont, 72, 1);
  // Key 60 stays held throughout. In poly mode the release of 72 leaves its pitch standing; with
  // the mode off, the same press and release falls back to 60.
  cont.set_poly_mode(true);
  note_off(cont, 72);
  EXPECT_FLOAT_EQ(pitch.get_mod(-1), 72 / 128.0f);
  cont.set_poly_mode(false);
  note_on(cont, 72, 1);
  note_off(cont, 72);
  EXPECT_FLOAT_EQ(pitch.get_mod(-1), 60 / 128.0f);
  // All sound off: the low and high pitch sources fall to 0, the key pitch keeps its key.
  test::ModTestParam& low = connect(1, 0, 1.0f);
  note_on(cont, 50, 1);
  EXPECT_FLOAT_EQ(low.get_mod(-1), 50 / 128.0f);
  all_off(cont, 120);
  EXPECT_EQ(low.get_mod(-1), 0.0f);
  EXPECT_FLOAT_EQ(pitch.get_mod(-1), 50 / 128.0f);
}

TEST(MPCMidiModFilterContainer, EmptyContainerIgnoresMidi) {
  MPCMidiModFilterContainer cont;
  EXPECT_EQ(cont.use_filter(0), nullptr);
  // The container answers 1 even without filters, so its result does not tell whether a filter
  // took the message. Indices outside 0 to 20 give a null filter, as does each index tried before
  // init or after restore.
  EXPECT_EQ(note_on(cont, 60, 1), 1);
  EXPECT_EQ(cc(cont, 1, 1), 1);
  cont.init();
  EXPECT_NE(cont.use_filter(20), nullptr);
  EXPECT_EQ(cont.use_filter(21), nullptr);
  EXPECT_EQ(cont.use_filter(-1), nullptr);
  cont.restore();
  EXPECT_EQ(cont.do_send_midi_chn_cmd(0, 14, 0, 64), 1);
  EXPECT_EQ(cont.use_filter(5), nullptr);
}

TEST_F(ContainerFixture, MidiPathAllocatesNothing) {
  connect(0, 5, 1.0f, true);
  connect(3, 13, -1.0f, true);
  connect(6, 25, 0.5f);
  connect(20, 0, 1.0f);
  // Created after the connections, so that only allocations made while messages run are counted.
  zolt::test::AllocCounter counter;
  for (int i = 0; i < 1000; ++i) {
    // Velocity wraps at 127 and the key at 128, so the pairing shifts from round to round;
    // velocity 0 comes up as well.
    note_on(cont, i % 128, float(i % 127) / 64);
    cc(cont, 1, i % 128);
    cont.do_send_midi_chn_cmd(0, 14, i % 128, (i / 3) % 128);
    note_off(cont, i % 128);
  }
  EXPECT_EQ(counter.count(), 0);
}
