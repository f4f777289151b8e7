#include "zolt/sys/macho/CatalogFnc.h"

#include "zolt/sys/UtcTime.h"
#include "zolt/sys/macho/MacTimeFnc.h"

#include "platform/corefoundation/CFString.h"

namespace zolt::sys {

std::string CatalogFnc::get_utf8_name(const HFSUniStr255& name) {
  char buf[2048];
  buf[0] = '\0';
  CFStringRef str = CFStringCreateWithCharacters(nullptr, name.unicode, name.length);
  if (str != nullptr) {
    if (!CFStringGetCString(str, buf, sizeof(buf), kCFStringEncodingUTF8)) {
      buf[0] = '\0';
    }
    CFRelease(str);
  }
  return buf;
}

void CatalogFnc::get_dates(UtcTime& creation_date, UtcTime& modification_date, const FSCatalogInfo& info) {
  const UTCDateTime create = info.createDate;
  const UTCDateTime modify = info.contentModDate;
  MacTimeFnc::UTCDateTime_to_UtcTime(creation_date, create);
  MacTimeFnc::UTCDateTime_to_UtcTime(modification_date, modify);
}

}  // namespace zolt::sys
