#pragma once
// Test signals fed to a world's input as a host plays a file, and what the effects' tests
// measure on them: a drum hit, a sine sweep, and the steps of a render against its steady part.
// The test links sndfile.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/SoundFiles.h"
#include "support/TempHome.h"
#include "support/effect/EffectWorld.h"

namespace zolt::fxh {

// The mono signal x on every input of the world, from its next block on; silence after its end.
inline void feed(World& world, const std::vector<float>& x, double rate) {
  const std::string dir = zolt::test::make_temp_dir("feed");
  const std::string path = dir + "/in.wav";
  zolt::test::write_sound(path, 0x010006, 1, int(rate), x);  // WAV, float
  std::string err;
  EXPECT_TRUE(world.use_input().open_wav(path, rate, err)) << err;
  ::unlink(path.c_str());
  ::rmdir(dir.c_str());
}

// A kick-and-snare-like hit of peak about amp: a 110 Hz tone falling to 55 Hz with a 60 ms
// decay, over a noise burst of 8 ms.
inline std::vector<float> drum_hit(long len, double amp, double rate, uint32_t seed = 5) {
  std::vector<float> x(static_cast<std::size_t>(len));
  double phase = 0;
  uint32_t s = seed;
  for (long i = 0; i < len; ++i) {
    const double t = double(i) / rate;
    phase += 2 * M_PI * (55 + 55 * std::exp(-t / 0.03)) / rate;
    s = s * 1664525u + 1013904223u;
    const double n = double(int32_t(s)) / 2147483648.0;
    x[std::size_t(i)] = float(amp * (0.7 * std::exp(-t / 0.06) * std::sin(phase) + 0.3 * std::exp(-t / 0.008) * n));
  }
  return x;
}

// A sine sweeping exponentially from f0 to f1 over len frames at amp.
inline std::vector<float> sweep(long len, double amp, double rate, double f0 = 30, double f1 = 16000) {
  std::vector<float> x(static_cast<std::size_t>(len));
  const double k = std::log(f1 / f0) / double(len);
  double phase = 0;
  for (long i = 0; i < len; ++i) {
    x[std::size_t(i)] = float(amp * std::sin(phase));
    phase += 2 * M_PI * f0 * std::exp(k * double(i)) / rate;
  }
  return x;
}

// Uniform white noise from -amp to amp.
inline std::vector<float> white(long len, double amp, uint32_t seed = 9) {
  std::vector<float> x(static_cast<std::size_t>(len));
  uint32_t s = seed;
  for (float& v : x) {
    s = s * 1664525u + 1013904223u;
    v = float(amp * double(int32_t(s)) / 2147483648.0);
  }
  return x;
}

inline double peak(const std::vector<float>& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  double p = 0;
  for (std::size_t i = from; i < std::min(to, x.size()); ++i) p = std::max(p, double(std::fabs(x[i])));
  return p;
}

// The largest second difference |x[i+1] - 2 x[i] + x[i-1]| over [from, to).
inline double max_second_diff(const std::vector<float>& x, std::size_t from, std::size_t to) {
  double m = 0;
  for (std::size_t i = std::max<std::size_t>(from, 1); i + 1 < std::min(to, x.size()); ++i) {
    m = std::max(m, std::fabs(double(x[i + 1]) - 2 * double(x[i]) + double(x[i - 1])));
  }
  return m;
}

// The world's input rendered in blocks of 256: before frames, then change() (a switch of a
// setting, a program), then after frames. Returns the largest second difference of channel 0
// in the 8192 frames from the change on, over the largest in the steady stretches: the 4096
// frames before the change and the last 4096.
inline double step_over_steady(World& world, const std::function<void()>& change, long before = 16384,
                               long after = 16384) {
  const Channels a = world.render(before, 256);
  change();
  const Channels b = world.render(after, 256);
  const std::vector<float>& x = a[0];
  const std::vector<float>& y = b[0];
  std::vector<float> joined(x.end() - 4096, x.end());
  joined.insert(joined.end(), y.begin(), y.begin() + 8192);
  const double switched = max_second_diff(joined, 4096 - 2, joined.size());
  const double steady = std::max(max_second_diff(x, x.size() - 4096, x.size()), max_second_diff(y, y.size() - 4096, y.size()));
  return switched / std::max(steady, 1e-9);
}

}  // namespace zolt::fxh
