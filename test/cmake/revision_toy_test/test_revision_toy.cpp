// Each variant of the toy library in its own executable (TOY_REVISION: 1 to 4; TOY_SUITE names
// the suite after the variant): the test sees
// its revision's header, links its revision's Toy.cpp (or that of the revision it is built over, or the
// first one, where the revision has none), and the shared source was compiled against the same header.
#include <gtest/gtest.h>

#include "revision_toy/Describe.h"
#include "revision_toy/Toy.h"

namespace {

struct Variant {
  int step_of_10;
  int described;
};
constexpr Variant VARIANTS[] = {{11, 111}, {20, 220}, {11, 311}, {20, 420}};

}  // namespace

TEST(TOY_SUITE, SeesItsOwnClass) {
  static_assert(revision_toy::Toy::REVISION == TOY_REVISION, "the test's include found another revision's header");
  const Variant& v = VARIANTS[TOY_REVISION - 1];
  EXPECT_EQ(revision_toy::Toy().step(10), v.step_of_10);
  EXPECT_EQ(revision_toy::describe(), v.described);
}
