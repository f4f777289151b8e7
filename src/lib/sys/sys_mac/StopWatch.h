#pragma once

#include <cstdint>

namespace sys {

class StopWatchImpl {
public:
  double _start_time = 0;     // get_time_stamp at construction
  uint64_t _start_clk = 0;    // counter at construction
  float _clk_freq = 1e9f;     // nominal processor clock in Hz
  int _clk_mul = 0;           // nominal clock / counter rate; 0 while not yet known
};

// Processor clock cycles between two captures, for the CPU meters. One thread per watch.
class StopWatch {
public:
  StopWatch();

  void capture();
  // Cycles at the nominal clock between the last two captures.
  long get_clk();
  double get_clk_freq() const { return _impl._clk_freq; }

  // The processor's time-stamp counter.
  static uint64_t read_counter();

private:
  uint64_t _cur_clk = 0;
  uint64_t _prev_clk = 0;
  StopWatchImpl _impl;
};

}  // namespace sys
