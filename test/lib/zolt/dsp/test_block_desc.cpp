/*
 * Checks a descriptor that holds a channel count, an activity state and a fixed table of 64
 * channel pointers to buffers that belong to the caller. The tests point it at stack arrays, then
 * change the count, assign, copy or offset it and read the entries back. It is valid when each
 * entry below the count is set. Raising the count nulls the entries that come into range, while
 * lowering it leaves the old pointers in the table. Counts and indexes outside the capacity throw
 * and leave the object as it was.
 */
#include "zolt/dsp/AudioDataMultiChn.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/AllocCounter.h"

namespace {

using zolt::dsp::AudioDataMultiChn;

TEST(AudioDataMultiChnTest, DefaultObjectIsEmptyAndValid) {
  const AudioDataMultiChn d;
  EXPECT_EQ(d.get_nbr_chn(), 0);
  EXPECT_EQ(d.get_activity(), 0);
  // With a count of 0 there is no entry that could be null, so an empty object counts as valid.
  EXPECT_TRUE(d.is_valid());
  for (int c = 0; c < AudioDataMultiChn::MAX_NBR_CHN; ++c) {
    EXPECT_EQ(d.use_chn(c), nullptr);
  }
}

TEST(AudioDataMultiChnTest, ValidOnlyOnceEveryChannelIsSet) {
  float a[4];
  float b[4];
  AudioDataMultiChn d(2);
  EXPECT_EQ(d.get_nbr_chn(), 2);
  EXPECT_FALSE(d.is_valid());
  d.set_chn(0, a);
  EXPECT_FALSE(d.is_valid());
  d.set_chn(1, b);
  EXPECT_TRUE(d.is_valid());

  // Going from 2 to 4 nulls entries 2 and 3, so the object is invalid until both are set.
  d.set_nbr_chn(4);
  EXPECT_EQ(d.use_chn(2), nullptr);
  EXPECT_EQ(d.use_chn(3), nullptr);
  EXPECT_FALSE(d.is_valid());
  d.set_nbr_chn(1);
  EXPECT_TRUE(d.is_valid());
  EXPECT_EQ(d.use_chn(1), b);  // a smaller count clears nothing
  // Entry 1 still held b, but coming back into range nulls it: a stale pointer cannot return just
  // by raising the count.
  d.set_nbr_chn(2);
  EXPECT_EQ(d.use_chn(1), nullptr);
  EXPECT_FALSE(d.is_valid());
}

TEST(AudioDataMultiChnTest, SetAllMovesEveryChannelByTheOffset) {
  float l[128];
  float r[128];
  float* list[2] = {l, r};
  AudioDataMultiChn d;
  // Set before set_all() to show that the call leaves the activity alone.
  d.set_activity(AudioDataMultiChn::Activity_SIGNAL);
  // The offset counts samples, not bytes, and is added to each pointer of the list.
  d.set_all(2, list, 64);
  EXPECT_EQ(d.get_nbr_chn(), 2);
  EXPECT_EQ(d.use_chn(0), l + 64);
  EXPECT_EQ(d.use_chn_ro(1), r + 64);
  EXPECT_EQ(d.use_chn_list()[1], r + 64);
  EXPECT_EQ(d.use_chn_list_ro()[0], l + 64);
  EXPECT_EQ(d.get_activity(), AudioDataMultiChn::Activity_SIGNAL);
}

TEST(AudioDataMultiChnTest, AssignmentKeepsTheEntriesAboveTheSourceCount) {
  float buf[4][8];
  AudioDataMultiChn four(4);
  for (int c = 0; c < 4; ++c) {
    four.set_chn(c, buf[c]);
  }
  AudioDataMultiChn two(2);
  float x[8];
  float y[8];
  two.set_chn(0, x);
  two.set_chn(1, y);
  two.set_activity(AudioDataMultiChn::Activity_SILENT);

  // Takes over the count, the activity and the first two entries only; entries 2 and 3 keep their
  // own pointers.
  four = two;
  EXPECT_EQ(four.get_nbr_chn(), 2);
  EXPECT_EQ(four.get_activity(), AudioDataMultiChn::Activity_SILENT);
  EXPECT_EQ(four.use_chn(0), x);
  EXPECT_EQ(four.use_chn(1), y);
  EXPECT_EQ(four.use_chn(2), buf[2]);
  EXPECT_EQ(four.use_chn(3), buf[3]);
  // From 2 to 3 only entry 2 comes into range and is nulled. Entry 3 is still above the count and
  // keeps its pointer.
  four.set_nbr_chn(3);
  EXPECT_EQ(four.use_chn(2), nullptr);
  EXPECT_EQ(four.use_chn(3), buf[3]);

  // A copy starts from null entries: nothing above the source's count comes along.
  AudioDataMultiChn copy(four);
  EXPECT_EQ(copy.get_nbr_chn(), 3);
  EXPECT_EQ(copy.use_chn(0), x);
  EXPECT_EQ(copy.use_chn(3), nullptr);
}

TEST(AudioDataMultiChnTest, CopyChannelDataLeavesCountAndActivity) {
  float buf[3][8];
  AudioDataMultiChn three(3);
  for (int c = 0; c < 3; ++c) {
    three.set_chn(c, buf[c]);
  }
  three.set_activity(AudioDataMultiChn::Activity_SIGNAL);
  AudioDataMultiChn one(1);
  // Copies entries beyond the target's own count of 1, and these can be read without raising it.
  one.copy_chn_data(three);
  EXPECT_EQ(one.get_nbr_chn(), 1);
  EXPECT_EQ(one.get_activity(), AudioDataMultiChn::Activity_UNKNOWN);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(one.use_chn(c), buf[c]);
  }
}

TEST(AudioDataMultiChnTest, ReadOnlyAndWritableViewsShareTheEntries) {
  const float src[4] = {};
  AudioDataMultiChn d(1);
  // The entry can be fetched as writable although the data is const. Writing through it would be
  // undefined behaviour, so the caller has to remember which it passed.
  d.set_chn_ro(0, src);
  EXPECT_EQ(d.use_chn(0), src);
  EXPECT_EQ(d.use_chn_ro(0), src);
}

TEST(AudioDataMultiChnTest, ActivityCanBeSetThroughAConstObject) {
  const AudioDataMultiChn d(1);
  d.set_activity(AudioDataMultiChn::Activity_SILENT);
  EXPECT_EQ(d.get_activity(), AudioDataMultiChn::Activity_SILENT);
}

TEST(AudioDataMultiChnTest, CountsAndIndexesOutsideTheCapacityThrow) {
  float buf[4];
  float* list[1] = {buf};
  AudioDataMultiChn d(2);
  d.set_chn(0, buf);
  d.set_chn(1, buf);
  // A count may be 64 but an index stops at 63, so 65 is the first bad value here and 64 in the
  // index loop below.
  for (int bad : {-1, 65, 1000}) {
    SCOPED_TRACE(bad);
    // Braces are needed: with parentheses the statement would declare a variable named bad.
    EXPECT_THROW(AudioDataMultiChn{bad}, std::out_of_range);
    EXPECT_THROW(d.set_nbr_chn(bad), std::out_of_range);
    // The list has one entry, so the count must be refused before the list is read.
    EXPECT_THROW(d.set_all(bad, list, 0), std::out_of_range);
  }
  for (int bad : {-1, 64, 1000}) {
    SCOPED_TRACE(bad);
    // Indexes are checked against the capacity and not the current count.
    EXPECT_THROW(d.set_chn(bad, buf), std::out_of_range);
    EXPECT_THROW(d.set_chn_ro(bad, buf), std::out_of_range);
    EXPECT_THROW(d.use_chn(bad), std::out_of_range);
    EXPECT_THROW(d.use_chn_ro(bad), std::out_of_range);
  }
  // A refused call changes nothing.
  EXPECT_EQ(d.get_nbr_chn(), 2);
  EXPECT_TRUE(d.is_valid());

  // The ends of the ranges are accepted.
  AudioDataMultiChn full(64);
  full.set_chn(63, buf);
  EXPECT_EQ(full.use_chn(63), buf);
  full.set_nbr_chn(0);
  EXPECT_TRUE(full.is_valid());
}

TEST(AudioDataMultiChnTest, NothingAllocates) {
  float buf[2][8];
  float* list[2] = {buf[0], buf[1]};
  // Starts before the first descriptor is built, so construction is counted too.
  zolt::test::AllocCounter counter;
  AudioDataMultiChn d(2);
  d.set_all(2, list, 0);
  AudioDataMultiChn copy(d);
  copy = d;
  copy.set_nbr_chn(8);
  EXPECT_EQ(counter.count(), 0);
}

}  // namespace
