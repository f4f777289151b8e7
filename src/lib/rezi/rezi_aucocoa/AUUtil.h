#pragma once

#include "platform/cocoa/Foundation.h"
#include "platform/corefoundation/CFString.h"

namespace rezi {

// An autorelease pool for the length of a scope.
class LocalAutoreleasePool {
public:
  LocalAutoreleasePool() : _pool(NSAutoreleasePool::alloc()->init()) {}
  ~LocalAutoreleasePool() { _pool->drain(); }
  LocalAutoreleasePool(const LocalAutoreleasePool&) = delete;
  LocalAutoreleasePool& operator=(const LocalAutoreleasePool&) = delete;

private:
  NSAutoreleasePool* _pool;
};

// A string from Mac Roman text. The Core Foundation stand-in has no Mac Roman table: ASCII text,
// which Mac Roman encodes the same way, is made as ASCII; other text as ISO Latin 1.
inline CFStringRef make_cf_string_mac_roman(const char* txt) {
  CFStringRef s = CFStringCreateWithCString(nullptr, txt, kCFStringEncodingMacRoman);
  if (s == nullptr) s = CFStringCreateWithCString(nullptr, txt, kCFStringEncodingASCII);
  if (s == nullptr) s = CFStringCreateWithCString(nullptr, txt, kCFStringEncodingISOLatin1);
  return s;
}

}  // namespace rezi
