#include "zolt/txt/utf8/Codec8.h"

#include "zolt/zdbg/Log.h"

namespace zolt::txt::utf8 {

namespace {

unsigned byte_of(char c) { return static_cast<unsigned char>(c); }

}  // namespace

bool Codec8::is_valid_utf8_byte(char c) {
  const unsigned b = byte_of(c);
  return b <= 0xF4 && b != 0xC0 && b != 0xC1;
}

bool Codec8::is_valid_utf8_lead_byte(char c) {
  const unsigned b = byte_of(c);
  return b < 0x80 || (b >= 0xC2 && b <= 0xF4);
}

bool Codec8::is_valid_utf8_follow_byte(char c) {
  const unsigned b = byte_of(c);
  return b >= 0x80 && b <= 0xBF;
}

bool Codec8::is_char_single_byte(char c) { return byte_of(c) < 0x80; }

int Codec8::get_char_seq_len_ucs(int& len, long ucs4) {
  len = 1;
  if (ucs4 < 0) {
    ZOLT_LOG_ERROR("get_char_seq_len_ucs(): character out of range (negative 0x%1X%)", ucs4);
    len = 0;
    return Err_CHAR_OUT_OF_RANGE;
  }
  if (ucs4 > MAX_CODE_POINT) {
    ZOLT_LOG_ERROR("get_char_seq_len_ucs(): character out of range (0x%1X%)", ucs4);
    len = 0;
    return Err_CHAR_OUT_OF_RANGE;
  }
  if (ucs4 >= 0x10000) {
    len = 4;
  } else if (ucs4 >= 0x800) {
    len = 3;
  } else if (ucs4 >= 0x80) {
    len = 2;
  }
  return 0;
}

int Codec8::get_char_seq_len_utf(int& len, char lead) {
  const unsigned b = byte_of(lead);
  len = 1;
  if (b < 0x80) {
    return 0;
  }
  if (b < 0xC2 || b > 0xF4) {
    return Err_INVALID_LEAD_BYTE;
  }
  len = (b <= 0xDF) ? 2 : (b <= 0xEF) ? 3 : 4;
  return 0;
}

int Codec8::encode_char(char utf8_ptr[], long ucs4, int& len) {
  const int ret = get_char_seq_len_ucs(len, ucs4);
  if (ret != 0) {
    return ret;
  }
  static const unsigned lead_mark[5] = {0, 0x00, 0xC0, 0xE0, 0xF0};
  unsigned long c = static_cast<unsigned long>(ucs4);
  for (int i = len - 1; i > 0; --i) {
    utf8_ptr[i] = static_cast<char>(0x80 | (c & 0x3F));
    c >>= 6;
  }
  utf8_ptr[0] = static_cast<char>(lead_mark[len] | c);
  return 0;
}

int Codec8::encode_char(char utf8_0[], long ucs4) {
  int len = 0;
  const int ret = encode_char(utf8_0, ucs4, len);
  utf8_0[ret == 0 ? len : 0] = '\0';
  return ret;
}

int Codec8::encode_char(std::string& utf8, long ucs4) {
  char buf[4];
  int len = 0;
  const int ret = encode_char(buf, ucs4, len);
  if (ret == 0) {
    utf8.assign(buf, static_cast<std::size_t>(len));
  }
  return ret;
}

int Codec8::decode_char(long& ucs4, const char utf8_ptr[], int& len) {
  ucs4 = 0;
  const int ret = get_char_seq_len_utf(len, utf8_ptr[0]);
  if (ret != 0) {
    return ret;
  }
  const unsigned lead = byte_of(utf8_ptr[0]);
  if (len == 1) {
    ucs4 = static_cast<long>(lead);
    return 0;
  }
  ucs4 = static_cast<long>(lead & (0x7Fu >> len));
  for (int i = 1; i < len; ++i) {
    const char c = utf8_ptr[i];
    if (!is_valid_utf8_follow_byte(c)) {
      ZOLT_LOG_ERROR("decode_char(): Byte index %1% of the %2%-byte UTF-8 sequence is invalid (0x%3X%).", i, len,
                     static_cast<int>(static_cast<signed char>(c)));
      return Err_INVALID_FOLLOW_BYTE;
    }
    ucs4 = (ucs4 << 6) | static_cast<long>(byte_of(c) & 0x3F);
  }
  return 0;
}

int Codec8::decode_char(long& ucs4, const char utf8_ptr[]) {
  int len = 0;
  return decode_char(ucs4, utf8_ptr, len);
}

int Codec8::check_char_valid(const char utf8_ptr[]) {
  long ucs4 = 0;
  return decode_char(ucs4, utf8_ptr);
}

int Codec8::check_string_valid(const char utf8_0[]) {
  long pos = 0;
  while (utf8_0[pos] != '\0') {
    long ucs4 = 0;
    int len = 1;
    const int ret = decode_char(ucs4, utf8_0 + pos, len);
    if (ret != 0) {
      return ret;
    }
    pos += len;
  }
  return 0;
}

int Codec8::check_string_valid(const std::string& utf8) { return check_string_valid(utf8.c_str()); }

}  // namespace zolt::txt::utf8
