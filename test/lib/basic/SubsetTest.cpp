/*
 * Checks basic::Subset, a set of positions from 0 to n - 1, by listing its members with its own
 * cursor and comparing them with spans of expected positions.
 */
#include "basic/Subset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::int64_t> members(basic::Subset& s) {
  std::vector<std::int64_t> res;
  // Despite its name, end() is true while the cursor is on a member, so it is the condition to go
  // on. The walk moves the cursor inside s, hence the non-const reference.
  for (s.start(); s.end(); s.next()) {
    res.push_back(s.get_cur_pos());
  }
  return res;
}

// Both ends are included.
std::vector<std::int64_t> span(std::int64_t first, std::int64_t last) {
  std::vector<std::int64_t> res;
  for (std::int64_t i = first; i <= last; ++i) {
    res.push_back(i);
  }
  return res;
}

TEST(SubsetTest, WholeSetStopsAtN) {
  basic::Subset s;
  EXPECT_EQ(members(s), std::vector<std::int64_t>{});
  s.set_nbr_elt(10);
  s.activate_all();
  EXPECT_EQ(members(s), span(0, 9));
  s.deactivate_all();
  EXPECT_EQ(members(s), std::vector<std::int64_t>{});
  s.start();
  EXPECT_FALSE(s.end());
  EXPECT_EQ(s.get_cur_pos(), -1);
}

TEST(SubsetTest, RangesAcrossAndInsideBytes) {
  basic::Subset s;
  s.set_nbr_elt(1216);
  s.activate_range(1, 232);
  EXPECT_FALSE(s.is_active(0));
  EXPECT_TRUE(s.is_active(1));
  EXPECT_TRUE(s.is_active(232));
  EXPECT_FALSE(s.is_active(233));
  // The arguments are first position and count: 233 to 261 joins 1 to 232 without a gap, and 390
  // with 14 ends at 403.
  s.activate_range(233, 29);
  s.set_range(390, 14, true);
  std::vector<std::int64_t> expected = span(1, 261);
  const std::vector<std::int64_t> tail = span(390, 403);
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(members(s), expected);

  basic::Subset small;
  small.set_nbr_elt(16);
  small.activate_range(3, 2);
  EXPECT_EQ(members(small), (std::vector<std::int64_t>{3, 4}));
  small.activate_all();
  small.deactivate_range(5, 6);
  EXPECT_TRUE(small.is_active(4));
  EXPECT_FALSE(small.is_active(5));
  EXPECT_FALSE(small.is_active(10));
  EXPECT_TRUE(small.is_active(11));
  small.set_range(0, 16, false);
  small.set_elt(15, true);
  small.activate_elt(7);
  small.deactivate_elt(7);
  EXPECT_EQ(members(small), (std::vector<std::int64_t>{15}));
}

TEST(SubsetTest, IterationWrapsAndResizeEmpties) {
  basic::Subset s;
  s.set_nbr_elt(20);
  s.activate_elt(2);
  s.activate_elt(17);
  s.start();
  EXPECT_EQ(s.get_cur_pos(), 2);
  s.next();
  EXPECT_EQ(s.get_cur_pos(), 17);
  s.next();
  EXPECT_EQ(s.get_cur_pos(), -1);
  // Stepping past the last member gives -1, and one more step starts again at the first.
  s.next();
  EXPECT_EQ(s.get_cur_pos(), 2);

  // Setting the same size again still drops the members.
  s.set_nbr_elt(20);
  EXPECT_EQ(s.get_cur_pos(), 2);  // position untouched by re-sizing
  EXPECT_EQ(members(s), std::vector<std::int64_t>{});
}

}  // namespace
