/*
 * Plays scripted notes into a FourbMidiModFiltersMgr and checks the value that each of its four
 * channels' sources holds at the end of every sub-block. The fixture sets up a new manager for
 * each test, and run() drives it: pre_process first, then that sub-block's notes, then one reading
 * per channel. Triggers last one sub-block while pitch and velocity hold, so the order of these
 * calls decides what is read.
 */
#include "fourbrine/FourbMidiModFiltersMgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "rezi/ModSrc.h"
#include "support/AllocCounter.h"

namespace {

using fourbrine::FourbMidiModFiltersMgr;

// A scripted event; velo is read for a note-on only, as the note-off call takes none.
struct Note {
  int sub_block;
  bool on;
  int key;
  float velo;
};

// The values of the four channels' sources at the end of each sub-block, as the generators
// read them, with the notes dispatched after the sub-block's pre_process.
std::vector<std::vector<float>> run(FourbMidiModFiltersMgr& mgr, const std::vector<Note>& notes, int nbr_sub_blocks) {
  std::vector<std::vector<float>> out;
  for (int b = 0; b < nbr_sub_blocks; ++b) {
    mgr.pre_process();
    // Notes of one sub-block go out in list order, so the later of two note-ons sets the current
    // note.
    for (const Note& n : notes) {
      if (n.sub_block != b) continue;
      if (n.on) {
        mgr.do_send_midi_note_on(0, n.key, float(n.key), 0.0f, n.velo, true);
      } else {
        mgr.do_send_midi_note_off(0, n.key, 0.0f);
      }
    }
    std::vector<float> v;
    for (int c = 0; c < 4; ++c) v.push_back(mgr.use_filter_channel(c).get_src()->get_val());
    out.push_back(v);
  }
  return out;
}

struct MgrFixture : ::testing::Test {
  FourbMidiModFiltersMgr mgr;
  void SetUp() override {
    mgr.init();
    mgr.reserve_nbr_dest(37);
  }
};

}  // namespace

TEST_F(MgrFixture, FourFiltersEachOnItsOwnChannel) {
  ASSERT_EQ(mgr.get_nbr_filter(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(mgr.use_filter_channel(i).get_src(), &mgr.use_filter(i)->use_src(0)) << i;
    EXPECT_EQ(mgr.use_filter(i)->use_src(0).get_channel(), &mgr.use_filter_channel(i)) << i;
  }
  // The kinds in this order give the columns of the expected rows below: key trigger, velocity
  // trigger, pitch, velocity.
  EXPECT_NE(dynamic_cast<rezi::MidiModFilterTrig*>(mgr.use_filter(0)), nullptr);
  EXPECT_NE(dynamic_cast<rezi::MidiModFilterTrigVelo*>(mgr.use_filter(1)), nullptr);
  EXPECT_NE(dynamic_cast<rezi::MidiModFilterPitch*>(mgr.use_filter(2)), nullptr);
  EXPECT_NE(dynamic_cast<rezi::MidiModFilterVelo*>(mgr.use_filter(3)), nullptr);
}

TEST_F(MgrFixture, NotesGiveOneSubBlockTriggersAndKeptLevels) {
  const std::vector<Note> notes = {
      {1, true, 60, 0.5f},   // note 60 on
      {3, false, 60, 0.0f},  // and off
      {5, true, 72, 0.8f},  {5, true, 48, 0.4f},  // two keys (48 is the current note)
      {7, false, 72, 0.0f},  // one released: no -1
      {8, false, 48, 0.0f},  // the last: -1
      {9, true, 72, 0.9f},  {10, true, 74, 0.6f},  // mode 0: retriggers while held
  };
  // One row per sub-block from 0. Pitch comes out as (key - 60) / 48: key 48 gives -12 / 48 =
  // -0.25, key 74 gives 14 / 48. The release in sub-block 7 leaves key 48 held, hence no -1 until
  // sub-block 8.
  const std::vector<std::vector<float>> expect = {
      // key trig, velo trig, pitch, velocity
      {0, 0, 0, 0},
      {1, 0.5f, 0, 0.5f},
      {0, 0, 0, 0.5f},
      {-1, -1, 0, 0.5f},
      {0, 0, 0, 0.5f},
      {1, 0.4f, -0.25f, 0.4f},
      {0, 0, -0.25f, 0.4f},
      {0, 0, -0.25f, 0.4f},
      {-1, -1, -0.25f, 0.4f},
      {1, 0.9f, 0.25f, 0.9f},
      {1, 0.6f, 14.0f / 48, 0.6f},
      {0, 0, 14.0f / 48, 0.6f},
  };
  const auto got = run(mgr, notes, int(expect.size()));
  for (std::size_t b = 0; b < expect.size(); ++b) {
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(got[b][c], expect[b][c]) << "sub-block " << b << " channel " << c;
  }
}

TEST_F(MgrFixture, NotesOutsideTheMidiRangeChangeNoSource) {
  // Two sub-blocks, so that the trigger of key 72 is over while its pitch (12 / 48 = 0.25) and
  // velocity stay to be compared. The key is still held, so a stray note-off taken for its release
  // would show as -1.
  run(mgr, {{0, true, 72, 0.7f}}, 2);
  const std::vector<Note> wild = {{0, true, 128, 0.9f}, {0, true, -1, 0.9f}, {0, true, 1000, 0.9f},
                                  {0, false, 128, 0.0f}, {0, false, -3, 0.0f}};
  const auto got = run(mgr, wild, 1);
  EXPECT_EQ(got[0], (std::vector<float>{0, 0, 0.25f, 0.7f}));
  EXPECT_EQ(mgr.do_send_midi_velo(0, 200, 0.3f), 1);
  EXPECT_FLOAT_EQ(mgr.use_filter_channel(3).get_src()->get_val(), 0.7f);
}

TEST_F(MgrFixture, DispatchAndPreProcessAllocateNothing) {
  zolt::test::AllocCounter c;
  for (int b = 0; b < 64; ++b) {
    mgr.pre_process();
    // Each key is pressed on an even pass and released on the next, from 40 up to 69, then from 40
    // again.
    const int key = 40 + (b / 2) % 30;
    if ((b % 2) == 0) {
      mgr.do_send_midi_note_on(0, key, 0.0f, 0.0f, 0.5f, true);
    } else {
      mgr.do_send_midi_note_off(0, key, 0.0f);
    }
  }
  EXPECT_EQ(c.count(), 0);
}
