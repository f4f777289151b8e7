#pragma once
// Output compensation of a distortion type: a table of gains over the pre-gain (rows for
// pre_gain^A = 2^(i - 4A), pre-gain 1/16 .. 1024, A rows per octave) and the additional
// parameter (columns j / B). Each cell is 10^(D/20) for the level D in dB that the map formula
// Map gives at the row's drive in dB and the column's value. One table per map class, filled
// by the first object.

#include "grindace/InterpFnc2d.h"

#include <cmath>

#include <xmmintrin.h>

// A one-column map as data, for lane forms: get_gain on four lanes, each lane get_gain's bits
// (defined with the wrapper, its one user).
struct DistoGainLanes {
  const float* cells;
  const float* rows;  // the first row's x gives the rows' exponents
  int nbr_rows;
  int rows_per_oct;
  __m128 get_gain(__m128 pre_gain) const;
};

template <class Map, int A, int B>
class DistoGainMap {
public:
  static_assert(A >= 1 && A <= 8, "rows per octave");

  struct PrecisionMap {
    float operator()(float x, float y) const {
      const double k = double(20.0f / float(A));
      const float g = float(std::log10(double(x)) * k);
      const float d = Map{}(g, y);
      return float(std::pow(10.0, double(d) * 0.05));
    }
  };
  typedef InterpFnc2d<-4 * A, 10 * A, 0, B, PrecisionMap> Table;

  // A pre-gain under 1/16 (0, negative or NaN included) reads the first row.
  float get_gain(float pre_gain, float add_param) const {
    if (!(pre_gain >= 0.0625f)) {
      pre_gain = 0.0625f;
    }
    return Table::interpolate(power(pre_gain), add_param);
  }

  static DistoGainLanes lanes()
    requires(B == 0)
  {
    return {Table::use_cells(), Table::use_rows(), Table::NBR_ROWS, A};
  }

  // pre_gain^A by repeated multiplication.
  static float power(float p) {
    const float p2 = p * p;
    if constexpr (A == 1) {
      return p;
    } else if constexpr (A == 2) {
      return p2;
    } else if constexpr (A == 3) {
      return p * p2;
    } else if constexpr (A == 4) {
      return p2 * p2;
    } else if constexpr (A == 5) {
      return p * (p2 * p2);
    } else if constexpr (A == 6) {
      return p2 * (p2 * p2);
    } else if constexpr (A == 7) {
      return p * p2 * (p2 * p2);
    } else {
      return (p2 * p2) * (p2 * p2);
    }
  }

private:
  Table _table;
};
