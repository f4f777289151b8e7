#pragma once
// Fixed DC-blocking high-pass: the first-order prototype s / (s + 1) at 5 Hz. The owner filters
// through the one-pole's block operations or runs its step inline on its coefficients.

#include "dsp/OnePoleS.h"

namespace dsp {

class DcKiller1 {
public:
  DcKiller1();
  virtual ~DcKiller1() = default;

  void set_sample_freq(float fs);
  void clear_buffers() { _filter.clear_buffers(); }
  // Takes x as the previous input: a constant input x then passes as 0 from the first sample.
  void set_dc(float x) { _filter.set_mem_dc(x); }

  OnePoleS& use_filter() { return _filter; }
  const OnePoleS& use_filter() const { return _filter; }

private:
  OnePoleS _filter;
};

}  // namespace dsp
