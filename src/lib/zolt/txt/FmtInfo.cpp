/*
 * Reads an option text letter by letter and stores each setting as soon as it is read. Options
 * with a number go through parse_parameter, which accepts digits or a reference into the caller's
 * parameter array. Every helper works on the same ParserState: it starts at _pos, moves past what
 * it used, and reports failure through _err, which ends the loop in parse_options.
 */
#include "zolt/txt/FmtInfo.h"

#include <cctype>

namespace zolt::txt::out {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::int64_t clamp_neg(std::int64_t v) { return v < 0 ? 0 : v; }

}  // namespace

int FmtInfo::parse_options(const char* txt_ptr, std::int64_t len, const std::int64_t* param_arr, int nbr_param) {
  ParserState ps;
  ps._txt_ptr = txt_ptr;
  ps._len = (txt_ptr == nullptr || len < 0) ? 0 : len;
  ps._param_arr = param_arr;
  ps._nbr_param = (param_arr == nullptr) ? 0 : nbr_param;

  while (ps._pos < ps._len && ps._err == 0) {
    const char orig = ps._txt_ptr[ps._pos];
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(orig)));
    // The case of a base letter chooses the case of the output: 'X' differs from its lower-case
    // form and gives 1 (upper), 'x' gives 2 (lower).
    const int case_mode = (orig == c) ? 2 : 1;
    ++ps._pos;
    switch (c) {
      case '+': _sign_mode = 2; break;
      case '-': _sign_mode = 1; break;
      case 'b': _base = 2; _case_mode = case_mode; break;
      case 'd': _base = 10; _case_mode = case_mode; break;
      case 'x': _base = 16; _case_mode = case_mode; break;
      case 'l': _justify_mode = 0; break;
      case 'r': _justify_mode = 1; break;
      case 'c': _justify_mode = 2; break;
      case 'k': _justify_mode = 3; break;
      case 'm': parse_max_length_option(ps); break;
      case 'p': parse_nbr_decimals_option(ps); break;
      case 's': parse_group_size_option(ps); break;
      case 'w': parse_whitespace_option(ps); break;
      case 'f': _float_mode = FloatMode_FIXED; break;
      case 'e': parse_fp_disp_mode_option(ps, FloatMode_SCIENTIFIC); break;
      case 'g': parse_fp_disp_mode_option(ps, FloatMode_GENERAL); break;
      case 'v': _zero_trail_flag = true; break;
      case 'o': _zero_trail_flag = false; break;
      case 't': _truncated_flag = true; break;
      // Letters without a meaning are skipped without an error.
      default: break;
    }
  }
  return ps._err;
}

void FmtInfo::parse_max_length_option(ParserState& ps) {
  const std::int64_t v = parse_parameter(ps);
  if (ps._err == 0) {
    // A digit string has no sign, so a negative value can only come from a parameter; it counts as
    // 0.
    _max_len = clamp_neg(v);
  }
}

void FmtInfo::parse_nbr_decimals_option(ParserState& ps) {
  const std::int64_t v = parse_parameter(ps);
  if (ps._err == 0) {
    _nbr_decimals = static_cast<int>(static_cast<std::uint32_t>(clamp_neg(v)));
  }
}

void FmtInfo::parse_group_size_option(ParserState& ps) {
  const std::int64_t v = parse_parameter(ps);
  if (ps._err == 0) {
    _group_size = static_cast<int>(static_cast<std::uint32_t>(clamp_neg(v)));
  }
}

void FmtInfo::parse_fp_disp_mode_option(ParserState& ps, FloatMode mode) {
  std::int64_t exp_size = 0;
  // The exponent size is optional: "e" alone leaves it at 0, "e3" asks for at least 3 digits. Mode
  // and size are stored only once the number has been read without error.
  if (is_parameter(ps)) {
    exp_size = parse_parameter(ps);
    if (ps._err != 0) {
      return;
    }
  }
  _float_mode = mode;
  _exp_size = static_cast<int>(static_cast<std::uint32_t>(exp_size));
}

void FmtInfo::parse_whitespace_option(ParserState& ps) {
  if (ps._pos >= ps._len) {
    ps._err = -1;
    return;
  }
  // The next character is taken as it stands, so a fill such as '0' or 'x' is not read as an
  // option.
  _whitespace = ps._txt_ptr[ps._pos];
  ++ps._pos;
}

bool FmtInfo::is_parameter(const ParserState& ps) {
  if (ps._pos >= ps._len) {
    return false;
  }
  const char c = ps._txt_ptr[ps._pos];
  return is_digit(c) || c == '!' || c == '$';
}

std::int64_t FmtInfo::parse_number(ParserState& ps) {
  if (ps._pos >= ps._len || !is_digit(ps._txt_ptr[ps._pos])) {
    ps._err = -1;
    return 0;
  }
  std::int64_t v = 0;
  while (ps._pos < ps._len && is_digit(ps._txt_ptr[ps._pos])) {
    // Below this limit v * 10 + 9 is at most 9223372036854775799, so the step below cannot
    // overflow; 9223372036854775800 and above are refused.
    if (v >= 922337203685477580LL) {
      ps._err = -1;
      return 0;
    }
    v = v * 10 + (ps._txt_ptr[ps._pos] - '0');
    ++ps._pos;
  }
  return v;
}

std::int64_t FmtInfo::parse_parameter(ParserState& ps) {
  if (ps._pos >= ps._len) {
    ps._err = -1;
    return 0;
  }
  const char c = ps._txt_ptr[ps._pos];
  if (is_digit(c)) {
    return parse_number(ps);
  }
  // '!' takes the parameters in turn: with 8 and 3, "m!p!" sets length 8 and 3 decimals.
  if (c == '!') {
    ++ps._pos;
    if (ps._next_param >= ps._nbr_param) {
      ps._err = -1;
      return 0;
    }
    const std::int64_t v = ps._param_arr[ps._next_param];
    ++ps._next_param;
    return v;
  }
  // '$' picks a parameter by number, counted from 1, so "m$2" reads param_arr[1]. The number is
  // itself a parameter, so "$!" takes it from the next one in turn.
  if (c == '$') {
    ++ps._pos;
    const std::int64_t n = parse_parameter(ps);
    if (ps._err != 0) {
      return 0;
    }
    if (n < 1 || n > ps._nbr_param) {
      ps._err = -1;
      return 0;
    }
    return ps._param_arr[n - 1];
  }
  ps._err = -1;
  return 0;
}

}  // namespace zolt::txt::out
