#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>

#include "TessTestMgr.h"
#include "rezi/TessDspPart.h"
#include "rezi/TessLedMgr.h"
#include "rezi/TessParamMgr.h"

namespace {

using Leds = rezi::TessDspPart::LedMgr;

// A small deterministic generator, so that a failure replays.
struct Lcg {
  std::uint32_t s = 12345;
  int next(int n) {
    s = s * 1664525u + 1013904223u;
    return int((s >> 8) % std::uint32_t(n));
  }
};

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

}  // namespace

// The LEDs ticked only while their flag is raised show, after every tick, the same values bit for
// bit as LEDs ticked every time, through activations, posts, morphs started, reversed, stopped and
// left under way across ticks of every size.
TEST(TessDue, GatedLedsFollowTheLedsTickedEveryTime) {
  Leds always;
  Leds gated;
  std::atomic<bool> due{false};
  gated.set_due_flag(&due);
  for (Leds* l : {&always, &gated}) {
    l->init();
    l->set_sample_freq(48000);
  }
  due.store(true);  // as the owner raises it after init
  Lcg rnd;
  int nbr_gated_ticks = 0;
  int nbr_ticks = 0;
  for (int step = 0; step < 20000; ++step) {
    const int op = rnd.next(16);
    const int key = rnd.next(14) - 1;  // -1 .. 12: none and one past the range too
    const float time = float(rnd.next(5)) * 0.002f;
    const rezi::TessLedMgrInterface::LedValue list[] = {{key, 0.25f}, {rnd.next(12), 0.75f}};
    for (Leds* l : {&always, &gated}) {
      switch (op) {
        case 0: l->activate(key >= 6); break;
        case 1: l->reset_async(key); break;
        case 2: l->morph_to(key, time); break;
        case 3: l->morph_to(list, time, 2); break;
        case 4: l->morph_back(time); break;
        case 5: l->stop(); break;
        default: break;
      }
    }
    if (op < 6) continue;
    const int n = rnd.next(200);
    always.tick(n);
    ++nbr_ticks;
    if (due.load(std::memory_order_relaxed)) {
      rezi::TessDspPart::tick_due(due, nullptr, &gated, n);
      ++nbr_gated_ticks;
    }
    for (int k = 0; k < always.get_nbr_key(); ++k) {
      ASSERT_TRUE(same_bits(always.get_key_led_value(k), gated.get_key_led_value(k)))
          << "step " << step << " key " << k;
    }
  }
  // The script reaches the gate's both sides.
  EXPECT_GT(nbr_gated_ticks, nbr_ticks / 10);
  EXPECT_LT(nbr_gated_ticks, nbr_ticks - nbr_ticks / 10);
}

// Once the LEDs have no work left the flag falls and stays down; a morph left under way keeps it
// raised until its end.
TEST(TessDue, FlagFallsWhenTheLedsHaveNoWorkLeft) {
  Leds leds;
  std::atomic<bool> due{false};
  leds.set_due_flag(&due);
  leds.init();
  leds.set_sample_freq(1000);
  leds.activate(true);
  ASSERT_TRUE(due.load());
  rezi::TessDspPart::tick_due(due, nullptr, &leds, 8);  // takes the post of key 0: a morph of 0 frames
  rezi::TessDspPart::tick_due(due, nullptr, &leds, 8);  // which raised the flag once more
  EXPECT_FALSE(due.load());
  rezi::TessDspPart::tick_due(due, nullptr, &leds, 8);
  EXPECT_FALSE(due.load());
  EXPECT_EQ(leds.get_key_led_value(0), 1.0f);
  leds.morph_to(3, 0.02f);  // 20 frames
  EXPECT_TRUE(due.load());
  rezi::TessDspPart::tick_due(due, nullptr, &leds, 8);
  EXPECT_TRUE(due.load());
  rezi::TessDspPart::tick_due(due, nullptr, &leds, 8);
  EXPECT_TRUE(due.load());
  rezi::TessDspPart::tick_due(due, nullptr, &leds, 8);  // frame 20: the end
  EXPECT_FALSE(due.load());
  EXPECT_EQ(leds.get_key_led_value(3), 1.0f);
}

// The keyboard parameters' manager raises the flag at each change its tick must apply: a
// parameter's notification and a tempo change.
TEST(TessDue, ParamMgrRaisesTheFlagAtEveryChange) {
  struct Notifier : rezi::NotifierInterface {};
  zolt::test::TestAlgoMgr mgr;
  rezi::TessParamMgr pm(mgr);
  std::atomic<bool> due{false};
  pm.set_due_flag(&due);
  Notifier source;
  pm.notify(source);
  EXPECT_TRUE(due.exchange(false));
  pm.update_time();
  EXPECT_TRUE(due.exchange(false));
  EXPECT_FALSE(due.load());
}
