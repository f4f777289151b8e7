// The rail meters of the standard edition as their set-ups make them, on the generated skin:
// which part of the rail picture each value shows; and the shared fast timer that ticks every meter.

#include <gtest/gtest.h>

#include <FbtGuiCtrlSetup.h>

#include <cmath>
#include <vector>

#include "StdSkinRig.h"
#include "direzi/VuMeter.h"

namespace {

using direzi::Coord2D;
using direzi::Rect;
using stdskin::SetupWindow;

class Rails : public SetupWindow {
protected:
  static constexpr int X = 200, Y = 150;

  // Columns (horizontal rail) or rows (vertical rail) of the rail picture's placement that show
  // the rail at that value: those equal to the full rail and unlike the empty one.
  std::vector<bool> lit(direzi::VuMeterRail& rail, bool horizontal, double val) {
    const Rect place = pic(horizontal ? "vr_06" : "vr_07").get_box();
    auto at = [&](double v) {
      rail.set_val_auto(v, 1);
      return grab(place + Coord2D(X, Y));
    };
    const std::vector<std::uint32_t> full = at(1.0);
    const std::vector<std::uint32_t> none = at(0.0);
    const std::vector<std::uint32_t> shown = at(val);
    const int w = place.get_w();
    const int len = horizontal ? w : place.get_h();
    std::vector<bool> out(std::size_t(len), false);
    for (int i = 0; i < len; ++i) {
      bool all_full = true;
      bool any_diff = false;
      const int across = horizontal ? place.get_h() : w;
      for (int j = 0; j < across; ++j) {
        const std::size_t k = horizontal ? std::size_t(j * w + i) : std::size_t(i * w + j);
        all_full = all_full && shown[k] == full[k];
        any_diff = any_diff || full[k] != none[k];
      }
      out[std::size_t(i)] = all_full && any_diff;
    }
    return out;
  }
  static std::vector<bool> range(int len, int lo, int hi) {
    std::vector<bool> out(std::size_t(len), false);
    for (int i = lo; i < hi; ++i) out[std::size_t(i)] = true;
    return out;
  }
};

TEST_F(Rails, TheBandRailGrowsToTheRight) {
  direzi::VuMeterRail& rail = make<direzi::VuMeterRail>();
  su.setup_vr_06(rail);
  add(rail, X, Y);
  open();
  ASSERT_EQ(pic("vr_06").get_box().get_w(), 58);
  EXPECT_EQ(lit(rail, true, 0.5), range(58, 0, 29));
  EXPECT_EQ(lit(rail, true, 0.25), range(58, 0, 14));
  EXPECT_EQ(lit(rail, true, 1.0), range(58, 0, 58));
  // A level over full scale clips at the picture's end.
  EXPECT_EQ(lit(rail, true, 1.5), range(58, 0, 58));
}

TEST_F(Rails, TheBusRailGrowsUpwardsFromTheBottom) {
  direzi::VuMeterRail& rail = make<direzi::VuMeterRail>();
  su.setup_vr_07(rail);
  add(rail, X, Y);
  open();
  ASSERT_EQ(pic("vr_07").get_box().get_h(), 30);
  // n = floor(30 x 0.75) = 22: rows 22..29, the bottom quarter.
  EXPECT_EQ(lit(rail, false, 0.25), range(30, 22, 30));
  EXPECT_EQ(lit(rail, false, 0.5), range(30, 15, 30));
  EXPECT_EQ(lit(rail, false, 1.0), range(30, 0, 30));
  // At 0 nothing of the rail: the empty and the shown pixels are the same.
  const Rect place = pic("vr_07").get_box() + Coord2D(X, Y);
  rail.set_val_auto(0.0, 1);
  const std::vector<std::uint32_t> empty = grab(place);
  rail.set_val_auto(0.02, 1);
  rail.set_val_auto(0.0, 1);
  EXPECT_EQ(grab(place), empty);
}

// No meter design keeps a timer of its own; each tick of the shared fast timer asks each
// meter's listeners for a level, one event per tick and meter.
TEST_F(Rails, MetersTickWithTheWindowsSharedTimerOnly) {
  direzi::VuMeterRail& band = make<direzi::VuMeterRail>();
  direzi::VuMeterRail& bus = make<direzi::VuMeterRail>();
  direzi::VuMeterLed& led = make<direzi::VuMeterLed>();
  direzi::VuMeterNeedle& left = make<direzi::VuMeterNeedle>();
  direzi::VuMeterNeedle& right = make<direzi::VuMeterNeedle>();
  su.setup_vr_06(band);
  su.setup_vr_07(bus);
  su.setup_vl_01(led);
  su.setup_vn_07(left);
  su.setup_vn_08(right);
  direzi::VuMeterBase* const meter_arr[5] = {&band, &bus, &led, &left, &right};
  for (int i = 0; i < 5; ++i) {
    meter_arr[i]->set_listener(&rec_arr[i]);
    add(*meter_arr[i], 60 + 110 * i, 150);
  }
  open();
  for (direzi::VuMeterBase* m : meter_arr) EXPECT_EQ(m->get_timer_id(), -1);
  pump_for(0.5, 0.01);
  for (const zolt_test::RecListener& r : rec_arr) EXPECT_TRUE(r._event_arr.empty());
  ASSERT_EQ(fast.start(1.0 / 30, *win), 0);
  zolt_event_loop_pump(now);
  pump_for(10.0 / 30 + 1e-3, 1.0 / 30 + 1e-7);
  EXPECT_GE(rec_arr[0]._event_arr.size(), 9u);
  EXPECT_LE(rec_arr[0]._event_arr.size(), 11u);
  EXPECT_EQ(rec_arr[0]._event_arr, std::vector<long>(rec_arr[0]._event_arr.size(), 0));
  for (const zolt_test::RecListener& r : rec_arr) EXPECT_EQ(r._event_arr, rec_arr[0]._event_arr);
  for (direzi::VuMeterBase* m : meter_arr) EXPECT_EQ(m->get_timer_id(), -1);
  fast.stop();
}

}  // namespace
