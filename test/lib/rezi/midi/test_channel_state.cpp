/*
 * Checks how one MIDI channel turns controller, note and bend messages into calls on its client,
 * and how its state is saved and restored. The fixture's state sends to a Recorder, so a test
 * feeds messages and then reads the recorded calls. Order matters: a parameter number is chosen
 * before its data entry, and a pedal acts on note-offs that come after it. The last tests cover
 * the channel filter and an input with its sixteen channels, whose states load all together or not
 * at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "MidiFixtures.h"
#include "rezi/BigEndian.h"
#include "rezi/MidiChannelState.h"

using rezi::MidiChannelState;
using rezi_test::Recorder;

namespace {

class ChannelState : public testing::Test {
protected:
  void SetUp() override { s.init(rec, 3); }
  Recorder rec;
  MidiChannelState s;
  // Selects a registered parameter, then enters its value. The 14-bit number is split into 7-bit
  // halves: 16383 gives 127 and 127. The number goes first because data entry applies to the
  // parameter selected at that time.
  void rpn(int number, int msb, int lsb) {
    s.set_rpn_id_msb(number >> 7);
    s.set_rpn_id_lsb(number & 127);
    s.set_xrpn_msb(msb);
    s.set_xrpn_lsb(lsb);
  }
};

}  // namespace

TEST_F(ChannelState, NoteOnPitchFollowsTuning) {
  s.midi_note_on(60, 64, 0.0f);
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].what, "on");
  EXPECT_FLOAT_EQ(rec.calls[0].f, 60.0f);
  EXPECT_EQ(rec.calls[0].c, 64);  // velocity 1.0
  // 65 is one semitone above the centre of 64 and 50 adds hundredths: 60 + 1 + 0.5 = 61.5.
  rpn(1, 65, 50);
  s.midi_note_on(60, 64, 0.0f);
  EXPECT_FLOAT_EQ(rec.calls.back().f, 61.5f);
  rpn(2, 62, 0);  // coarse tuning: -2 semitones, hundredths dropped
  s.midi_note_on(60, 64, 0.0f);
  // The coarse value replaces the earlier 1.5 instead of adding to it: 60 - 2 = 58.
  EXPECT_FLOAT_EQ(rec.calls.back().f, 58.0f);
}

TEST_F(ChannelState, PitchBendWithRangeAndNullRpn) {
  struct Case {
    int lsb, msb;
    double bend;
  };
  // The 14-bit bend is msb * 128 + lsb with its centre at 8192, scaled by the default range of 2:
  // 127, 127 gives (16383 - 8192) * 2 / 8192, just under 2, and 0, 0 gives exactly -2.
  for (const Case& c : {Case{0, 64, 0.0}, Case{127, 127, 8191 * 2.0 / 8192}, Case{0, 0, -2.0}}) {
    s.set_pitch_bend(c.lsb, c.msb);
    EXPECT_NEAR(rec.calls.back().f, c.bend, 1e-6);
  }
  rpn(0, 12, 0);
  s.set_pitch_bend(127, 127);
  EXPECT_NEAR(rec.calls.back().f, 8191 * 12.0 / 8192, 1e-5);
  rpn(16383, 0, 0);  // the null RPN resets range and tuning
  EXPECT_DOUBLE_EQ(s.get_pitch_bend_range(), 2.0);
  EXPECT_EQ(s.get_rpn_id(), 0);
}

TEST_F(ChannelState, SustainHoldsNoteOffsUntilReleased) {
  s.transmit_channel_command(11, 64, 64);
  s.midi_note_on(60, 100, 0);
  const std::size_t before = rec.only("off").size();
  s.midi_note_off(60, 10);
  EXPECT_EQ(rec.only("off").size(), before);
  s.transmit_channel_command(11, 64, 127);  // already down: releases nothing
  EXPECT_EQ(rec.only("off").size(), before);
  s.transmit_channel_command(11, 64, 63);  // 63 counts as up
  ASSERT_EQ(rec.only("off").size(), before + 1);
  EXPECT_EQ(rec.only("off").back().a, 60);
  // The held-back note-off goes out with velocity 1.0, not with one derived from the 10 passed at
  // key release.
  EXPECT_FLOAT_EQ(rec.only("off").back().f, 1.0f);
  // every control change also reaches the client as a channel command
  EXPECT_EQ(rec.only("cmd").size(), 3u);
}

TEST_F(ChannelState, AStateThatLiftsThePedalReleasesTheHeldBackNotes) {
  std::vector<uint8_t> pedal_up(28);
  // Taken while the pedal is up, so reading it back later acts as a pedal release.
  s.write_to_memory(pedal_up.data());
  s.transmit_channel_command(11, 64, 127);
  s.midi_note_on(60, 100, 0);
  s.midi_note_off(60, 10);
  s.midi_note_on(62, 100, 0);
  ASSERT_TRUE(rec.only("off").empty());
  ASSERT_EQ(s.read_from_memory(pedal_up.data(), 28), 0);
  EXPECT_FALSE(s.is_sustain_down());
  ASSERT_EQ(rec.only("off").size(), 1u);  // the note whose key is up, not the one still held
  EXPECT_EQ(rec.only("off")[0].a, 60);
  s.midi_note_off(62, 10);
  EXPECT_EQ(rec.only("off").size(), 2u);
}

TEST_F(ChannelState, SostenutoKeepsOnlyNotesHeldWhenPressed) {
  s.midi_note_on(60, 100, 0);
  s.transmit_channel_command(11, 66, 100);
  s.midi_note_on(62, 100, 0);
  // 62 was struck after the pedal went down, so its note-off passes at once; that of 60 waits
  // until the pedal lifts.
  s.midi_note_off(62, 0);
  s.midi_note_off(60, 0);
  auto offs = rec.only("off");
  ASSERT_EQ(offs.size(), 1u);
  EXPECT_EQ(offs[0].a, 62);
  s.transmit_channel_command(11, 66, 0);
  offs = rec.only("off");
  ASSERT_EQ(offs.size(), 2u);
  EXPECT_EQ(offs[1].a, 60);

  // a note struck again while its note-off is held back is not ended by the pedal
  s.transmit_channel_command(11, 64, 127);
  s.midi_note_on(64, 100, 0);
  s.midi_note_off(64, 0);
  s.midi_note_on(64, 100, 0);
  s.transmit_channel_command(11, 64, 0);
  EXPECT_EQ(rec.only("off").size(), 2u);
  EXPECT_TRUE(s.is_note_held(64));
}

TEST_F(ChannelState, NrpnDataEntryKeepsValuesBelow2048) {
  s.set_nrpn_id_msb(1);
  s.set_nrpn_id_lsb(2);
  s.set_xrpn_msb(3);
  // The number is 1 * 128 + 2 = 130. Its value is 3 * 128 = 384, to which the LSB then adds 4.
  EXPECT_EQ(s.get_nrpn_val(), 384);
  s.set_xrpn_lsb(4);
  EXPECT_EQ(s.get_nrpn_val(), 388);
  s.set_nrpn_id_msb(20);  // 2562: accepted as a number, its value reads 0
  s.set_xrpn_msb(5);
  EXPECT_EQ(s.get_nrpn_val(), 0);
  EXPECT_EQ(s.get_data_entry_type(), MidiChannelState::DataEntryType_NRPN);
}

TEST_F(ChannelState, StateRoundTripAndBadBlobs) {
  s.set_program(5);
  s.transmit_channel_command(11, 64, 100);
  rpn(0, 12, 0);
  rpn(1, 70, 3);
  // 96 * 128 = 12288 is half way up from the centre, so the range of 12 gives a bend of 6
  // semitones.
  s.set_pitch_bend(0, 96);
  std::vector<uint8_t> img(28);
  s.write_to_memory(img.data());

  Recorder rec2;
  MidiChannelState t;
  t.init(rec2, 3);
  ASSERT_EQ(t.read_from_memory(img.data(), 28), 0);
  std::vector<uint8_t> back(28);
  t.write_to_memory(back.data());
  EXPECT_EQ(back, img);
  // Loading also sends the restored bend, since the client would otherwise keep its old one.
  ASSERT_FALSE(rec2.only("bend").empty());
  EXPECT_FLOAT_EQ(rec2.only("bend").back().f, float(s.get_pitch_bend()));
  EXPECT_TRUE(t.is_sustain_down());

  // refused: too short, unknown version, a non-finite bend; nothing changes
  MidiChannelState u;
  Recorder rec3;
  u.init(rec3, 0);
  std::vector<uint8_t> fresh(28);
  u.write_to_memory(fresh.data());
  auto bad_version = img;
  // Byte 3 is the low byte of the big-endian version.
  bad_version[3] = 7;
  auto nan_bend = img;
  rezi::be::write_f32_bits(nan_bend.data() + 24, std::numeric_limits<float>::quiet_NaN());
  EXPECT_NE(u.read_from_memory(img.data(), 27), 0);
  EXPECT_NE(u.read_from_memory(bad_version.data(), 28), 0);
  EXPECT_NE(u.read_from_memory(nan_bend.data(), 28), 0);
  std::vector<uint8_t> now(28);
  u.write_to_memory(now.data());
  EXPECT_EQ(now, fresh);

  // clamped: out-of-range fields and a bend beyond the range
  auto wild = img;
  rezi::be::write_s16(wild.data() + 16, -5);      // RPN number
  rezi::be::write_s16(wild.data() + 22, 0x7FFF);  // range value
  rezi::be::write_s16(wild.data() + 20, -1);      // tuning value
  rezi::be::write_f32_bits(wild.data() + 24, 1e30f);
  ASSERT_EQ(u.read_from_memory(wild.data(), 28), 0);
  EXPECT_EQ(u.get_rpn_id(), 0);
  // The range value is cut to the 14-bit maximum of 16383, that is 127 semitones and 127
  // hundredths: 127 + 1.27 = 128.27.
  EXPECT_LE(u.get_pitch_bend_range(), 128.27 + 1e-9);
  EXPECT_LE(u.get_pitch_bend(), u.get_pitch_bend_range());
  EXPECT_TRUE(std::isfinite(u.get_pitch_modifier()));

  const uint8_t version0[4] = {0, 0, 0, 0};
  EXPECT_EQ(u.read_from_memory(version0, 4), 0);  // an empty state changes nothing
}

TEST(MidiChannelFilter, PassesOneChannelOrAll) {
  rezi::MidiChannelFilter f;
  EXPECT_EQ(f.do_send_midi_note_on(4, 60, 60, 0, 1, true), 1);
  f.set_channel(3);
  // 2 is the answer for a channel that is filtered out, 1 for one that passes.
  EXPECT_EQ(f.do_send_midi_note_on(4, 60, 60, 0, 1, true), 2);
  EXPECT_EQ(f.do_send_midi_note_on(3, 60, 60, 0, 1, true), 1);
  EXPECT_EQ(f.do_send_midi_reset(), 0);
}

TEST(MidiInChnState, SixteenChannelsRoundTripAndABadChannelChangesNone) {
  rezi_test::TestMidiIn a;
  ASSERT_EQ(a.init(), 0);
  // Each channel gets its own program number, so a state restored to the wrong channel would show.
  for (int chn = 0; chn < 16; ++chn) a.use_channel(chn).set_program(chn + 1);
  a.use_channel(9).transmit_channel_command(11, 66, 127);
  std::vector<uint8_t> img(std::size_t(a.get_object_size()));
  // 4 bytes in front + 16 channels * 28 bytes = 452.
  ASSERT_EQ(img.size(), 452u);
  a.write_to_memory(img.data());

  rezi_test::TestMidiIn b;
  ASSERT_EQ(b.init(), 0);
  std::vector<uint8_t> fresh(img.size());
  b.write_to_memory(fresh.data());

  // refused as a whole: a short image, an unknown version or a NaN bend in channel 5
  auto bad_version = img;
  // Channel 5's block starts at 4 + 5 * 28 = 144. Channels 0 to 4 are valid and come first, so a
  // loader that applied each channel as it read it would leave those changed.
  bad_version[4 + 5 * 28 + 3] = 9;
  auto nan_bend = img;
  rezi::be::write_f32_bits(nan_bend.data() + 4 + 5 * 28 + 24, std::numeric_limits<float>::quiet_NaN());
  struct Case {
    const std::vector<uint8_t>* image;
    int64_t nbr_bytes;
  };
  for (const Case& c : {Case{&img, 451}, Case{&bad_version, 452}, Case{&nan_bend, 452}}) {
    EXPECT_NE(b.read_from_memory(c.image->data(), c.nbr_bytes), 0);
    std::vector<uint8_t> now(img.size());
    b.write_to_memory(now.data());
    EXPECT_EQ(now, fresh) << c.nbr_bytes;
  }

  ASSERT_EQ(b.read_from_memory(img.data(), int64_t(img.size())), 0);
  std::vector<uint8_t> back(img.size());
  b.write_to_memory(back.data());
  EXPECT_EQ(back, img);
  EXPECT_TRUE(b.use_channel(9).is_sostenuto_down());
}
