/*
 * Checks that converting UTF-8 text appends code points to the caller's string, and that a bad
 * sequence ends the conversion with the decoder's error code while the code points before it are
 * kept.
 */
#include "zolt/txt/unicode/Conv.h"
#include "zolt/txt/utf8/Codec8.h"

#include <gtest/gtest.h>

using zolt::txt::unicode::conv_utf8_to_unicode;
using zolt::txt::utf8::Codec8;

TEST(UnicodeConv, Utf8ToCodePointsAppends) {
  std::basic_string<long> text = {7};
  EXPECT_EQ(conv_utf8_to_unicode(text, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 0);
  EXPECT_EQ(text, (std::basic_string<long>{7, 'a', 0xE9, 0x20AC, 0x1F600}));
  std::basic_string<long> empty;
  EXPECT_EQ(conv_utf8_to_unicode(empty, ""), 0);
  EXPECT_TRUE(empty.empty());
}

TEST(UnicodeConv, BadSequenceStopsWithTheDecodersCode) {
  struct Case {
    const char* in;
    int code;
    std::size_t nbr_kept;
  };
  // In the first case 'a' and 'b' are stored before 0x80 is refused, so two remain.
  const Case cases[] = {
      {"ab\x80z", Codec8::Err_INVALID_LEAD_BYTE, 2},
      {"a\xC3z", Codec8::Err_INVALID_FOLLOW_BYTE, 1},
      {"a\xE2\x82", Codec8::Err_INVALID_FOLLOW_BYTE, 1},  // cut short by the terminator
  };
  for (const Case& c : cases) {
    std::basic_string<long> text;
    EXPECT_EQ(conv_utf8_to_unicode(text, c.in), c.code) << c.in;
    EXPECT_EQ(text.size(), c.nbr_kept) << c.in;
  }
}
