/*
 * Builds chunk lists in byte vectors and checks how basic::IffChunk writes, walks and bounds them,
 * then checks basic::Crc32 against fixed values. append_chunk writes the lists and read_list walks
 * them, so a damaged input is a well-formed list that was cut short or had a size byte patched. A
 * chunk is an 8-byte header, made of four id bytes and a big-endian size, followed by its data.
 */
#include "basic/Crc32.h"
#include "basic/IffChunk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void append_chunk(Bytes& buf, const char* id, const std::string& data) {
  // The chunk is made after the resize, because growing the vector can move its storage and leave
  // an earlier pointer dangling.
  const size_t pos = buf.size();
  buf.resize(pos + 8 + data.size());
  basic::IffChunk c(buf.data() + pos, static_cast<long>(buf.size() - pos));
  c.set_id(id);
  c.set_size(static_cast<long>(data.size()));
  std::memcpy(c.get_data(), data.data(), data.size());
}

// Reads a list the way the state and preset readers do; false on a damaged list.
bool read_list(const std::uint8_t* ptr, long len, std::vector<std::string>& out) {
  const basic::IffChunk first(ptr, len);
  for (basic::IffChunk c = first; !c.is_end(); c = c.jump_to_next(1)) {
    // Alignment 1 means no padding, so this is the plain data size, or negative when the chunk
    // does not fit. Entries read before the damage stay in out.
    const long size = c.compute_aligned_size(1);
    if (size < 0) {
      return false;
    }
    const char* data_ptr = reinterpret_cast<const char*>(c.get_data());
    out.push_back(std::string(data_ptr - basic::IffChunk::HEADER_SIZE, 4) + ":" + std::string(data_ptr, size));
  }
  return true;
}

TEST(IffChunkTest, WritesHeaderAndWalksTheList) {
  Bytes buf;
  append_chunk(buf, "PIID", "abcd");
  append_chunk(buf, "SETT", "xyz");  // odd size: the next chunk starts right after the data
  append_chunk(buf, "BANK", "");
  EXPECT_EQ(Bytes(buf.begin() + 4, buf.begin() + 8), (Bytes{0, 0, 0, 4}));

  const basic::IffChunk c(buf.data(), static_cast<long>(buf.size()));
  EXPECT_TRUE(c.compare_id("PIID"));
  EXPECT_FALSE(c.compare_id("piid"));
  EXPECT_FALSE(c.compare_id("PIIE"));
  // The first chunk takes 8 + 4 = 12 bytes, so the second header starts at offset 12.
  EXPECT_EQ(c.jump_to_next(1).get_data() - 8, buf.data() + 12);

  std::vector<std::string> got;
  ASSERT_TRUE(read_list(buf.data(), static_cast<long>(buf.size()), got));
  EXPECT_EQ(got, (std::vector<std::string>{"PIID:abcd", "SETT:xyz", "BANK:"}));
}

TEST(IffChunkTest, NestedListIsBoundedByItsParent) {
  Bytes inner;
  append_chunk(inner, "AUTH", "me");
  Bytes buf;
  append_chunk(buf, "EXTR", std::string(inner.begin(), inner.end()));
  append_chunk(buf, "NEXT", "zz");
  const basic::IffChunk outer(buf.data(), static_cast<long>(buf.size()));
  const basic::IffChunk nested = outer.get_nested_chunk();
  EXPECT_TRUE(nested.compare_id("AUTH"));
  // The bound is the parent's 10 data bytes (8 + 2), not the rest of buf, so the walk stops before
  // NEXT.
  EXPECT_EQ(nested.get_avail_len(), static_cast<long>(inner.size()));
  EXPECT_TRUE(nested.jump_to_next(1).is_end());
}

TEST(IffChunkTest, DamagedListsAreErrorsNotOverreads) {
  Bytes good;
  append_chunk(good, "PIID", "abcd");
  append_chunk(good, "SETT", "0123456789");

  struct Case {
    const char* name;
    Bytes buf;
  };
  std::vector<Case> case_arr;
  // The list is 12 + 18 = 30 bytes: 3 and 15 cut inside a header, 8 leaves a header without data,
  // 11 and 29 lack one data byte.
  for (size_t cut : {size_t(3), size_t(8), size_t(11), size_t(15), good.size() - 1}) {
    case_arr.push_back({"truncated", Bytes(good.begin(), good.begin() + cut)});
  }
  Bytes oversized = good;
  oversized[12 + 7] = 11;  // second chunk claims one byte more than there is
  case_arr.push_back({"oversized", oversized});
  Bytes huge = good;
  huge[4] = 0x7F;  // first chunk claims about 2 GB
  case_arr.push_back({"huge", huge});
  Bytes negative = good;
  // The top bit of the big-endian size is its sign bit.
  negative[4] = 0x80;  // a negative size
  case_arr.push_back({"negative", negative});

  for (const Case& c : case_arr) {
    // Copy into an exact-size heap block so that any overread is caught by the sanitizer.
    std::vector<std::uint8_t> exact(c.buf);
    std::vector<std::string> got;
    EXPECT_FALSE(read_list(exact.data(), static_cast<long>(exact.size()), got))
        << c.name << " " << c.buf.size();
  }

  const basic::IffChunk neg(negative.data(), static_cast<long>(negative.size()));
  EXPECT_LT(neg.get_size(), 0);
  EXPECT_FALSE(neg.is_valid());
  // Stepping by a negative size could go backwards and loop forever, so the walk has to end here.
  EXPECT_TRUE(neg.jump_to_next(1).is_end());
  EXPECT_TRUE(neg.get_nested_chunk().is_end());
}

TEST(IffChunkTest, WriterCannotRunPastItsBuffer) {
  std::uint8_t buf[12] = {};
  basic::IffChunk c(buf, sizeof(buf));
  c.set_id("PIID");
  // 12 bytes less the 8-byte header leave room for 4, so 5 is refused and 4 fits exactly.
  EXPECT_THROW(c.set_size(5), std::logic_error);
  EXPECT_THROW(c.set_size(-1), std::logic_error);
  c.set_size(4);
  basic::IffChunk next = c.jump_to_next(1);
  EXPECT_TRUE(next.is_end());
  EXPECT_THROW(next.set_id("NEXT"), std::logic_error);
}

TEST(IffChunkTest, AlignmentRoundsUp) {
  std::uint8_t buf[8 + 4] = {};
  basic::IffChunk c(buf, sizeof(buf));
  c.set_id("ODD ");
  c.set_size(3);
  EXPECT_EQ(c.compute_aligned_size(1), 3);
  EXPECT_EQ(c.compute_aligned_size(2), 4);
  EXPECT_EQ(c.compute_aligned_size(8), -1);  // padding would run past the buffer
  // Three bytes are already a multiple of 3 and would fit, so this -1 is about the alignment
  // itself, not the room.
  EXPECT_EQ(c.compute_aligned_size(3), -1);
}

TEST(Crc32Test, TableAndValues) {
  EXPECT_EQ(basic::Crc32::_lut[1], 0x77073096u);
  EXPECT_EQ(basic::Crc32::_lut[255], 0x2D02EF8Du);
  EXPECT_EQ(basic::Crc32::compute("", 0), 0u);
  EXPECT_EQ(basic::Crc32::compute("abc", 3), 0xCA6598D0u);
  for (int b : {0, 1, 0x5A, 255}) {
    const std::uint8_t byte = static_cast<std::uint8_t>(b);
    // A single byte gives its bare table entry and empty input gives 0: nothing is inverted before
    // or after, so results differ from zlib's crc32, which gives 0x352441C2 for "abc".
    EXPECT_EQ(basic::Crc32::compute(&byte, 1), basic::Crc32::_lut[b]);
  }
}

}  // namespace
