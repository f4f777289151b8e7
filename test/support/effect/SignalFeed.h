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

// The largest second difference of any channel of out over frames [from, to), and its frame.
inline double max_second_diff(const Channels& out, std::size_t from, std::size_t to, std::size_t* at = nullptr) {
  double m = 0;
  for (const std::vector<float>& c : out) {
    for (std::size_t i = std::max<std::size_t>(from, 1); i + 1 < std::min(to, c.size()); ++i) {
      const double d = std::fabs(double(c[i + 1]) - 2 * double(c[i]) + double(c[i - 1]));
      if (d > m) {
        m = d;
        if (at != nullptr) *at = i;
      }
    }
  }
  return m;
}

// A program fade as a user starts it in the editor (script: a click on a preset key), on the
// world's input as it plays: settle frames before it; then the script's click and renders of
// fade frames; then settle frames more. The largest second difference of any channel over the
// fade frames against the steady signal's: the larger of the last steady frames before the click
// and the last steady frames after the fade.
struct FadeSteps {
  double ratio = 0;
  double worst_ms = 0;  // where the largest step was, from the click
  double steady = 0;
};
inline FadeSteps fade_steps_over_steady(World& world, const std::string& click_script, long settle, long fade,
                                        long steady) {
  FadeSteps r;
  const Channels before = world.render(settle, 256);
  Channels during;
  std::string err;
  EXPECT_TRUE(world.run_gui_script(click_script + "render " + std::to_string(fade) + "\n", err, &during)) << err;
  const Channels after = world.render(settle, 256);
  const std::size_t n = std::size_t(settle);
  r.steady = std::max(max_second_diff(before, n - std::size_t(steady), n), max_second_diff(after, n - std::size_t(steady), n));
  std::size_t at = 0;
  r.ratio = max_second_diff(during, 0, std::size_t(fade), &at) / std::max(r.steady, 1e-9);
  r.worst_ms = 1000.0 * double(at) / world.get_setup().rate;
  return r;
}

}  // namespace zolt::fxh
