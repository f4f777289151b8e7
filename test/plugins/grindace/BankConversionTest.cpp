// The effect's bank converter and preset consistency check on small hand-made programs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "grindace/GrindaceBankConverter.h"
#include "grindace/PresetChunk.h"
#include "grindace/PresetConsistency.h"
#include "rezi/BankManager.h"
#include "rezi/BigEndian.h"
#include "rezi/ProgramSlot.h"

namespace {

// 100 values of 0.5; version -2 gives no extra bytes, other versions a version-0 block with that
// version written over.
rezi::ProgramSlot make_prog(int version, int nbr_param = 100) {
  rezi::ProgramSlot p;
  p.set_nbr_param(nbr_param);
  for (int i = 0; i < nbr_param; ++i) p.set_param(i, 0.5f);
  if (version != -2) {
    p.set_extra_byte_size(48);
    EXPECT_TRUE(PresetChunk::write_v0(p));
    rezi::be::write_s32(p.use_extra_byte_buf() + 20, version);
  }
  return p;
}

int read_version(const rezi::ProgramSlot& p) {
  PresetChunkPreformated parser;
  const basic::IffChunk first(p.use_extra_byte_buf(), p.get_extra_byte_size());
  if (parser.parse_chunk(&first, p.get_extra_byte_size()) != 0 || parser.use_version() == nullptr) return 99;
  return rezi::be::read_s32(parser.use_version());
}

bool same_values(const rezi::ProgramSlot& a, const rezi::ProgramSlot& b) {
  if (a.get_nbr_param() != b.get_nbr_param() || a.get_extra_byte_size() != b.get_extra_byte_size()) return false;
  for (int i = 0; i < a.get_nbr_param(); ++i) {
    if (a.get_param(i) != b.get_param(i)) return false;
  }
  return a.get_extra_byte_size() == 0 ||
         std::memcmp(a.use_extra_byte_buf(), b.use_extra_byte_buf(), size_t(a.get_extra_byte_size())) == 0;
}

}  // namespace

TEST(PresetChunk, VersionZeroBlockBytes) {
  rezi::ProgramSlot p;
  p.set_extra_byte_size(47);
  EXPECT_FALSE(PresetChunk::write_v0(p));
  EXPECT_EQ(p.get_extra_byte(0), 0);
  p.set_extra_byte_size(48);
  ASSERT_TRUE(PresetChunk::write_v0(p));
  const unsigned char expect[48] = {'P', 'I', 'I', 'D', 0, 0, 0, 4,  'P', 'D', 'T', '2', 'V', 'E', 'R', 'S',
                                    0,   0,   0,   4,   0, 0, 0, 0,  'M', 'I', 'S', 'C', 0,   0,   0,   16};
  EXPECT_EQ(std::memcmp(p.use_extra_byte_buf(), expect, 48), 0);
  EXPECT_EQ(PresetChunk::get_max_size(), 48);
}

TEST(BankConverter, ProgramsByLayout) {
  GrindaceBankConverter conv;
  const struct {
    int version;
    int nbr_param;
    bool accepted;
    bool converted;
  } table[] = {
      {0, 100, true, false}, {-1, 100, true, true}, {-2, 100, true, true},
      {1, 100, false, false}, {7, 100, false, false}, {0, 99, false, false}, {-2, 101, false, false},
  };
  for (const auto& row : table) {
    rezi::ProgramSlot p = make_prog(row.version, row.nbr_param);
    if (row.nbr_param == 100) p.set_param(35, 28.0f / 81);
    const rezi::ProgramSlot before = p;
    EXPECT_EQ(conv.convert_prog(p), row.accepted) << row.version << " " << row.nbr_param;
    if (row.converted) {
      EXPECT_EQ(read_version(p), 0);
      EXPECT_EQ(p.get_extra_byte_size(), 48);
      EXPECT_FLOAT_EQ(p.get_param(35), 51.0f / 150);
    } else {
      EXPECT_TRUE(same_values(p, before)) << row.version << " " << row.nbr_param;
    }
  }
}

TEST(BankConverter, TypeNumbers) {
  GrindaceBankConverter conv;
  const int table[][2] = {{-3, 0}, {0, 0}, {1, 1}, {27, 27}, {28, 51}, {54, 77}, {55, 101}, {81, 127}};
  for (const auto& row : table) EXPECT_EQ(conv.convert_dist_type_beta_v0(row[0]), row[1]) << row[0];

  // All four bands are renumbered; no distortion stays none; values outside 0 .. 1 stay in range.
  rezi::ProgramSlot p = make_prog(-1);
  const float in[4] = {0.0f, 1.0f, 2.0f / 81, NAN};
  const float out[4] = {0.0f, 127.0f / 150, 2.0f / 150, 0.0f};
  const int index[4] = {35, 52, 69, 86};
  for (int b = 0; b < 4; ++b) p.set_param(index[b], in[b]);
  ASSERT_TRUE(conv.convert_prog(p));
  for (int b = 0; b < 4; ++b) EXPECT_FLOAT_EQ(p.get_param(index[b]), out[b]) << b;
}

// Extra blocks that are short, or whose chunks claim more than the program holds, are refused
// without reading past them.
TEST(BankConverter, DamagedExtraBlocks) {
  GrindaceBankConverter conv;
  for (long keep : {1L, 8L, 12L, 20L, 23L}) {
    rezi::ProgramSlot p = make_prog(0);
    p.set_extra_byte_size(keep);
    const rezi::ProgramSlot before = p;
    EXPECT_FALSE(conv.convert_prog(p)) << keep;
    EXPECT_TRUE(same_values(p, before));
  }
  // A version chunk whose size runs past the 48 bytes; another product's code; a repeated chunk.
  const struct {
    int pos;
    unsigned char val;
  } damage[] = {{19, 200}, {11, 'X'}, {12, 'P'}};
  for (const auto& d : damage) {
    rezi::ProgramSlot p = make_prog(0);
    if (d.pos == 12) std::memcpy(p.use_extra_byte_buf() + 12, "PIID", 4);
    else p.use_extra_byte_buf()[d.pos] = d.val;
    EXPECT_FALSE(conv.convert_prog(p)) << d.pos;
  }
  // The first 48 bytes are what counts: bytes beyond them are not parsed.
  rezi::ProgramSlot p = make_prog(0);
  p.set_extra_byte_size(60);
  std::memset(p.use_extra_byte_buf() + 48, 0xFF, 12);
  EXPECT_TRUE(conv.convert_prog(p));
}

TEST(BankConverter, Banks) {
  GrindaceBankConverter conv;
  for (int n : {11, 13, 0}) {
    rezi::BankManager bank(n);
    for (int i = 0; i < n; ++i) bank[i] = make_prog(-2);
    EXPECT_FALSE(conv.convert_bank(bank)) << n;
    for (int i = 0; i < n; ++i) EXPECT_EQ(bank[i].get_extra_byte_size(), 0);
  }
  rezi::BankManager bank(12);
  for (int i = 0; i < 12; ++i) bank[i] = make_prog(7);
  EXPECT_FALSE(conv.convert_bank(bank));
  bank[5] = make_prog(0);
  const rezi::ProgramSlot five = bank[5];
  EXPECT_TRUE(conv.convert_bank(bank));
  EXPECT_TRUE(same_values(bank[5], five));
  EXPECT_EQ(read_version(bank[4]), 7);
  bank[3] = make_prog(-2);
  EXPECT_TRUE(conv.convert_bank(bank));
  EXPECT_EQ(read_version(bank[3]), 0);
}

namespace {

rezi::ProgramSlot balanced_prog(float s0, float s1, float s2) {
  rezi::ProgramSlot p = make_prog(0);
  p.set_param(13, s0);
  p.set_param(14, s1);
  p.set_param(15, s2);
  return p;
}

// The volume parameter's real value, 0 .. 10.
float vol_of(float n) { return float((std::exp(n * std::log(100.0)) - 1) / 99 * 10); }
float norm_of_vol(float v) { return float(std::log(1 + v / 10 * 99) / std::log(100.0)); }

}  // namespace

TEST(PresetConsistency, SortsSplitsAndWeighsBands) {
  PresetConsistency pc;
  rezi::ProgramSlot p = balanced_prog(0.7f, 0.2f, 1.0f);
  pc.get_settings(p);
  pc.fix_freqs();
  EXPECT_EQ(pc.get_nbr_active_bands(), 3);
  const float raw[4] = {0.2f, 0.5f, 0.3f, 0.0f};
  const float len = std::sqrt(0.2f * 0.2f + 0.5f * 0.5f + 0.3f * 0.3f);
  for (int b = 0; b < 4; ++b) EXPECT_NEAR(pc.get_band_width(b), raw[b] / len, 1e-6) << b;
  pc.check_preset(p);
  EXPECT_FLOAT_EQ(p.get_param(13), 0.2f);
  EXPECT_FLOAT_EQ(p.get_param(14), 0.7f);
  EXPECT_FLOAT_EQ(p.get_param(15), 1.0f);

  // A shape below the middle widens its band, above narrows it.
  rezi::ProgramSlot q = balanced_prog(0.25f, 0.5f, 0.75f);
  q.set_param(32, 0.0f);
  q.set_param(33, 1.0f);
  q.set_param(32 + 17, 1.0f);
  q.set_param(33 + 17, 1.0f);
  pc.get_settings(q);
  pc.fix_freqs();
  EXPECT_NEAR(pc.get_band_width(0) / pc.get_band_width(2), 2.0f, 1e-6);
  EXPECT_NEAR(pc.get_band_width(1) / pc.get_band_width(2), 0.5f, 1e-6);
}

TEST(PresetConsistency, VolumesToUnitMeanPansCentred) {
  PresetConsistency pc;
  // All splits at the top: only band 0 is active, its volume becomes 1 and its pan loses S x w0.
  rezi::ProgramSlot p = balanced_prog(1, 1, 1);
  p.set_param(43, norm_of_vol(4));
  p.set_param(42, 0.75f);
  p.set_param(43 + 17, norm_of_vol(6));
  pc.check_preset(p);
  EXPECT_EQ(pc.get_nbr_active_bands(), 1);
  EXPECT_NEAR(vol_of(p.get_param(43)), 1.0f, 1e-4);
  EXPECT_NEAR(p.get_param(42), 0.5f, 1e-6);  // w0 = 1: the whole pan goes
  EXPECT_NEAR(vol_of(p.get_param(43 + 17)), 6.0f, 1e-4);

  // Volumes 2, 0, 8 over three bands: the 0 is left out of the product and stays 0.
  rezi::ProgramSlot q = balanced_prog(0.3f, 0.6f, 1.0f);
  const float vols[3] = {2, 0, 8};
  for (int b = 0; b < 3; ++b) q.set_param(43 + 17 * b, norm_of_vol(vols[b]));
  pc.check_preset(q);
  const float g = std::pow(16.0f, -1.0f / 3);
  EXPECT_NEAR(vol_of(q.get_param(43)), 2 * g, 1e-4);
  EXPECT_EQ(q.get_param(43 + 17), 0.0f);
  EXPECT_NEAR(vol_of(q.get_param(43 + 34)), 8 * g, 1e-3);

  // No positive volume at all: the product is 1, nothing is scaled.
  rezi::ProgramSlot z = balanced_prog(0.3f, 0.6f, 0.9f);
  for (int b = 0; b < 4; ++b) z.set_param(43 + 17 * b, 0.0f);
  pc.check_preset(z);
  for (int b = 0; b < 4; ++b) EXPECT_EQ(z.get_param(43 + 17 * b), 0.0f) << b;

  // The width-weighted pan sum is 0 afterwards.
  rezi::ProgramSlot w = balanced_prog(0.2f, 0.5f, 0.8f);
  const float pans[4] = {0.9f, 0.6f, 0.3f, 0.8f};
  for (int b = 0; b < 4; ++b) w.set_param(42 + 17 * b, pans[b]);
  pc.check_preset(w);
  double s = 0;
  for (int b = 0; b < 4; ++b) s += (2.0 * w.get_param(42 + 17 * b) - 1) * pc.get_band_width(b);
  EXPECT_NEAR(s, 0.0, 1e-6);
}

TEST(PresetConsistency, StoredRanges) {
  PresetConsistency pc;
  // One loud band among quiet ones comes out above 10 and is stored as 1; a pan pushed past the
  // edge is stored outside 0 .. 1.
  rezi::ProgramSlot p = balanced_prog(0.1f, 0.2f, 0.3f);
  const float vols[4] = {10, 0.01f, 0.01f, 0.01f};
  for (int b = 0; b < 4; ++b) p.set_param(43 + 17 * b, norm_of_vol(vols[b]));
  for (int b = 0; b < 4; ++b) p.set_param(42 + 17 * b, b == 3 ? 1.0f : 0.0f);
  pc.check_preset(p);
  EXPECT_EQ(p.get_param(43), 1.0f);
  bool outside = false;
  for (int b = 0; b < 4; ++b) outside = outside || p.get_param(42 + 17 * b) < 0 || p.get_param(42 + 17 * b) > 1;
  EXPECT_TRUE(outside);
  // A program of another size is left alone.
  rezi::ProgramSlot small = make_prog(0, 60);
  pc.check_preset(small);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(small.get_param(i), 0.5f);
}
