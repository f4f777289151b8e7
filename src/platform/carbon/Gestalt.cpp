#include "platform/carbon/Gestalt.h"

#include "platform/carbon/MacErrors.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The first "cpu MHz" line of /proc/cpuinfo in Hz, or 0.
long long cpu_clock_hz() {
  std::FILE* f = std::fopen("/proc/cpuinfo", "r");
  if (f == nullptr) {
    return 0;
  }
  char line[256];
  long long hz = 0;
  while (std::fgets(line, sizeof(line), f) != nullptr) {
    if (std::strncmp(line, "cpu MHz", 7) == 0) {
      const char* colon = std::strchr(line, ':');
      if (colon != nullptr) {
        const double mhz = std::strtod(colon + 1, nullptr);
        if (mhz > 0 && mhz < 1e6) {
          hz = static_cast<long long>(mhz * 1e6 + 0.5);
        }
      }
      break;
    }
  }
  std::fclose(f);
  return hz;
}

// The index-th dot-separated number at the start of the kernel's release, or 0.
SInt32 release_number(int index) {
  struct utsname u;
  if (::uname(&u) != 0) {
    return 0;
  }
  const char* p = u.release;
  for (int i = 0;; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) {
      return 0;
    }
    long val = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
      val = val < 0x7FFFFFF ? val * 10 + (*p - '0') : val;
      ++p;
    }
    if (i == index) {
      return SInt32(val);
    }
    if (*p != '.') {
      return 0;
    }
    ++p;
  }
}

}  // namespace

extern "C" OSErr Gestalt(OSType selector, SInt32* response) {
  if (response == nullptr) {
    return paramErr;
  }
  switch (selector) {
    case gestaltSystemVersion:
      *response = 0x1068;
      return noErr;
    case gestaltProcClkSpeed: {
      const long long hz = cpu_clock_hz();
      if (hz <= 0) {
        return gestaltUndefSelectorErr;
      }
      // The answer is a signed 32-bit value; faster clocks are clamped.
      *response = hz > 0x7FFFFFFFLL ? SInt32(0x7FFFFFFF) : SInt32(hz);
      return noErr;
    }
    case gestaltSystemVersionMajor:
      *response = release_number(0);
      return noErr;
    case gestaltSystemVersionMinor:
      *response = release_number(1);
      return noErr;
    case gestaltSystemVersionBugFix:
      *response = release_number(2);
      return noErr;
    default:
      return gestaltUndefSelectorErr;
  }
}
