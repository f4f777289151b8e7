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

  // dst = old x (1 - g) + dst x g over the next n frames, g rising from where the fade stands.
  void mix(float* dst, const float* old, long n) {
    const double w = 3.141592653589793 / double(_len);
    for (long i = 0; i < n; ++i) {
      const long p = _pos + i;
      const float g = p >= _len ? 1.0f : float(0.5 - 0.5 * std::cos(w * double(p)));
      dst[i] = old[i] + (dst[i] - old[i]) * g;
    }
  }
  // After every channel's mix of a block of n frames.
  void advance(long n) { _pos = (_pos + n > _len) ? _len : _pos + n; }

private:
  long _len = 441;
  long _pos = 441;
};

}  // namespace dsp
