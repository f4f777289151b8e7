/*
 * Checks how the options inside a placeholder shape integers and texts, how options take their
 * numbers from extra arguments, and which settings the parser ends up with. The first three tests
 * run table rows through a full `Print` chain and compare the text. The last one calls
 * `FmtInfo::parse_options` directly, which also shows the state left behind by a failed parse.
 */
#include "zolt/txt/FmtInfo.h"
#include "zolt/txt/Print.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace zolt::txt::out {
namespace {

struct IntCase {
  const char* format;
  long long val;
  const char* want;
};

// A number is not shortened to fit: 1000 in `m3` becomes "#", or "###" when `r` asks for the full
// width. Zero fill goes between sign and digits (-42 gives "-00042"), while other fill characters
// go before the sign ("***+42"). Group separators count toward the width, so 1234 with `m9rw0s3`
// gives "0 001 234". Options lacking their argument empty the field, unknown letters are ignored,
// and a later `m` replaces an earlier one.
TEST(FmtOptions, Integers) {
  const std::vector<IntCase> cases = {
      {"%1m2rw0X%", 255, "FF"},
      {"%1m2rw0X%", 10, "0A"},
      {"%1m2rw0X%", 300, "##"},
      {"%1m2rw0x%", 10, "0a"},
      {"%1X%", 0xabcdef, "ABCDEF"},
      {"%1x%", 0xabcdef, "abcdef"},
      {"%1X%", -1, "-1"},
      {"%1b%", 5, "101"},
      {"%1b%", 0, "0"},
      {"%1x%", LLONG_MIN, "-8000000000000000"},
      {"%1b%", LLONG_MIN, "-1000000000000000000000000000000000000000000000000000000000000000"},
      {"%1m6rw0%", -42, "-00042"},
      {"%1m6r%", -42, "   -42"},
      {"%1m6c%", -42, " -42  "},
      {"%1m6k%", -42, "-42   "},
      {"%1m6%", -42, "-42"},
      {"%1m6r+w*%", 42, "***+42"},
      {"%1+%", 42, "+42"},
      {"%1+%", 0, "+0"},
      {"%1-%", 42, " 42"},
      {"%1-%", -42, "-42"},
      {"%1s3%", 1234567, "1 234 567"},
      {"%1s3%", -123456, "-123 456"},
      {"%1s3%", 123, "123"},
      {"%1m9rw0s3%", 1234, "0 001 234"},
      {"%1m10rw0s3%", -1234, "-0 001 234"},
      {"%1m9rs3%", 1234, "    1 234"},
      {"%1m3%", 1000, "#"},
      {"%1m3r%", 1000, "###"},
      {"%1m0%", 1000, ""},
      {"%1m3%", 999, "999"},
      {"%1M5R%", 7, "    7"},
      {"%1%", LLONG_MIN, "-9223372036854775808"},
      {"<%1m%>", 5, "<>"},
      {"<%1w%>", 5, "<>"},
      {"<%1p%>", 5, "<>"},
      {"<%1s%>", 5, "<>"},
      {"<%1mx%>", 5, "<>"},
      {"%1q%", 5, "5"},
      {"%1!%", 5, "5"},
      {"<%1m-3%>", 5, "<>"},
      {"%1m922337203685477580%", 5, "5"},
      {"<%1m9223372036854775801%>", 5, "<>"},
      {"%1x10d%", 255, "255"},
      {"%1m4rm6%", 1, "     1"},
  };
  for (const auto& c : cases) {
    // A new sink for each row keeps one result from leaking into the next.
    Print pr;
    pr.print(c.format).arg(c.val);
    // `EXPECT_EQ` deduces its argument types, so the conversion to string has to be spelled out.
    EXPECT_EQ(static_cast<const std::string&>(pr), c.want) << c.format << " " << c.val;
  }
}

struct TextCase {
  const char* format;
  const char* val;
  const char* want;
};

// Unlike numbers, texts are cut, and justification decides which part survives: "abcdef" keeps its
// front by default, its end with `r`, and its middle with `c`, where `m4` drops one character on
// each side to leave "bcde". When centering leaves an odd number of blanks, the extra one goes to
// the right.
TEST(FmtOptions, Texts) {
  const std::vector<TextCase> cases = {
      {"%1m3%", "abcdef", "abc"},
      {"%1m3r%", "abcdef", "def"},
      {"%1m4c%", "abcdef", "bcde"},
      {"%1m6c%", "ab", "  ab  "},
      {"%1m5k%", "ab", "ab   "},
      {"%1m5rw.%", "ab", "...ab"},
      {"%1m5cw.%", "ab", " ab  "},
      {"%1X%", "Ab", "AB"},
      {"%1x%", "Ab", "ab"},
      {"%1d%", "MiXeD", "mixed"},
      {"%1m0%", "abc", ""},
      {"%1m1r%", "", " "},
  };
  for (const auto& c : cases) {
    Print pr;
    pr.print(c.format).arg(c.val);
    EXPECT_EQ(static_cast<const std::string&>(pr), c.want) << c.format << " " << c.val;
  }
}

struct ParamCase {
  const char* format;
  std::int64_t p[4];
  const char* want;
};

// '!' takes the next parameter and '$' with a number picks one by position, counted from 1, so
// `m$2` with {9, 3} reads 3. In `m$!` the position itself comes from the next parameter: with {3,
// 1, 4} that is 3, the third parameter is 4, and "abcd" results. A '!' that no option needs still
// uses up a parameter. Asking for a fifth of four, or for position 0, empties the field.
TEST(FmtOptions, OptionParameters) {
  const std::vector<ParamCase> cases = {
      {"%1m!%", {2, 0, 0, 0}, "ab"},
      {"%1m$2%", {9, 3, 0, 0}, "abc"},
      {"%1m$!%", {3, 1, 4, 0}, "abcd"},
      {"%1m!r!%", {4, 0, 0, 0}, "cdef"},
      {"%1m!m!m!m!%", {1, 2, 3, 4}, "abcd"},
      {"<%1m!p!s!e!g!%>", {1, 2, 3, 4}, "<>"},
      {"<%1m$5%>", {1, 2, 3, 4}, "<>"},
      {"<%1m$0%>", {1, 2, 3, 4}, "<>"},
      {"<%1m$%>", {1, 2, 3, 4}, "<>"},
      {"%1!m2%", {5, 0, 0, 0}, "ab"},
  };
  for (const auto& c : cases) {
    Print pr;
    pr.print(c.format).arg("abcdef", c.p[0], c.p[1], c.p[2], c.p[3]);
    EXPECT_EQ(static_cast<const std::string&>(pr), c.want) << c.format;
  }
}

// Failing rows expect settings made before the error to persist: "bw" returns -1 yet leaves base
// 2, and "fe$" keeps the mode set by `f`. Later letters can also undo earlier ones, as `g` does
// for both the mode and the exponent size of `e3`.
TEST(FmtOptions, ParsedSettings) {
  struct Row {
    const char* opt;
    int err;
    std::int64_t max_len;
    int base, decimals, group, exp_size, justify, float_mode, case_mode, sign;
    char ws;
    bool zero_trail, truncated;
  };
  // Stands for "no limit" in the table, so the expected `has_max_len` can be derived from the same
  // column.
  const std::int64_t none = FmtInfo::NO_MAX_LEN;
  const std::vector<Row> rows = {
      {"", 0, none, 10, 6, 0, 0, 0, 0, 0, 0, ' ', false, false},
      {"m2rw0X", 0, 2, 16, 6, 0, 0, 1, 0, 1, 0, '0', false, false},
      {"fp7", 0, none, 10, 7, 0, 0, 0, 1, 0, 0, ' ', false, false},
      {"e3", 0, none, 10, 6, 0, 3, 0, 2, 0, 0, ' ', false, false},
      {"e3g", 0, none, 10, 6, 0, 0, 0, 0, 0, 0, ' ', false, false},
      {"E+", 0, none, 10, 6, 0, 0, 0, 2, 0, 2, ' ', false, false},
      {"De-", 0, none, 10, 6, 0, 0, 0, 2, 1, 1, ' ', false, false},
      {"vot", 0, none, 10, 6, 0, 0, 0, 0, 0, 0, ' ', false, true},
      {"v", 0, none, 10, 6, 0, 0, 0, 0, 0, 0, ' ', true, false},
      {"s3c", 0, none, 10, 6, 3, 0, 2, 0, 0, 0, ' ', false, false},
      {"k", 0, none, 10, 6, 0, 0, 3, 0, 0, 0, ' ', false, false},
      {"rl", 0, none, 10, 6, 0, 0, 0, 0, 0, 0, ' ', false, false},
      {"p4294967298", 0, none, 10, 2, 0, 0, 0, 0, 0, 0, ' ', false, false},
      {"fe$", -1, none, 10, 6, 0, 0, 0, 1, 0, 0, ' ', false, false},
      {"m", -1, none, 10, 6, 0, 0, 0, 0, 0, 0, ' ', false, false},
      {"bw", -1, none, 2, 6, 0, 0, 0, 0, 2, 0, ' ', false, false},
  };
  const std::int64_t params[4] = {0, 0, 0, 0};
  for (const auto& r : rows) {
    // Each row starts from default settings, which is why untouched columns repeat the values of
    // the empty option string.
    FmtInfo f;
    EXPECT_EQ(f.parse_options(r.opt, std::strlen(r.opt), params, 4), r.err) << r.opt;
    EXPECT_EQ(f.get_max_len(), r.max_len) << r.opt;
    EXPECT_EQ(f.has_max_len(), r.max_len != none) << r.opt;
    EXPECT_EQ(f.get_base(), r.base) << r.opt;
    EXPECT_EQ(f.get_nbr_decimals(), r.decimals) << r.opt;
    EXPECT_EQ(f.get_group_size(), r.group) << r.opt;
    EXPECT_EQ(f.get_exp_size(), r.exp_size) << r.opt;
    EXPECT_EQ(f.get_justify_mode(), r.justify) << r.opt;
    EXPECT_EQ(f.get_float_mode(), r.float_mode) << r.opt;
    EXPECT_EQ(f.get_case_mode(), r.case_mode) << r.opt;
    EXPECT_EQ(f.get_sign_mode(), r.sign) << r.opt;
    EXPECT_EQ(f.get_whitespace(), r.ws) << r.opt;
    EXPECT_EQ(f.has_zero_trail(), r.zero_trail) << r.opt;
    EXPECT_EQ(f.is_truncated(), r.truncated) << r.opt;
  }
}

}  // namespace
}  // namespace zolt::txt::out
