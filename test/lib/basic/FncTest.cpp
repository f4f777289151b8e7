#include "basic/fnc.h"
#include "basic/RoundInt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(FncTest, StrncpyKeepsSizeMinusOneAndTerminates) {
  char buf[8];
  std::memset(buf, 'x', sizeof(buf));
  basic::strncpy_0(buf, "abcdef", 4);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(buf[4], 'x');

  basic::strncpy_0(buf, "abcdef", 1);
  EXPECT_STREQ(buf, "");

  std::memset(buf, 'x', sizeof(buf));
  basic::strncpy_0(buf, "abcdef", 0);
  basic::strncpy_0(buf, "abcdef", -3);
  EXPECT_EQ(std::string(buf, 8), "xxxxxxxx");

  // Bytes between the copied NUL and index size-1 stay as they were.
  basic::strncpy_0(buf, "ab", 6);
  EXPECT_STREQ(buf, "ab");
  EXPECT_EQ(buf[3], 'x');
  EXPECT_EQ(buf[5], '\0');
}

TEST(FncTest, StrncatStopsAtSize) {
  char buf[12] = "abc";
  basic::strncat_0(buf, "defgh", 8);
  EXPECT_STREQ(buf, "abcdefg");

  // Destination already filling the size: nothing happens, nothing is read beyond it.
  char full[4] = {'w', 'x', 'y', 'z'};
  basic::strncat_0(full, "q", 4);
  EXPECT_EQ(std::string(full, 4), "wxyz");

  char small[8] = "ab";
  basic::strncat_0(small, "cd", 8);
  EXPECT_STREQ(small, "abcd");
}

TEST(FncTest, JumpToEndAppendsPieceByPiece) {
  char buf[8] = "";
  char* cur_ptr = buf;
  long rem = sizeof(buf);
  basic::strncpy_0(cur_ptr, "abc", rem);
  EXPECT_FALSE(basic::str_jump_to_end(cur_ptr, rem));
  EXPECT_EQ(rem, 5);
  basic::strncpy_0(cur_ptr, "defghijk", rem);
  EXPECT_FALSE(basic::str_jump_to_end(cur_ptr, rem));
  EXPECT_EQ(rem, 1);
  EXPECT_STREQ(buf, "abcdefg");

  const char* c_ptr = "xyz";
  long c_rem = 3;
  EXPECT_TRUE(basic::str_jump_to_end(c_ptr, c_rem));
  EXPECT_EQ(*c_ptr, '\0');
}

TEST(FncTest, CaseHelpers) {
  EXPECT_TRUE(basic::is_delimiter(' ', " \t"));
  EXPECT_FALSE(basic::is_delimiter('\0', " \t"));
  EXPECT_EQ(basic::to_lcase("AbC1"), "abc1");
  EXPECT_EQ(basic::to_ucase("AbC1"), "ABC1");
  char txt[] = "MiXed";
  basic::to_lcase_inplace(txt);
  EXPECT_STREQ(txt, "mixed");

  EXPECT_TRUE(basic::strcmp_ci("Kbd Off", "KBD OFF"));
  EXPECT_FALSE(basic::strcmp_ci("abc", "abcd"));
  EXPECT_FALSE(basic::strcmp_ci("abcd", "abc"));

  struct Case {
    const char* pattern;
    const char* text;
    long expected;
  };
  const Case case_arr[] = {
      {"cc_", "CC_7", 0}, {"off", "Kbd Off", 4}, {"x", "", -1}, {"", "abc", 0},
      {"", "", 0},        {"abcd", "abc", -1},   {"aab", "aaab", 1},
  };
  for (const Case& c : case_arr) {
    EXPECT_EQ(basic::search_str_ci(c.pattern, c.text), c.expected) << c.pattern << " in " << c.text;
  }
}

TEST(FncTest, PrintFloat) {
  struct Case {
    double val;
    const char* expected;
  };
  const Case case_arr[] = {
      {3.14159, "3.1415"}, {-5.25, "-5.250"},  {12345.6, "12346"},  {-1234.4, "-1234"},
      {9999.49, "9999.4"}, {9999.5, "10000"},  {-999.5, "-999"},    {-999.4, "-999.4"},
      {0.0, "0.0000"},     {1e9, "100000"},    {-2.5e6, "-25000"},
  };
  for (const Case& c : case_arr) {
    char buf[7];
    std::memset(buf, 'x', sizeof(buf));
    basic::print_float(buf, c.val, 6);
    EXPECT_STREQ(buf, c.expected) << c.val;
  }
}

TEST(FncTest, PrintFloatNeverOverrunsItsWorkBuffer) {
  // Long fields and huge values: the text is cut to the field, never past 17 characters.
  char buf[64];
  std::memset(buf, 'x', sizeof(buf));
  basic::print_float(buf, 1e300, 40);
  EXPECT_EQ(std::strlen(buf), 17u);
  EXPECT_EQ(buf[18], 'x');

  std::memset(buf, 'x', sizeof(buf));
  basic::print_float(buf, -1e300, 6);
  EXPECT_STREQ(buf, "-10000");

  basic::print_float(buf, 1.0 / 0.0, 6);
  EXPECT_STREQ(buf, "inf");

  std::memset(buf, 'x', sizeof(buf));
  basic::print_float(buf, 1.0, -1);
  EXPECT_EQ(buf[0], 'x');
}

TEST(FncTest, DecodeCompileDate) {
  int y = 0, m = 0, d = 0;
  basic::decode_compile_date(y, m, d, "Jan  5 2010");
  EXPECT_EQ(y, 2010);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(d, 4);
  basic::decode_compile_date(y, m, d, "dec 31 1999");
  EXPECT_EQ(y, 1999);
  EXPECT_EQ(m, 11);
  EXPECT_EQ(d, 30);
  basic::decode_compile_date(y, m, d, "Xyz 1 2000");
  EXPECT_EQ(m, -1);
  basic::decode_compile_date(y, m, d, "Ma");
  EXPECT_EQ(m, -1);
}

TEST(FncTest, GenAndTrim) {
  EXPECT_EQ(basic::gen_string('-', 3), "---");
  EXPECT_EQ(basic::gen_string("", 0), "");
  EXPECT_EQ(basic::gen_string("abc", 7), "abcabca");
  EXPECT_EQ(basic::gen_string(std::string("\t"), 2), "\t\t");
  EXPECT_EQ(basic::gen_string("ab", 0), "");

  std::string s = "  x  ";
  basic::trim_string(s, " ");
  EXPECT_EQ(s, "x");
  s = " \t ";
  basic::trim_string(s, " \t");
  EXPECT_EQ(s, "");
  s = "-a-b-";
  basic::trim_string(s, "-");
  EXPECT_EQ(s, "a-b");
}

TEST(FncTest, CompactStringForDisplay) {
  struct Case {
    const char* txt;
    long max_len;
    const char* expected;
  };
  const Case case_arr[] = {
      {"abc/defgh/ijklmnop/qrs/tuv", 20, "abc/.../qrs/tuv"},
      {"abcdefghijklmnopqrstuvwxyz", 10, "abc...wxyz"},
      {"abcdef", 5, "abcde"},
      {"short", 30, "short"},
      {"aa/bb/cc/dd", 10, "aa/.../dd"},
      // Middle pair fits at once.
      {"a/b/cccccccccccccc/d/e", 21, "a/b/.../d/e"},
      // One separator only: fallback of exactly max_len bytes.
      {"abcdefgh/ijklmnopqrstu", 11, "abcd...rstu"},
  };
  for (const Case& c : case_arr) {
    const std::string res = basic::compact_string_for_display(c.txt, c.max_len, "/");
    EXPECT_EQ(res, c.expected) << c.txt;
    EXPECT_LE(static_cast<long>(res.size()), c.max_len);
  }
}

TEST(FncTest, ParseLine) {
  struct Case {
    const char* line;
    std::vector<std::string> expected;
  };
  const Case case_arr[] = {
      {"a  \"b c\"d \"\"", {"a", "b c", "d", ""}},
      {" \t  ", {}},
      {"key = value", {"key", "=", "value"}},
      {"ab\"cd\"ef", {"ab", "cd", "ef"}},
      {"\"open ended", {"open ended"}},
      {"\"", {}},
      {"\"\"\"\"", {"", ""}},
  };
  for (const Case& c : case_arr) {
    std::vector<std::string> word_arr{"pre"};
    const long n = basic::parse_line(word_arr, c.line, " \t");
    std::vector<std::string> expected{"pre"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(word_arr, expected) << c.line;
    EXPECT_EQ(n, static_cast<long>(c.expected.size())) << c.line;
  }
}

TEST(FncTest, TestFilename) {
  struct Case {
    const char* name;
    const char* patterns;
    bool expected;
  };
  const Case case_arr[] = {
      {"Kick.WAV", "*.aif,*.wav", true},
      {"Kick", "*.*", true},
      {"Kick.wav", "*.aif", false},
      {"ab", "*?b", true},
      {"b", "*?b", false},
      {"Kick", "Kick*", false},
      {"readme", "readme.*", true},
      {"/Users/x/Presets/Bank.pbk", "*.pbk", true},
      {"/Users/x/Presets/Bank.txt", "*.pbk,*.txt", true},
      {"", "*.aif,,*.wav", true},
      {"x", "*.aif,,*.wav", false},
      {"abc", "a?c", true},
      {"abc", "a?d", false},
      {"ac", "ab.*", false},
  };
  for (const Case& c : case_arr) {
    EXPECT_EQ(basic::test_filename(c.name, c.patterns), c.expected) << c.name << " ~ " << c.patterns;
  }
}

TEST(FncTest, RoundIntRoundsHalvesUpward) {
  const struct {
    double x;
    int expected;
  } cases[] = {{0.5, 1}, {-0.5, 0}, {2.5, 3}, {-2.5, -2}, {0.49999, 0}, {-0.50001, -1}, {3.0, 3}, {-7.2, -7}};
  for (const auto& c : cases) {
    EXPECT_EQ(basic::round_int(c.x), c.expected) << c.x;
  }
  EXPECT_EQ(basic::round_int64(3e9 + 0.5), 3000000001LL);
}

}  // namespace
