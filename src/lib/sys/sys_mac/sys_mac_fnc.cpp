#include "sys/sys_mac/sys_mac_fnc.h"

#include "platform/carbon/Folders.h"
#include "platform/corefoundation/CFURL.h"

#include <cstddef>

namespace sys {
namespace sys_mac_fnc {

void center_rect(Rect& rect, const Rect& ref) {
  const short dy = short(((ref.top + ref.bottom) >> 1) - (rect.bottom >> 1));
  const short dx = short(((ref.left + ref.right) >> 1) - (rect.right >> 1));
  rect.top = short(rect.top + dy);
  rect.bottom = short(rect.bottom + dy);
  rect.left = short(rect.left + dx);
  rect.right = short(rect.right + dx);
}

OSStatus LoadFrameworkBundle(CFStringRef framework_name, CFBundleRef* bundle_ptr) {
  enum { coreFoundationUnknownErr = -4960 };
  if (bundle_ptr == nullptr) {
    return paramErr;
  }
  *bundle_ptr = nullptr;
  FSRef frameworks_ref;
  const OSErr err = FSFindFolder(kOnAppropriateDisk, kFrameworksFolderType, kCreateFolder, &frameworks_ref);
  if (err != noErr) {
    return err;
  }
  CFURLRef base_url = CFURLCreateFromFSRef(kCFAllocatorDefault, &frameworks_ref);
  if (base_url == nullptr) {
    return coreFoundationUnknownErr;
  }
  CFURLRef bundle_url =
      CFURLCreateCopyAppendingPathComponent(kCFAllocatorDefault, base_url, framework_name, false);
  CFRelease(base_url);
  if (bundle_url == nullptr) {
    return coreFoundationUnknownErr;
  }
  CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, bundle_url);
  CFRelease(bundle_url);
  if (bundle == nullptr) {
    return coreFoundationUnknownErr;
  }
  if (!CFBundleLoadExecutable(bundle)) {
    CFRelease(bundle);
    return coreFoundationUnknownErr;
  }
  *bundle_ptr = bundle;
  return noErr;
}

HFSUniStr255 string_to_HFSUniStr255(const std::string& str) {
  HFSUniStr255 result;
  const std::size_t cap = sizeof(result.unicode) / sizeof(result.unicode[0]);
  const std::size_t len = str.size() < cap ? str.size() : cap;
  result.length = UInt16(len);
  for (std::size_t i = 0; i < len; ++i) {
    // Sign extension, as the platform's one-byte-per-character names have always been made.
    result.unicode[i] = UniChar(static_cast<signed char>(str[i]));
  }
  for (std::size_t i = len; i < cap; ++i) {
    result.unicode[i] = 0;
  }
  return result;
}

}  // namespace sys_mac_fnc
}  // namespace sys
