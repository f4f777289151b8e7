#pragma once
// Share of real time that rendering a block took, from the processor's clock around it.

#include "sys/sys_mac/StopWatch.h"

class CpuMeter {
public:
  virtual ~CpuMeter() = default;

  void set_sample_freq(double fs) { _sample_freq = fs; }
  void start() { _stop_watch.capture(); }
  void stop(double nbr_spl);
  double get_clocks_per_sample() const { return _clk / _nbr_spl; }
  // 1 is the whole block's duration.
  double get_percent() const { return _clk / (_nbr_spl / _sample_freq * _stop_watch.get_clk_freq()); }
  double get_percent(double cps) const { return cps / (_stop_watch.get_clk_freq() / _sample_freq); }

private:
  sys::StopWatch _stop_watch;
  double _sample_freq = 0;
  double _nbr_spl = 1.0;
  double _clk = 1.0;
};

// Holds a reading: a lower one replaces it at once, a higher one only once more than the
// smoothing delay has been measured since the last change, so that one slow block does not
// reach the display.
class CpuMeterSmooth {
public:
  virtual ~CpuMeterSmooth() = default;

  void set_sample_freq(double fs) {
    _sample_freq = fs;
    _meter.set_sample_freq(fs);
  }
  void set_smoothing_delay(double nbr_spl) { _smoothing_delay = nbr_spl; }
  void start() { _meter.start(); }
  void stop(double nbr_spl);
  double get_clocks_per_sample() const { return _meter.get_clocks_per_sample(); }
  double get_percent() const { return _meter.get_percent(_held_cps); }
  double get_percent(double cps) const { return _meter.get_percent(cps); }

private:
  double _smoothing_delay = 8192.0;
  double _elapsed = 8193.0;
  double _held_cps = 0;
  double _sample_freq = 0;
  CpuMeter _meter;
};

namespace BufChecker {
// True when every sample's magnitude is strictly below the limit (NaN fails); true for none.
bool check_big_numbers(const float* buf, long nbr_spl, float limit);
}  // namespace BufChecker

namespace dummy_check {
short* dummy_fnc_1(short* ptr);
}  // namespace dummy_check
