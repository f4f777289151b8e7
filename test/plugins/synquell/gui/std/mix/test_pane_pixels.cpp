// The mix and effect panes as the standard edition's window draws them on the generated skin:
// the link LEDs, the path display, the matrix faders and the band rails change the pixels at
// their seats only, and a routing notice that changes nothing repaints nothing.

#include <gtest/gtest.h>

#include <GuiPaneEffect.h>

#include "StdPaneRig.h"

namespace {

struct PanePixels : stdmix::OpenEditor {
  GuiPaneEffect& effect() { return rig.pane().use_pane_effect(); }
  // Changed pixels inside a hit box (left, top, right, bottom) around a window position.
  static int diff_at(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, direzi::Coord2D at, int l, int t,
                     int r, int btm) {
    return diff_in(a, b, at._x + l, at._y + t, at._x + r, at._y + btm);
  }
};

TEST_F(PanePixels, LinkLedsLightInEveryBandAndTheGlobalPart) {
  rig.pane().show_pane(2);
  rig.gui.set_param(632, 0.0f, 100);
  rig.gui.set_param(633, 0.0f, 100);
  const std::vector<uint32_t> off = shot("effect_links_off");
  rig.gui.set_param(632, 1.0f, 100);
  const std::vector<uint32_t> delay_on = shot("effect_delay_link_on");
  for (int b = 0; b < 4; ++b) {
    const direzi::Coord2D delay_led(15 + 120 * b + 100, 109 + 24);
    const direzi::Coord2D cutoff_led(15 + 120 * b + 9, 109 + 82);
    EXPECT_GT(diff_at(off, delay_on, delay_led, -8, -8, 9, 9), 20) << b;
    EXPECT_EQ(diff_at(off, delay_on, cutoff_led, -8, -8, 9, 9), 0) << b;
  }
  EXPECT_GT(diff_at(off, delay_on, direzi::Coord2D(495 + 12, 109 + 14), -8, -8, 9, 9), 20);
  EXPECT_EQ(diff_at(off, delay_on, direzi::Coord2D(495 + 12, 109 + 34), -8, -8, 9, 9), 0);
  // Band 1 leads: its delay fader stays as it was; the others' are drawn greyed (the fader's
  // hit box without the LED at its right end).
  EXPECT_EQ(diff_at(off, delay_on, direzi::Coord2D(15 + 50, 109 + 21), -15, -10, 40, 13), 0);
  EXPECT_GT(diff_at(off, delay_on, direzi::Coord2D(135 + 50, 109 + 21), -15, -10, 40, 13), 20);
  // Only the LEDs and the greyed faders changed: outside the band columns' top rows, nothing.
  EXPECT_EQ(diff_in(off, delay_on, 0, 109 + 40, FBTessalyGui::WINDOW_W, FBTessalyGui::WINDOW_H), 0);
}

TEST_F(PanePixels, PathDisplayShowsTheRoutingAndARepeatRepaintsNothing) {
  rig.pane().show_pane(2);
  const direzi::Coord2D path(495 + 3, 109 + 136);
  auto route = [this](float v) {
    for (int i = 649; i <= 651; ++i) rig.dsp.get_param_ref(i).set_val_norm(v);
    effect().notify_band_path_changed();
  };
  route(1.0f);
  const std::vector<uint32_t> serial = shot("effect_path_serial");
  route(0.0f);
  const std::vector<uint32_t> parallel = shot("effect_path_parallel");
  EXPECT_GT(diff_at(serial, parallel, path, 5, 0, 87, 98), 100);
  EXPECT_EQ(diff_in(serial, parallel, 0, 0, FBTessalyGui::WINDOW_W, path._y), 0);
  ASSERT_EQ(dirty_nbr(), 0u);
  route(0.0f);
  EXPECT_EQ(dirty_nbr(), 0u);
  route(1.0f);
  EXPECT_GT(dirty_nbr(), 0u);
}

TEST_F(PanePixels, MatrixFaderHandleMovesOnItsOwnSeat) {
  rig.pane().show_pane(1);
  rig.gui.set_param(574, 0.0f, 100);  // ring modulation to band 1, the leftmost fader
  const std::vector<uint32_t> low = shot("osc_matrix_low");
  rig.gui.set_param(574, 1.0f, 100);
  const std::vector<uint32_t> high = shot("osc_matrix_high");
  const direzi::Coord2D seat(335 + 21, 109 + 188);
  EXPECT_GT(diff_at(low, high, seat, -4, -7, 4, 40), 10);
  // The fader beside it (band 2) is untouched.
  EXPECT_EQ(diff_at(low, high, seat + direzi::Coord2D(7, 0), -3, -7, 4, 40), 0);
}

TEST_F(PanePixels, BandRailGrowsWithItsLevel) {
  rig.pane().show_pane(2);
  direzi::VuMeterRail& rail = effect().use_band(2).use_vu_out();
  rail.set_val_user(0.0, 2);
  const std::vector<uint32_t> quiet = shot("effect_rail_quiet");
  rail.set_val_user(0.9, 2);
  const std::vector<uint32_t> loud = shot("effect_rail_loud");
  const direzi::Coord2D seat(255 + 52, 109 + 228);
  EXPECT_GT(diff_at(quiet, loud, seat, 0, -4, 58, 5), 20);
  EXPECT_EQ(diff_in(quiet, loud, 0, 0, seat._x, FBTessalyGui::WINDOW_H), 0);
}

}  // namespace
