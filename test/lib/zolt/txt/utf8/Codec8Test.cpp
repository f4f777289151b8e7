/*
 * Tests the UTF-8 codec by encoding code points, decoding the bytes again and comparing value and
 * length at each stage. Fixed tables add the boundary values, the out-of-range values and the
 * malformed sequences, with the exact codes and log messages expected. A log capture object stands
 * beside the calls that report errors and is cleared before each case, so a message belongs to one
 * case only. The last test classifies all 256 byte values one by one.
 */
#include "zolt/txt/utf8/Codec8.h"

#include "lib/zolt/util/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zolt::txt::utf8::Codec8;

std::vector<unsigned> bytes_of(const std::string& s) { return std::vector<unsigned>(s.begin(), s.end()); }

// Where char is signed, bytes_of turns 0xC2 into 0xFFFFFFC2. The expected bytes take the same
// route through char, so the two vectors compare equal whether char is signed or not.
std::vector<unsigned> u(std::initializer_list<unsigned> l) {
  std::vector<unsigned> v;
  for (unsigned b : l) {
    v.push_back(static_cast<unsigned>(static_cast<char>(b)));  // as char widened, like bytes_of
  }
  return v;
}

TEST(Codec8, EncodeRoundTripsEveryCodePoint) {
  char buf[5];
  for (long c = 0; c <= Codec8::MAX_CODE_POINT; ++c) {
    int len = 0;
    ASSERT_EQ(Codec8::encode_char(buf, c, len), 0) << c;
    // The length changes at 0x80, 0x800 and 0x10000: 0x7FF still fits in two bytes, 0x800 needs
    // three.
    int want = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    ASSERT_EQ(len, want) << c;
    int seq_len = 0;
    ASSERT_EQ(Codec8::get_char_seq_len_utf(seq_len, buf[0]), 0);
    ASSERT_EQ(seq_len, len);
    // check_string_valid below reads up to a NUL, so bytes left from a longer sequence must be cut
    // off here.
    buf[len] = '\0';
    long back = -1;
    int back_len = 0;
    ASSERT_EQ(Codec8::decode_char(back, buf, back_len), 0) << c;
    ASSERT_EQ(back, c);
    ASSERT_EQ(back_len, len);
    // Code point 0 encodes to a zero byte, which the string check would take for the end of an
    // empty text.
    if (c != 0) {
      ASSERT_EQ(Codec8::check_string_valid(buf), 0) << c;
    }
  }
}

TEST(Codec8, EncodedBytes) {
  // The values sit on both sides of each length change. For example, 0x7FF is eleven one bits:
  // five go into 0xC0 | 0x1F = 0xDF and six into 0x80 | 0x3F = 0xBF.
  const struct {
    long c;
    std::vector<unsigned> bytes;
  } cases[] = {
      {0x7F, u({0x7F})},
      {0x80, u({0xC2, 0x80})},
      {0x7FF, u({0xDF, 0xBF})},
      {0x800, u({0xE0, 0xA0, 0x80})},
      {0xD800, u({0xED, 0xA0, 0x80})},  // surrogates are encoded like any other value
      {0xFFFF, u({0xEF, 0xBF, 0xBF})},
      {0x10000, u({0xF0, 0x90, 0x80, 0x80})},
      {0x10FFFF, u({0xF4, 0x8F, 0xBF, 0xBF})},
  };
  for (const auto& c : cases) {
    // The old content shows that the string overload replaces the text and does not append to it.
    std::string s = "old";
    EXPECT_EQ(Codec8::encode_char(s, c.c), 0);
    EXPECT_EQ(bytes_of(s), c.bytes) << std::hex << c.c;
    char buf[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(Codec8::encode_char(buf, c.c), 0);
    EXPECT_EQ(buf[c.bytes.size()], '\0');
  }
}

TEST(Codec8, CodePointsOutOfRangeAreRefusedAndLogged) {
  zolt::test::LogCapture log;
  const struct {
    long c;
    const char* msg;
  } cases[] = {
      {0x110000, "get_char_seq_len_ucs(): character out of range (0x110000)"},
      {-1, nullptr},
      {-0x7FFFFFFFFFFFFFFFL - 1, nullptr},
  };
  for (const auto& c : cases) {
    log.clear();
    int len = 9;
    EXPECT_EQ(Codec8::get_char_seq_len_ucs(len, c.c), Codec8::Err_CHAR_OUT_OF_RANGE);
    EXPECT_EQ(len, 0);
    ASSERT_EQ(log.messages().size(), 1u);
    // For negative values only the start of the message is compared, not the hexadecimal digits.
    if (c.msg != nullptr) {
      EXPECT_EQ(log.messages()[0], c.msg);
    } else {
      EXPECT_EQ(log.messages()[0].rfind("get_char_seq_len_ucs(): character out of range (negative 0x", 0), 0u);
    }
    std::string s = "keep";
    EXPECT_EQ(Codec8::encode_char(s, c.c), Codec8::Err_CHAR_OUT_OF_RANGE);
    EXPECT_EQ(s, "keep");
    // A refused value leaves a string untouched, but turns a char buffer into an empty text: the
    // first byte becomes NUL and the second keeps its 'x'.
    char buf[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(Codec8::encode_char(buf, c.c), Codec8::Err_CHAR_OUT_OF_RANGE);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(buf[1], 'x');
  }
}

TEST(Codec8, DecodeErrors) {
  zolt::test::LogCapture log;
  // After a bad follow byte, c holds the bits gathered so far and len the full length announced by
  // the lead byte. For E2 82 41 that is (0xE2 & 0x0F) << 6 | 0x02 = 0x82, with length 3. A bad
  // lead byte gives 0 and length 1.
  const struct {
    const char* bytes;
    int ret;
    long c;
    int len;
    const char* msg;  // null: nothing logged
  } cases[] = {
      {"\xC3\xA9", 0, 0xE9, 2, nullptr},
      {"\xC0\x80", Codec8::Err_INVALID_LEAD_BYTE, 0, 1, nullptr},
      {"\x80", Codec8::Err_INVALID_LEAD_BYTE, 0, 1, nullptr},
      {"\xF5\x80\x80\x80", Codec8::Err_INVALID_LEAD_BYTE, 0, 1, nullptr},
      {"\xE0\x80\x80", 0, 0, 3, nullptr},  // overlong forms are not checked
      {"\xC3", Codec8::Err_INVALID_FOLLOW_BYTE, 3, 2,
       "decode_char(): Byte index 1 of the 2-byte UTF-8 sequence is invalid (0x0)."},
      {"\xE2\x82" "A", Codec8::Err_INVALID_FOLLOW_BYTE, 0x82, 3,
       "decode_char(): Byte index 2 of the 3-byte UTF-8 sequence is invalid (0x41)."},
      {"\xF4\x90\x80\x80", 0, 0x110000, 4, nullptr},  // beyond the range, still decoded
  };
  for (const auto& c : cases) {
    log.clear();
    // Neither -1 is an expected result, so the checks prove that both outputs are written on
    // failure too.
    long cp = -1;
    int len = -1;
    EXPECT_EQ(Codec8::decode_char(cp, c.bytes, len), c.ret) << c.bytes;
    EXPECT_EQ(cp, c.c) << c.bytes;
    EXPECT_EQ(len, c.len) << c.bytes;
    if (c.msg == nullptr) {
      EXPECT_TRUE(log.messages().empty()) << c.bytes;
    } else {
      EXPECT_EQ(log.messages(), std::vector<std::string>{c.msg});
    }
    EXPECT_EQ(Codec8::check_char_valid(c.bytes), c.ret);
  }
}

TEST(Codec8, StringChecksStopAtTheFirstError) {
  EXPECT_EQ(Codec8::check_string_valid(""), 0);
  EXPECT_EQ(Codec8::check_string_valid("plain \xE2\x82\xAC and \xF0\x9F\x98\x80"), 0);
  EXPECT_EQ(Codec8::check_string_valid(std::string("ab\xFF")), Codec8::Err_INVALID_LEAD_BYTE);
  EXPECT_EQ(Codec8::check_string_valid("ab\xE2\x82"), Codec8::Err_INVALID_FOLLOW_BYTE);  // cut by the NUL
  EXPECT_EQ(Codec8::check_string_valid("\xC3\xA9\xC1\x81"), Codec8::Err_INVALID_LEAD_BYTE);
}

TEST(Codec8, ByteClasses) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    // 0xC0 and 0xC1 could only start overlong forms, and lead bytes above 0xF4 would pass
    // 0x10FFFF.
    EXPECT_EQ(Codec8::is_valid_utf8_byte(c), b <= 0xF4 && b != 0xC0 && b != 0xC1) << b;
    EXPECT_EQ(Codec8::is_valid_utf8_lead_byte(c), b < 0x80 || (b >= 0xC2 && b <= 0xF4)) << b;
    EXPECT_EQ(Codec8::is_valid_utf8_follow_byte(c), b >= 0x80 && b <= 0xBF) << b;
    EXPECT_EQ(Codec8::is_char_single_byte(c), b < 0x80) << b;
    int len = 0;
    const int ret = Codec8::get_char_seq_len_utf(len, c);
    EXPECT_EQ(ret == 0, Codec8::is_valid_utf8_lead_byte(c)) << b;
    // A refused lead byte still reports length 1, not 0.
    if (ret != 0) {
      EXPECT_EQ(len, 1);
    }
  }
}

}  // namespace
