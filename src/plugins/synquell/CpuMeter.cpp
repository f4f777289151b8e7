#include "synquell/CpuMeter.h"

#include <cmath>

void CpuMeter::stop(double nbr_spl) {
  _stop_watch.capture();
  _clk = double(_stop_watch.get_clk());
  _nbr_spl = nbr_spl;
}

void CpuMeterSmooth::stop(double nbr_spl) {
  _meter.stop(nbr_spl);
  const double cps = _meter.get_clocks_per_sample();
  _elapsed += nbr_spl;
  if (_elapsed > _smoothing_delay || !(cps > _held_cps)) {
    _held_cps = cps;
    _elapsed = 0;
  }
}

bool BufChecker::check_big_numbers(const float* buf, long nbr_spl, float limit) {
  for (long i = 0; i < nbr_spl; ++i) {
    if (!(std::fabs(buf[i]) < limit)) return false;
  }
  return true;
}

short* dummy_check::dummy_fnc_1(short* ptr) { return ptr; }
