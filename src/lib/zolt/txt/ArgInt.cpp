/*
 * Formats an integer in the base of its settings. The digit count and sign are worked out first,
 * because they decide whether the field fits and how much fill it gets; the digits themselves are
 * computed only for a value that fits. Position 0 in _digit_arr is the lowest digit.
 */
#include "zolt/txt/ArgInt.h"

namespace zolt::txt::out {

// Dividing before the first count gives 0 for a zero value, so zero still gets one digit; 999 in
// base 10 gives 2.
int ArgInt::log_int(std::int64_t val, int base) {
  int n = 0;
  val /= base;
  while (val != 0) {
    ++n;
    val /= base;
  }
  return n;
}

void ArgInt::print(std::int64_t val) {
  set_displayable(true);
  evaluate_format_and_size(val);
  if (is_displayable()) {
    compute_digits();
    print_value();
  } else {
    print_not_displayable_value();
  }
}

void ArgInt::evaluate_format_and_size(std::int64_t val) {
  const FmtInfo& fmt = use_fmt();
  _val = val;
  _base = fmt.get_base();
  _nbr_digits = log_int(val, _base) + 1;
  _sign = (val < 0) ? -1 : (val > 0 ? 1 : 0);
  _sign_len = (fmt.get_sign_mode() != 0 || val < 0) ? 1 : 0;
  _sign_char = (val < 0) ? '-' : (fmt.get_sign_mode() == 2 ? '+' : ' ');
  if (fmt.get_max_len() < get_nbr_displayed_chars()) {
    set_displayable(false);
  }
  format_filler();
}

void ArgInt::compute_digits() {
  std::int64_t v = _val;
  for (std::int64_t pos = 0; pos < _nbr_digits; ++pos) {
    const std::int64_t r = v % _base;
    // The sign is dropped from each remainder instead of from the value, since negating the
    // smallest int64 would overflow. -42 gives 2, then 4.
    _digit_arr[pos] = static_cast<int>(r < 0 ? -r : r);
    v /= _base;
  }
}

void ArgInt::print_value() {
  print_pre_fill_and_sign(_nbr_digits);
  print_positive_integer(_nbr_digits, -1);
  print_post_fill();
}

std::int64_t ArgInt::get_nbr_displayed_chars() const { return _sign_len + conv_nbr_digits_to_nbr_char(_nbr_digits); }

void ArgInt::print_number_sign() {
  if (_sign_len == 1) {
    use_output().print_char(_sign_char);
  }
}

void ArgInt::print_digit_sequence(std::int64_t first_pos, std::int64_t count) {
  const int case_mode = use_fmt().get_case_mode();
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t pos = first_pos - i;
    const int d = (pos >= 0 && pos < _nbr_digits) ? _digit_arr[pos] : 0;
    use_output().print_char(conv_digit_to_char(d, case_mode));
  }
}

}  // namespace zolt::txt::out
