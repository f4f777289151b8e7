// Ring-buffer vectorizer segment runs.

#include "dsp/RingBufferVectorizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct SegRun {
  std::vector<std::int64_t> segs;
  std::vector<std::int64_t> end_pos;
};

SegRun walk(dsp::RingBufferVectorizer& v) {
  SegRun r;
  int guard = 0;
  // The guard ends the loop after 999 segments, so a run whose remaining count never reaches zero
  // fails the comparison instead of hanging.
  while (v.get_remaining() > 0 && ++guard < 1000) {
    r.segs.push_back(v.get_seg_len());
    v.next();
  }
  for (int c = 0; c < v.get_nbr_curs(); ++c) {
    r.end_pos.push_back(v.get_curs_pos(c));
  }
  return r;
}

TEST(RingBufferVectorizer, Segments) {
  struct Case {
    std::int64_t ring, len;
    std::vector<std::int64_t> pos, segs, end_pos;
  };
  // A segment ends where the first cursor reaches the ring's end or the run is used up. With ring
  // 8, length 10 and cursors 1 and 6, cursor 6 wraps after 2, the other, now at 3, after 5 more,
  // and 3 samples remain; the ends are 11 mod 8 = 3 and 16 mod 8 = 0.
  const Case cases[] = {
      {8, 5, {6}, {2, 3}, {3}},
      {8, 10, {1, 6}, {2, 5, 3}, {3, 0}},
      {8, 0, {3}, {}, {3}},
      {8, 4, {4}, {4}, {0}},
      {8, 20, {0}, {8, 8, 4}, {4}},
      {64, 100, {10, 2, 63}, {1, 53, 8, 3, 35}, {46, 38, 35}},
  };
  for (const auto& c : cases) {
    dsp::RingBufferVectorizer v(c.ring);
    ASSERT_EQ(v.start(c.len, int(c.pos.size()), c.pos.data()), 0);
    const SegRun r = walk(v);
    EXPECT_EQ(r.segs, c.segs) << "ring " << c.ring << " len " << c.len;
    EXPECT_EQ(r.end_pos, c.end_pos) << "ring " << c.ring << " len " << c.len;
  }

  // Restart continues where the last run ended.
  dsp::RingBufferVectorizer v(8);
  v.start(5, 6);
  walk(v);
  // The first run left the cursor at (6 + 5) mod 8 = 3, hence 5 samples to the wrap, then 1.
  ASSERT_EQ(v.restart(6), 0);
  const SegRun r = walk(v);
  EXPECT_EQ(r.segs, (std::vector<std::int64_t>{5, 1}));
  EXPECT_EQ(r.end_pos, (std::vector<std::int64_t>{1}));

  v.start(3, 1, 2);
  EXPECT_EQ(v.get_nbr_curs(), 2);
  // Resizing with 3 samples pending drops the run and rewinds both cursors.
  v.set_size(16);
  EXPECT_EQ(v.get_curs_pos(0), 0);
  EXPECT_EQ(v.get_curs_pos(1), 0);
  EXPECT_EQ(v.get_remaining(), 0);
}

TEST(RingBufferVectorizer, RefusesPositionsOutsideTheRingAndTooManyCursors) {
  dsp::RingBufferVectorizer v(8);
  for (std::int64_t bad : {8L, 9L, 1000L, -1L}) {
    EXPECT_NE(v.start(10, bad), 0) << bad;
    EXPECT_EQ(v.get_remaining(), 0);
    EXPECT_EQ(v.get_seg_len(), 0);
    EXPECT_TRUE(walk(v).segs.empty());
  }
  // One bad position among valid ones refuses the whole start.
  EXPECT_NE(v.start(10, 2, 8), 0);
  EXPECT_NE(v.start(-4, 2), 0);

  // Every position is valid here, so only the count, 17 against the accepted 16, can cause the
  // refusal.
  std::vector<std::int64_t> pos(17, 0);
  EXPECT_NE(v.start(4, 17, pos.data()), 0);
  EXPECT_NE(v.set_curs(17, pos.data()), 0);
  EXPECT_EQ(v.start(4, 16, pos.data()), 0);
  EXPECT_EQ(walk(v).segs, (std::vector<std::int64_t>{4}));

  // An empty ring has no valid position.
  dsp::RingBufferVectorizer z(0);
  EXPECT_NE(z.start(1, 0), 0);
  EXPECT_TRUE(walk(z).segs.empty());
}

}  // namespace
