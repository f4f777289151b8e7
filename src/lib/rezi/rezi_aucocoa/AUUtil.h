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

// The adapter's catch clauses after a try block of the function named `fn` (a literal such as
// "AUComImpl::AUComImpl"): each kind of exception logged as an error with its own text.
#define REZI_AU_CATCH_AND_LOG(fn)                                            \
  catch (const std::runtime_error& e) {                                      \
    ZOLT_LOG_ERROR("runtime_error catched in " fn " : '%1%'", e.what());     \
  }                                                                          \
  catch (const std::bad_alloc&) {                                            \
    ZOLT_LOG_ERROR("bad_alloc catched in " fn ".");                          \
  }                                                                          \
  catch (...) {                                                              \
    ZOLT_LOG_ERROR("Unknow exception catched in " fn ".");                   \
  }
