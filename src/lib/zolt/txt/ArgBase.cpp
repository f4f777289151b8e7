/*
 * Lays out numbers for the formatters derived from ArgNumBase, which supply the digits, the sign
 * and the displayed length. format_filler turns that length into fill counts, so the derived class
 * must have settled its digits and sign before calling it. The print methods then write fill, sign
 * and digit groups from those counts.
 */
#include "zolt/txt/ArgBase.h"

#include <algorithm>

namespace zolt::txt::out {

void ArgBase::print_repeat(char c, std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) {
    _output.print_char(c);
  }
}

void ArgBase::print_not_displayable_value() {
  const std::int64_t max_len = _fmt.get_max_len();
  // A justified field is filled with marks to its full width; otherwise one mark stands for the
  // value, and none if the length is 0.
  if (_fmt.has_max_len() && _fmt.get_justify_mode() != 0) {
    print_repeat('#', max_len);
  } else if (max_len > 0) {
    _output.print_char('#');
  }
}

std::int64_t ArgNumBase::conv_nbr_digits_to_nbr_char(std::int64_t nbr_digits) const {
  const int g = use_fmt().get_group_size();
  if (g > 0 && nbr_digits > 0) {
    // One separator goes between groups: 7 digits in groups of 3 take 7 + 6 / 3 = 9 characters, as
    // in "1 234 567".
    return nbr_digits + (nbr_digits - 1) / g;
  }
  return nbr_digits;
}

std::int64_t ArgNumBase::conv_nbr_char_to_nbr_digits(std::int64_t nbr_char) const {
  const int g = use_fmt().get_group_size();
  if (g > 0 && nbr_char > 0) {
    return nbr_char - nbr_char / (std::int64_t(g) + 1);
  }
  return nbr_char;
}

void ArgNumBase::format_filler() {
  _pre_fill = 0;
  _post_fill = 0;
  _pre_fill_char = ' ';
  const FmtInfo& fmt = use_fmt();
  if (!fmt.has_max_len()) {
    return;
  }
  const std::int64_t room = std::max<std::int64_t>(fmt.get_max_len() - get_nbr_displayed_chars(), 0);
  switch (fmt.get_justify_mode()) {
    case 1:
      _pre_fill = room;
      _pre_fill_char = fmt.get_whitespace();
      break;
    case 2:
      _pre_fill = room / 2;
      // An odd leftover character goes to the right side.
      _post_fill = room - _pre_fill;
      break;
    case 3: _post_fill = room; break;
    default: break;
  }
}

void ArgNumBase::print_pre_fill(std::int64_t nbr_digits) {
  const FmtInfo& fmt = use_fmt();
  const int g = fmt.get_group_size();
  if (g > 0 && _pre_fill_char == '0' && fmt.get_justify_mode() == 1) {
    // The zero fill goes on with the digit groups of the number.
    const std::int64_t own = conv_nbr_digits_to_nbr_char(nbr_digits);
    // p counts character places from the right, from 0. With groups of 3, "1 234" takes places 0
    // to 4; a width of 9 adds places 8 to 5, and place 7 (7 % 4 == 3) is a space, giving "0 001
    // 234".
    for (std::int64_t p = own + _pre_fill - 1; p >= own; --p) {
      use_output().print_char((p % (std::int64_t(g) + 1) == g) ? ' ' : '0');
    }
  } else {
    print_repeat(_pre_fill_char, _pre_fill);
  }
}

void ArgNumBase::print_pre_fill_and_sign(std::int64_t nbr_digits) {
  // Zeros go after the sign ("-0042"), other fill before it ("  -42").
  if (_pre_fill_char == '0') {
    print_number_sign();
    print_pre_fill(nbr_digits);
  } else {
    print_pre_fill(nbr_digits);
    print_number_sign();
  }
}

void ArgNumBase::print_positive_integer(std::int64_t nbr_digits, std::int64_t offset) {
  const std::int64_t g = use_fmt().get_group_size();
  if (g <= 0) {
    print_digit_sequence(nbr_digits + offset, nbr_digits);
    return;
  }
  const std::int64_t nbr_groups = (nbr_digits + g - 1) / g;
  for (std::int64_t k = 0; k < nbr_groups; ++k) {
    // The first group takes the odd digits: 7 digits in groups of 3 give counts 1, 3 and 3, with
    // top at 7, 6 and 3.
    const std::int64_t top = std::min(g * (nbr_groups - k), nbr_digits);
    const std::int64_t count = top - g * (nbr_groups - k - 1);
    if (k > 0) {
      use_output().print_char(' ');
    }
    print_digit_sequence(top + offset, count);
  }
}

void ArgNumBase::print_post_fill() { print_repeat(_post_fill_char, _post_fill); }

char ArgNumBase::conv_digit_to_char(int digit, int case_mode) {
  if (digit < 10) {
    return static_cast<char>('0' + digit);
  }
  return static_cast<char>((case_mode == 2 ? 'a' : 'A') + digit - 10);
}

}  // namespace zolt::txt::out
