/*
 * Makes UUID objects from random or given bytes and hands back their bytes or text. Nothing here
 * changes the bytes once an object is built, and equality and hash depend on them alone. The text
 * is made from what CFUUIDGetUUIDBytes returns, so both ways of reading share its type check and
 * throw on a wrong reference.
 */
#include "platform/corefoundation/CFUUID.h"

#include "platform/corefoundation/CFRuntime.h"
#include "platform/corefoundation/CFString.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

CFTypeID uuid_type_id() {
  static const CFTypeID id = platform_cf::cf_register_type();
  return id;
}

// getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop resumes
// at done; another error throws before a partly filled UUID can get out.
void fill_random(UInt8* dst, size_t len) {
  size_t done = 0;
  while (done < len) {
    const ssize_t r = getrandom(dst + done, len - done, 0);
    if (r > 0) {
      done += size_t(r);
    } else if (r < 0 && errno != EINTR) {
      throw std::runtime_error("CFUUIDCreate(): no random source");
    }
  }
}

}  // namespace

struct __CFUUID : public platform_cf::CFObject {
  explicit __CFUUID(const CFUUIDBytes& bytes) : CFObject(uuid_type_id()), _bytes(bytes) {}

  bool equal(const CFObject& other) const override {
    return std::memcmp(&_bytes, &static_cast<const __CFUUID&>(other)._bytes, sizeof(_bytes)) == 0;
  }
  CFHashCode hash() const override {
    CFHashCode h = 0;
    // Leading bytes only: equal UUIDs share them, so they hash alike.
    std::memcpy(&h, &_bytes, sizeof(h));
    return h;
  }

  CFUUIDBytes _bytes;
};

extern "C" {

CFTypeID CFUUIDGetTypeID(void) { return uuid_type_id(); }

CFUUIDRef CFUUIDCreate(CFAllocatorRef) {
  CFUUIDBytes b;
  UInt8* p = reinterpret_cast<UInt8*>(&b);
  fill_random(p, sizeof(b));
  // Keeps the low four random bits: 0xAB becomes 0x4B.
  p[6] = UInt8((p[6] & 0x0F) | 0x40);  // version 4
  p[8] = UInt8((p[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return new __CFUUID(b);
}

CFUUIDRef CFUUIDCreateFromUUIDBytes(CFAllocatorRef, CFUUIDBytes bytes) { return new __CFUUID(bytes); }

CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid) {
  const __CFUUID* u = platform_cf::cf_cast<__CFUUID>(uuid, uuid_type_id());
  if (u == nullptr) {
    throw std::invalid_argument("CFUUIDGetUUIDBytes(): not a UUID reference");
  }
  return u->_bytes;
}

CFStringRef CFUUIDCreateString(CFAllocatorRef, CFUUIDRef uuid) {
  const CFUUIDBytes b = CFUUIDGetUUIDBytes(uuid);
  const UInt8* p = reinterpret_cast<const UInt8*>(&b);
  // 32 hex digits, 4 hyphens and the closing NUL.
  char text[37];
  snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", p[0], p[1],
           p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15]);
  return CFStringCreateWithCString(nullptr, text, kCFStringEncodingASCII);
}

}  // extern "C"
