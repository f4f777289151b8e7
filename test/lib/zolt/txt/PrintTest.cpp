/*
 * Tests the life of a print chain: how placeholders are recognized, when output appears, and what
 * happens to incomplete, surplus or malformed input. `Print` collects its text in a string, while
 * `PrintNa` writes into a caller's buffer and must respect its capacity. In both, the highest
 * field number fixes how many values `arg` must deliver before anything is written; `print` starts
 * over and `cat` continues after the existing text.
 */
#include "zolt/txt/Print.h"
#include "zolt/txt/PrintNa.h"

#include "support/AllocCounter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace zolt::txt::out {
namespace {

// The comma fold evaluates from left to right, so values reach the chain in argument order. With
// no values it does nothing, and `print` alone has to produce the text.
template <class... T>
std::string fmt(const char* format, const T&... vals) {
  Print pr;
  pr.print(format);
  (pr.arg(vals), ...);
  return pr;
}

// `got` is formatted while the table is being built, so a failure can name only the index of the
// case.
struct Case {
  std::string got;
  const char* want;
};

void expect_cases(const std::vector<Case>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
  }
}

// A '%' that opens no field stays as text ("5% off"), but one at the very end, or a field that is
// never closed, leaves the whole result empty. Field 0 prints nothing, and "%2%" needs two values
// although it shows one.
TEST(PrintChain, PlaceholdersAndLiteralText) {
  expect_cases({
      {fmt("%2%-%1%", "a", "b"), "b-a"},
      {fmt("%1% and %1%", 7), "7 and 7"},
      {fmt("%2%", 1, 2), "2"},
      {fmt("100%% sure"), "100% sure"},
      {fmt("5% off"), "5% off"},
      {fmt("%a"), "%a"},
      {fmt("%a%%"), "%a%"},
      {fmt("%a%"), ""},
      {fmt("100%"), ""},
      {fmt("x %3"), ""},
      {fmt("<%0%>", 1), "<>"},
      {fmt("%10%", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), "10"},
      {fmt("plain"), "plain"},
      {fmt(""), ""},
  });
}

// A type record whose name the demangler rejects.
struct UnmangledType : std::type_info {
  // The standard offers no public way to build a `type_info` from a name; deriving gives access to
  // the library's own constructor.
  explicit UnmangledType(const char* name) : std::type_info(name) {}
};

// Integers print as signed 64-bit values: 4294967295u fits and keeps its value, whereas the
// largest unsigned long long comes out as -1. A type whose name cannot be demangled prints the raw
// name, and width options apply to that as well.
TEST(PrintChain, IntegerAndTextKinds) {
  // A bare `nullptr` would be deduced as `std::nullptr_t` rather than as a text pointer.
  const char* null_txt = nullptr;
  const UnmangledType raw("not a mangled name");
  expect_cases({
      {fmt("[%1%]", null_txt), "[]"},
      {fmt("%1%", 4294967295u), "4294967295"},
      {fmt("%1%", -1), "-1"},
      {fmt("%1%", 18446744073709551615ull), "-1"},
      {fmt("%1%", 9223372036854775807LL), "9223372036854775807"},
      {fmt("%1%", LLONG_MIN), "-9223372036854775808"},
      {fmt("%1%", static_cast<unsigned long>(42)), "42"},
      {fmt("%1x%", reinterpret_cast<const void*>(0xbeefu)), "beef"},
      {fmt("%1%", typeid(std::vector<int>)), "std::vector<int, std::allocator<int> >"},
      {fmt("%1%", typeid(int)), "int"},
      {fmt("[%1%]", raw), "[not a mangled name]"},
      {fmt("%1m3r%", raw), "ame"},
  });
}

TEST(PrintChain, ValuesArriveBeforePrinting) {
  Print pr;
  pr.print("%1%,%2%").arg(1);
  // Field 2 is still open, so even the part that could be printed is held back.
  EXPECT_EQ(static_cast<const std::string&>(pr), "");
  pr.arg(2);
  EXPECT_EQ(static_cast<const std::string&>(pr), "1,2");
  // Values beyond the field count change nothing.
  pr.arg(3);
  EXPECT_EQ(static_cast<const std::string&>(pr), "1,2");

  pr.print("fixed").arg(5);
  EXPECT_EQ(static_cast<const std::string&>(pr), "fixed");
}

TEST(PrintChain, SixtyFourFieldsAndNoMore) {
  Print pr;
  // Only field 64 is shown, yet the 63 values before it must be supplied first.
  pr.print("%64%");
  for (int i = 1; i <= 63; ++i) {
    pr.arg(i);
  }
  EXPECT_EQ(static_cast<const std::string&>(pr), "");
  pr.arg(64);
  EXPECT_EQ(static_cast<const std::string&>(pr), "64");

  // One field above the limit makes the chain inert: no number of values completes it, and the
  // earlier "64" is gone too.
  pr.print("x%65%");
  for (int i = 1; i <= 70; ++i) {
    pr.arg(i);
  }
  EXPECT_EQ(static_cast<const std::string&>(pr), "");
  EXPECT_EQ(pr.get_string_len(), 0);

  // A number too large to count is inert as well.
  pr.print("%99999999999999999999999%").arg(1);
  EXPECT_EQ(static_cast<const std::string&>(pr), "");
}

TEST(PrintChain, InertChainClearsTheSink) {
  Print pr;
  pr.print("keep %1%").arg(1);
  // The unclosed field spoils more than the appended part: "keep 1" is lost as well, unlike after
  // a `cat` that merely lacks values.
  pr.cat(" bad %1");
  for (int i = 0; i < 3; ++i) {
    pr.arg(i);
  }
  EXPECT_EQ(static_cast<const std::string&>(pr), "");
}

TEST(PrintChain, CatAppendsAfterBegunOutput) {
  Print pr;
  pr.print("%1%").arg(1);
  // Field numbers start again at 1 for each `cat`.
  pr.cat(" %1%").arg(2);
  EXPECT_EQ(static_cast<const std::string&>(pr), "1 2");

  // An incomplete cat keeps the earlier text.
  pr.cat(" %1% %2%").arg(3);
  EXPECT_EQ(static_cast<const std::string&>(pr), "1 2");

  Print fresh;
  fresh.cat("a%1%").arg(1);
  EXPECT_EQ(static_cast<const std::string&>(fresh), "a1");
  fresh.print("b");
  EXPECT_EQ(static_cast<const std::string&>(fresh), "b");
}

// The capacity excludes the terminator, so capacity 3 yields "abc" plus a zero byte at index 3.
// The reported length stays 6, the length of the full text, which tells a caller how much room was
// needed.
TEST(PrintNa, TruncatesAndTerminatesWithinCapacityPlusOne) {
  for (int cap = 0; cap <= 8; ++cap) {
    char buf[16];
    std::memset(buf, '@', sizeof(buf));
    PrintNa pr(buf, cap);
    pr.print("%1%").arg("abcdef");
    const int shown = cap < 6 ? cap : 6;
    EXPECT_EQ(std::string(buf, shown), std::string("abcdef", shown)) << cap;
    EXPECT_EQ(buf[shown], '\0') << cap;
    // Starts at `cap + 1` because the byte at `cap` may hold the terminator.
    for (int i = cap + 1; i < 16; ++i) {
      EXPECT_EQ(buf[i], '@') << "written past capacity + 1, cap " << cap << " index " << i;
    }
    EXPECT_EQ(pr.is_truncated(), cap < 6) << cap;
    EXPECT_EQ(pr.get_string_len(), 6) << cap;
  }
}

// Nothing is written until the last value arrives, not even a terminator, and `reset` leaves the
// buffer alone too.
TEST(PrintNa, IncompleteChainLeavesBufferUntouched) {
  char buf[8] = "old";
  PrintNa pr(buf, 7);
  pr.print("%1%%2%").arg(1);
  EXPECT_EQ(pr.get_string_len(), 0);
  EXPECT_STREQ(buf, "old");
  pr.reset();
  EXPECT_STREQ(buf, "old");
}

TEST(PrintNa, CatAppendsUntilFull) {
  char buf[6];
  PrintNa pr(buf, 5);
  pr.print("%1%").arg(123);
  // Three characters are in place, so only "45" still fits, while the length counts all 3 + 4 = 7.
  pr.cat("%1%").arg(4567);
  EXPECT_STREQ(buf, "12345");
  EXPECT_TRUE(pr.is_truncated());
  EXPECT_EQ(pr.get_string_len(), 7);
}

TEST(PrintNa, ChainAllocatesNothing) {
  char buf[1024];
  zolt::test::AllocCounter counter;
  PrintNa pr(buf, sizeof(buf) - 1);
  pr.print("%1% %2m6rw0X% %3m4c% %4% %5s3%")
      .arg("text")
      .arg(0xabcd)
      .arg("mid")
      .arg(-5LL)
      .arg(1234567);
  EXPECT_EQ(counter.count(), 0);
  // "mid" centered in four characters gets its one blank on the right, hence the two spaces before
  // -5.
  EXPECT_STREQ(buf, "text 00ABCD mid  -5 1 234 567");
}

}  // namespace
}  // namespace zolt::txt::out
