#pragma once
// Test signals fed to a world's input as a host plays a file, and the steps of a render
// against its steady part.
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
#include "support/effect/TestSignals.h"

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
