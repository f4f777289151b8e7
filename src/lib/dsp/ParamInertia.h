#pragma once

#include <bit>
#include <cstdint>

namespace dsp {

// Parameter smoother: every change glides linearly to the new value in inertia_time
// seconds, from wherever the value stands; 0 makes changes immediate.
// Owners read _cur, take _step != 0 to mean that a glide runs, and may end a glide at once
// by setting _step to 0 and _start and _cur to _target, or stand anywhere at once with jump().
class ParamInertia {
public:
  void set_inertia_time(float t) { _inertia_time = t; }
  void set_sample_freq(float fs);
  void set_val(float v);
  // Stands at v at once, ending any glide.
  void jump(float v) {
    _start = v;
    _target = v;
    _cur = v;
    _step = 0;
  }
  // A smoother at rest costs its owner one test, not a call.
  void tick(long nbr_spl) {
    if (_step != 0) glide(nbr_spl);
  }
  // Whether one of the smoothers glides (its _step != 0), in one test: the steps' bits but the
  // sign's are all clear when each is +0 or -0.
  template <class... P>
  static bool any_glides(const P&... p) {
    return ((std::bit_cast<std::uint64_t>(p._step) << 1) | ...) != 0;
  }

  float _inertia_time = 0.1f;
  float _sample_freq = 44100;
  float _start = 0;
  float _target = 0;
  double _cur = 0;
  double _step = 0;

private:
  void glide(long nbr_spl);
};

}  // namespace dsp
