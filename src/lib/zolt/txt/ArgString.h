/*
 * Declares the text formatter, which writes a slice of the caller's text straight to the output
 * without building a buffer.
 */
#pragma once

#include "zolt/txt/ArgBase.h"

#include <cstdint>

namespace zolt::txt::out {

// Formats one text field (also type names).
class ArgString : public ArgBase {
public:
  ArgString(DevInterface& output, const FmtInfo& fmt) : ArgBase(output, fmt) {}
  ~ArgString() override = default;

  void print(const char* txt_0);

private:
  void evaluate_format_and_size();
  void format_filler();
  void print_value();
  void print_string();
  void print_string_lower();
  void print_string_upper();

  // Points at the caller's text, not a copy, so it is good only while that text lives.
  const char* _txt_0 = "";
  std::int64_t _len = 0;
  // _first_shown + _nbr_shown never exceeds _len.
  std::int64_t _first_shown = 0;
  std::int64_t _nbr_shown = 0;
  std::int64_t _pre_fill = 0;
  std::int64_t _post_fill = 0;
  char _pre_fill_char = ' ';
  char _post_fill_char = ' ';
};

}  // namespace zolt::txt::out
