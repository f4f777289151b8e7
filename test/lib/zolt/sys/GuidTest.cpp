/*
 * Tests a 16-byte identifier: its text forms, parsing, ordering, copying and generation. Most
 * cases start from a fixed byte sequence whose text is known in advance. Generated values differ
 * on each run, so they are compared with each other, with a default one and with the text
 * CoreFoundation makes from the same bytes.
 */
#include "zolt/sys/Guid.h"

#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFUUID.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zolt::archi::UByte;
using zolt::sys::Guid;

// Each byte holds its own index, so a swapped or misplaced byte shows up in the text as a pair out
// of sequence.
Guid sequence() {
  UByte b[16];
  for (int i = 0; i < 16; ++i) {
    b[i] = UByte(i);
  }
  return Guid(b);
}

TEST(Guid, TextForms) {
  const Guid g = sequence();
  EXPECT_EQ(g.to_string(true, true), "00010203-0405-0607-0809-0A0B0C0D0E0F");
  EXPECT_EQ(g.to_string(false, false), "000102030405060708090a0b0c0d0e0f");
  EXPECT_EQ(g.to_string(true, false), "000102030405060708090A0B0C0D0E0F");
  EXPECT_EQ(g.to_string(false, true), "00010203-0405-0607-0809-0a0b0c0d0e0f");

  // Letter case is free, and dashes may stand anywhere between pairs, also doubled, leading or
  // trailing.
  for (const char* txt : {"00010203-0405-0607-0809-0A0B0C0D0E0F", "000102030405060708090a0b0c0d0e0f",
                          "-0001-0203040506-0708090a0b0c0d0e0f--", "00010203-0405-0607-0809-0a0b0c0d0e0f"}) {
    Guid back;
    EXPECT_TRUE(back.from_string(txt)) << txt;
    EXPECT_EQ(back, g) << txt;
  }
}

TEST(Guid, FromStringRefusesBadTextAndKeepsTheBytes) {
  const char* const bad[] = {
      "",
      "00010203",                               // too short
      "000102030405060708090a0b0c0d0e0",        // odd number of digits
      "000102030405060708090a0b0c0d0e0f00",     // too long
      "000102030405060708090a0b0c0d0e0f0011223344556677",
      "000102030405060708090a0b0c0d0e0g",       // not hexadecimal
      "0001020304050607 8090a0b0c0d0e0f0",
      "0-0102030405060708090a0b0c0d0e0f0",      // dash inside a pair
      "{00010203-0405-0607-0809-0A0B0C0D0E0F}",
  };
  for (const char* txt : bad) {
    // Starts from known bytes so that a parser that stored some pairs before it met the bad
    // character would be noticed.
    Guid g = sequence();
    EXPECT_FALSE(g.from_string(txt)) << txt;
    EXPECT_EQ(g, sequence()) << txt;
  }
}

TEST(Guid, CompareAndCopy) {
  Guid a;
  Guid b;
  EXPECT_EQ(a, b);
  UByte bytes[16] = {};
  bytes[15] = 1;
  b.set_bytes(bytes);
  EXPECT_TRUE(a < b);
  // As a signed byte 0x80 would be -128 and would sort c before b, so this value tells the two
  // comparisons apart.
  bytes[0] = 0x80;
  bytes[15] = 0;
  Guid c(bytes);
  EXPECT_TRUE(b < c);  // byte 0 is the most significant, compared unsigned
  EXPECT_FALSE(c < b);
  EXPECT_NE(a, c);
  Guid d(c);
  EXPECT_EQ(d, c);
  a = c;
  UByte out[16];
  a.get_bytes(out);
  EXPECT_EQ(out[0], 0x80);
  EXPECT_EQ(a.use_bytes()[0], 0x80);
}

TEST(Guid, GeneratedGuidsAreNewAndMatchThePlatformText) {
  Guid g1;
  g1.generate();
  Guid g2;
  g2.generate();
  EXPECT_NE(g1, Guid());
  EXPECT_NE(g1, g2);

  // The dashed upper-case text equals the platform's text of the same UUID.
  const UByte* b = g1.use_bytes();
  const CFUUIDBytes ub = {b[0], b[1], b[2],  b[3],  b[4],  b[5],  b[6],  b[7],
                          b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]};
  CFUUIDRef uuid = CFUUIDCreateFromUUIDBytes(nullptr, ub);
  CFStringRef s = CFUUIDCreateString(nullptr, uuid);
  // The text takes 36 characters and a terminator, which fits in 40.
  char txt[40];
  ASSERT_TRUE(CFStringGetCString(s, txt, sizeof(txt), kCFStringEncodingUTF8));
  EXPECT_EQ(g1.to_string(true, true), txt);
  // Both objects come from Create functions, so this test owns them and must release them.
  CFRelease(s);
  CFRelease(uuid);
}

}  // namespace
