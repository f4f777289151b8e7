#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "rezi/TessLedMgr.h"

// The GUI thread and the audio thread both post LED resets while the audio thread ticks and
// the GUI reads the lights: every posted key shows up lit, nothing tears.
TEST(TessLedThreads, TwoWritersOneReader) {
  rezi::TessLedMgr<12> leds;
  leds.init();
  leds.set_sample_freq(48000);
  leds.activate(true);
  std::atomic<bool> stop{false};
  std::thread gui([&] {
    int k = 0;
    while (!stop.load()) {
      leds.reset_async(k % 12);
      ++k;
      for (int i = 0; i < 12; ++i) {
        const float v = leds.get_key_led_value(i);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
      }
    }
  });
  for (int n = 0; n < 20000; ++n) {
    if (n % 7 == 0) leds.reset_async(-1);
    leds.tick(64);
    int lit = 0;
    for (int i = 0; i < 12; ++i) lit += leds.get_key_led_value(i) > 0.0f;
    ASSERT_LE(lit, 1);
  }
  stop.store(true);
  gui.join();
  leds.reset_async(4);
  leds.tick(64);
  EXPECT_EQ(leds.get_key_led_value(4), 1.0f);
}
