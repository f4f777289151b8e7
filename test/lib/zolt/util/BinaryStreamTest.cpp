/*
 * Tests the big-endian output stream and the input stream that reads its bytes back. Values are
 * written one after another and must be read in the same order and with the same types, because
 * the bytes carry no type marks. The other tests fix the byte layout, the behaviour when too few
 * bytes remain, the limits of seeking and the position of copied streams. Failures are checked
 * three ways: by the returned code, by the position left behind and by the caller's variable.
 */
#include "zolt/util/BinaryStreamInput.h"
#include "zolt/util/BinaryStreamOutput.h"

#include "lib/zolt/util/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using zolt::util::BinaryStreamInput;
using zolt::util::BinaryStreamOutput;
constexpr int EOS = BinaryStreamInput::ERR_END_OF_STREAM;

TEST(BinaryStream, ReadsBigEndianValues) {
  // The eleven bytes split into 2 + 2 + 4 + 1 + 1 + 1. FF FE is -2 as a signed 16-bit value, and
  // the lone 00 and 02 are the two booleans.
  const std::vector<std::uint8_t> bytes = {0x12, 0x34, 0xFF, 0xFE, 0x80, 0x00, 0x00, 0x01, 0x00, 0x02, 0x61};
  BinaryStreamInput in(bytes);
  std::uint16_t u16 = 0;
  std::int16_t s16 = 0;
  std::int32_t s32 = 0;
  bool flag = false;
  std::int8_t s8 = 0;
  EXPECT_EQ(in.read(u16, "u16"), 0);
  EXPECT_EQ(u16, 0x1234);
  EXPECT_EQ(in.read(s16, "s16"), 0);
  EXPECT_EQ(s16, -2);
  EXPECT_EQ(in.read(s32, "s32"), 0);
  EXPECT_EQ(s32, std::int32_t(0x80000001));
  EXPECT_EQ(in.read(flag, "bool"), 0);
  EXPECT_FALSE(flag);
  EXPECT_EQ(in.read(flag, "bool"), 0);
  EXPECT_TRUE(flag);  // any non-zero byte
  EXPECT_EQ(in.read(s8, "s8"), 0);
  EXPECT_EQ(s8, 0x61);
  EXPECT_TRUE(in.empty());
  EXPECT_EQ(in.tell(), bytes.size());
}

TEST(BinaryStream, WriteThenReadEveryType) {
  BinaryStreamOutput out;
  // The address serves only as a value to carry through the stream; it is never dereferenced.
  const void* addr = &out;
  out.write(true);
  out.write(std::uint8_t(0xAB));
  out.write(std::int8_t(-5));
  out.write(std::uint16_t(0xBEEF));
  out.write(std::int16_t(-300));
  out.write(std::uint32_t(0xDEADBEEF));
  out.write(std::int32_t(-70000));
  out.write(std::uint64_t(0x0123456789ABCDEFULL));
  out.write(std::int64_t(-1234567890123LL));
  out.write(-1.5f);
  out.write(std::numeric_limits<double>::denorm_min());
  out.write(addr);
  out.write(std::string("z\0y", 3));
  out.write(std::string());
  // A string costs four bytes of length plus its characters: 4 + 3 = 7 for the one with an
  // embedded NUL, and 4 for the empty one.
  EXPECT_EQ(out.size(), 1 + 1 + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 4 + 8 + 8 + 7 + 4u);

  BinaryStreamInput in(out.data(), out.size());
  bool b = false;
  std::uint8_t u8 = 0;
  std::int8_t s8 = 0;
  std::uint16_t u16 = 0;
  std::int16_t s16 = 0;
  std::uint32_t u32 = 0;
  std::int32_t s32 = 0;
  std::uint64_t u64 = 0;
  std::int64_t s64 = 0;
  float f = 0;
  double d = 0;
  const void* p = nullptr;
  std::string s1, s2 = "old";
  // The elements of a braced list are evaluated from left to right, so the reads follow the order
  // of the writes. As plain function arguments they would have no fixed order.
  for (int r : {in.read(b, "b"), in.read(u8, "u8"), in.read(s8, "s8"), in.read(u16, "u16"), in.read(s16, "s16"),
                in.read(u32, "u32"), in.read(s32, "s32"), in.read(u64, "u64"), in.read(s64, "s64"),
                in.read(f, "f"), in.read(d, "d"), in.read(p, "p"), in.read(s1, "s1"), in.read(s2, "s2")}) {
    EXPECT_EQ(r, 0);
  }
  EXPECT_TRUE(b);
  EXPECT_EQ(u8, 0xAB);
  EXPECT_EQ(s8, -5);
  EXPECT_EQ(u16, 0xBEEF);
  EXPECT_EQ(s16, -300);
  EXPECT_EQ(u32, 0xDEADBEEF);
  EXPECT_EQ(s32, -70000);
  EXPECT_EQ(u64, 0x0123456789ABCDEFULL);
  EXPECT_EQ(s64, -1234567890123LL);
  EXPECT_EQ(f, -1.5f);
  EXPECT_EQ(d, std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(p, addr);
  EXPECT_EQ(s1, std::string("z\0y", 3));
  EXPECT_EQ(s2, "");
  EXPECT_TRUE(in.empty());
}

TEST(BinaryStream, OutputLayout) {
  BinaryStreamOutput out;
  out.write(std::uint32_t(1));
  out.write(std::string("ab"));
  EXPECT_EQ(out.use_bytes(), (std::vector<std::uint8_t>{0, 0, 0, 1, 0, 0, 0, 2, 'a', 'b'}));
  // overwrite replaces bytes in place without growing the block: 0 0 0 1 becomes 0 1 2 1.
  out.overwrite(std::uint16_t(0x0102), 1);
  const std::uint8_t head[] = {0xF0, 0xF1};
  out.write_front(head, 2);
  // The offset counts from the new front, after the two added bytes. The string's length field
  // therefore covers bytes 6 to 9 and its characters bytes 10 and 11.
  out.overwrite(std::string("cd"), 6);
  EXPECT_EQ(out.use_bytes(), (std::vector<std::uint8_t>{0xF0, 0xF1, 0, 1, 2, 1, 0, 0, 0, 2, 'c', 'd'}));
  out.write(1.0);
  // 1.0 is 0x3FF0000000000000 as an IEEE 754 double, stored with its high byte first.
  EXPECT_EQ(std::vector<std::uint8_t>(out.data() + 12, out.data() + 20),
            (std::vector<std::uint8_t>{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
  out.clear();
  EXPECT_TRUE(out.empty());
}

TEST(BinaryStream, ShortReadsFailWithoutConsumingOrChangingTheTarget) {
  zolt::test::LogCapture log;
  const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6};

  // A 32-bit read with three bytes left
  BinaryStreamInput in(bytes.data(), 3);
  std::uint32_t u32 = 77;
  EXPECT_EQ(in.read(u32, "reading u32"), EOS);
  EXPECT_EQ(u32, 77u);
  EXPECT_EQ(in.tell(), 0u);
  // The logged message is exactly the place text that the caller passed to read.
  EXPECT_EQ(log.messages(), std::vector<std::string>{"reading u32"});

  // A 64-bit read with six bytes left: the high half is consumed, the target stays.
  BinaryStreamInput in6(bytes);
  std::int64_t s64 = 77;
  double d = 7.5;
  EXPECT_EQ(in6.read(s64, "s64"), EOS);
  EXPECT_EQ(s64, 77);
  EXPECT_EQ(in6.tell(), 4u);
  // The failed read has used up four of the six bytes, so the stream is rewound to give the double
  // the same start.
  EXPECT_EQ(in6.seek_beg(0, "seek"), 0);
  EXPECT_EQ(in6.read(d, "d"), EOS);
  EXPECT_EQ(d, 7.5);

  // A string whose length passes the end: the position stays after the length field.
  const std::vector<std::uint8_t> str_bytes = {0, 0, 0, 5, 'a', 'b'};
  BinaryStreamInput ins(str_bytes);
  std::string s = "keep";
  EXPECT_EQ(ins.read(s, "str"), EOS);
  EXPECT_EQ(s, "keep");
  EXPECT_EQ(ins.tell(), 4u);

  // A huge length cannot wrap the bounds check.
  const std::vector<std::uint8_t> huge = {0xFF, 0xFF, 0xFF, 0xFF, 'a'};
  // The position is 4 after the length field. Adding 0xFFFFFFFF in 32 bits would give 3, which
  // looks as if it lay inside the five bytes.
  BinaryStreamInput inh(huge);
  EXPECT_EQ(inh.read(s, "huge"), EOS);
  EXPECT_EQ(s, "keep");

  // Pointer reads hand out the block's bytes or null.
  BinaryStreamInput inp(bytes);
  // A successful pointer read returns an address inside the caller's block, so that block must
  // outlive the pointer. The second read asks for three bytes with two left: unlike the value
  // reads, it changes its target, to null, while the position stays at 4.
  const std::uint8_t* ptr = nullptr;
  EXPECT_EQ(inp.read(ptr, 4, "ptr"), 0);
  EXPECT_EQ(ptr, bytes.data());
  EXPECT_EQ(inp.read(ptr, 3, "ptr"), EOS);
  EXPECT_EQ(ptr, nullptr);
  EXPECT_EQ(inp.tell(), 4u);

  // Null place: the failure is returned, nothing logged.
  log.clear();
  // A stream built without a block behaves as one of zero length, so even a single byte is
  // refused.
  BinaryStreamInput empty;
  std::uint8_t u8 = 9;
  EXPECT_EQ(empty.read(u8, nullptr), EOS);
  EXPECT_EQ(u8, 9);
  EXPECT_TRUE(log.messages().empty());
  EXPECT_EQ(empty.data(), nullptr);
  EXPECT_EQ(empty.size(), 0u);
}

TEST(BinaryStream, SeekAndAdvanceClampToTheBlock) {
  const std::vector<std::uint8_t> bytes(10, 0);
  BinaryStreamInput in(bytes);
  // The steps share one stream, so each starts where the one before it ended and their order
  // matters. From 0, advancing by 11 fails but still moves to the end, 10. seek_end counts
  // backwards, so 10 reaches the start and 11 fails there. Position 10 itself is valid, though
  // nothing is left to read. The smallest 64-bit value is included because it cannot be negated
  // without overflow.
  const struct {
    int op;  // 0 seek_beg, 1 seek_end, 2 advance
    std::int64_t arg;
    int ret;
    std::uint64_t pos;
  } steps[] = {
      {0, 4, 0, 4},   {2, 3, 0, 7},   {2, -7, 0, 0},  {2, -1, EOS, 0},  {2, 11, EOS, 10},
      {1, 0, 0, 10},  {1, 10, 0, 0},  {1, 11, EOS, 0}, {0, 12, EOS, 10}, {0, 10, 0, 10},
      {2, 0, 0, 10},  {2, std::numeric_limits<std::int64_t>::min(), EOS, 0},
  };
  for (const auto& s : steps) {
    int r = 0;
    switch (s.op) {
      case 0: r = in.seek_beg(std::uint64_t(s.arg), nullptr); break;
      case 1: r = in.seek_end(std::uint64_t(s.arg), nullptr); break;
      default: r = in.advance(s.arg, nullptr); break;
    }
    EXPECT_EQ(r, s.ret) << s.op << " " << s.arg;
    EXPECT_EQ(in.tell(), s.pos) << s.op << " " << s.arg;
  }
  EXPECT_EQ(in.seek_end(0, nullptr), 0);
  EXPECT_TRUE(in.empty());
}

TEST(BinaryStream, CopyStartsAtTheBeginning) {
  const std::vector<std::uint8_t> bytes = {1, 2, 3, 4};
  BinaryStreamInput in(bytes);
  std::uint16_t v = 0;
  ASSERT_EQ(in.read(v, nullptr), 0);
  BinaryStreamInput copy(in);
  // The copy has all four bytes ahead of it again, while the source stays at 2. size() counts the
  // bytes still ahead, so it gives 4 for the copy and 2 for the source.
  EXPECT_EQ(copy.tell(), 0u);
  EXPECT_EQ(copy.size(), 4u);
  BinaryStreamInput assigned;
  assigned = in;
  EXPECT_EQ(assigned.tell(), 0u);
  EXPECT_EQ(*assigned.data(), 1);
  EXPECT_EQ(in.tell(), 2u);
  EXPECT_EQ(in.size(), 2u);
}

}  // namespace
