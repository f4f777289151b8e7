#pragma once
// A 2-D table of values read by bilinear interpolation: rows at x = 2^LO .. 2^HI (one per power
// of two, the row found from the float's exponent field), columns at y = j / B for j = 0..B
// (a single column when B is 0). F gives each cell from (x, y). Filled once per process, on the
// first init_coef() of any thread; afterwards only read.
//
// Lookup outside the table: below its first row (x under 2^LO, 0, negative or NaN) row 0; a
// negative or NaN y column 0; above the last row or column the last interval is extrapolated,
// an infinite x or y reads the last row or column. No float is converted to an integer before
// it is known to lie inside the table.

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>

template <int LO, int HI, int Z, int B, class F>
class InterpFnc2d {
public:
  static_assert(LO < HI, "at least two rows");
  static_assert(Z == 0, "columns start at 0");
  static_assert(B >= 0, "column count");
  static constexpr int NBR_ROWS = HI - LO + 1;
  static constexpr int NBR_COLS = B + 1;

  InterpFnc2d() { init_coef(); }

  static void init_coef() { std::call_once(_once, &build); }
  static bool is_init() { return _coef_init_flag.load(std::memory_order_acquire); }

  static float interpolate(float x, float y) {
    int u = 0;
    float w = 0;
    if (!(x >= _2_pow[0])) {
      // below the table: row 0
    } else if (x == std::numeric_limits<float>::infinity()) {
      u = NBR_ROWS - 2;
      w = 1;
    } else {
      const int e = int((std::bit_cast<std::uint32_t>(x) >> 23) & 0xFFu);
      // x >= 2^LO, so e >= 127 + LO; the lower clamp says so to the compiler.
      u = std::clamp(e - (127 + LO), 0, NBR_ROWS - 2);
      w = (x - _2_pow[u]) * _2_pow_inv[u];
    }
    const int t = u + 1;
    if constexpr (B == 0) {
      return (1 - w) * _coef[u] + w * _coef[t];
    } else {
      const float s = y * float(B);
      int c = 0;
      float f = 0;
      if (!(s > 0)) {
        // negative or NaN: column 0
      } else if (s >= float(B - 1)) {
        c = B - 1;
        f = (s == std::numeric_limits<float>::infinity()) ? 1.0f : s - float(c);
      } else {
        // 0 < s < B - 1: the truncation is the whole part.
        c = int(s);
        f = s - float(c);
      }
      const float l = (1 - w) * cell(u, c) + w * cell(t, c);
      const float r = (1 - w) * cell(u, c + 1) + w * cell(t, c + 1);
      return (1 - f) * l + f * r;
    }
  }

  static float cell(int row, int col) { return _coef[row * NBR_COLS + col]; }
  // The cells and the rows' x, for lane forms that read the table as data.
  static const float* use_cells() { return _coef; }
  static const float* use_rows() { return _2_pow; }

private:
  static void build() {
    const F fnc{};
    const float col_step = (B > 0) ? 1.0f / float(B) : 0.0f;
    for (int i = 0; i < NBR_ROWS; ++i) {
      const float x = std::ldexp(1.0f, LO + i);
      for (int j = 0; j <= B; ++j) {
        const float y = float(j) * col_step;
        _coef[i * NBR_COLS + j] = fnc(x, y);
      }
      _2_pow[i] = x;
      _2_pow_inv[i] = std::ldexp(1.0f, -(LO + i));
    }
    _coef_init_flag.store(true, std::memory_order_release);
  }

  static inline float _coef[NBR_ROWS * NBR_COLS] = {};
  static inline float _2_pow[NBR_ROWS] = {};
  static inline float _2_pow_inv[NBR_ROWS] = {};
  static inline std::atomic<bool> _coef_init_flag{false};
  static inline std::once_flag _once;
};
