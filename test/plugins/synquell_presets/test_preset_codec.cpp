/*
 * Checks the conversion between a preset and a program slot, which holds 1216 parameter values and
 * a 16788-byte block of six chunks at fixed offsets. The tests pin the offsets and bytes, round
 * trips, zero filling, the handling of damaged blocks, and the masks that limit a merge to some
 * parts. Most build a full preset, encode it, alter the block at a known offset and decode it
 * again.
 */
#include "rezi/BigEndian.h"
#include "rezi/ProgramSlot.h"
#include "synquell/FbtPresetCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::uint8_t* block(const rezi::ProgramSlot& s) { return s.use_extra_byte_buf(); }

// Chunk ids have no NUL, so the length of four is given.
std::string id_at(const rezi::ProgramSlot& s, long pos) {
  return std::string(reinterpret_cast<const char*>(block(s) + pos), 4);
}

// Fills every part, with values at the edges: the last parameter index, a source of -1, a negative
// level, a sample id using all 32 bits and a phase of 0.2 that 16 bits cannot hold exactly. Sample
// set 0 stays inactive to show the two sets are kept apart.
FbtPreset make_full_preset() {
  FbtPreset p;
  for (int i = 0; i < 1216; ++i) {
    p.set_param(i, float(i) / 1216.0f);
  }
  p.set_polyphony(12);
  rezi::PresetDescTess tess;
  tess.set_tessaly_preset(3);
  tess.set_tessaly_morph_time(0.25f);
  tess.set_tessaly_sensitivity(0.5f);
  p.set_tess_desc(tess);
  p.set_nbr_midi_mod(2);
  rezi::PresetDescMidiMod mod;
  mod.set_param(1215);
  mod.set_src(3);
  mod.set_curve(2);
  mod.set_lvl(0.5);
  p.set_midi_mod(0, mod);
  mod.set_param(7);
  mod.set_src(-1);
  mod.set_curve(20);
  mod.set_lvl(-0.25);
  p.set_midi_mod(1, mod);
  p.set_nbr_lfo(3);
  p.set_lfo_phase(0, 0.75);
  p.set_lfo_phase(1, 0.2);
  p.set_lfo_phase(2, 0.0);
  FbtPresetSampleSet s;
  s.set_activity(true);
  s.set_id(0xFFFFFFFFL);
  s.set_name("samples^/kick.wav");
  p.set_spl_set(1, s);
  p.set_auth_name("Somebody");
  return p;
}

}  // namespace

TEST(FbtPresetCodec, ANewPresetEncodesIntoTheFixedLayout) {
  FbtPresetCodec codec;
  rezi::ProgramSlot slot;
  codec.fbt_preset_to_program_slot(FbtPreset(), slot);
  ASSERT_EQ(slot.get_nbr_param(), 1216);
  ASSERT_EQ(slot.get_extra_byte_size(), 16788);
  // Each chunk starts 8 header bytes plus its size after the one before: 12 + 8 + 2056 = 2076, and
  // the last ends at 16716 + 8 + 64 = 16788. MMST holds a 4-byte count and 1216 entries of 8
  // bytes, LPST a count and 1216 entries of 4, SPLS two sets of a 4-byte id and a 1024-byte name.
  const struct {
    long pos;
    const char* id;
    std::uint32_t size;
  } layout[] = {{0, "PIID", 4}, {12, "SPLS", 2056}, {2076, "MISC", 16}, {2100, "MMST", 9732},
                {11840, "LPST", 4868}, {16716, "AUTN", 64}};
  for (const auto& c : layout) {
    EXPECT_EQ(id_at(slot, c.pos), c.id);
    EXPECT_EQ(rezi::be::read_u32(block(slot) + c.pos + 4), c.size);
  }
  EXPECT_EQ(id_at(slot, 8), "ZFBT");
  EXPECT_EQ(rezi::be::read_s32(block(slot) + 2084), 0);
  EXPECT_EQ(rezi::be::read_s32(block(slot) + 2088), -1);
  EXPECT_EQ(rezi::be::read_f32_bits(block(slot) + 2092), -1.0f);
  EXPECT_EQ(rezi::be::read_f32_bits(block(slot) + 2096), -1.0f);
  EXPECT_EQ(rezi::be::read_s32(block(slot) + 2108), 0);
  EXPECT_EQ(rezi::be::read_s32(block(slot) + 11848), 0);
}

TEST(FbtPresetCodec, RoundTripKeepsEveryPartAndTheBytes) {
  FbtPresetCodec codec;
  const FbtPreset src = make_full_preset();
  rezi::ProgramSlot slot;
  codec.fbt_preset_to_program_slot(src, slot);
  // Big-endian fields: parameter 1215 is 0x04BF, then source 3, curve 2 and the level 0.5 as the
  // float 0x3F000000.
  const std::uint8_t mod0[] = {0x04, 0xBF, 0x03, 0x02, 0x3F, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(block(slot) + 2112, mod0, 8), 0);
  // An LFO entry is a 2-byte index and a 2-byte phase; 0.75 * 65536 = 49152.
  EXPECT_EQ(zolt::util::be::read_u16(block(slot) + 11852 + 2), 49152);

  FbtPreset back;
  ASSERT_EQ(codec.program_slot_to_fbt_preset(slot, back), 0);
  for (int i = 0; i < 1216; ++i) {
    ASSERT_EQ(back.get_param(i), src.get_param(i)) << i;
  }
  EXPECT_EQ(back.get_polyphony(), 12);
  EXPECT_EQ(back.get_tess_desc().get_tessaly_preset(), 3);
  EXPECT_EQ(back.get_tess_desc().get_tessaly_morph_time(), 0.25f);
  ASSERT_EQ(back.get_nbr_midi_mod(), 2);
  EXPECT_EQ(back.get_midi_mod(0).get_param(), 1215);
  EXPECT_EQ(back.get_midi_mod(1).get_src(), -1);
  EXPECT_EQ(back.get_midi_mod(1).get_lvl(), -0.25);
  ASSERT_EQ(back.get_nbr_lfo(), 3);
  EXPECT_EQ(back.get_lfo_phase(0), 0.75);
  // 0.2 * 65536 = 13107.2 loses its fraction when stored.
  EXPECT_EQ(back.get_lfo_phase(1), 13107.0 / 65536.0);
  EXPECT_FALSE(back.get_spl_set(0).is_active());
  EXPECT_TRUE(back.get_spl_set(1).is_active());
  // The stored id has to be read as unsigned; a signed read would give -1.
  EXPECT_EQ(back.get_spl_set(1).get_id(), 4294967295L);
  EXPECT_STREQ(back.get_spl_set(1).use_name(), "samples^/kick.wav");
  char author[64];
  back.get_auth_name(author, 64);
  EXPECT_STREQ(author, "Somebody");

  rezi::ProgramSlot again;
  codec.fbt_preset_to_program_slot(back, again);
  // The rounding happened in the first encoding: 13107 / 65536 encodes to 13107 again, so the
  // bytes match exactly.
  EXPECT_EQ(std::memcmp(block(again), block(slot), 16788), 0);
}

TEST(FbtPresetCodec, UnfilledBytesAreZeroed) {
  FbtPresetCodec codec;
  rezi::ProgramSlot slot;
  slot.set_extra_byte_size(16788);
  // The block already has its full size and is filled with junk, so any byte the codec skips shows
  // up.
  std::memset(slot.use_extra_byte_buf(), 'x', 16788);
  codec.fbt_preset_to_program_slot(make_full_preset(), slot);
  // After the name's NUL, past the counts' entries, after the author's NUL.
  const long zero_from[] = {1052 + 18, 2112 + 2 * 8, 11852 + 3 * 4, 16724 + 9};
  // Each range runs to the end of its chunk. The name has 17 characters and a NUL, hence 18; two
  // modulations take 16 bytes, three LFO entries 12, and the author with its NUL 9.
  const long zero_to[] = {2076, 11840, 16716, 16788};
  for (int r = 0; r < 4; ++r) {
    for (long i = zero_from[r]; i < zero_to[r]; ++i) {
      ASSERT_EQ(block(slot)[i], 0) << i;
    }
  }
  for (long i = 24; i < 1048; ++i) {
    ASSERT_EQ(block(slot)[i], 0) << i;  // inactive set 0
  }
}

TEST(FbtPresetCodec, DamagedBlocksAreNotDecodedAndCountsStayInsideTheArrays) {
  FbtPresetCodec codec;
  rezi::ProgramSlot slot;
  codec.fbt_preset_to_program_slot(make_full_preset(), slot);
  FbtPreset untouched;
  rezi::ProgramSlot broken = slot;
  // Offset 2080 is the size field of the MISC chunk at 2076; with the top bit set it reads as
  // negative.
  rezi::be::write_u32(broken.use_extra_byte_buf() + 2080, 0x80000000u);
  EXPECT_EQ(codec.program_slot_to_fbt_preset(broken, untouched), -1);
  // A refused block must leave the target preset as it was, parameters included.
  EXPECT_EQ(untouched.get_param(5), 0.0f);
  EXPECT_EQ(untouched.get_polyphony(), 0);

  // Counts far beyond the chunks, an LFO index out of range, names and author without NUL.
  rezi::ProgramSlot wild = slot;
  std::uint8_t* p = wild.use_extra_byte_buf();
  rezi::be::write_s32(p + 2108, 100000);
  rezi::be::write_s32(p + 11848, 1 << 30);
  // The second LFO entry, at 11852 + 4, now has an index beyond the 1216 phases. The decode still
  // succeeds.
  rezi::be::write_s16(p + 11852 + 4, 5000);
  std::memset(p + 24, 'a', 1024);
  std::memset(p + 16724, 'b', 64);
  FbtPreset dec;
  ASSERT_EQ(codec.program_slot_to_fbt_preset(wild, dec), 0);
  EXPECT_EQ(dec.get_nbr_midi_mod(), 1216);
  EXPECT_EQ(dec.get_nbr_lfo(), 1216);
  // A text filling its whole field loses the last byte to the NUL: 1023 of 1024 here, 63 of 64 for
  // the author.
  EXPECT_EQ(dec.get_spl_set(0).get_name_len(), 1023);
  char author[1024];
  dec.get_auth_name(author, 1024);
  EXPECT_EQ(std::strlen(author), 63u);

  // A short program without its full values keeps the preset's others.
  rezi::ProgramSlot shorter = slot;
  shorter.set_nbr_param(10);
  FbtPreset part;
  part.set_param(500, 0.125f);
  ASSERT_EQ(codec.program_slot_to_fbt_preset(shorter, part), 0);
  EXPECT_EQ(part.get_param(500), 0.125f);
  EXPECT_EQ(part.get_param(9), slot.get_param(9));
}

TEST(FbtPresetCodec, MasksMoveOnlyTheirParts) {
  FbtPresetCodec codec;
  rezi::ProgramSlot src;
  codec.fbt_preset_to_program_slot(make_full_preset(), src);
  src.set_name("source");
  FbtPreset other;
  FbtPresetSampleSet s;
  s.set_activity(true);
  s.set_id(99);
  s.set_name("mine.wav");
  other.set_spl_set(0, s);
  rezi::ProgramSlot dst;
  codec.fbt_preset_to_program_slot(other, dst);
  dst.set_name("dest");

  // The flag marks what the destination keeps: its sample id 99 stays and the source's active set
  // 1 does not come over, while parameters and polyphony do. The program name never moves.
  ASSERT_EQ(codec.merge_program_slot(dst, src, FbtPresetCodec::PresetFltFlag_SPL), 0);
  FbtPreset res;
  ASSERT_EQ(codec.program_slot_to_fbt_preset(dst, res), 0);
  EXPECT_STREQ(dst.get_name(), "dest");
  EXPECT_EQ(res.get_polyphony(), 12);
  EXPECT_EQ(res.get_param(700), src.get_param(700));
  EXPECT_EQ(res.get_spl_set(0).get_id(), 99);
  EXPECT_FALSE(res.get_spl_set(1).is_active());

  rezi::ProgramSlot before = dst;
  ASSERT_EQ(codec.merge_program_slot(dst, src, 0xFFFF), 0);
  EXPECT_EQ(std::memcmp(block(dst), block(before), 16788), 0);

  ASSERT_EQ(codec.merge_program_slot(dst, src, 0), 0);
  EXPECT_EQ(std::memcmp(block(dst), block(src), 16788), 0);
  EXPECT_STREQ(dst.get_name(), "dest");

  long b1, e1, b2, e2;
  // A flag maps to two half-open ranges. This one covers 632 to 648 and 652 to 1215, leaving 649
  // to 651 to other flags.
  FbtPresetCodec::get_param_range(0x0040, b1, e1, b2, e2);
  EXPECT_EQ((std::vector<long>{b1, e1, b2, e2}), (std::vector<long>{632, 649, 652, 1216}));
  FbtPresetCodec::get_param_range(0x0080, b1, e1, b2, e2);
  // This flag stands for no parameters and gives two empty ranges, which is why the loop below
  // leaves it out.
  EXPECT_EQ((std::vector<long>{b1, e1, b2, e2}), (std::vector<long>{0, 0, 0, 0}));
  // The eleven parameter bits cover every parameter once.
  std::vector<int> hits(1216);
  for (long f : {0x1L, 0x2L, 0x4L, 0x8L, 0x10L, 0x20L, 0x40L, 0x100L, 0x200L, 0x400L, 0x800L}) {
    FbtPresetCodec::get_param_range(f, b1, e1, b2, e2);
    for (long i = b1; i < e1; ++i) ++hits[std::size_t(i)];
    for (long i = b2; i < e2; ++i) ++hits[std::size_t(i)];
  }
  // A parameter missed or covered twice would have a count other than 1 and lower the total.
  EXPECT_EQ(std::count(hits.begin(), hits.end(), 1), 1216);
}

TEST(FbtPresetCodec, AuthorNamesAreCutToTheChunk) {
  FbtPresetCodec codec;
  rezi::ProgramSlot slot;
  codec.fbt_preset_to_program_slot(FbtPreset(), slot);
  const std::string name(100, 'q');
  // The length passed includes the NUL. The name is cut to 63 characters so that it still ends
  // with a NUL in the 64-byte chunk.
  codec.set_author_name(slot, name.c_str(), 101);
  FbtPreset p;
  ASSERT_EQ(codec.program_slot_to_fbt_preset(slot, p), 0);
  EXPECT_EQ(p.get_auth_name_len(), 63);
  rezi::ProgramSlot empty;
  // A slot without extra bytes has no author chunk to write to, and none is created for it.
  codec.set_author_name(empty, "x", 2);
  EXPECT_EQ(empty.get_extra_byte_size(), 0);
}
