#pragma once

namespace direzi {

// Key-style repeat timing: an event at the start, the second one a first delay later, then one
// per repeat period. Each event is accepted from a quarter of its interval before it is due;
// an owner that fell behind by more than two intervals catches up with a single event.
class AutoRepeat {
public:
  AutoRepeat() = default;
  AutoRepeat(double first_delay, double repeat_period) : _first_delay(first_delay), _repeat_period(repeat_period) {}
  virtual ~AutoRepeat() = default;

  void set_times(double first_delay, double repeat_period) {
    _first_delay = first_delay;
    _repeat_period = repeat_period;
  }
  void start();
  // True when an event is due now; the owner acts once per true.
  bool test_event();

private:
  double _first_delay = 0.25;
  double _repeat_period = 0.05;
  double _start_time = 0;
  double _next_time = 0;
  bool _repeating_flag = false;
};

}  // namespace direzi
