#pragma once

#include "zolt/txt/DevInterface.h"
#include "zolt/txt/FmtInfo.h"

namespace zolt::txt::out {

// Common part of the field formatters: output device, settings, displayable flag.
class ArgBase {
public:
  ArgBase(DevInterface& output, const FmtInfo& fmt) : _output(output), _fmt(fmt) {}
  virtual ~ArgBase() = default;
  ArgBase(const ArgBase&) = delete;
  ArgBase& operator=(const ArgBase&) = delete;

  DevInterface& use_output() const { return _output; }
  const FmtInfo& use_fmt() const { return _fmt; }
  void set_displayable(bool flag) { _displayable_flag = flag; }
  bool is_displayable() const { return _displayable_flag; }

  // "#" marks for a value that does not fit its maximum length.
  void print_not_displayable_value();

protected:
  void print_repeat(char c, std::int64_t count);

private:
  DevInterface& _output;
  const FmtInfo& _fmt;
  bool _displayable_flag = true;
};

// Shared layout of numbers: sign, fill and digit groups.
class ArgNumBase : public ArgBase {
public:
  ArgNumBase(DevInterface& output, const FmtInfo& fmt) : ArgBase(output, fmt) {}
  ~ArgNumBase() override = default;

  virtual std::int64_t get_nbr_displayed_chars() const = 0;
  virtual void print_number_sign() = 0;
  // Writes count digits, from position first_pos downwards.
  virtual void print_digit_sequence(std::int64_t first_pos, std::int64_t count) = 0;

  std::int64_t conv_nbr_digits_to_nbr_char(std::int64_t nbr_digits) const;
  std::int64_t conv_nbr_char_to_nbr_digits(std::int64_t nbr_char) const;
  void format_filler();
  void print_pre_fill(std::int64_t nbr_digits);
  void print_pre_fill_and_sign(std::int64_t nbr_digits);
  void print_positive_integer(std::int64_t nbr_digits, std::int64_t offset);
  void print_post_fill();

  static char conv_digit_to_char(int digit, int case_mode);

protected:
  std::int64_t _pre_fill = 0;
  std::int64_t _post_fill = 0;
  char _pre_fill_char = ' ';
  char _post_fill_char = ' ';
};

}  // namespace zolt::txt::out
