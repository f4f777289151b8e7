#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MidiFixtures.h"
#include "rezi/MidiChannelState.h"
#include "rezi/MidiReceiverAsync2Sync.h"
#include "support/AllocCounter.h"

using rezi_test::Recorder;

namespace {

using Scheduler = rezi::MidiReceiverAsync2Sync<64>;

// The render loop of a product: sub-blocks of at most 64 frames cut at event stamps.
std::vector<long> render_block(Scheduler& s, long nbr_frames, long& pos) {
  std::vector<long> lens;
  long done = 0;
  while (done < nbr_frames) {
    pos = done;
    const long len = s.prepare_sub_block(nbr_frames - done, 64);
    lens.push_back(len);
    s.advance_position(len);
    done += len;
  }
  pos = nbr_frames;
  s.end_block();
  return lens;
}

void note_on_at(Scheduler& s, long stamp, int note) {
  s.do_set_time_stamp(stamp);
  s.do_send_midi_note_on(0, note, float(note), 0, 1, true);
}

}  // namespace

TEST(MidiScheduler, CutsSubBlocksAtEventStamps) {
  Scheduler s;
  Recorder r;
  long pos = 0;
  r.frame_src = &pos;
  s.register_receiver(r);
  note_on_at(s, 100, 2);
  note_on_at(s, 10, 1);  // queued later with a smaller stamp: delivered first
  EXPECT_EQ(render_block(s, 256, pos), (std::vector<long>{10, 64, 26, 64, 64, 28}));
  ASSERT_EQ(r.calls.size(), 2u);
  EXPECT_EQ(r.calls[0].a, 1);
  EXPECT_EQ(r.calls[0].frame, 10);
  EXPECT_EQ(r.calls[1].a, 2);
  EXPECT_EQ(r.calls[1].frame, 100);

  // stamp 0 before the first sub-block, a stamp beyond the block after the last, equal stamps
  // in queuing order; a negative stamp counts as 0
  note_on_at(s, 300, 5);
  note_on_at(s, -4, 3);
  s.do_send_midi_note_on(0, 4, 4, 0, 1, true);
  r.calls.clear();
  EXPECT_EQ(render_block(s, 128, pos), (std::vector<long>{64, 64}));
  ASSERT_EQ(r.calls.size(), 3u);
  EXPECT_EQ(r.calls[0].a, 3);
  EXPECT_EQ(r.calls[0].frame, 0);
  EXPECT_EQ(r.calls[1].a, 4);
  EXPECT_EQ(r.calls[2].a, 5);
  EXPECT_EQ(r.calls[2].frame, 128);
}

TEST(MidiScheduler, BurstBeyondThePoolIsDeliveredEarlyNotLost) {
  Scheduler s;
  Recorder r;
  long pos = -1;
  r.frame_src = &pos;
  s.register_receiver(r);
  for (int i = 0; i < 70; ++i) note_on_at(s, 2 * i, i);
  EXPECT_EQ(r.calls.size(), 64u);  // delivered when the 65th was queued
  for (const auto& c : r.calls) EXPECT_EQ(c.frame, -1);
  render_block(s, 256, pos);
  ASSERT_EQ(r.calls.size(), 70u);
  for (int i = 0; i < 70; ++i) EXPECT_EQ(r.calls[std::size_t(i)].a, i);
  EXPECT_EQ(r.calls[64].frame, 128);
}

TEST(MidiScheduler, ConsumedEventsStopAndAllNotesOffReachesEveryone) {
  Scheduler s;
  Recorder before, filter_like, after;
  filter_like.stop_chn = 4;
  s.register_receiver(before);
  s.register_receiver(filter_like);
  s.register_receiver(after);
  s.do_send_midi_cc(4, 7, 100);
  s.do_send_midi_cc(3, 7, 100);
  s.do_send_midi_rpn(3, 1, 2);  // not scheduled
  long pos = 0;
  render_block(s, 64, pos);
  EXPECT_EQ(before.calls.size(), 2u);
  ASSERT_EQ(after.calls.size(), 1u);
  EXPECT_EQ(after.calls[0].chn, 3);

  s.sync_midi_all_notes_off();
  EXPECT_EQ(after.only("cmd").size(), 16u);
  EXPECT_EQ(filter_like.only("cmd").size(), 16u);
}

namespace {

// Queues a note-off for every note-on it sees, stamped earlier than the note-on itself.
struct Echo : Recorder {
  Scheduler* s = nullptr;
  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override {
    Recorder::do_send_midi_note_on(chn, note, pitch, second, velo, flag);
    s->do_set_time_stamp(0);
    s->do_send_midi_note_off(chn, note, 0);
    return 1;
  }
};

}  // namespace

TEST(MidiScheduler, EventsQueuedDuringDeliveryComeAfterTheCurrentOne) {
  Scheduler s;
  Echo e;
  e.s = &s;
  s.register_receiver(e);
  note_on_at(s, 20, 1);
  note_on_at(s, 40, 2);
  long pos = 0;
  e.frame_src = &pos;
  render_block(s, 64, pos);
  std::vector<std::string> order;
  for (const auto& c : e.calls) order.push_back(c.what + std::to_string(c.a));
  EXPECT_EQ(order, (std::vector<std::string>{"on1", "off1", "on2", "off2"}));
}

TEST(MidiScheduler, QueuingDuringDeliveryWithAFullPoolKeepsTheOrderForLaterReceivers) {
  // A full pool (64 events queued), then the first receiver answers every note-on with a
  // note-off: the receiver behind it still sees every event once, in stamp order.
  Scheduler s;
  Echo e;
  e.s = &s;
  Recorder behind;
  s.register_receiver(e);
  s.register_receiver(behind);
  for (int i = 0; i < 64; ++i) note_on_at(s, i, i);
  ASSERT_TRUE(behind.calls.empty());
  long pos = 0;
  render_block(s, 128, pos);
  std::vector<std::string> want;
  for (int i = 0; i < 64; ++i) {
    want.push_back("on" + std::to_string(i));
    want.push_back("off" + std::to_string(i));
  }
  for (const Recorder* r : std::vector<const Recorder*>{&e, &behind}) {
    std::vector<std::string> order;
    for (const auto& c : r->calls) order.push_back(c.what + std::to_string(c.a));
    EXPECT_EQ(order, want);
  }
}

namespace {

// Answers each note-on with a note-off and a control change, both stamped `delay` frames after
// the note-on (whose stamp is its note number).
struct Twice : Recorder {
  Scheduler* s = nullptr;
  long delay = 0;
  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override {
    Recorder::do_send_midi_note_on(chn, note, pitch, second, velo, flag);
    s->do_set_time_stamp(note + delay);
    s->do_send_midi_note_off(chn, note, 0);
    s->do_send_midi_cc(chn, note, 1);
    return 1;
  }
};

}  // namespace

TEST(MidiScheduler, AnswersQueuedDuringDeliveryFollowInStampOrderWhateverThePoolsFill) {
  // 64 note-ons fill the pool; every one is answered with two events. Each receiver sees all
  // 192 events once, in stamp order, equal stamps in queuing order: no answer overtakes the
  // note-on it answers, for the receiver behind the one that answers as well.
  for (long delay : {0L, 100L, 300L}) {
    Scheduler s;
    Twice t;
    t.s = &s;
    t.delay = delay;
    Recorder behind;
    s.register_receiver(t);
    s.register_receiver(behind);
    for (int i = 0; i < 64; ++i) note_on_at(s, i, i);
    long pos = 0;
    render_block(s, 256, pos);

    struct Queued {
      long stamp;
      std::string what;
    };
    std::vector<Queued> queued;
    for (int i = 0; i < 64; ++i) queued.push_back({i, "on" + std::to_string(i)});
    for (int i = 0; i < 64; ++i) {
      queued.push_back({i + delay, "off" + std::to_string(i)});
      queued.push_back({i + delay, "cc" + std::to_string(i)});
    }
    std::stable_sort(queued.begin(), queued.end(), [](const Queued& a, const Queued& b) { return a.stamp < b.stamp; });
    std::string want;
    for (const Queued& q : queued) want += q.what + " ";
    for (const Recorder* r : std::vector<const Recorder*>{&t, &behind}) {
      std::string order;
      for (const auto& c : r->calls) order += c.what + std::to_string(c.a) + " ";
      EXPECT_EQ(order, want) << "delay " << delay << (r == &t ? ", answering receiver" : ", receiver behind");
    }
  }
}

TEST(MidiScheduler, TheMidiRoadAllocatesNothingAfterInit) {
  Scheduler s;
  Recorder r;
  r.calls.reserve(4096);
  s.register_receiver(r);
  rezi::MidiChannelState chn;
  chn.init(s, 0);
  zolt::test::AllocCounter c;
  for (int block = 0; block < 20; ++block) {
    for (int i = 0; i < 100; ++i) {
      s.do_set_time_stamp(i * 2);
      chn.midi_note_on(i % 128, 100, 0);
      chn.transmit_channel_command(9, i % 128, 100);
    }
    long done = 0;
    while (done < 256) {
      const long len = s.prepare_sub_block(256 - done, 64);
      s.advance_position(len);
      done += len;
    }
    s.end_block();
  }
  EXPECT_EQ(c.count(), 0);
  EXPECT_EQ(r.only("on").size(), 2000u);
}
