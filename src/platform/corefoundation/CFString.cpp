/*
 * Stores strings as UTF-16 text beside a cached UTF-8 copy, and converts both ways by hand-written
 * codecs. Bytes coming in pass through decode(), which hands back units for a new object; text
 * going out passes through encode() or the cached copy. Mutable and immutable strings are one
 * class, so the append calls change the text in place and must rebuild the cache before they
 * return. Public calls turn a reference into an object through str(), which throws on a null or
 * foreign reference. Constant strings live in a locked table that is never freed.
 */
#include "platform/corefoundation/CFString.h"

#include "platform/corefoundation/CFRuntime.h"

#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

using platform_cf::CFObject;

// Registers the type on the first call; a local static is initialised once even when several
// threads arrive together.
CFTypeID string_type_id() {
  static const CFTypeID id = platform_cf::cf_register_type();
  return id;
}

// Strict UTF-8 to UTF-16: rejects overlong forms, surrogates, values above 0x10FFFF and cut
// sequences.
bool utf8_to_utf16(const UInt8* s, size_t n, std::u16string& out) {
  out.clear();
  size_t i = 0;
  while (i < n) {
    // The lead byte gives the sequence length and the top bits of the code point. 0xC0, 0xC1 and
    // 0xF5 upwards match no branch: the first two could only start overlong forms, the rest would
    // pass 0x10FFFF.
    const unsigned b = s[i];
    unsigned len = 0;
    unsigned long cp = 0;
    if (b < 0x80) {
      out.push_back(char16_t(b));
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      cp = b & 0x07;
    } else {
      return false;
    }
    // Tested before the continuation bytes are read, so a sequence cut at the end of the input is
    // not read past. The subtraction cannot wrap, since i < n here.
    if (n - i < len) {
      return false;
    }
    for (unsigned k = 1; k < len; ++k) {
      const unsigned c = s[i + k];
      if ((c & 0xC0) != 0x80) {
        return false;
      }
      // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
      cp = (cp << 6) | (c & 0x3F);
    }
    // The lead byte alone does not exclude everything: E0 80 80 would decode to 0 in three bytes,
    // and F4 90 80 80 to 0x110000.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    // Code points beyond 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
    // splits into D83D and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
    i += len;
  }
  return true;
}

// False when the string holds a lone surrogate.
bool utf16_to_utf8(const std::u16string& s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned long cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      // A high surrogate needs a low one right after it; the size test comes first so that the
      // last unit is not read past.
      if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) {
        return false;
      }
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      // The pair used two units, so the low half is skipped here; otherwise the next turn would
      // reject it as a lone surrogate.
      ++i;
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      return false;
    }
    if (cp < 0x80) {
      out.push_back(char(cp));
    } else if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return true;
}

// Turns bytes into UTF-16 units, clearing out first. On false, out may hold the units decoded
// before the bad byte, so callers must not use it. With n at 0 the bytes are not read, which lets
// a null pointer through for an empty string.
bool decode(const UInt8* bytes, size_t n, CFStringEncoding enc, std::u16string& out) {
  out.clear();
  switch (enc) {
    case kCFStringEncodingUTF8:
      // A leading UTF-8 byte-order mark is dropped, so text with and without it gives equal
      // strings.
      if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        bytes += 3;
        n -= 3;
      }
      return utf8_to_utf16(bytes, n, out);
    case kCFStringEncodingASCII:
      for (size_t i = 0; i < n; ++i) {
        if (bytes[i] >= 0x80) {
          return false;
        }
        out.push_back(char16_t(bytes[i]));
      }
      return true;
    case kCFStringEncodingISOLatin1:
      for (size_t i = 0; i < n; ++i) {
        out.push_back(char16_t(bytes[i]));
      }
      return true;
    case kCFStringEncodingUTF16:
    case kCFStringEncodingUTF16BE:
    case kCFStringEncodingUTF16LE: {
      if (n % 2 != 0) {
        return false;
      }
      bool big = enc == kCFStringEncodingUTF16BE;
      if (enc == kCFStringEncodingUTF16) {
        // Without a mark the host order holds. A mark overrides it and is removed: FE FF 00 41
        // gives the single unit 0x41. The BE and LE forms skip this block, so a mark there stays
        // in the text as a unit.
        big = (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__);
        if (n >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE))) {
          big = bytes[0] == 0xFE;
          bytes += 2;
          n -= 2;
        }
      }
      for (size_t i = 0; i + 1 < n; i += 2) {
        out.push_back(big ? char16_t((bytes[i] << 8) | bytes[i + 1]) : char16_t((bytes[i + 1] << 8) | bytes[i]));
      }
      return true;
    }
    default:
      return false;
  }
}

// Encodes into bytes without terminator.
bool encode(const std::u16string& s, CFStringEncoding enc, std::string& out) {
  out.clear();
  switch (enc) {
    case kCFStringEncodingUTF8:
      return utf16_to_utf8(s, out);
    case kCFStringEncodingASCII:
    case kCFStringEncodingISOLatin1: {
      // Both encodings map a unit straight to a byte of the same value; they differ just in where
      // the range ends.
      const unsigned limit = enc == kCFStringEncodingASCII ? 0x80 : 0x100;
      for (char16_t c : s) {
        if (c >= limit) {
          return false;
        }
        out.push_back(char(c));
      }
      return true;
    }
    case kCFStringEncodingUTF16:
    case kCFStringEncodingUTF16BE:
    case kCFStringEncodingUTF16LE: {
      // No byte-order mark is written; the plain UTF-16 form comes out in host order.
      bool big = enc == kCFStringEncodingUTF16BE ||
                 (enc == kCFStringEncodingUTF16 && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__);
      for (char16_t c : s) {
        const char hi = char(c >> 8), lo = char(c & 0xFF);
        out.push_back(big ? hi : lo);
        out.push_back(big ? lo : hi);
      }
      return true;
    }
    default:
      return false;
  }
}

// Lower-case letters lie 0x20 above their capitals in ASCII and Latin-1, so 0x41 becomes 0x61 and
// 0xC0 becomes 0xE0. 0xD7 is the multiplication sign, not a letter, and is left alone.
unsigned fold(unsigned c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
    return c + 0x20;
  }
  return c;
}

}  // namespace

// The object behind string references, mutable or not. _utf8 must match _text, so code that
// changes _text has to call refresh() afterwards.
struct __CFString : public CFObject {
  explicit __CFString(std::u16string text) : CFObject(string_type_id()), _text(std::move(text)) { refresh(); }

  // The cast is unchecked: the caller must already know that other is a string.
  bool equal(const CFObject& other) const override {
    return _text == static_cast<const __CFString&>(other)._text;
  }
  // Follows the text, as equality does; appending to a string therefore changes its hash.
  CFHashCode hash() const override { return std::hash<std::u16string>()(_text); }

  void refresh() { _utf8_ok = utf16_to_utf8(_text, _utf8); }

  std::u16string _text;
  std::string _utf8;  // cached UTF-8 form for CFStringGetCStringPtr
  // False after a failed conversion, when _utf8 may hold just the part before a lone surrogate and
  // must not be handed out.
  bool _utf8_ok = false;
};

namespace {

// Gate for references from callers: null or another type's object throws std::invalid_argument
// instead of being read as a string.
__CFString* str(CFStringRef s) {
  __CFString* p = platform_cf::cf_cast<__CFString>(s, string_type_id());
  if (p == nullptr) {
    throw std::invalid_argument("CFString: not a string reference");
  }
  return p;
}

CFStringRef make(std::u16string text) { return new __CFString(std::move(text)); }

}  // namespace

extern "C" {

CFTypeID CFStringGetTypeID(void) { return string_type_id(); }

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* cStr, CFStringEncoding encoding) {
  if (cStr == nullptr) {
    return nullptr;
  }
  std::u16string text;
  if (!decode(reinterpret_cast<const UInt8*>(cStr), std::strlen(cStr), encoding, text)) {
    return nullptr;
  }
  return make(std::move(text));
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex numBytes,
                                    CFStringEncoding encoding, Boolean) {
  if (numBytes < 0 || (bytes == nullptr && numBytes > 0)) {
    return nullptr;
  }
  std::u16string text;
  if (!decode(bytes, size_t(numBytes), encoding, text)) {
    return nullptr;
  }
  return make(std::move(text));
}

CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* chars, CFIndex numChars) {
  if (numChars < 0 || (chars == nullptr && numChars > 0)) {
    return nullptr;
  }
  return make(std::u16string(reinterpret_cast<const char16_t*>(chars), size_t(numChars)));
}

CFStringRef CFStringCreateCopy(CFAllocatorRef, CFStringRef theString) { return make(str(theString)->_text); }

CFStringRef CFStringCreateWithSubstring(CFAllocatorRef, CFStringRef s, CFRange range) {
  const std::u16string& t = str(s)->_text;
  // The length is compared with what remains after location, because adding the two could
  // overflow. With 5 units and location 3, a length of 2 passes and 3 throws; location 5 with
  // length 0 gives an empty string.
  if (range.location < 0 || range.length < 0 || size_t(range.location) > t.size() ||
      size_t(range.length) > t.size() - size_t(range.location)) {
    throw std::out_of_range("CFStringCreateWithSubstring(): range out of bounds");
  }
  return make(t.substr(size_t(range.location), size_t(range.length)));
}

CFIndex CFStringGetLength(CFStringRef theString) { return CFIndex(str(theString)->_text.size()); }

UniChar CFStringGetCharacterAtIndex(CFStringRef theString, CFIndex idx) {
  const std::u16string& t = str(theString)->_text;
  if (idx < 0 || size_t(idx) >= t.size()) {
    throw std::out_of_range("CFStringGetCharacterAtIndex(): index out of bounds");
  }
  return t[size_t(idx)];
}

void CFStringGetCharacters(CFStringRef theString, CFRange range, UniChar* buffer) {
  const std::u16string& t = str(theString)->_text;
  if (range.location < 0 || range.length < 0 || size_t(range.location) > t.size() ||
      size_t(range.length) > t.size() - size_t(range.location)) {
    throw std::out_of_range("CFStringGetCharacters(): range out of bounds");
  }
  // The range counts units while memcpy counts bytes. The buffer must hold range.length units; no
  // terminator is added.
  std::memcpy(buffer, t.data() + range.location, size_t(range.length) * sizeof(UniChar));
}

Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize, CFStringEncoding encoding) {
  std::string bytes;
  if (buffer == nullptr || bufferSize <= 0 || !encode(str(theString)->_text, encoding, bytes)) {
    return false;
  }
  // The extra byte is for the NUL: "abc" needs a bufferSize of 4. Text is never cut to fit, and
  // nothing is written on failure.
  if (bytes.size() + 1 > size_t(bufferSize)) {
    return false;
  }
  std::memcpy(buffer, bytes.data(), bytes.size());
  buffer[bytes.size()] = '\0';
  return true;
}

const char* CFStringGetCStringPtr(CFStringRef theString, CFStringEncoding encoding) {
  const __CFString* s = str(theString);
  if (!s->_utf8_ok) {
    return nullptr;
  }
  if (encoding == kCFStringEncodingUTF8) {
    return s->_utf8.c_str();
  }
  if (encoding == kCFStringEncodingASCII) {
    // Pure ASCII text has the same bytes in UTF-8, so the cached copy serves for both encodings.
    for (char16_t c : s->_text) {
      if (c >= 0x80) {
        return nullptr;
      }
    }
    return s->_utf8.c_str();
  }
  return nullptr;
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding) {
  switch (encoding) {
    case kCFStringEncodingUTF8:
      // A single unit takes at most three bytes; a surrogate pair takes four for its two units,
      // which is within the six allowed.
      return length * 3;
    case kCFStringEncodingUTF16:
    case kCFStringEncodingUTF16BE:
    case kCFStringEncodingUTF16LE:
      return length * 2;
    default:
      return length;
  }
}

CFComparisonResult CFStringCompare(CFStringRef theString1, CFStringRef theString2, CFStringCompareFlags options) {
  const std::u16string& a = str(theString1)->_text;
  const std::u16string& b = str(theString2)->_text;
  const bool nocase = (options & kCFCompareCaseInsensitive) != 0;
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    // Units are compared as unsigned numbers, not as code points, so a surrogate pair sorts before
    // a unit such as 0xFFFD.
    unsigned ca = a[i], cb = b[i];
    if (nocase) {
      ca = fold(ca);
      cb = fold(cb);
    }
    if (ca != cb) {
      return ca < cb ? kCFCompareLessThan : kCFCompareGreaterThan;
    }
  }
  // The common part is equal, so the shorter string sorts first: "ab" before "abc".
  if (a.size() == b.size()) {
    return kCFCompareEqualTo;
  }
  return a.size() < b.size() ? kCFCompareLessThan : kCFCompareGreaterThan;
}

Boolean CFStringHasPrefix(CFStringRef theString, CFStringRef prefix) {
  const std::u16string& a = str(theString)->_text;
  const std::u16string& p = str(prefix)->_text;
  return a.size() >= p.size() && a.compare(0, p.size(), p) == 0;
}

Boolean CFStringHasSuffix(CFStringRef theString, CFStringRef suffix) {
  const std::u16string& a = str(theString)->_text;
  const std::u16string& p = str(suffix)->_text;
  // The size test must come first: with a longer suffix the subtraction would wrap and compare()
  // would throw. An empty suffix matches.
  return a.size() >= p.size() && a.compare(a.size() - p.size(), p.size(), p) == 0;
}

// The maximum length is ignored; the string grows as needed.
CFMutableStringRef CFStringCreateMutable(CFAllocatorRef, CFIndex) { return new __CFString(std::u16string()); }

CFMutableStringRef CFStringCreateMutableCopy(CFAllocatorRef, CFIndex, CFStringRef theString) {
  return new __CFString(str(theString)->_text);
}

void CFStringAppend(CFMutableStringRef theString, CFStringRef appendedString) {
  __CFString* s = str(theString);
  // Works when both arguments are the same string, as std::u16string allows appending itself.
  s->_text += str(appendedString)->_text;
  s->refresh();
}

void CFStringAppendCString(CFMutableStringRef theString, const char* cStr, CFStringEncoding encoding) {
  std::u16string text;
  // Decoding goes into a temporary, so null or invalid input leaves the string as it was, without
  // an error.
  if (cStr == nullptr || !decode(reinterpret_cast<const UInt8*>(cStr), std::strlen(cStr), encoding, text)) {
    return;
  }
  __CFString* s = str(theString);
  s->_text += text;
  s->refresh();
}

CFStringRef __CFStringMakeConstantString(const char* cStr) {
  static std::mutex mutex;
  static std::map<std::string, __CFString*>* table = new std::map<std::string, __CFString*>();
  // Held across lookup and insertion, so two threads asking for the same text get the same object.
  // The table is allocated and never deleted, which keeps it usable while static objects are
  // destroyed at exit.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = table->find(cStr);
  if (it != table->end()) {
    return it->second;
  }
  std::u16string text;
  if (!decode(reinterpret_cast<const UInt8*>(cStr), std::strlen(cStr), kCFStringEncodingUTF8, text)) {
    // Latin-1 accepts every byte, so this fallback cannot fail, and decode() clears what the UTF-8
    // attempt left behind.
    decode(reinterpret_cast<const UInt8*>(cStr), std::strlen(cStr), kCFStringEncodingISOLatin1, text);
  }
  __CFString* s = new __CFString(std::move(text));
  s->make_immortal();
  table->emplace(cStr, s);
  return s;
}

}  // extern "C"
