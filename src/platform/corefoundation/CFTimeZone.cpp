/*
 * Models a time zone either as a follower of the C library's local time or as a constant offset. A
 * system zone asks the library again on each offset query, so it tracks later TZ changes, while
 * its name stays as read at creation. A shared mutex guards the tzset() and localtime_r() calls
 * made here.
 */
#include "platform/corefoundation/CFTimeZone.h"

#include "platform/corefoundation/CFRuntime.h"
#include "platform/corefoundation/CFString.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

namespace {

CFTypeID tz_type_id() {
  static const CFTypeID id = platform_cf::cf_register_type();
  return id;
}

std::mutex& tz_mutex() {
  static std::mutex m;
  return m;
}

}  // namespace

struct __CFTimeZone : public platform_cf::CFObject {
  __CFTimeZone(bool system, double offset, CFStringRef name)
  : CFObject(tz_type_id()), _system(system), _offset(offset), _name(name) {}
  ~__CFTimeZone() override { CFRelease(_name); }

  // Names are not compared; system zones hold offset 0.0, so they equal one another.
  bool equal(const CFObject& other) const override {
    const auto& o = static_cast<const __CFTimeZone&>(other);
    return _system == o._system && _offset == o._offset;
  }

  bool _system;    // follows the C library's local time
  double _offset;  // fixed zones only
  CFStringRef _name;
};

extern "C" {

CFTypeID CFTimeZoneGetTypeID(void) { return tz_type_id(); }

CFTimeZoneRef CFTimeZoneCopySystem(void) {
  const char* tz = std::getenv("TZ");
  CFStringRef name = CFStringCreateWithCString(nullptr, (tz != nullptr && *tz != '\0') ? tz : "localtime",
                                               kCFStringEncodingUTF8);
  // TZ may hold bytes that are not valid UTF-8; the destructor needs a name to release.
  if (name == nullptr) {
    name = CFStringCreateWithCString(nullptr, "localtime", kCFStringEncodingUTF8);
  }
  return new __CFTimeZone(true, 0.0, name);
}

CFTimeZoneRef CFTimeZoneCopyDefault(void) { return CFTimeZoneCopySystem(); }

void CFTimeZoneResetSystem(void) {
  std::lock_guard<std::mutex> lock(tz_mutex());
  tzset();
}

CFTimeZoneRef CFTimeZoneCreateWithTimeIntervalFromGMT(CFAllocatorRef, CFTimeInterval ti) {
  if (!std::isfinite(ti)) {
    return nullptr;
  }
  // Just the name is rounded to minutes; the zone keeps ti exactly. 19800 gives 330 minutes and
  // "GMT+0530".
  const long mins = std::lround(ti / 60.0);
  char text[32];
  snprintf(text, sizeof(text), "GMT%c%02ld%02ld", mins < 0 ? '-' : '+', std::labs(mins) / 60, std::labs(mins) % 60);
  return new __CFTimeZone(false, ti, CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8));
}

CFTimeInterval CFTimeZoneGetSecondsFromGMT(CFTimeZoneRef tz, CFAbsoluteTime at) {
  const __CFTimeZone* z = platform_cf::cf_cast<__CFTimeZone>(tz, tz_type_id());
  if (z == nullptr) {
    return 0.0;
  }
  if (!z->_system) {
    return z->_offset;
  }
  if (!std::isfinite(at)) {
    return 0.0;
  }
  // Shifts to the 1970 epoch; floor keeps fractions before it in the right second, -0.5 giving -1,
  // not 0.
  const time_t t = time_t(std::floor(at + kCFAbsoluteTimeIntervalSince1970));
  std::lock_guard<std::mutex> lock(tz_mutex());
  // localtime_r() need not reread TZ itself.
  tzset();  // follow changes of TZ
  tm parts;
  if (localtime_r(&t, &parts) == nullptr) {
    return 0.0;
  }
  return double(parts.tm_gmtoff);
}

// The zone keeps ownership of the name; callers must not release it.
CFStringRef CFTimeZoneGetName(CFTimeZoneRef tz) {
  const __CFTimeZone* z = platform_cf::cf_cast<__CFTimeZone>(tz, tz_type_id());
  return z == nullptr ? nullptr : z->_name;
}

}  // extern "C"
