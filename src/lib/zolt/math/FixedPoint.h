#pragma once

#include <cmath>
#include <cstdint>

namespace zolt::math {

// 64-bit fixed-point position or rate: signed integer part in the high 32 bits, unsigned
// fraction in the low 32 bits (value = integer + fraction / 2^32). Additions, subtractions,
// multiplications by integers and shifts work on the 64-bit whole and wrap around.
class FixedPoint {
public:
  static constexpr double FRAC_SCALE = 4294967296.0;  // 2^32

  constexpr FixedPoint() = default;
  constexpr FixedPoint(std::int32_t int_val, std::uint32_t frac_val)
      : _val(static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(int_val)) << 32) |
                                       frac_val)) {}
  explicit FixedPoint(double val) { set_val(val); }

  static constexpr FixedPoint from_raw(std::int64_t raw) {
    FixedPoint fp;
    fp._val = raw;
    return fp;
  }

  // Integer part = floor(val), fraction = (val - floor(val)) * 2^32 truncated. Values outside the
  // range of the integer part saturate to its ends; a NaN gives 0.
  void set_val(double val) {
    if (!(val == val)) {
      _val = 0;
      return;
    }
    const double int_part = std::floor(val);
    if (int_part < -2147483648.0) {
      _val = INT64_MIN;
      return;
    }
    if (int_part > 2147483647.0) {
      _val = INT64_MAX;
      return;
    }
    const double frac = (val - int_part) * FRAC_SCALE;
    // frac lies in [0, 2^32); rounding inside (val - int_part) may reach 2^32 exactly.
    const std::uint32_t frac_val = frac >= FRAC_SCALE ? 0xFFFFFFFFu : static_cast<std::uint32_t>(frac);
    *this = FixedPoint(static_cast<std::int32_t>(int_part), frac_val);
  }
  void set_val(std::int32_t int_val, std::uint32_t frac_val) { *this = FixedPoint(int_val, frac_val); }
  double get_val_dbl() const { return double(get_int_val()) + double(get_frac_val()) * (1.0 / FRAC_SCALE); }

  std::int64_t get_raw() const { return _val; }
  void set_raw(std::int64_t raw) { _val = raw; }

  std::int32_t get_int_val() const { return static_cast<std::int32_t>(_val >> 32); }
  std::uint32_t get_frac_val() const { return static_cast<std::uint32_t>(_val); }
  void set_int_val(std::int32_t int_val) { set_val(int_val, get_frac_val()); }
  void set_frac_val(std::uint32_t frac_val) { set_val(get_int_val(), frac_val); }
  // The fraction alone, as a value in [0, 1).
  FixedPoint get_frac() const { return FixedPoint(0, get_frac_val()); }

  FixedPoint& operator+=(const FixedPoint& other) {
    _val = wrap(std::uint64_t(_val) + std::uint64_t(other._val));
    return *this;
  }
  FixedPoint& operator-=(const FixedPoint& other) {
    _val = wrap(std::uint64_t(_val) - std::uint64_t(other._val));
    return *this;
  }
  FixedPoint& operator*=(std::int64_t mul) {
    _val = wrap(std::uint64_t(_val) * std::uint64_t(mul));
    return *this;
  }
  // Arithmetic shift (the sign is kept).
  FixedPoint& operator>>=(int shift) {
    _val >>= shift;
    return *this;
  }
  FixedPoint operator-() const { return from_raw(wrap(0 - std::uint64_t(_val))); }

  friend FixedPoint operator+(FixedPoint a, const FixedPoint& b) { return a += b; }
  friend FixedPoint operator-(FixedPoint a, const FixedPoint& b) { return a -= b; }
  friend FixedPoint operator*(FixedPoint a, std::int64_t mul) { return a *= mul; }
  friend FixedPoint operator>>(FixedPoint a, int shift) { return a >>= shift; }
  friend bool operator==(const FixedPoint& a, const FixedPoint& b) { return a._val == b._val; }
  friend auto operator<=>(const FixedPoint& a, const FixedPoint& b) { return a._val <=> b._val; }

private:
  static constexpr std::int64_t wrap(std::uint64_t v) { return static_cast<std::int64_t>(v); }

  std::int64_t _val = 0;
};

}  // namespace zolt::math
