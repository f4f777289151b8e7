#pragma once

#include <string>

namespace zolt::txt::utf8 {

// UTF-8 encoding and decoding of single code points, and validity checks of bytes, sequences
// and texts. Code points are long; surrogates are encoded like any other value, and decoding
// checks only the lead and continuation bytes (overlong forms decode without error).
class Codec8 {
public:
  enum Err {
    Err_INVALID_FOLLOW_BYTE = -3493,
    Err_INVALID_LEAD_BYTE = -3496,
    Err_CHAR_OUT_OF_RANGE = -3497
  };

  static constexpr long MAX_CODE_POINT = 0x10FFFF;

  static bool is_valid_utf8_byte(char c);
  static bool is_valid_utf8_lead_byte(char c);
  static bool is_valid_utf8_follow_byte(char c);
  static bool is_char_single_byte(char c);

  static int get_char_seq_len_ucs(int& len, long ucs4);
  static int get_char_seq_len_utf(int& len, char lead);

  // Writes the sequence without terminator.
  static int encode_char(char utf8_ptr[], long ucs4, int& len);
  // Writes the sequence and a NUL; on failure, a NUL at the first byte.
  static int encode_char(char utf8_0[], long ucs4);
  // Replaces the string's content with the sequence; unchanged on failure.
  static int encode_char(std::string& utf8, long ucs4);

  static int decode_char(long& ucs4, const char utf8_ptr[], int& len);
  static int decode_char(long& ucs4, const char utf8_ptr[]);

  static int check_char_valid(const char utf8_ptr[]);
  static int check_string_valid(const char utf8_0[]);
  static int check_string_valid(const std::string& utf8);
};

}  // namespace zolt::txt::utf8
