#pragma once
// A switch between two settings of a stage without a step in its output: for a short while
// after the switch the stage runs both settings side by side, the old one's output fading out
// and the new one's in along a raised cosine, which leaves and reaches both ends without a
// slope. The owner keeps the old setting's state running while is_running(); mix() does the
// blend and moves on. Audio thread only; no allocation.

#include <cmath>

namespace dsp {

class SwitchFade {
public:
  // The fade's length in frames (at least 1); a running fade keeps its position.
  void set_len(long len) { _len = len < 1 ? 1 : len; }
  long get_len() const { return _len; }
  void start() { _pos = 0; }
  void stop() { _pos = _len; }
  bool is_running() const { return _pos < _len; }

  // The new setting's weight at frame i from where the fade stands (1 past its end).
  float gain(long i) const {
    const long p = _pos + i;
    return p >= _len ? 1.0f : float(0.5 - 0.5 * std::cos(3.141592653589793 * double(p) / double(_len)));
  }
  // dst = old x (1 - g) + dst x g over the next n frames.
  void mix(float* dst, const float* old, long n) const {
    for (long i = 0; i < n; ++i) dst[i] = old[i] + (dst[i] - old[i]) * gain(i);
  }
  // After every channel's mix of a block of n frames.
  void advance(long n) { _pos = (_pos + n > _len) ? _len : _pos + n; }

private:
  long _len = 441;
  long _pos = 441;
};

}  // namespace dsp
