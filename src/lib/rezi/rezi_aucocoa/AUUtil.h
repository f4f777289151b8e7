#pragma once

#include "platform/corefoundation/CFString.h"
#include "sys/sys_cocoa/LocalAutoreleasePool.h"

namespace rezi {

using sys::LocalAutoreleasePool;

// A string from Mac Roman text. The Core Foundation stand-in has no Mac Roman table: ASCII text,
// which Mac Roman encodes the same way, is made as ASCII; other text as ISO Latin 1.
inline CFStringRef make_cf_string_mac_roman(const char* txt) {
  CFStringRef s = CFStringCreateWithCString(nullptr, txt, kCFStringEncodingMacRoman);
  if (s == nullptr) s = CFStringCreateWithCString(nullptr, txt, kCFStringEncodingASCII);
  if (s == nullptr) s = CFStringCreateWithCString(nullptr, txt, kCFStringEncodingISOLatin1);
  return s;
}

}  // namespace rezi
