/*
 * Checks reference counting and the string calls: creating from several encodings, reading back,
 * comparing, hashing and appending. Lengths and indexes count UTF-16 units while C buffers count
 * bytes, and several tests depend on that difference. Strings from Create calls are released by
 * the test that made them.
 */
#include "platform/corefoundation/CFString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Borrows the string; its UTF-8 text and the NUL must fit in 256 bytes.
std::string utf8_of(CFStringRef s) {
  char buf[256];
  EXPECT_TRUE(CFStringGetCString(s, buf, sizeof(buf), kCFStringEncodingUTF8));
  return buf;
}

TEST(CFBase, RetainReleaseCountsReferences) {
  CFStringRef s = CFStringCreateWithCString(nullptr, "abc", kCFStringEncodingUTF8);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(CFGetRetainCount(s), 1);
  EXPECT_EQ(CFRetain(s), s);
  EXPECT_EQ(CFGetRetainCount(s), 2);
  CFRelease(s);
  EXPECT_EQ(CFGetRetainCount(s), 1);
  EXPECT_EQ(CFGetTypeID(s), CFStringGetTypeID());
  CFRelease(s);  // the last reference: ASan reports a leak or a double free otherwise
}

TEST(CFString, Utf8RoundTripCountsUtf16Units) {
  // "é" (2 bytes), "€" (3 bytes), U+1F600 (4 bytes, a surrogate pair)
  const char* text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  CFStringRef s = CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
  ASSERT_NE(s, nullptr);
  // One unit each for "a", "é" and "€" and two for the surrogate pair: 5 units from 10 bytes.
  EXPECT_EQ(CFStringGetLength(s), 5);
  EXPECT_EQ(CFStringGetCharacterAtIndex(s, 1), 0xE9);
  // The high half of the pair: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits are 0x3D, and
  // 0xD800 + 0x3D = 0xD83D.
  EXPECT_EQ(CFStringGetCharacterAtIndex(s, 3), 0xD83D);
  EXPECT_EQ(utf8_of(s), text);
  EXPECT_STREQ(CFStringGetCStringPtr(s, kCFStringEncodingUTF8), text);
  // A direct pointer needs the stored bytes to be valid in the encoding asked for, and this text
  // is not ASCII.
  EXPECT_EQ(CFStringGetCStringPtr(s, kCFStringEncodingASCII), nullptr);

  // Too small a buffer fails; exactly the bytes plus NUL succeeds.
  char buf[11];
  EXPECT_FALSE(CFStringGetCString(s, buf, 10, kCFStringEncodingUTF8));
  EXPECT_TRUE(CFStringGetCString(s, buf, 11, kCFStringEncodingUTF8));
  // Not expressible in Latin 1 or ASCII.
  EXPECT_FALSE(CFStringGetCString(s, buf, sizeof(buf), kCFStringEncodingISOLatin1));
  CFRelease(s);
}

TEST(CFString, RejectsBytesInvalidForTheEncoding) {
  const struct {
    const char* bytes;
    CFStringEncoding enc;
  } cases[] = {
      {"\xC0\x80", kCFStringEncodingUTF8},          // overlong NUL
      {"\xED\xA0\x80", kCFStringEncodingUTF8},      // encoded surrogate
      {"\xF4\x90\x80\x80", kCFStringEncodingUTF8},  // above U+10FFFF
      {"ab\xC3", kCFStringEncodingUTF8},            // cut sequence
      {"\x80", kCFStringEncodingASCII},
      {"abc", 0x7777},  // unknown encoding
  };
  for (const auto& c : cases) {
    // Bad input gives null for the whole string; nothing is replaced or cut off.
    EXPECT_EQ(CFStringCreateWithCString(nullptr, c.bytes, c.enc), nullptr) << c.bytes;
  }
  // In Latin 1 a byte is its own code point, so 0xE9 is U+00E9, which UTF-8 writes as C3 A9.
  CFStringRef latin = CFStringCreateWithCString(nullptr, "caf\xE9", kCFStringEncodingISOLatin1);
  ASSERT_NE(latin, nullptr);
  EXPECT_EQ(utf8_of(latin), "caf\xC3\xA9");
  CFRelease(latin);
}

TEST(CFString, BytesAndCharactersConstructors) {
  // FE FF is a byte order mark for big-endian units; 00 41 and 20 AC follow as "A" and "€". The
  // mark is not kept as a character, or the string would differ from the two-unit one below.
  const UInt8 be[] = {0xFE, 0xFF, 0x00, 0x41, 0x20, 0xAC};
  CFStringRef a = CFStringCreateWithBytes(nullptr, be, sizeof(be), kCFStringEncodingUTF16, false);
  const UniChar chars[] = {0x41, 0x20AC};
  CFStringRef b = CFStringCreateWithCharacters(nullptr, chars, 2);
  const UInt8 utf8[] = {'A', 0xE2, 0x82, 0xAC, 'x'};
  CFStringRef c = CFStringCreateWithBytes(nullptr, utf8, 4, kCFStringEncodingUTF8, false);  // byte count stops it
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(CFEqual(a, b));
  EXPECT_TRUE(CFEqual(b, c));
  // Equal strings must hash alike whatever encoding they came from, or a lookup by key would miss
  // them.
  EXPECT_EQ(CFHash(a), CFHash(c));
  CFRelease(a);
  CFRelease(b);
  CFRelease(c);
}

// Without flags the units decide: "ABC" sorts before "abc" because 0x41 is less than 0x61, and a
// string sorts before a longer one that it begins. Folding also covers letters outside ASCII, such
// as "É" and "é".
TEST(CFString, CompareOrdersByUnitsAndFoldsCaseOnRequest) {
  const struct {
    const char* a;
    const char* b;
    CFStringCompareFlags flags;
    CFComparisonResult want;
  } cases[] = {
      {"abc", "abc", 0, kCFCompareEqualTo},
      {"abc", "abd", 0, kCFCompareLessThan},
      {"abc", "ab", 0, kCFCompareGreaterThan},
      {"ABC", "abc", 0, kCFCompareLessThan},
      {"ABC", "abc", kCFCompareCaseInsensitive, kCFCompareEqualTo},
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", kCFCompareCaseInsensitive, kCFCompareEqualTo},
      {"", "a", kCFCompareCaseInsensitive, kCFCompareLessThan},
  };
  for (const auto& c : cases) {
    CFStringRef a = CFStringCreateWithCString(nullptr, c.a, kCFStringEncodingUTF8);
    CFStringRef b = CFStringCreateWithCString(nullptr, c.b, kCFStringEncodingUTF8);
    EXPECT_EQ(CFStringCompare(a, b, c.flags), c.want) << c.a << " vs " << c.b;
    CFRelease(a);
    CFRelease(b);
  }
}

// Equal literals give the same pointer, and a release does not end a constant's life: the text is
// still readable afterwards.
TEST(CFString, ConstantStringsAreSharedAndSurviveRelease) {
  CFStringRef a = CFSTR("Contents");
  EXPECT_EQ(a, CFSTR("Contents"));
  CFRelease(a);
  EXPECT_EQ(utf8_of(CFSTR("Contents")), "Contents");
}

TEST(CFString, MutableAppendAndSubstring) {
  // A maximum length of 0 means no limit, so the appends may grow the string.
  CFMutableStringRef m = CFStringCreateMutable(nullptr, 0);
  CFStringAppendCString(m, "/Users/", kCFStringEncodingUTF8);
  CFStringAppend(m, CFSTR("me"));
  EXPECT_EQ(utf8_of(m), "/Users/me");
  EXPECT_STREQ(CFStringGetCStringPtr(m, kCFStringEncodingUTF8), "/Users/me");
  EXPECT_TRUE(CFStringHasPrefix(m, CFSTR("/Users")));
  EXPECT_TRUE(CFStringHasSuffix(m, CFSTR("me")));
  // The suffix asked for is 10 characters and the string only 9, so the answer must be false
  // without reading before the start.
  EXPECT_FALSE(CFStringHasSuffix(m, CFSTR("/Users/me/")));
  // Starts at index 1, past the slash, and takes 5 units.
  CFStringRef sub = CFStringCreateWithSubstring(nullptr, m, CFRangeMake(1, 5));
  EXPECT_EQ(utf8_of(sub), "Users");
  CFRelease(sub);
  CFRelease(m);
}

}  // namespace
