#include "sys/sys_mac/StopWatch.h"

#include "sys/sys_mac/fnc.h"

#include "platform/carbon/Gestalt.h"

#include <cmath>

#include <x86intrin.h>

namespace sys {

uint64_t StopWatch::read_counter() { return __rdtsc(); }

StopWatch::StopWatch() {
  SInt32 hz = 0;
  _impl._clk_freq = (Gestalt(gestaltProcClkSpeed, &hz) == noErr) ? float(hz) : 1e9f;
  _impl._clk_mul = 0;
  _cur_clk = read_counter();
  _prev_clk = 0;
  _impl._start_time = get_time_stamp();
  _impl._start_clk = _cur_clk;
}

void StopWatch::capture() {
  _prev_clk = _cur_clk;
  _cur_clk = read_counter();
}

long StopWatch::get_clk() {
  long m = 1;
  if (_impl._clk_mul > 0) {
    m = _impl._clk_mul;
  } else {
    const uint64_t c = read_counter();
    const double t = get_time_stamp() - _impl._start_time;
    if (t >= 0.25) {
      const double rate = double(c - _impl._start_clk) / t;
      // Nearest integer, halves upward: 2x + 0.5 to the nearest integer, then halved.
      const double x = rate > 0 ? double(_impl._clk_freq) / rate : 0.0;
      m = (x > 0 && x < 1e15) ? (std::lrint(2.0 * x + 0.5) >> 1) : 0;
      if (m <= 0) {
        m = 1;
      } else if (t >= 4.0) {
        _impl._clk_mul = int(m);
      }
    }
  }
  return long(_cur_clk - _prev_clk) * m;
}

}  // namespace sys
