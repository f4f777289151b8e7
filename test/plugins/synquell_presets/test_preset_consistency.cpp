#include "rezi/ProgramSlot.h"
#include "synquell/PresetConsistency.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The neutral program of the cases: VCA at full gain, balances centred, no sub or noise,
// switch 405 at position 1, no distortion, routing clear.
rezi::ProgramSlot neutral() {
  rezi::ProgramSlot s;
  s.set_nbr_param(1216);
  s.set_param(PresetConsistency::IDX_VCA_GAIN, 1.0f);
  s.set_param(PresetConsistency::IDX_OSC_BAL, 0.5f);
  s.set_param(PresetConsistency::IDX_NOISE_BAL, 0.5f);
  s.set_param(PresetConsistency::IDX_SWITCH, 0.5f);
  return s;
}

int band_idx(int band, int ofs) { return PresetConsistency::IDX_BAND + PresetConsistency::BAND_STRIDE * band + ofs; }

}  // namespace

TEST(PresetConsistency, VcaGainFollowsTheSourceLevels) {
  PresetConsistency pc;
  rezi::ProgramSlot s = neutral();
  pc.check_preset(s);
  EXPECT_NEAR(pc.get_vca_gain(), 4 / std::sqrt(3.0), 1e-9);
  EXPECT_NEAR(s.get_param(390), 0.9014, 1e-4);

  rezi::ProgramSlot row3 = neutral();
  row3.set_param(PresetConsistency::IDX_SWITCH, 0.0f);
  pc.check_preset(row3);
  EXPECT_NEAR(pc.get_vca_gain(), 2.0, 1e-9);
}

TEST(PresetConsistency, MatrixCellsAreScaledToUnityPerBand) {
  PresetConsistency pc;
  rezi::ProgramSlot s = neutral();
  s.set_param(PresetConsistency::IDX_SWITCH, 0.0f);  // row 3 on: levels 1, 1, 1, 1 times 2
  for (int r = 0; r < 3; ++r) {
    s.set_param(PresetConsistency::IDX_MATRIX + 14 * (4 * r), 1.0f);
  }
  pc.check_preset(s);
  // Row levels L0 = L1 = L2 = 2 here: P0 = sqrt(12).
  for (int r = 0; r < 3; ++r) {
    EXPECT_NEAR(pc.get_cell(4 * r), 1 / std::sqrt(12.0), 1e-6);
  }
  EXPECT_EQ(pc.get_cell(1), 0.0);
}

TEST(PresetConsistency, CutoffsMoveOutOfTheirCornersAndTheMasterFollowsTheOutputs) {
  const struct {
    int type;
    double cutoff;
    double expected;
  } cases[] = {{3, 50, 100}, {3, 40, 80}, {10, 9000, 7000}, {28, 9000, 5000}, {22, 9000, 9000}, {26, 60, 120}};
  PresetConsistency pc;
  for (const auto& c : cases) {
    rezi::ProgramSlot s = neutral();
    s.set_param(band_idx(2, PresetConsistency::BAND_FILT_TYPE), float(c.type / 29.0));
    s.set_param(band_idx(2, PresetConsistency::BAND_FILT_CUTOFF), float(std::log2(c.cutoff / 20) / 10));
    pc.check_preset(s);
    EXPECT_NEAR(pc.get_cutoff(2), c.expected, c.expected * 1e-5) << c.type << " " << c.cutoff;
  }
  // Values beyond the parameters' range read as the range's ends, as the band filter reads them,
  // and go back within it.
  const struct {
    float type;
    float cutoff;
    double expected;
  } outside[] = {{0.5f, 1.5f, 18480}, {std::nanf(""), std::nanf(""), 40}, {-1.0f, -3.0f, 40}, {2.0f, 0.95f, 20 * std::pow(2.0, 9.5) - 4000}};
  for (const auto& c : outside) {
    rezi::ProgramSlot s = neutral();
    s.set_param(band_idx(1, PresetConsistency::BAND_FILT_TYPE), c.type);
    s.set_param(band_idx(1, PresetConsistency::BAND_FILT_CUTOFF), c.cutoff);
    pc.check_preset(s);
    EXPECT_NEAR(pc.get_cutoff(1), c.expected, c.expected * 1e-2) << c.type << " " << c.cutoff;
    for (int ofs : {PresetConsistency::BAND_FILT_TYPE, PresetConsistency::BAND_FILT_CUTOFF}) {
      const float v = s.get_param(band_idx(1, ofs));
      EXPECT_TRUE(v >= 0 && v <= 1) << c.type << " " << c.cutoff << ": " << v;
    }
  }

  // Band 0 fed at level 1 by one cell: T = 1, master 1.
  rezi::ProgramSlot one = neutral();
  one.set_param(PresetConsistency::IDX_VCA_GAIN, 0.0f);
  one.set_param(PresetConsistency::IDX_SWITCH, 0.0f);
  pc.check_preset(one);
  const double l3 = pc.get_vca_gain();
  rezi::ProgramSlot fed = one;
  fed.set_param(PresetConsistency::IDX_MATRIX + 14 * 12, float(std::log(1 + 99 / l3) / std::log(100.0)));
  pc.check_preset(fed);
  EXPECT_NEAR(pc.get_master(), 1.0, 1e-5);
  EXPECT_NEAR(fed.get_param(630), 0.6680, 1e-4);

  // Outputs summing to 0.05: master clamped to 10.
  rezi::ProgramSlot quiet = one;
  quiet.set_param(PresetConsistency::IDX_MATRIX + 14 * 12, float(std::log(1 + 99 * 0.05 / l3) / std::log(100.0)));
  pc.check_preset(quiet);
  EXPECT_EQ(pc.get_master(), 10.0);
  EXPECT_EQ(pc.get_max_gain_mul(quiet, 0, 0.7, 3.0), 0.7);

  // A short program is read and written only where it has values.
  rezi::ProgramSlot shorter;
  shorter.set_nbr_param(400);
  pc.check_preset(shorter);
  EXPECT_EQ(shorter.get_nbr_param(), 400);
}
