/*
 * Compares the clock with a scheduled time and moves that time on as events are accepted, so start
 * must run before test_event.
 */
#include "direzi/AutoRepeat.h"

#include "sys/sys_mac/fnc.h"

namespace direzi {

void AutoRepeat::start() {
  _start_time = sys::get_time_stamp();
  _repeating_flag = false;
  // One delay back makes the first test true at once: with 0.25, now - 0.1875 is already past
  // start - 0.25.
  _next_time = _start_time - _first_delay;
}

bool AutoRepeat::test_event() {
  const double now = sys::get_time_stamp();
  double interval = _first_delay;
  bool result = false;
  do {
    if (_repeating_flag) {
      interval = _repeat_period;
    }
    if (now - 0.75 * interval > _next_time) {
      _next_time += interval;
      _repeating_flag = (now - 0.75 * _first_delay > _start_time);
      result = true;
    }
    if (!(interval > 0)) {
      break;  // a period of 0 would never catch up
    }
  } while (now - _next_time > 2 * interval);
  return result;
}

}  // namespace direzi
