/*
 * Formats a text by choosing which slice of it to show and how much fill to put around it. A text
 * longer than the maximum length is cut and gets no fill; a shorter one is filled as its justify
 * mode asks. The slice and the fill are settled before the first character is written.
 */
#include "zolt/txt/ArgString.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace zolt::txt::out {

void ArgString::print(const char* txt_0) {
  // A null text prints as an empty one, which also keeps strlen from getting a null pointer.
  _txt_0 = (txt_0 == nullptr) ? "" : txt_0;
  set_displayable(true);
  evaluate_format_and_size();
  print_value();
}

void ArgString::evaluate_format_and_size() {
  _len = static_cast<std::int64_t>(std::strlen(_txt_0));
  _nbr_shown = std::min(_len, use_fmt().get_max_len());
  _first_shown = 0;
  format_filler();
}

void ArgString::format_filler() {
  _pre_fill = 0;
  _post_fill = 0;
  _pre_fill_char = ' ';
  const FmtInfo& fmt = use_fmt();
  if (!fmt.has_max_len()) {
    return;
  }
  const std::int64_t room = fmt.get_max_len() - _nbr_shown;
  const std::int64_t excess = _len - _nbr_shown;
  // The mode also decides which end is cut: "abcdef" in 4 characters shows "cdef" for 1, "bcde"
  // for 2 and "abcd" otherwise.
  switch (fmt.get_justify_mode()) {
    case 1:
      _pre_fill = room;
      _first_shown = excess;
      _pre_fill_char = fmt.get_whitespace();
      break;
    case 2:
      _pre_fill = room / 2;
      _post_fill = room - _pre_fill;
      _first_shown = excess / 2;
      break;
    case 3: _post_fill = room; break;
    default: break;
  }
}

void ArgString::print_value() {
  print_repeat(_pre_fill_char, _pre_fill);
  switch (use_fmt().get_case_mode()) {
    case 1: print_string_upper(); break;
    case 2: print_string_lower(); break;
    default: print_string(); break;
  }
  print_repeat(_post_fill_char, _post_fill);
}

void ArgString::print_string() {
  for (std::int64_t i = 0; i < _nbr_shown; ++i) {
    use_output().print_char(_txt_0[_first_shown + i]);
  }
}

void ArgString::print_string_lower() {
  for (std::int64_t i = 0; i < _nbr_shown; ++i) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    use_output().print_char(static_cast<char>(std::tolower(static_cast<unsigned char>(_txt_0[_first_shown + i]))));
  }
}

void ArgString::print_string_upper() {
  for (std::int64_t i = 0; i < _nbr_shown; ++i) {
    use_output().print_char(static_cast<char>(std::toupper(static_cast<unsigned char>(_txt_0[_first_shown + i]))));
  }
}

}  // namespace zolt::txt::out
