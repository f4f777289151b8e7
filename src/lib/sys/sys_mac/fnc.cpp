#include "sys/sys_mac/fnc.h"

#include "platform/carbon/events/DriverServices.h"
#include "platform/carbon/InternetConfig.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace sys {

double get_time_stamp() {
  const Nanoseconds ns = AbsoluteToNanoseconds(UpTime());
  return double(ns.lo) * 1e-9 + double(ns.hi) * 4.294967295;
}

void sleep(float seconds) {
  const double us = double(seconds) * 1000000.0;
  ::usleep(us > 0 ? useconds_t(us) : 0);
}

long open_url(const char* url_0) {
  ICInstance inst = nullptr;
  OSStatus err = ICStart(&inst, 0x3F3F3F3F);  // '????'
  if (err == noErr) {
    const long len = long(std::strlen(url_0));
    long sel_start = 0;
    long sel_end = len;
    const unsigned char hint[1] = {0};
    err = ICLaunchURL(inst, hint, url_0, len, &sel_start, &sel_end);
    const OSStatus stop_err = ICStop(inst);
    if (err == noErr) {
      err = stop_err;
    }
  }
  return long(err);
}

void print_system_error(char* buf, long code) {
  // 45 bytes hold the text with any 64-bit code.
  std::snprintf(buf, 45, "erreur macintosh numero %ld", code);
}

void print_debug_msg(const char* /*txt_0*/) {}

}  // namespace sys
