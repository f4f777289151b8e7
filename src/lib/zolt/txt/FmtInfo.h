/*
 * Holds the settings that the field formatters read through the getters. The defaults describe a
 * plain decimal field with no length limit. parse_options changes only the settings its text
 * names, so a second call on the same object adds to the first.
 */
#pragma once

#include <cstdint>
#include <limits>

namespace zolt::txt::out {

// Display settings of one field, parsed from the option text of its placeholder
// ("%1m2rw0X%": maximum length 2, right-justified, fill "0", upper-case hexadecimal).
class FmtInfo {
public:
  enum FloatMode { FloatMode_GENERAL = 0, FloatMode_FIXED = 1, FloatMode_SCIENTIFIC = 2 };

  // Cursor over one option text. _next_param counts the parameters used up by '!', apart from
  // those picked by number.
  class ParserState {
  public:
    const char* _txt_ptr = nullptr;
    std::int64_t _len = 0;
    const std::int64_t* _param_arr = nullptr;
    int _nbr_param = 0;
    int _err = 0;
    int _next_param = 0;
    std::int64_t _pos = 0;
  };

  // Marks a field without a limit. As the largest int64 it also works in plain comparisons and in
  // min.
  static constexpr std::int64_t NO_MAX_LEN = std::numeric_limits<std::int64_t>::max();

  FmtInfo() = default;
  virtual ~FmtInfo() = default;

  // 0 on success, -1 on a bad option text (the settings parsed so far stay set).
  int parse_options(const char* txt_ptr, std::int64_t len, const std::int64_t* param_arr, int nbr_param);

  std::int64_t get_max_len() const { return _max_len; }
  bool has_max_len() const { return _max_len != NO_MAX_LEN; }
  int get_base() const { return _base; }
  int get_nbr_decimals() const { return _nbr_decimals; }
  int get_group_size() const { return _group_size; }
  int get_exp_size() const { return _exp_size; }
  int get_justify_mode() const { return _justify_mode; }
  int get_float_mode() const { return _float_mode; }
  int get_case_mode() const { return _case_mode; }
  int get_sign_mode() const { return _sign_mode; }
  char get_whitespace() const { return _whitespace; }
  bool has_zero_trail() const { return _zero_trail_flag; }
  bool is_truncated() const { return _truncated_flag; }

  void parse_max_length_option(ParserState& ps);
  void parse_nbr_decimals_option(ParserState& ps);
  void parse_group_size_option(ParserState& ps);
  void parse_fp_disp_mode_option(ParserState& ps, FloatMode mode);
  void parse_whitespace_option(ParserState& ps);
  static bool is_parameter(const ParserState& ps);
  static std::int64_t parse_number(ParserState& ps);
  static std::int64_t parse_parameter(ParserState& ps);

private:
  std::int64_t _max_len = NO_MAX_LEN;
  int _base = 10;
  int _nbr_decimals = 6;
  int _group_size = 0;
  int _exp_size = 0;
  // 0 leaves the field unfilled, 1 fills on the left, 2 on both sides, 3 on the right.
  int _justify_mode = 0;
  int _float_mode = FloatMode_GENERAL;
  // 1 is upper and 2 lower case; 0 leaves text unchanged and shows digits above 9 in upper case.
  int _case_mode = 0;
  // 0 shows only a minus; 1 puts a space and 2 a plus before values that are not negative.
  int _sign_mode = 0;
  char _whitespace = ' ';
  bool _zero_trail_flag = false;
  bool _truncated_flag = false;
};

}  // namespace zolt::txt::out
