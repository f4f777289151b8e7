/*
 * Formats a floating-point value by settling the whole layout first and writing afterwards.
 * evaluate_format_and_size fixes the sign, display mode, exponent, decimals and fill, and
 * print_value only reads those fields. Digits are addressed by position, where position p has the
 * weight base^p, and come from _gen, whose current place is tracked in _cur_pos. Digit output
 * itself only cuts off, so rounding is done beforehand by changing the value and loading the
 * generator again.
 */
#include "zolt/txt/ArgFloat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zolt::txt::out {

namespace {

using Flt = zolt::math::FloatMultiPrec<4>;

// Significant bits of a positive double: 53, or the width of the fraction of a subnormal.
int precision_of(double val) {
  std::uint64_t bits;
  std::memcpy(&bits, &val, sizeof(bits));
  // A nonzero exponent field means a normal number, with its implicit leading bit counted in the
  // 53.
  if (((bits >> 52) & 0x7FF) != 0) {
    return 53;
  }
  const std::uint64_t frac = bits & ((std::uint64_t(1) << 52) - 1);
  // Zero is tested first because __builtin_clzll(0) is undefined. The smallest subnormal has the
  // fraction 1 and gives 64 - 63 = 1 bit.
  return (frac == 0) ? 0 : 64 - __builtin_clzll(frac);
}

// Largest exponent digit count whose leading weight base^(count - 1) fits a signed 32-bit int.
std::int64_t max_exp_digits(int base) {
  std::int64_t w = 1;
  std::int64_t n = 1;
  // Base 10 stops at weight 1000000000 with 10 digits, base 16 at 16^7 with 8 digits.
  while (w * base <= 0x7FFFFFFF) {
    w *= base;
    ++n;
  }
  return n;
}

}  // namespace

void ArgFloat::print(long double val) {
  set_displayable(true);
  evaluate_format_and_size(val);
  if (is_displayable()) {
    print_value();
  } else {
    print_not_displayable_value();
  }
}

// The value, precision and base must be set before prepare, and _cur_pos has to match the first
// digit that start selects; compute_dig_at relies on the two staying in step.
void ArgFloat::load_generator(double mag) {
  _gen._v.from_dbl(mag);
  _gen._prec = precision_of(mag);
  _gen._base = _base;
  _gen.prepare();
  _cur_pos = _gen.get_k() - 1;
  _gen.start();
}

// Position of the leading digit: 2 for 250, -3 for 0.005, and 0 for a value shown as zero.
int ArgFloat::get_exp() const { return _zero_flag ? 0 : _gen.get_k() - 1; }

void ArgFloat::evaluate_format_and_size(long double val) {
  const FmtInfo& fmt = use_fmt();
  _sign = (val > 0) ? 1 : ((val < 0) ? -1 : 0);
  _base = fmt.get_base();
  _zero_flag = false;
  double mag = 0.0;
  if (val == 0) {
    _zero_flag = true;
  } else {
    mag = static_cast<double>(std::fabs(val));
    if (mag == 0.0) {
      // Below the double range: shown as zero.
      _zero_flag = true;
      _sign = 0;
    } else {
      load_generator(mag);
    }
  }
  _sign_len = (fmt.get_sign_mode() != 0 || _sign == -1) ? 1 : 0;
  _nbr_decimals_shown = 0;
  int leading = get_exp();

  // Rounding can add a leading digit and so change the layout. With 6 decimals 9.9999998 becomes
  // 10.0000003, the leading position goes from 0 to 1, and a second pass lays the field out again
  // without rounding twice.
  for (int pass = 0; pass < 2; ++pass) {
    find_display_format();
    format_exponent();
    const std::int64_t needed = format_mantissa_integer_part();
    if (is_displayable()) {
      _nbr_decimals_shown = fmt.get_nbr_decimals();
      if (_nbr_decimals_shown > 0) {
        // Decimals give way to the maximum length: for 123.456 in 6 characters, needed is 3 and
        // one goes to the point, which leaves 2 decimals.
        _nbr_decimals_shown =
            std::max<std::int64_t>(0, std::min<std::int64_t>(_nbr_decimals_shown, fmt.get_max_len() - needed - 1));
      }
    }
    if (_zero_flag || fmt.is_truncated() || pass > 0) {
      break;
    }
    // Round by adding half a unit of the last shown place.
    const std::int64_t r = _exp_val - _nbr_decimals_shown;
    const std::int64_t abs_r = (r < 0) ? -r : r;
    if (abs_r > 100000) {
      break;  // far outside the double range: rounding there changes nothing or overflows
    }
    Flt h(1);
    Flt sq(_base);
    // Power by repeated squaring: for an exponent of 5, h takes the factors base and base^4. The
    // squaring after the last bit is skipped, as its result would not be used.
    for (std::int64_t n = abs_r; n != 0;) {
      if ((n & 1) != 0) {
        h *= sq;
      }
      n >>= 1;
      if (n != 0) {
        sq *= sq;
      }
    }
    if (r < 0) {
      h.recip();
    }
    h.scale2_int(-1);
    Flt sum;
    sum.from_dbl(mag);
    sum += h;
    const double rounded = sum.to_dbl();
    if (!std::isfinite(rounded)) {
      break;  // the rounded value leaves the double range: keep the digits unrounded
    }
    load_generator(rounded);
    if (get_exp() == leading) {
      break;
    }
    leading = get_exp();
  }

  // 2.500000 is cut to 2.5. When no decimal is left the point goes too, so 3.000000 becomes 3.
  // This must come before format_filler, which measures the final length.
  if (!fmt.has_zero_trail()) {
    if (_nbr_decimals_shown > 0) {
      _nbr_decimals_shown = _zero_flag ? 0 : std::min(_nbr_decimals_shown, get_decimal_trail_length());
    }
    if (_nbr_decimals_shown == 0) {
      _point_len = 0;
    }
  }
  format_filler();
}

void ArgFloat::find_display_format() {
  const int mode = use_fmt().get_float_mode();
  if (mode == FmtInfo::FloatMode_FIXED) {
    _scientific_flag = false;
  } else if (mode == FmtInfo::FloatMode_SCIENTIFIC) {
    _scientific_flag = true;
  } else {
    const std::int64_t lead = get_exp();
    // With 6 decimals, 1234567890 (lead 9) and 0.000001 (lead -6) stay fixed; one place further on
    // either side switches to scientific.
    _scientific_flag = (lead > 9 || lead < -std::int64_t(use_fmt().get_nbr_decimals()));
  }
}

void ArgFloat::format_exponent() {
  const FmtInfo& fmt = use_fmt();
  _exp_val = 0;
  _exp_nbr_digits = 0;
  _exp_sign_len = 0;
  _exp_letter = 'e';
  _exp_sign_char = '+';
  if (!_scientific_flag) {
    return;
  }
  const std::int64_t step = (fmt.get_group_size() > 0) ? fmt.get_group_size() : 1;
  const std::int64_t lead = get_exp();
  std::int64_t q = lead / step;
  // Division truncates toward zero, so a negative lead is corrected to the floor. With a group
  // size of 3, lead -4 gives q = -2 and exponent -6, and 0.0001 is shown as 100e-6.
  if (lead % step != 0 && lead < 0) {
    --q;
  }
  _exp_val = step * q;
  _exp_sign_len = (_exp_val < 0 || fmt.get_sign_mode() != 0) ? 1 : 0;
  if (_exp_val < 0) {
    _exp_sign_char = '-';
  }
  std::int64_t digits = 1;
  for (std::int64_t a = (_exp_val < 0 ? -_exp_val : _exp_val) / _base; a != 0; a /= _base) {
    ++digits;
  }
  // The exponent gets at least the digits it needs. The upper cap keeps the int32 weight in
  // print_exponent from overflowing.
  _exp_nbr_digits = std::min(std::max<std::int64_t>(fmt.get_exp_size(), digits), max_exp_digits(_base));
  if (fmt.get_case_mode() == 1) {
    _exp_letter = 'E';
  }
}

// Returns the length without point and decimals. Decimals can be shortened to fit, so this part
// alone decides whether the value is displayable.
std::int64_t ArgFloat::format_mantissa_integer_part() {
  const FmtInfo& fmt = use_fmt();
  _sign_char = (_sign == -1) ? '-' : (fmt.get_sign_mode() == 2 ? '+' : ' ');
  const std::int64_t lead = get_exp();
  if (_scientific_flag) {
    _nbr_int_digits = lead - _exp_val + 1;
  } else {
    _nbr_int_digits = (lead < 0) ? 1 : lead + 1;
  }
  _point_len = (fmt.get_nbr_decimals() > 0) ? 1 : 0;
  std::int64_t needed = _sign_len + conv_nbr_digits_to_nbr_char(_nbr_int_digits);
  if (_scientific_flag) {
    needed += _exp_sign_len + 1 + _exp_nbr_digits;
  }
  if (needed > fmt.get_max_len()) {
    set_displayable(false);
  }
  return needed;
}

// The generator only moves forward, to lower positions, so reading digits from high to low is
// cheap while a step back restarts it. Positions above the leading digit are valid zeros, as in
// 0.05 at 0 and -1; valid_flag turns false for a zero value or once the digits have run out.
int ArgFloat::compute_dig_at(int pos, bool& valid_flag) {
  valid_flag = true;
  if (_zero_flag) {
    valid_flag = false;
    return 0;
  }
  const int lead = get_exp();
  if (pos > lead) {
    return 0;
  }
  if (pos == _cur_pos && pos == lead) {
    _gen.start();
  } else if (pos > _cur_pos) {
    _gen.start();
    _cur_pos = lead;
  }
  while (pos < _cur_pos) {
    _gen.advance();
    --_cur_pos;
  }
  if (_gen.get_digit_index() == -1) {
    valid_flag = false;
    return 0;
  }
  return _gen.get_digit();
}

int ArgFloat::compute_dig_at(int pos) {
  bool valid_flag = true;
  return compute_dig_at(pos, valid_flag);
}

// Returns the place of the last nonzero decimal among those shown. With 6 decimals 2.5 has been
// rounded up to 2.5000005; the loop bound keeps the added 5 out and the result is 1.
std::int64_t ArgFloat::get_decimal_trail_length() {
  std::int64_t last = 0;
  for (std::int64_t i = 1; i <= _nbr_decimals_shown; ++i) {
    bool valid_flag = true;
    const int d = compute_dig_at(static_cast<int>(_exp_val - i), valid_flag);
    if (!valid_flag) {
      break;
    }
    if (d != 0) {
      last = i;
    }
  }
  return last;
}

std::int64_t ArgFloat::get_nbr_displayed_chars() const {
  std::int64_t n = _sign_len + conv_nbr_digits_to_nbr_char(_nbr_int_digits) + _point_len + _nbr_decimals_shown;
  if (_scientific_flag) {
    n += _exp_sign_len + 1 + _exp_nbr_digits;
  }
  return n;
}

void ArgFloat::print_number_sign() {
  if (_sign_len == 1) {
    use_output().print_char(_sign_char);
  }
}

void ArgFloat::print_digit_sequence(std::int64_t first_pos, std::int64_t count) {
  const int case_mode = use_fmt().get_case_mode();
  for (std::int64_t i = 0; i < count; ++i) {
    use_output().print_char(conv_digit_to_char(compute_dig_at(static_cast<int>(first_pos - i)), case_mode));
  }
}

void ArgFloat::print_value() {
  print_pre_fill_and_sign(_nbr_int_digits);
  // The offset turns a digit count into a position: 3 integer digits at exponent -6 start at 3 - 6
  // - 1 = -4, the leading position.
  print_positive_integer(_nbr_int_digits, _exp_val - 1);
  if (_point_len == 1) {
    use_output().print_char('.');
    print_digit_sequence(_exp_val - 1, _nbr_decimals_shown);
  }
  if (_scientific_flag) {
    use_output().print_char(_exp_letter);
    if (_exp_sign_len == 1) {
      use_output().print_char(_exp_sign_char);
    }
    print_exponent();
  }
  print_post_fill();
}

void ArgFloat::print_exponent() {
  const int case_mode = use_fmt().get_case_mode();
  // weight starts at the value of the first exponent digit: exponent 12 in 3 digits starts at 100
  // and prints "012".
  std::int32_t weight = 1;
  for (std::int64_t i = 1; i < _exp_nbr_digits; ++i) {
    weight *= _base;
  }
  std::int64_t a = (_exp_val < 0) ? -_exp_val : _exp_val;
  for (std::int64_t i = 0; i < _exp_nbr_digits; ++i) {
    const std::int64_t d = (a / weight) % _base;
    use_output().print_char(conv_digit_to_char(static_cast<int>(d), case_mode));
    weight = (weight >= _base) ? weight / _base : 1;
  }
}

}  // namespace zolt::txt::out
