/*
 * Checks the byte layout of the host state block and what the reader accepts. A fixture holds
 * twelve numbered programs, a current program and the instance settings, and its write() turns
 * them into a fresh block. The tests look at fixed offsets in that block, or alter a copy and read
 * it back. Those offsets build on one another, so a change in the length of a program moves the
 * bank and the settings behind it.
 */
#include "rezi/BigEndian.h"
#include "synquell/BankConverter.h"
#include "synquell/FbtPresetCodec.h"
#include "synquell/StateChunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The seed runs through the name, the sample id and the parameter values, so a program that lands
// in another slot shows: seed 7 gives id 1007 and 0.07 for parameter 0.
rezi::ProgramSlot make_prog(int seed) {
  FbtPresetCodec codec;
  FbtPreset p;
  for (int i = 0; i < 1216; ++i) {
    p.set_param(i, float((i * 7 + seed) % 100) / 100.0f);
  }
  p.set_polyphony(seed);
  FbtPresetSampleSet s;
  s.set_activity(true);
  s.set_id(1000 + seed);
  s.set_name(("p^/s" + std::to_string(seed) + ".wav").c_str());
  p.set_spl_set(0, s);
  rezi::ProgramSlot slot;
  codec.fbt_preset_to_program_slot(p, slot);
  slot.set_name(("prog " + std::to_string(seed)).c_str());
  return slot;
}

class HostState : public ::testing::Test {
protected:
  HostState() : bank(12) {
    for (int i = 0; i < 12; ++i) {
      bank.store(i, make_prog(i));
    }
    // Seed 40 lies outside the bank's 0 to 11, so the current program cannot be mistaken for one
    // of the bank.
    cur = make_prog(40);
    tess._kbd_sensit = 0.75f;
    tess._oversampling = 2;
    tess._midi_chn = -1;
    tess._kbd_midi_chn = 4;
    tess._kbd_mode = 2;
    tess._kbd_offset = 2.5;
    tess._kbd_time = 1.5f;
  }

  std::vector<std::uint8_t> write() {
    std::vector<std::uint8_t> block(std::size_t(StateChunk::get_max_size()), 0xEE);
    EXPECT_EQ(FbtStateCodec::write_state(block.data(), long(block.size()), cur, bank, tess), 0);
    return block;
  }

  rezi::BankManager bank;
  rezi::ProgramSlot cur;
  FbtStateTess tess;
};

std::string id_at(const std::vector<std::uint8_t>& b, long pos) {
  return std::string(reinterpret_cast<const char*>(b.data() + pos), 4);
}

}  // namespace

TEST_F(HostState, TheBlockIsLaidOutByteForByteAndReadsBackWhole) {
  const std::vector<std::uint8_t> block = write();
  ASSERT_EQ(block.size(), 282524u);
  EXPECT_EQ(id_at(block, 0), "PIID");
  EXPECT_EQ(id_at(block, 8), "ZFBT");
  EXPECT_EQ(id_at(block, 12), "Sett");
  // A chunk is a four-byte id, a big-endian size and its content, so the next chunk starts at
  // content start plus size: 20 + 21728 = 21748, then 21756 + 260744 = 282500. The bank's content
  // is 8 bytes and twelve programs of 21728.
  EXPECT_EQ(rezi::be::read_u32(block.data() + 16), 21728u);
  EXPECT_EQ(id_at(block, 21748), "Bank");
  EXPECT_EQ(rezi::be::read_u32(block.data() + 21752), 260744u);
  EXPECT_EQ(id_at(block, 282500), "Tess");
  EXPECT_EQ(rezi::be::read_u32(block.data() + 282504), 16u);
  const std::uint8_t* t = block.data() + 282508;
  EXPECT_EQ(t[4], 2);
  // The byte of -1 in two's complement.
  EXPECT_EQ(t[5], 0xFF);
  EXPECT_EQ(rezi::be::read_s16(t + 10), 3);

  FbtStateData data;
  ASSERT_EQ(FbtStateCodec::read_state(block.data(), long(block.size()), data), 0);
  ASSERT_TRUE(data._has_cur_prog);
  EXPECT_STREQ(data._cur_prog.get_name(), "prog 40");
  ASSERT_EQ(data._bank.get_nbr_prog(), 12);
  EXPECT_STREQ(data._bank[11].get_name(), "prog 11");
  EXPECT_EQ(data._tess._midi_chn, -1);
  EXPECT_EQ(data._tess._kbd_offset, 3);
  EXPECT_EQ(data._tess._kbd_time, 1.5f);
  FbtPreset p;
  FbtPresetCodec codec;
  ASSERT_EQ(codec.program_slot_to_fbt_preset(data._bank[7], p), 0);
  EXPECT_EQ(p.get_spl_set(0).get_id(), 1007);

  // This buffer starts as zeros and the one from write() as 0xEE, so equality also shows that no
  // byte is left unwritten. The offset was read as 3, already whole, and is stored as 3 again.
  std::vector<std::uint8_t> again(block.size());
  ASSERT_EQ(FbtStateCodec::write_state(again.data(), long(again.size()), data._cur_prog, data._bank, data._tess), 0);
  EXPECT_EQ(again, block);
}

TEST_F(HostState, RoundingAndClampingOfTheSettings) {
  const struct {
    double offset;
    int stored;
  } round_cases[] = {{2.5, 3}, {2.4, 2}, {-1.5, -1}};
  // Halves go up, not away from zero: 2.5 is stored as 3, but -1.5 as -1.
  for (const auto& c : round_cases) {
    tess._kbd_offset = c.offset;
    EXPECT_EQ(rezi::be::read_s16(write().data() + 282508 + 10), c.stored);
  }
  const struct {
    std::int8_t stored;
    int read;
  } os_cases[] = {{0, 1}, {-3, 1}, {7, 2}, {1, 1}};
  for (const auto& c : os_cases) {
    std::vector<std::uint8_t> block = write();
    // The byte is patched after writing, so the limits seen here are the reader's: 0 and -3 become
    // 1, 7 becomes 2.
    block[282508 + 4] = std::uint8_t(c.stored);
    FbtStateData data;
    ASSERT_EQ(FbtStateCodec::read_state(block.data(), long(block.size()), data), 0);
    EXPECT_EQ(data._tess._oversampling, c.read);
  }
}

TEST_F(HostState, DamagedOrForeignStatesAreRefusedWhole) {
  const std::vector<std::uint8_t> good = write();
  FbtStateData data;
  auto read = [&](const std::vector<std::uint8_t>& b, long len) { return FbtStateCodec::read_state(b.data(), len, data); };

  std::vector<std::uint8_t> foreign = good;
  // A foreign id has its own code, -4, apart from the -1 of a damaged block.
  std::memcpy(foreign.data() + 8, "ABCD", 4);
  EXPECT_EQ(read(foreign, long(foreign.size())), -4);
  // The host's length bounds the walk: cut inside the bank, the bank is damaged.
  EXPECT_EQ(read(good, 100000), -1);
  // Without "Tess": refused, though program and bank were there.
  EXPECT_EQ(read(good, 282500), -1);
  std::vector<std::uint8_t> no_tess = good;
  std::memcpy(no_tess.data() + 282500, "Xess", 4);
  EXPECT_EQ(read(no_tess, long(no_tess.size())), -1);
  // A damaged program anywhere in the bank, not only the first.
  std::vector<std::uint8_t> bad_prog = good;
  // Skips the 8 bytes before the programs, nine whole programs, then 76 bytes and 1216 four-byte
  // parameters of the tenth.
  const long prog9_extra = 21756 + 8 + 9 * 21728 + 76 + 4 * 1216;
  std::memcpy(bad_prog.data() + prog9_extra + 8, "XXXX", 4);
  EXPECT_EQ(read(bad_prog, long(bad_prog.size())), -1);
  std::vector<std::uint8_t> nan_time = good;
  // The bit pattern of a quiet NaN as a 32-bit float.
  rezi::be::write_u32(nan_time.data() + 282508 + 12, 0x7FC00000u);
  EXPECT_EQ(read(nan_time, long(nan_time.size())), -1);
}

TEST_F(HostState, BanksOfOtherSizesAreNeitherWrittenNorRead) {
  std::vector<std::uint8_t> block(std::size_t(StateChunk::get_max_size()), 0xEE);
  for (int n : {11, 13}) {
    rezi::BankManager other(n);
    for (int i = 0; i < n; ++i) {
      other.store(i, make_prog(i));
    }
    EXPECT_EQ(FbtStateCodec::write_state(block.data(), long(block.size()), cur, other, tess), -1);
    // The fill is still there, so the refusal comes before the first byte is written.
    EXPECT_EQ(block[0], 0xEE);
    EXPECT_FALSE(BankConverter::is_bank_valid(other));
  }
  // The bank is valid here; one byte less room than the maximum is enough for a refusal.
  EXPECT_EQ(FbtStateCodec::write_state(block.data(), long(block.size()) - 1, cur, bank, tess), -1);

  // A bank of 13 in a state block of the right length is refused on reading.
  rezi::BankManager thirteen(13);
  for (int i = 0; i < 13; ++i) {
    thirteen.store(i, make_prog(i));
  }
  std::vector<std::uint8_t> big(std::size_t(StateChunk::get_max_size() + 21728));
  std::uint8_t* p = big.data();
  std::memcpy(p, "PIID\0\0\0\4ZFBT", 12);
  std::memcpy(p + 12, "Bank", 4);
  rezi::be::write_u32(p + 16, std::uint32_t(thirteen.get_object_size()));
  ASSERT_EQ(thirteen.write_to_memory(p + 20), 0);
  const long tess_pos = 20 + long(thirteen.get_object_size());
  std::memcpy(p + tess_pos, "Tess\0\0\0\x10", 8);
  FbtStateData data;
  EXPECT_EQ(FbtStateCodec::read_state(big.data(), long(big.size()), data), -1);
}
