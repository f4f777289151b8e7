#pragma once

#include "zolt/math/FloatMultiPrecPrint.h"
#include "zolt/txt/ArgBase.h"

#include <cstdint>

namespace zolt::txt::out {

// Formats one floating-point field: fixed or scientific display, rounding to the shown
// decimals, trailing zeros removed unless asked for. Digits come from the shortest
// identifying digit string of the value. A value that is not finite, or beyond the double
// range, makes print throw std::runtime_error.
class ArgFloat : public ArgNumBase {
public:
  ArgFloat(DevInterface& output, const FmtInfo& fmt) : ArgNumBase(output, fmt) {}
  ~ArgFloat() override = default;

  void print(long double val);

  std::int64_t get_nbr_displayed_chars() const override;
  void print_number_sign() override;
  void print_digit_sequence(std::int64_t first_pos, std::int64_t count) override;

  int compute_dig_at(int pos, bool& valid_flag);
  int compute_dig_at(int pos);
  std::int64_t get_decimal_trail_length();

private:
  void evaluate_format_and_size(long double val);
  void load_generator(double mag);
  int get_exp() const;
  void find_display_format();
  void format_exponent();
  std::int64_t format_mantissa_integer_part();
  void print_value();
  void print_exponent();

  zolt::math::FloatMultiPrecPrint<4> _gen;
  std::int64_t _nbr_int_digits = 0;
  std::int64_t _nbr_decimals_shown = 0;
  int _sign = 0;
  int _sign_len = 0;
  int _point_len = 0;
  char _sign_char = ' ';
  std::int64_t _exp_val = 0;
  std::int64_t _exp_nbr_digits = 0;
  int _exp_sign_len = 0;
  char _exp_letter = 'e';
  char _exp_sign_char = '+';
  int _base = 10;
  int _cur_pos = 0;
  bool _scientific_flag = false;
  bool _zero_flag = false;
};

}  // namespace zolt::txt::out
