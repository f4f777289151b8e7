// A hit test on one rectangle, left and top inside, right and bottom outside.

#include <gtest/gtest.h>

#include <climits>

#include "direzi/CustomChecker.h"

namespace {

TEST(CustomChecker, AcceptsItsRectangleHalfOpenAndNothingBeforeIt) {
  direzi::CustomChecker c;
  for (direzi::Coord2D p : {direzi::Coord2D(0, 0), direzi::Coord2D(INT_MIN, INT_MIN), direzi::Coord2D(5, 20)}) {
    EXPECT_FALSE(c.check_point(p));
  }
  c.set_check_rect(direzi::Rect(0, 15, 17, 29));
  struct Case {
    int x, y;
    bool hit;
  };
  for (const Case& k : {Case{0, 15, true}, Case{16, 28, true}, Case{17, 20, false}, Case{5, 29, false},
                        Case{-1, 20, false}, Case{5, 14, false}}) {
    EXPECT_EQ(c.check_point(direzi::Coord2D(k.x, k.y)), k.hit) << k.x << "," << k.y;
  }
}

}  // namespace
