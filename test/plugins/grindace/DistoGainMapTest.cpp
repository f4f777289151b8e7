// The output-compensation tables: reference cells of every map, the lookup between and outside
// the rows and columns.

#include "grindace/DistoGainMap.h"
#include "grindace/DistoGainMapLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using L = DistoGainMapLog;
constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// The reference gains of one map at two pre-gains, 1 (g0) and 16 (g24), and at parameter 0 (y0)
// and 1 (y1). b is the map's third template argument; where it is 0 the map has a single column,
// and the y1 fields are zeros that are not read.
struct RefCells {
  const char* name;
  float (*gain)(float pre_gain, float param);
  int b;
  float g0_y0;
  float g0_y1;
  float g24_y0;
  float g24_y1;
};

// Gives each map type a plain function with one common signature, so that unlike templates fit in
// one array. The static map is built at the first call and serves all later ones.
template <class M, int A, int B>
float gain_of(float pre_gain, float param) {
  static const DistoGainMap<M, A, B> map;
  return map.get_gain(pre_gain, param);
}

// Expands to the first three members of a RefCells entry, so b is written once for both the type
// and the field.
#define GRC_MAP(m, a, b) #m, &gain_of<L::m, a, b>, b

// Cells at pre-gain 1 (0 dB) and 16 (24.08 dB), first and last column.
const RefCells REF_CELLS[] = {
    {GRC_MAP(MapAbs, 8, 0), 2.99295f, 0, 0.0969101f, 0},
    {GRC_MAP(MapAccum, 4, 20), 1, 1.30044f, 0.0625f, 0.33929f},
    {GRC_MAP(MapAmpSimValve, 4, 40), 1, 1, 0.125f, 0.25f},
    {GRC_MAP(MapAnalog, 4, 0), 1.12202f, 0, 0.482725f, 0},
    {GRC_MAP(MapAttract, 4, 0), 0.357186f, 0, 0.121156f, 0},
    {GRC_MAP(MapBounce, 4, 0), 1.43663f, 0, 0.493414f, 0},
    {GRC_MAP(MapBram, 7, 50), 0.628557f, 0.971526f, 0.175043f, 0.167706f},
    {GRC_MAP(MapCircle, 4, 0), 1.05925f, 0, 0.121247f, 0},
    {GRC_MAP(MapCube, 7, 0), 11.2202f, 0, 0.214634f, 0},
    {GRC_MAP(MapDecim, 5, 40), 1, 1, 0.184624f, 0.184624f},
    {GRC_MAP(MapFractal, 5, 20), 2.07475f, 5.91173f, 0.178144f, 0.44945f},
    {GRC_MAP(MapHardClip1, 4, 5), 1.09411f, 1.08149f, 0.10331f, 0.199266f},
    {GRC_MAP(MapHardClip2, 5, 5), 1.22273f, 1.22273f, 0.135999f, 0.148811f},
    {GRC_MAP(MapHipHop, 4, 0), 1.45833f, 0, 0.344981f, 0},
    {GRC_MAP(MapHole, 4, 20), 1.29257f, 0.412532f, 0.222604f, 0.222604f},
    {GRC_MAP(MapLowDist, 3, 0), 0.384592f, 0, 0.384592f, 0},
    {GRC_MAP(MapRandWalk, 4, 0), 1.56574f, 0, 0.279996f, 0},
    {GRC_MAP(MapKest1, 4, 0), 1, 0, 0.226368f, 0},
    {GRC_MAP(MapSin, 4, 0), 1, 0, 0.227904f, 0},
    {GRC_MAP(MapSq, 5, 0), 6.47322f, 0, 0.73101f, 0},
    {GRC_MAP(MapSrHard, 4, 10), 1, 1, 0.1783f, 0.147664f},
    {GRC_MAP(MapSrSoft, 4, 10), 1, 1, 0.204852f, 0.0899964f},
    {GRC_MAP(MapSusBelt, 4, 0), 0.398107f, 0, 0.163748f, 0},
    {GRC_MAP(MapTanh, 4, 0), 1, 0, 0.222604f, 0},
    {GRC_MAP(MapValve, 4, 40), 1, 1, 0.0947323f, 0.25f},
    {GRC_MAP(MapWshpAsym1, 4, 0), 0.739835f, 0, 0.138556f, 0},
    {GRC_MAP(MapWshpAsym3, 4, 0), 1, 0, 0.183215f, 0},
    {GRC_MAP(MapWshpAtan, 3, 0), 1, 0, 0.238271f, 0},
    {GRC_MAP(MapWshpInv, 3, 0), 1, 0, 0.268046f, 0},
    {GRC_MAP(MapWshpLog, 4, 0), 1.07004f, 0, 0.154435f, 0},
    {GRC_MAP(MapWshpKest, 4, 0), 1, 0, 0.168298f, 0},
    {GRC_MAP(MapZippy, 4, 0), 1, 0, 0.268658f, 0},
};

// The reference figures have six significant digits.
void expect_cell(float got, float want, const char* what) {
  // Rounding to six digits moves a figure by up to 5e-6 of its value, the worst case being one
  // just above a power of ten. The constant term leaves some room for float error when the figure
  // is small.
  EXPECT_NEAR(got, want, 6e-6f * want + 1e-7f) << what;
}

TEST(DistoGainMap, ReferenceCellsOfEveryMap) {
  for (const RefCells& c : REF_CELLS) {
    SCOPED_TRACE(c.name);
    expect_cell(c.gain(1, 0), c.g0_y0, "0 dB, first column");
    // Rows stand at pre-gain 2^(k/a), starting from 1/16, so 1 is row 4a and 16 is row 8a. Both
    // are exact rows for whatever a, and no interpolation enters these comparisons.
    expect_cell(c.gain(16, 0), c.g24_y0, "24 dB, first column");
    if (c.b > 0) {
      expect_cell(c.gain(1, 1), c.g0_y1, "0 dB, last column");
      expect_cell(c.gain(16, 1), c.g24_y1, "24 dB, last column");
    } else {
      // One column: the parameter plays no part.
      EXPECT_EQ(c.gain(16, 0.7f), c.gain(16, 0));
      EXPECT_EQ(c.gain(3, 1), c.gain(3, 0));
    }
  }
}

TEST(DistoGainMap, InverseDriveBelowUnity) {
  struct Case {
    const char* name;
    float (*gain)(float, float);
    float at_half;
    float at_16th;
  };
  // All but MapHole give 1 / pre_gain here: 0.5 gives 2 and 0.0625 gives nearly 16. MapHole has
  // figures of its own.
  const Case cases[] = {
      {"MapKest1", &gain_of<L::MapKest1, 4, 0>, 2, 15.999999f},
      {"MapSin", &gain_of<L::MapSin, 4, 0>, 2, 15.999999f},
      {"MapTanh", &gain_of<L::MapTanh, 4, 0>, 2, 15.999999f},
      {"MapWshpAtan", &gain_of<L::MapWshpAtan, 3, 0>, 2, 15.999999f},
      {"MapWshpInv", &gain_of<L::MapWshpInv, 3, 0>, 2, 15.999999f},
      {"MapWshpKest", &gain_of<L::MapWshpKest, 4, 0>, 2, 15.999999f},
      {"MapZippy", &gain_of<L::MapZippy, 4, 0>, 2, 15.999999f},
      {"MapValve", &gain_of<L::MapValve, 4, 40>, 2, 15.999999f},
      {"MapAmpSimValve", &gain_of<L::MapAmpSimValve, 4, 40>, 2, 15.999999f},
      {"MapSrHard", &gain_of<L::MapSrHard, 4, 10>, 2, 15.999999f},
      {"MapSrSoft", &gain_of<L::MapSrSoft, 4, 10>, 2, 15.999999f},
      {"MapAccum", &gain_of<L::MapAccum, 4, 20>, 2, 15.999999f},
      {"MapDecim", &gain_of<L::MapDecim, 5, 40>, 2, 15.999999f},
      {"MapHole", &gain_of<L::MapHole, 4, 20>, 2.55964f, 19.8771f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.gain(0.5f, 0), c.at_half, 3e-6f * c.at_half);
    EXPECT_NEAR(c.gain(0.0625f, 0), c.at_16th, 3e-6f * c.at_16th);
  }
  // MapDecim's inverse drive fades out by column 8.
  EXPECT_FLOAT_EQ((gain_of<L::MapDecim, 5, 40>(0.5f, 0.2f)), 1.0f);
  // With b = 40, parameter 0.2 is column 8 and parameter 1 is column 40; at both, even a small
  // drive has to give unity.
  EXPECT_FLOAT_EQ((gain_of<L::MapDecim, 5, 40>(0.0625f, 1.0f)), 1.0f);
}

TEST(DistoGainMap, BelowTheTableReadsTheFirstRowAndColumn) {
  using Bram = DistoGainMap<L::MapBram, 7, 50>;
  const Bram map;
  // 0.0625 is 2^-4, the pre-gain of row 0, so 0.05 is already below the table.
  const float row0 = map.get_gain(0.0625f, 0.4f);
  // NaN is false in every ordered comparison, so the way a clamp is written decides which end NaN
  // lands on; here it must be the first row.
  for (float p : {0.05f, 0.001f, 0.0f, -0.0f, -3.0f, -1e30f, NAN_F, -INF}) {
    EXPECT_EQ(map.get_gain(p, 0.4f), row0) << "pre-gain " << p;
  }
  const float col0 = map.get_gain(2.5f, 0);
  for (float y : {-0.01f, -5.0f, -1e30f, NAN_F, -INF}) {
    EXPECT_EQ(map.get_gain(2.5f, y), col0) << "parameter " << y;
  }
  EXPECT_EQ(map.get_gain(NAN_F, NAN_F), map.get_gain(0.0625f, 0));
  // Direct lookups below the first row too.
  EXPECT_EQ(Bram::Table::interpolate(0, 0), Bram::Table::cell(0, 0));
  EXPECT_EQ(Bram::Table::interpolate(-1, 0), Bram::Table::cell(0, 0));
}

TEST(DistoGainMap, AboveTheTableExtrapolatesAndInfinityReadsTheEnd) {
  using Tanh = DistoGainMap<L::MapTanh, 4, 0>;
  const Tanh map;
  const int last = Tanh::Table::NBR_ROWS - 1;
  // Pre-gain 1000: x = 1e12 between rows 55 and 56, w about 0.819.
  const float c55 = Tanh::Table::cell(last - 1, 0);
  const float c56 = Tanh::Table::cell(last, 0);
  const float g1000 = map.get_gain(1000, 0);
  // The lookup is linear in x = pre_gain^4, not in decibels. Row 55 stands at x = 2^39 and row 56
  // at 2^40, so the weight between them is x / 2^39 - 1. The same formula gives 1 for pre-gain
  // 1024, where x = 2^40, and 31 for 2048, where x = 2^44.
  EXPECT_NEAR((g1000 - c55) / (c56 - c55), 1e12 / std::ldexp(1.0, 39) - 1, 1e-4);
  EXPECT_EQ(map.get_gain(1024, 0), c56);
  // 2048: 31 intervals beyond, still a number.
  EXPECT_NEAR(map.get_gain(2048, 0), c55 + 31 * (c56 - c55), 1e-6);
  EXPECT_EQ(map.get_gain(INF, 0), c56);
  EXPECT_EQ(map.get_gain(1e30f, 0), c56);  // 1e30^4 is infinite in float

  using Hc = DistoGainMap<L::MapHardClip1, 4, 5>;
  const Hc hc;
  // Pre-gain 1 is row 4 * 4 = 16, and 5 is the last column.
  EXPECT_EQ(hc.get_gain(1, INF), Hc::Table::cell(16, 5));
  // A finite parameter above 1 runs past the last column, 3 being column 15 of a table that ends
  // at 5, and must still give a number.
  EXPECT_TRUE(std::isfinite(hc.get_gain(1, 3.0f)));
}

TEST(DistoGainMap, BetweenTheColumnsAndRows) {
  using Hc = DistoGainMap<L::MapHardClip1, 4, 5>;
  const Hc map;
  // Additional parameter 0.5 with b = 5: halfway between columns 2 and 3.
  EXPECT_FLOAT_EQ(map.get_gain(1, 0.5f), 0.5f * (Hc::Table::cell(16, 2) + Hc::Table::cell(16, 3)));
  // An exact power 2^(k/a) reads a cell: pre-gain 0.5 is row 16 - 4.
  EXPECT_EQ(map.get_gain(0.5f, 0.2f), Hc::Table::cell(12, 1));
  // Between two rows the gain lies between their cells.
  const float g = map.get_gain(1.1f, 0);
  const float lo = Hc::Table::cell(16, 0);
  const float hi = Hc::Table::cell(17, 0);
  // The bounds are sorted first because a map may rise or fall from one row to the next.
  EXPECT_GT(g, std::min(lo, hi));
  EXPECT_LT(g, std::max(lo, hi));
  // A second fill request changes nothing.
  const float before = map.get_gain(3.3f, 0.71f);
  // The table belongs to the type and not to the map object, so a refill that altered cells would
  // show in the existing map.
  Hc::Table::init_coef();
  EXPECT_EQ(map.get_gain(3.3f, 0.71f), before);
}

TEST(DistoGainMap, MapShapesAtTheirBreakpoints) {
  // MapBram: above +20 dB of drive every row holds the same value; column 40 takes the first
  // piece in y, column 41 the second.
  using Bram = DistoGainMap<L::MapBram, 7, 50>;
  const Bram bram;
  // With a = 7, row 28 is 0 dB and a row is about 0.86 dB, so 24 rows further is about 20.6 dB,
  // just over the limit.
  EXPECT_EQ(Bram::Table::cell(28 + 24, 7), Bram::Table::cell(Bram::Table::NBR_ROWS - 1, 7));
  // The map's functor works in decibels: its constant term -4.0331 is the 0.628557 in the
  // reference cells. The comparison is exact, so the literal has to be the float that 40 * 0.02f
  // gives, slightly under 0.8.
  EXPECT_EQ(L::MapBram{}(0, 40 * 0.02f), -4.0331f - 7.8954f * 0.79999995f + 41.2805f * 0.79999995f * 0.79999995f);
  // MapLowDist: flat from just above 0 dB up to 25 dB.
  using Ld = DistoGainMap<L::MapLowDist, 3, 0>;
  const Ld ld;
  // With a = 3, row 12 is 0 dB and a row is about 2 dB. Row 24 is 24.08 dB, and row 25 would
  // already be past 25 dB.
  for (int row = 13; row <= 24; ++row) {
    EXPECT_NEAR(Ld::Table::cell(row, 0), 0.384592f, 1e-6f) << row;
  }
  // MapHole: columns 0..16 equal everywhere; above 10 dB all columns are MapTanh's cell.
  using Hole = DistoGainMap<L::MapHole, 4, 20>;
  using Tanh = DistoGainMap<L::MapTanh, 4, 0>;
  const Hole hole;
  const Tanh tanh;
  for (int row = 0; row < Hole::Table::NBR_ROWS; ++row) {
    // With b = 20, column 16 is parameter 0.8.
    for (int col = 1; col <= 16; ++col) {
      EXPECT_EQ(Hole::Table::cell(row, col), Hole::Table::cell(row, 0));
    }
  }
  // At a = 4 a row is about 1.5 dB, so row 23 is 10.5 dB, the first above 10 dB. Both maps have a
  // = 4, so equal row numbers mean equal pre-gains.
  for (int row = 16 + 7; row < Hole::Table::NBR_ROWS; ++row) {
    EXPECT_EQ(Hole::Table::cell(row, 20), Tanh::Table::cell(row, 0)) << row;
  }
}

}  // namespace
