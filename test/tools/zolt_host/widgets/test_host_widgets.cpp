#include <gtest/gtest.h>

#include <cstdint>

#include <cmath>
#include <cstdlib>

#include "../OpenHost.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/WindowServer.h"
#include "support/TempHome.h"
#include "test_product/TesttoneWidgets.h"
#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Editor.h"

using zolt::host::AUHost;
using zolt::host::MidiEvent;

namespace {

const std::vector<MidiEvent> NOTE = {{0, 0x90, 69, 100}};

using zolt::test::open_host;

double rms(const std::vector<float>& v) {
  double s = 0;
  for (float x : v) s += double(x) * x;
  return std::sqrt(s / double(v.size()));
}

// The bundle reads the host's up-time clock: each step of a script's pump moves the test clock
// on by as much, so that the knob follows and the host's gesture closes without waiting.
void pump_on_test_clock(void* user, double seconds) {
  zolt_test_clock_advance(std::uint64_t(seconds * 1e9));
  static_cast<AUHost*>(user)->pump(seconds);
}

// The test clock for one test, back to the system's at its end.
struct TestClock {
  TestClock() { zolt_test_clock_advance(0); }
  ~TestClock() { zolt_test_clock_release(); }
};

}  // namespace

TEST(ZoltHostWidgets, KnobDragIsOneGestureChangesTheLevelAndShowsItsNewFrame) {
  using W = TesttoneWidgets;
  const TestClock clock;
  AUHost host;
  open_host(host);
  ASSERT_EQ(host.get_value_text(0), "-12.0");
  std::vector<std::vector<float>> before;
  ASSERT_EQ(host.render(4800, 256, NOTE, before), 0);

  zolt::host::Editor editor;
  std::string err;
  ASSERT_TRUE(editor.open(host.use_unit(), err)) << err;
  host.clear_heard_events();
  // 40 pixels up on the knob: 0.8 (-12 dB) to 1.0 (0 dB); then the switch's square position.
  const int cx = W::KNOB_X + W::KNOB_SIZE / 2;
  const int cy = W::KNOB_Y + W::KNOB_SIZE / 2;
  const std::string script = "move " + std::to_string(cx) + " " + std::to_string(cy) +
                             "\ndown\ndrag 0 -20\ndrag 0 -20\npump 0.3\nup\npump 1.5\n";
  ASSERT_TRUE(editor.run_script(script, pump_on_test_clock, &host, err)) << err;
  const char* keep = std::getenv("ZOLT_WIDGETS_PNG");  // to look at it
  const std::string path = keep != nullptr ? std::string(keep) : zolt::test::make_temp_dir() + "/widgets.png";
  ASSERT_TRUE(editor.write_png(path, err)) << err;
  ASSERT_TRUE(editor.run_script("click " + std::to_string(W::SWITCH_X + W::SWITCH_W + 5) + " " +
                                    std::to_string(W::SWITCH_Y + 5) + "\npump 0.05\n",
                                pump_on_test_clock, &host, err))
      << err;
  editor.close();

  // One gesture on the gain: begin, values rising to 1, end.
  std::vector<AudioUnitEventType> gain_events;
  float last = 0;
  bool rising = true;
  bool wave_heard = false;
  for (const auto& e : host.use_heard_events()) {
    if (e.id == 3 && e.type == kAudioUnitEvent_ParameterValueChange && e.value == 1.0f) wave_heard = true;
    if (e.id != 0) continue;
    if (gain_events.empty() || gain_events.back() != e.type) gain_events.push_back(e.type);
    if (e.type == kAudioUnitEvent_ParameterValueChange) {
      rising = rising && e.value >= last;
      last = e.value;
    }
  }
  const std::vector<AudioUnitEventType> expected = {kAudioUnitEvent_BeginParameterChangeGesture,
                                                    kAudioUnitEvent_ParameterValueChange,
                                                    kAudioUnitEvent_EndParameterChangeGesture};
  EXPECT_EQ(gain_events, expected);
  EXPECT_TRUE(rising);
  EXPECT_TRUE(wave_heard);
  EXPECT_EQ(host.get_value_text(0), "0.0");
  EXPECT_EQ(host.get_value_text(3), "Square");

  // The knob shows its last frame: the dot at the lower right, none left at the lower left.
  std::vector<uint32_t> pixels;
  int w = 0;
  int h = 0;
  ASSERT_TRUE(platform::cocoa::read_png(path, pixels, w, h, err)) << err;
  const auto at = [&](int x, int y) { return pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)]; };
  int dx = 0;
  int dy = 0;
  W::get_dot_pos(W::KNOB_FRAMES - 1, dx, dy);
  EXPECT_EQ(at(W::KNOB_X + dx + 1, W::KNOB_Y + dy + 1), uint32_t(W::DOT_COLOUR));
  W::get_dot_pos(6, dx, dy);  // the frame shown at -12 dB
  EXPECT_EQ(at(W::KNOB_X + dx + 1, W::KNOB_Y + dy + 1), uint32_t(W::KNOB_COLOUR));

  // 12 dB louder, and the square wave's RMS is that of the sine times the square root of 2.
  std::vector<std::vector<float>> after;
  ASSERT_EQ(host.render(4800, 256, NOTE, after), 0);
  ASSERT_GT(rms(before[0]), 0.0);
  EXPECT_NEAR(20 * std::log10(rms(after[0]) / rms(before[0])), 12.0 + 10 * std::log10(2.0), 0.1);
  host.close();
}
