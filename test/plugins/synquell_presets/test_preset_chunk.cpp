/*
 * Checks the parser that walks a block of tagged chunks and hands out pointers into it. Block
 * assembles such data in memory, including headers whose sizes are false, and runs the parser over
 * it.
 */
#include "basic/IffChunk.h"
#include "rezi/BigEndian.h"
#include "synquell/PresetChunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Block {
  std::vector<std::uint8_t> bytes;

  // Writes a 4-byte id and a big-endian size, then the data cut or zero-padded to that size.
  // Returning the block lets calls be chained.
  Block& chunk(const char* id, std::uint32_t size, const std::vector<std::uint8_t>& data = {}) {
    const std::size_t pos = bytes.size();
    bytes.resize(pos + 8);
    std::memcpy(bytes.data() + pos, id, 4);
    rezi::be::write_u32(bytes.data() + pos + 4, size);
    std::vector<std::uint8_t> d = data;
    // Larger sizes go into the header alone, so a case can claim 0x80000000 bytes without
    // allocating them.
    if (size < 0x10000) {
      d.resize(size);
    }
    bytes.insert(bytes.end(), d.begin(), d.end());
    return *this;
  }
  Block& piid(const char* code = "ZFBT") {
    return chunk("PIID", 4, std::vector<std::uint8_t>(code, code + 4));
  }
  // The parser's views point into bytes, so the block must outlive them and must not grow in
  // between.
  int parse(PresetChunkPreformated& p) const {
    const basic::IffChunk first(bytes.data(), long(bytes.size()));
    return p.parse_chunk(&first, long(bytes.size()));
  }
};

}  // namespace

TEST(PresetChunk, ParseResults) {
  // One parser serves all cases. After a failure its views must be null, even where a good MISC
  // chunk came before the duplicate.
  PresetChunkPreformated p;
  struct Case {
    const char* what;
    Block block;
    int expected;
  };
  Case cases[] = {
      {"only PIID", Block().piid(), 0},
      {"other code", Block().piid("ABCD"), -4},
      {"no PIID", Block().chunk("MISC", 16), -4},
      {"two MISC", Block().piid().chunk("MISC", 16).chunk("MISC", 16), -3},
      {"two PIID", Block().piid().piid(), -3},
      {"negative size", Block().piid().chunk("MISC", 0x80000000u), -1},
      {"size past the end", Block().piid().chunk("MMST", 0x20000), -1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.block.parse(p), c.expected);
    EXPECT_EQ(p.use_misc(), nullptr);
    EXPECT_EQ(p.use_sample_set(), nullptr);
  }
  // One byte short of a chunk header, which counts as a missing PIID.
  Block seven;
  seven.bytes.assign(7, 0);
  EXPECT_EQ(seven.parse(p), -4);
}

TEST(PresetChunk, ViewsNeedTheirLayoutsSizeAndCountsStayInsideTheirChunk) {
  PresetChunkPreformated p;
  Block b = Block().piid().chunk("SPLS", 2056).chunk("MISC", 8).chunk("MMST", 4 + 3 * 8).chunk("ZZZZ", 2);
  b.bytes.push_back(0);  // a trailing byte short of a header ends the walk cleanly
  ASSERT_EQ(b.parse(p), 0);
  // PIID takes 8 + 4 bytes and the SPLS header 8 more, so the data starts at 20.
  EXPECT_EQ(p.use_sample_set(), b.bytes.data() + 20);
  EXPECT_EQ(p.use_misc(), nullptr);  // shorter than its four fields
  ASSERT_NE(p.use_midi_mod_set(), nullptr);
  // After the 4-byte count, 24 bytes are left for entries of 8 bytes each.
  EXPECT_EQ(p.get_midi_mod_room(), 3);
  EXPECT_EQ(p.use_lfo_phase_set(), nullptr);
  EXPECT_EQ(p.get_lfo_phase_room(), 0);
}

TEST(PresetChunk, TheParseIsBoundedByTheGivenLength) {
  // The buffer goes on past the length given: the MISC chunk is beyond it.
  Block b = Block().piid().chunk("MISC", 16);
  PresetChunkPreformated p;
  const basic::IffChunk first(b.bytes.data(), long(b.bytes.size()));
  // Exactly the PIID chunk, so the walk ends at its edge without touching the next header.
  ASSERT_EQ(p.parse_chunk(&first, 12), 0);
  EXPECT_EQ(p.use_misc(), nullptr);
  ASSERT_EQ(p.parse_chunk(&first, 20), -1);  // header inside, data not
}
