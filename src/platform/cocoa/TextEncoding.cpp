/*
 * Converts text between UTF-8, which the callers hold, and the byte encodings named by
 * NSStringEncoding, and between UTF-8 and UTF-16. ASCII and UTF-8 are handled by a check and a
 * copy, while Mac OS Roman goes through iconv. The encoding conversions report failure by false
 * and then leave the output as it was; the UTF-16 ones always give a result.
 */
#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "platform/cocoa/Foundation.h"

namespace platform::cocoa {

namespace {

// The whole of the input through iconv, or false.
bool run_iconv(const char* to, const char* from, const char* ptr, std::size_t len, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    log_line((std::string("no iconv conversion from ") + from + " to " + to).c_str());
    return false;
  }
  std::string res;
  char buf[256];
  char* in_ptr = const_cast<char*>(ptr);
  // For empty input the loop passes iconv a null input, which only resets its state, and the
  // result is an empty text.
  std::size_t in_left = len;
  bool ok = true;
  while (ok) {
    char* out_ptr = buf;
    std::size_t out_left = sizeof(buf);
    const std::size_t r = iconv(cd, in_left != 0 ? &in_ptr : nullptr, &in_left, &out_ptr, &out_left);
    res.append(buf, std::size_t(out_ptr - buf));
    // E2BIG only means that buf is full: its bytes have been appended, in_ptr has moved on, and
    // the next round continues with an empty buffer.
    if (r != std::size_t(-1)) {
      if (in_left == 0) break;
    } else if (errno != E2BIG) {
      ok = false;  // EILSEQ, EINVAL: not readable or not representable
    }
  }
  iconv_close(cd);
  if (ok) out.swap(res);
  return ok;
}

bool is_ascii(const char* ptr, std::size_t len) {
  // The cast matters where char is signed: 0xE9 would be negative and pass the comparison.
  return std::all_of(ptr, ptr + len, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// An encoding not listed gives false, as does input that is malformed in the given one.
bool decode_text(const char* ptr, std::size_t len, NSStringEncoding enc, std::string& utf8) {
  switch (enc) {
    case NSUTF8StringEncoding:
      if (!is_valid_utf8(ptr, len)) return false;
      utf8.assign(ptr, len);
      return true;
    case NSASCIIStringEncoding:
      if (!is_ascii(ptr, len)) return false;
      utf8.assign(ptr, len);
      return true;
    case NSMacOSRomanStringEncoding:
      return run_iconv("UTF-8", "MACINTOSH", ptr, len, utf8);
    default:
      return false;
  }
}

// UTF-8 is copied without a check, as the input is expected to be valid already. A character the
// target encoding lacks makes the call fail; none is replaced.
bool encode_text(const std::string& utf8, NSStringEncoding enc, std::string& out) {
  switch (enc) {
    case NSUTF8StringEncoding:
      out = utf8;
      return true;
    case NSASCIIStringEncoding:
      if (!is_ascii(utf8.data(), utf8.size())) return false;
      out = utf8;
      return true;
    case NSMacOSRomanStringEncoding:
      return run_iconv("MACINTOSH", "UTF-8", utf8.data(), utf8.size(), out);
    default:
      return false;
  }
}

// Expects valid UTF-8, since the lead byte alone decides the length.
std::u16string utf8_to_utf16(const std::string& utf8) {
  std::u16string res;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n;) {
    unsigned long cp = p[i];
    std::size_t k = cp < 0x80 ? 0 : cp < 0xE0 ? 1 : cp < 0xF0 ? 2 : 3;
    // Strips the length bits of the lead byte. For C3 A9, k is 1 and the mask 0x1F leaves 3;
    // adding the next byte gives (3 << 6) | 0x29 = 0xE9.
    if (k > 0) cp &= (0x3F >> k);
    for (std::size_t m = 1; m <= k && i + m < n; ++m) cp = (cp << 6) | (p[i + m] & 0x3F);
    i += k + 1;
    if (cp >= 0x10000) {
      // Splits into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00.
      cp -= 0x10000;
      res.push_back(char16_t(0xD800 + (cp >> 10)));
      res.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      res.push_back(char16_t(cp));
    }
  }
  return res;
}

// An unpaired surrogate becomes U+FFFD, so the result is always valid UTF-8.
std::string utf16_to_utf8(const std::u16string& utf16) {
  std::string res;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    unsigned long cp = utf16[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000) {
      // Joins a pair and steps over its second half: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200
      // = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;  // a lone surrogate
    }
    if (cp < 0x80) {
      res.push_back(char(cp));
    } else if (cp < 0x800) {
      res.push_back(char(0xC0 | (cp >> 6)));
      res.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      res.push_back(char(0xE0 | (cp >> 12)));
      res.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      res.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      res.push_back(char(0xF0 | (cp >> 18)));
      res.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      res.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      res.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return res;
}

}  // namespace platform::cocoa
