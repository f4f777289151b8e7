// The effect's host state image: written and read back, and the result of every kind of damage.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "grindace/GrindaceBankConverter.h"
#include "grindace/PresetChunk.h"
#include "grindace/StateChunk.h"
#include "rezi/BigEndian.h"

namespace {

// Builds a program whose parameters climb in steps of 0.01 and wrap below 1: from base 0.55,
// parameter 99 is 1.54 and becomes 0.54. Both counts are set before anything is stored under them.
rezi::ProgramSlot make_prog(float base, int version = 0) {
  rezi::ProgramSlot p;
  p.set_nbr_param(100);
  for (int i = 0; i < 100; ++i) p.set_param(i, std::fmod(base + 0.01f * float(i), 1.0f));
  p.set_extra_byte_size(48);
  PresetChunk::write_v0(p);
  // Goes after write_v0, so that the big-endian version word at byte 20 of the extra bytes ends up
  // as the caller's value; -1 marks the earlier layout.
  rezi::be::write_s32(p.use_extra_byte_buf() + 20, version);
  return p;
}

// Twelve programs is the count the state writer takes as it stands: WriteLimits shows 13 cut to 12
// and 11 refused. The bases 0.05 apart make a program read into the wrong slot show up.
rezi::BankManager make_bank(int n = 12) {
  rezi::BankManager bank(n);
  for (int i = 0; i < n; ++i) {
    bank[i] = make_prog(0.05f * float(i));
    // The name follows the assignment above, which replaces the whole slot.
    bank[i].set_name(("prog " + std::to_string(i)).c_str());
  }
  return bank;
}

// A standard image: settings, bank, keyboard-morph settings and misc block.
class Image : public testing::Test {
protected:
  // gtest builds a new fixture for each test, so a test may change bank, tess or img without
  // affecting the next. The values differ from one another, and the negative offset checks that
  // the sign survives.
  void SetUp() override {
    cur = make_prog(0.33f);
    cur.set_name("current");
    tess._sensit = 0.25f;
    tess._midi_chn = 3;
    tess._mode = 5;
    tess._offset = -2;
    tess._time = 4;
    misc._oversampling = true;
    misc._spectrum_out = true;
    img.assign(StateChunk::get_max_size(), 0);
    ASSERT_EQ(GrindaceStateCodec::write_state(img.data(), long(img.size()), cur, bank, tess, misc), 0);
  }
  // Starts from a fresh GrindaceStateData so that programs and _has_ flags from an earlier read
  // cannot satisfy the checks. A negative len means the whole vector.
  int read(const std::vector<std::uint8_t>& v, long len = -1) {
    data = GrindaceStateData();
    return GrindaceStateCodec::read_state(v.data(), len < 0 ? long(v.size()) : len, data);
  }

  rezi::ProgramSlot cur;
  rezi::BankManager bank = make_bank();
  GrindaceStateTess tess;
  GrindaceStateMisc misc;
  std::vector<std::uint8_t> img;
  GrindaceStateData data;
};

// Each chunk is a 4-byte tag, a 4-byte big-endian size, then the payload. PIID with its 4 bytes
// ends at 12; Sett holds 524, so Bank starts at 12 + 8 + 524 = 544; Bank holds 6296, giving 6848;
// Tess holds 32, giving 6888.
constexpr long SETT = 12;   // chunk offsets in the standard image
constexpr long BANK = 544;
constexpr long TESS = 6848;
constexpr long MISC = 6888;

}  // namespace

TEST_F(Image, RoundTrip) {
  EXPECT_EQ(img.size(), 6928u);
  // 0x020C is 524: a program record of 476 bytes followed by its 48 extra bytes.
  EXPECT_EQ(std::memcmp(img.data(), "PIID\0\0\0\4PDT2Sett\0\0\x02\x0c", 20), 0);
  // 0x1898 is 6296: 8 bytes ahead of the programs, then 12 times 524.
  EXPECT_EQ(std::memcmp(&img[BANK], "Bank\0\0\x18\x98", 8), 0);
  EXPECT_EQ(std::memcmp(&img[TESS], "Tess\0\0\0\x20", 8), 0);
  EXPECT_EQ(std::memcmp(&img[MISC], "Misc\0\0\0\x20\0\0\0\1\0\0\0\1", 16), 0);
  // The spectrum flags take one byte each, at payload bytes 12 (in, off) and 13 (out, on).
  EXPECT_EQ(img[MISC + 8 + 12], 0);
  EXPECT_EQ(img[MISC + 8 + 13], 1);

  ASSERT_EQ(read(img), 0);
  EXPECT_STREQ(data._cur_prog.get_name(), "current");
  // Exact equality on purpose: parameters must come back without any rounding.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(data._cur_prog.get_param(i), cur.get_param(i));
  ASSERT_EQ(data._bank.get_nbr_prog(), 12);
  for (int p = 0; p < 12; ++p) {
    EXPECT_STREQ(data._bank[p].get_name(), bank[p].get_name());
    for (int i = 0; i < 100; ++i) ASSERT_EQ(data._bank[p].get_param(i), bank[p].get_param(i));
  }
  ASSERT_TRUE(data._has_tess);
  EXPECT_EQ(data._tess._sensit, 0.25f);
  EXPECT_EQ(data._tess._midi_chn, 3);
  EXPECT_EQ(data._tess._mode, 5);
  EXPECT_EQ(data._tess._offset, -2);
  EXPECT_EQ(data._tess._time, 4.0f);
  ASSERT_TRUE(data._has_misc);
  EXPECT_TRUE(data._misc._oversampling);
  EXPECT_FALSE(data._misc._spectrum_in);
  EXPECT_TRUE(data._misc._spectrum_out);
}

TEST_F(Image, KeyboardMorphFieldsRounded) {
  // The mode is held as a double but stored as a signed 16-bit integer at payload byte 6. Halves
  // go up (2.5 gives 3), NaN gives 0, and 9 is kept, not clamped to the seven modes.
  const struct {
    double val;
    std::uint16_t stored;
    double back;
  } table[] = {{-1, 0xFFFF, -1}, {2.5, 3, 3}, {2.4, 2, 2}, {-2, 0xFFFE, -2}, {9, 9, 9}, {NAN, 0, 0}};
  for (const auto& row : table) {
    tess._mode = row.val;
    ASSERT_EQ(GrindaceStateCodec::write_state(img.data(), long(img.size()), cur, bank, tess, misc), 0);
    EXPECT_EQ(rezi::be::read_s16(&img[TESS + 8 + 6]), std::int16_t(row.stored)) << row.val;
    ASSERT_EQ(read(img), 0);
    EXPECT_EQ(data._tess._mode, row.back) << row.val;
  }
}

// Damage to the standard image and the result that it gives; nothing is left to apply except
// for -5 and -6.
TEST_F(Image, Results) {
  // The two writers are handed to each damage function as arguments because a lambda that captured
  // them could not convert to the plain function pointer in the table.
  auto put = [](std::vector<std::uint8_t>& v, long pos, const char* bytes, long n) {
    std::memcpy(&v[pos], bytes, n);
  };
  auto put32 = [](std::vector<std::uint8_t>& v, long pos, std::int32_t x) { rezi::be::write_s32(&v[pos], x); };
  // Offsets add 8 to step over a chunk's tag and size. The size 0x7FFFFFF0 also overflows 32 bits
  // once added to the payload start at 552. Cutting at 3000 falls inside Bank and gives -1, while
  // cutting at MISC falls between chunks and merely leaves Misc absent. The short rows trim the
  // image to the chunk's new end (8 + 30 = 38), so the payload length is what gets refused, not a
  // size past the image.
  const struct {
    const char* what;
    void (*damage)(std::vector<std::uint8_t>&, long& len, decltype(put)&, decltype(put32)&);
    int result;
  } table[] = {
      {"intact", [](auto&, long&, auto&, auto&) {}, 0},
      {"another plug-in", [](auto& v, long&, auto& p, auto&) { p(v, 8, "PDTX", 4); }, -4},
      {"under 8 bytes", [](auto&, long& len, auto&, auto&) { len = 7; }, -4},
      {"no PIID", [](auto& v, long&, auto& p, auto&) { p(v, 0, "QIID", 4); }, -4},
      {"two banks", [](auto& v, long&, auto& p, auto&) { p(v, TESS, "Bank", 4); }, -3},
      {"two PIID", [](auto& v, long&, auto& p, auto&) { p(v, MISC, "PIID", 4); }, -3},
      {"negative size", [](auto& v, long&, auto&, auto& p32) { p32(v, SETT + 4, -16); }, -1},
      {"size past the image", [](auto& v, long&, auto&, auto& p32) { p32(v, BANK + 4, 0x7FFFFFF0); }, -1},
      {"truncated in the bank", [](auto&, long& len, auto&, auto&) { len = 3000; }, -1},
      {"no settings", [](auto& v, long&, auto& p, auto&) { p(v, SETT, "Xett", 4); }, -1},
      {"settings record short", [](auto& v, long&, auto&, auto& p32) { p32(v, SETT + 8 + 8, 4000); }, -1},
      {"settings of another layout", [](auto& v, long&, auto&, auto& p32) { p32(v, SETT + 8 + 476 + 20, 7); }, -1},
      {"no bank", [](auto& v, long&, auto& p, auto&) { p(v, BANK, "Xank", 4); }, -2},
      {"bank record unreadable", [](auto& v, long&, auto&, auto& p32) { p32(v, BANK + 8 + 4, 9000); }, -1},
      {"bank of 11", [](auto& v, long&, auto&, auto& p32) { p32(v, BANK + 8, 11); }, -3},
      {"misc version 2", [](auto& v, long&, auto&, auto& p32) { p32(v, MISC + 8, 2); }, -4},
      {"misc version 0", [](auto& v, long&, auto&, auto& p32) { p32(v, MISC + 8, 0); }, 0},
      {"no tess", [](auto& v, long&, auto& p, auto&) { p(v, TESS, "Xess", 4); }, -5},
      {"no misc", [](auto& v, long&, auto& p, auto&) { p(v, MISC, "Xisc", 4); }, -6},
      {"no misc, cut off", [](auto&, long& len, auto&, auto&) { len = MISC; }, -6},
      {"tess short", [](auto& v, long& len, auto&, auto& p32) { p32(v, TESS + 4, 30), len = TESS + 38; }, -4},
      {"misc short", [](auto& v, long& len, auto&, auto& p32) { p32(v, MISC + 4, 12), len = MISC + 20; }, -4},
      {"tess sensitivity NaN", [](auto& v, long&, auto&, auto& p32) { p32(v, TESS + 8, 0x7FC00000); }, -4},
      {"tess time infinite", [](auto& v, long&, auto&, auto& p32) { p32(v, TESS + 8 + 12, 0x7F800000); }, -4},
  };
  for (const auto& row : table) {
    // A new copy per row keeps damage from adding up; it is applied at full length, before the
    // cut.
    std::vector<std::uint8_t> v = img;
    long len = long(v.size());
    row.damage(v, len, put, put32);
    v.resize(std::size_t(len));  // the reader gets exactly the bytes there are
    EXPECT_EQ(read(v), row.result) << row.what;
    // With Tess missing, Misc is not reported either, although its chunk is still intact in the
    // image.
    if (row.result == -5) { EXPECT_FALSE(data._has_tess || data._has_misc) << row.what; }
    if (row.result == -6) { EXPECT_TRUE(data._has_tess && !data._has_misc) << row.what; }
  }
}

TEST_F(Image, UnknownChunksSkipped) {
  std::vector<std::uint8_t> v(img.begin(), img.begin() + TESS);
  // The 14 bytes move Tess to 6862, which is not a multiple of 4, so chunks must be found by
  // walking the sizes, not at fixed or aligned offsets.
  const std::uint8_t junk[14] = {'J', 'u', 'n', 'k', 0, 0, 0, 6, 1, 2, 3, 4, 5, 6};
  v.insert(v.end(), junk, junk + 14);
  v.insert(v.end(), img.begin() + TESS, img.end());
  ASSERT_EQ(read(v), 0);
  EXPECT_EQ(data._tess._mode, 5);
  EXPECT_TRUE(data._misc._oversampling);
}

TEST_F(Image, EarlierLayoutBankConvertedInTheCopy) {
  bank[4] = make_prog(0.1f, -1);
  // Replaces the 0.45 that make_prog stored there. After the round trip 28/81 must have become
  // 51/150 and the version word 0.
  bank[4].set_param(35, 28.0f / 81);
  ASSERT_EQ(GrindaceStateCodec::write_state(img.data(), long(img.size()), cur, bank, tess, misc), 0);
  ASSERT_EQ(read(img), 0);
  EXPECT_FLOAT_EQ(data._bank[4].get_param(35), 51.0f / 150);
  EXPECT_EQ(rezi::be::read_s32(data._bank[4].use_extra_byte_buf() + 20), 0);
}

// The image never grows past its 6928 bytes: a bank that would not fit is cut, a write that
// cannot be done writes nothing.
TEST_F(Image, WriteLimits) {
  // Three excesses at once: a 13th program, 60 extra bytes instead of 48, and 120 parameters
  // instead of 100.
  rezi::BankManager big = make_bank(13);
  big[2].set_extra_byte_size(60);
  big[3].set_nbr_param(120);
  // The 16 bytes of 0xAB past the end reveal a write beyond the stated length; they are dropped
  // before reading, since read takes the whole vector.
  std::vector<std::uint8_t> v(6928 + 16, 0xAB);
  ASSERT_EQ(GrindaceStateCodec::write_state(v.data(), 6928, cur, big, tess, misc), 0);
  for (long i = 6928; i < long(v.size()); ++i) ASSERT_EQ(v[i], 0xAB);
  v.resize(6928);
  ASSERT_EQ(read(v), 0);
  EXPECT_EQ(data._bank.get_nbr_prog(), 12);
  EXPECT_EQ(data._bank[2].get_extra_byte_size(), 48);
  EXPECT_EQ(data._bank[3].get_nbr_param(), 100);
  EXPECT_EQ(data._bank[3].get_param(99), big[3].get_param(99));

  const rezi::BankManager small = make_bank(11);
  rezi::ProgramSlot odd = cur;
  odd.set_nbr_param(99);
  // One byte too few, one program too few, one parameter too few: what exceeds the layout is cut,
  // but what falls short is refused.
  const struct {
    const rezi::ProgramSlot* prog;
    const rezi::BankManager* bank;
    long len;
  } refused[] = {{&cur, &bank, 6927}, {&cur, &small, 6928}, {&odd, &bank, 6928}};
  for (const auto& row : refused) {
    std::vector<std::uint8_t> w(6928, 0xAB);
    EXPECT_EQ(GrindaceStateCodec::write_state(w.data(), row.len, *row.prog, *row.bank, tess, misc), -1);
    // Refusal has to come before the first byte is stored, so the caller's buffer keeps its
    // contents.
    for (std::uint8_t b : w) ASSERT_EQ(b, 0xAB);
  }
}

TEST_F(Image, BankBeyondTheRoomRefused) {
  // A rejected program stays in a bank the converter accepts; one beyond the DSP bank's room
  // refuses the image.
  bank[7].set_nbr_param(200);
  // Written through the bank writer directly: the state writer would cut it.
  const long bank_size = long(bank.get_object_size());
  // Splices an image by hand: header and settings from the standard one, the larger bank under its
  // own tag and size, then the original Tess and Misc. The chunk size matches the payload, so the
  // walk itself succeeds and the refusal comes from the bank's contents.
  std::vector<std::uint8_t> v(std::size_t(BANK + 8 + bank_size), 0);
  std::uint8_t* p = v.data();
  std::memcpy(p, img.data(), BANK);
  std::memcpy(p + BANK, "Bank", 4);
  rezi::be::write_s32(p + BANK + 4, std::int32_t(bank_size));
  ASSERT_EQ(bank.write_to_memory(p + BANK + 8), 0);
  v.insert(v.end(), img.begin() + TESS, img.end());
  EXPECT_EQ(read(v), -3);
}
