/*
 * Holds an identifier as 16 raw bytes and converts it to and from hexadecimal text. Construction,
 * copying, generation and parsing all store through set_bytes(), except the default constructor,
 * which zeroes the bytes. Comparisons work on the bytes, so letter case and dashes in a parsed
 * text have no effect on equality or order.
 */
#include "zolt/sys/Guid.h"

#include "platform/corefoundation/CFUUID.h"
#include "zolt/txt/PrintNa.h"

#include <cstring>

namespace zolt::sys {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

}  // namespace

Guid::Guid() { std::memset(_bytes, 0, sizeof(_bytes)); }

Guid::Guid(const archi::UByte bytes[NBR_BYTES]) { set_bytes(bytes); }

Guid::Guid(const Guid& other) { set_bytes(other._bytes); }

Guid& Guid::operator=(const Guid& other) {
  set_bytes(other._bytes);
  return *this;
}

void Guid::get_bytes(archi::UByte bytes[NBR_BYTES]) const { std::memmove(bytes, _bytes, sizeof(_bytes)); }

// memmove permits overlap, so self-assignment or a pointer from use_bytes() is a valid source.
void Guid::set_bytes(const archi::UByte bytes[NBR_BYTES]) { std::memmove(_bytes, bytes, sizeof(_bytes)); }

bool Guid::operator==(const Guid& other) const { return std::memcmp(_bytes, other._bytes, sizeof(_bytes)) == 0; }

bool Guid::operator<(const Guid& other) const { return std::memcmp(_bytes, other._bytes, sizeof(_bytes)) < 0; }

void Guid::generate() {
  CFUUIDRef uuid = CFUUIDCreate(kCFAllocatorDefault);
  const CFUUIDBytes b = CFUUIDGetUUIDBytes(uuid);
  CFRelease(uuid);
  const archi::UByte bytes[NBR_BYTES] = {b.byte0, b.byte1, b.byte2,  b.byte3,  b.byte4,  b.byte5,  b.byte6,  b.byte7,
                                         b.byte8, b.byte9, b.byte10, b.byte11, b.byte12, b.byte13, b.byte14, b.byte15};
  set_bytes(bytes);
}

std::string Guid::to_string(bool upper_flag, bool dash_flag) const {
  std::string txt;
  txt.reserve(36);
  char buf[8];
  txt::out::PrintNa pr(buf, sizeof(buf) - 1);
  for (int i = 0; i < NBR_BYTES; ++i) {
    pr.print(upper_flag ? "%1m2rw0X%" : "%1m2rw0x%").arg(int(_bytes[i]));
    txt += buf;
    // A dash after bytes 3, 5, 7 and 9 adds four characters to the 32 digits, hence the 36
    // reserved.
    if (dash_flag && (i == 3 || i == 5 || i == 7 || i == 9)) {
      txt += '-';
    }
  }
  return txt;
}

bool Guid::from_string(const std::string& txt) {
  // Decoded here first, so a text refused half-way leaves the object as it was.
  archi::UByte bytes[NBR_BYTES];
  int index = 0;
  std::size_t pos = 0;
  const std::size_t len = txt.size();
  while (true) {
    while (pos < len && txt[pos] == '-') {
      ++pos;
    }
    if (pos >= len) {
      break;
    }
    // Refuses a 17th pair or a lone last digit before the array or the text is overrun.
    if (index >= NBR_BYTES || len - pos < 2) {
      return false;
    }
    // A dash inside a pair is no digit: "1-" gives -1 for the low half and is refused.
    const int hi = hex_value(txt[pos]);
    const int lo = hex_value(txt[pos + 1]);
    if (hi < 0 || lo < 0) {
      return false;
    }
    // "3F" gives 3 * 16 + 15 = 63.
    bytes[index] = archi::UByte(hi * 16 + lo);
    ++index;
    pos += 2;
  }
  if (index != NBR_BYTES) {
    return false;
  }
  set_bytes(bytes);
  return true;
}

}  // namespace zolt::sys
