/*
 * Checks the build's revision number, as a number and as text, and the parser that reads it from a
 * keyword string.
 */
#include "zolt/svnrev/SvnRev.h"

#include <gtest/gtest.h>

namespace {

using zolt::svnrev::SvnRev;

TEST(SvnRev, BuildRevision) {
  const SvnRev& rev = zolt::util::SingletonBase<SvnRev>::use_instance();
  EXPECT_EQ(rev.get_rev_nbr(), 72629);
  EXPECT_EQ(rev.get_rev_nbr_str(), "72629");
}

TEST(SvnRev, KeywordTexts) {
  const struct {
    const char* txt;
    bool ok;
    std::int64_t nbr;
  } cases[] = {
      {"$Revision: 72629 $", true, 72629},
      {"$Rev: 5 $", true, 5},
      {"$Revision$", false, -1},        // not expanded
      {"$Revision: abc $", false, -1},
      {"$Revision: 12", false, -1},     // no last word
      {"$AVeryLongKeywordNameThatIsLongerThanTheBuffer: 7 $", false, -1},  // refused, no overflow
  };
  for (const auto& c : cases) {
    // Both outputs start with marker values, so a refused text must leave them as they were; an
    // accepted one must set the number and its decimal text.
    std::int64_t nbr = -1;
    std::string txt = "error";
    EXPECT_EQ(SvnRev::parse_keyword(c.txt, nbr, txt), c.ok) << c.txt;
    EXPECT_EQ(nbr, c.nbr) << c.txt;
    EXPECT_EQ(txt, c.ok ? std::to_string(c.nbr) : "error") << c.txt;
  }
}

}  // namespace
