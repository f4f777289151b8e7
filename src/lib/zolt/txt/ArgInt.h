/*
 * Declares the integer formatter; each print overwrites the layout fields, so an object can serve
 * several values in turn but not two threads at once.
 */
#pragma once

#include "zolt/txt/ArgBase.h"

#include <cstdint>

namespace zolt::txt::out {

// Formats one integer field.
class ArgInt : public ArgNumBase {
public:
  ArgInt(DevInterface& output, const FmtInfo& fmt) : ArgNumBase(output, fmt) {}
  ~ArgInt() override = default;

  void print(std::int64_t val);

  std::int64_t get_nbr_displayed_chars() const override;
  void print_number_sign() override;
  void print_digit_sequence(std::int64_t first_pos, std::int64_t count) override;

  // Number of digits of val in base, minus one.
  static int log_int(std::int64_t val, int base);

private:
  void evaluate_format_and_size(std::int64_t val);
  void compute_digits();
  void print_value();

  std::int64_t _nbr_digits = 1;
  int _sign = 0;
  int _sign_len = 0;
  char _sign_char = ' ';
  std::int64_t _val = 0;
  int _base = 10;
  // 64 entries cover the longest case, the smallest int64 in base 2.
  int _digit_arr[64] = {};
};

}  // namespace zolt::txt::out
