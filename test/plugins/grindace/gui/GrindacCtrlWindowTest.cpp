// The main display in the editor's window on the real skin, with its mask and reflection over
// it and the engine feeding its spectra: the start-up runs on the window's timer, a press
// through the window toggles the view, the bands, handles and spectra show through the
// overlays, and after set-up its ticks and paints allocate nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "DisplayScene.h"
#include "direzi/SetTimer.h"
#include "support/AllocCounter.h"

namespace {

using grindace_test::Display;
using G = Display::Group;

constexpr double T0 = 1200 * 4.294967296 + 0.0625;

int red(std::uint32_t p) { return int((p >> 16) & 0xFF); }
int green(std::uint32_t p) { return int((p >> 8) & 0xFF); }

// The display as the effect page places it, with its overlays, over an engine rendering a
// 2 kHz sine.
struct Scene : grindace_test::DisplayScene {
  Scene() : DisplayScene(T0) {
    w.add(*d.gc, GuiConstants::get_misc_ctrl_pos(GuiConstants::MISC_CTRL_MAIN_DISPLAY));
    add_overlays();
    d.set_splits(0.3, 0.55, 0.8);
    for (int b = 0; b < 4; ++b) {
      d.set(G::VOL, b, 0.4 + 0.15 * b);
      d.set(G::GAIN, b, 0.7);
      d.set(G::PAN, b, 0.25 * b);
      d.set(G::BODY, b, 0.8);
      d.set(G::GATE_THR, b, 0.3 * b);
      d.set(G::GATE_AMT, b, 1);
      d.set(G::FDBK, b, 1);
    }
    w.open();
    d.gc->activate();
  }
};

}  // namespace

TEST(GrindacCtrlWindow, BandsHandlesAndSpectraShowThroughTheOverlays) {
  Scene s;
  EXPECT_GE(s.d.gc->get_timer_id(), 0);
  s.w.pump(1.0);
  EXPECT_TRUE(s.d.gc->is_startup_running());
  // The start-up mask is opaque red of 191 at 1 s: inside the display red dominates.
  const int cx = 183 + 193, cy = 55 + 100;
  EXPECT_GT(red(s.w.pixel(cx, cy)), green(s.w.pixel(cx, cy)) + 60);
  s.w.pump(3.1);
  EXPECT_FALSE(s.d.gc->is_startup_running());
  for (int k = 0; k < 4; ++k) {
    s.render();
    s.w.pump(0.06);
  }
  // The bands' bodies and the spectrum peak: the window's red inside them exceeds the empty
  // display's top rows, and the handle of band 0 is drawn.
  const auto& bands = s.d.gc->use_band_layer();
  int band_x = -1, band_y = -1;
  for (int y = 30; y < 122 && band_x < 0; ++y) {
    for (int x = 20; x < 100; ++x) {
      if (bands[std::size_t(y * 386 + x)] > 200) {
        band_x = x, band_y = y;
        break;
      }
    }
  }
  ASSERT_GE(band_x, 0);
  EXPECT_GT(red(s.w.pixel(183 + band_x, 55 + band_y)), 200);
  EXPECT_GT(*std::max_element(s.d.gc->use_handle_layer().begin(), s.d.gc->use_handle_layer().end()), 250);
  const auto& layer = s.d.gc->use_spec_layer(GrindacCtrl::Spectrum_IN);
  EXPECT_GT(*std::max_element(layer.begin(), layer.end()), 100);
  // A press through the window toggles to the picture view and back.
  platform::cocoa::move_mouse_to(*s.w.ns_win, 183 + 100, 55 + 60);
  platform::cocoa::press_mouse(*s.w.ns_win, platform::cocoa::MouseButton::LEFT, 0, 1);
  platform::cocoa::release_mouse(*s.w.ns_win, platform::cocoa::MouseButton::LEFT);
  EXPECT_FALSE(s.d.gc->is_analysis_view());
  // The top 18 rows take no press.
  platform::cocoa::move_mouse_to(*s.w.ns_win, 183 + 100, 55 + 10);
  platform::cocoa::press_mouse(*s.w.ns_win, platform::cocoa::MouseButton::LEFT, 0, 1);
  platform::cocoa::release_mouse(*s.w.ns_win, platform::cocoa::MouseButton::LEFT);
  EXPECT_FALSE(s.d.gc->is_analysis_view());
  s.w.pump(0.06);
  platform::cocoa::move_mouse_to(*s.w.ns_win, 183 + 100, 55 + 60);
  platform::cocoa::press_mouse(*s.w.ns_win, platform::cocoa::MouseButton::LEFT, 0, 1);
  platform::cocoa::release_mouse(*s.w.ns_win, platform::cocoa::MouseButton::LEFT);
  EXPECT_TRUE(s.d.gc->is_analysis_view());
  s.w.pump(0.06);
  if (const char* png = std::getenv("GRINDACE_DISPLAY_PNG")) {
    std::string err;
    EXPECT_TRUE(platform::cocoa::write_png(*s.w.ns_win, png, err)) << err;
  }
}

// After the set-up, control changes, ticks and paints with the engine feeding both spectra
// allocate nothing.
TEST(GrindacCtrlWindow, TicksAndPaintsAllocateNothing) {
  Scene s;
  s.w.pump(4.2);
  s.render();
  s.d.gc->enable_fft_in(true);
  s.d.gc->enable_fft_out(true);
  direzi::RedrawBegin all(direzi::Rect(0, 0, 386, 122));
  direzi::Notify tick(s.d.gc->get_timer_id(), T0);
  s.d.gc->redraw_begin(all);
  zolt::test::AllocCounter c;
  for (int k = 0; k < 6; ++k) {
    s.d.set(G::GATE_THR, k % 4, 0.1 + 0.15 * k);
    s.d.set(G::SHAPE, (k + 1) % 4, 0.2 * k);
    s.d.split[k % 3].set_val_auto(0.2 + 0.1 * k, 0);
    s.d.gc->notify(tick);
    s.d.gc->redraw_begin(all);
  }
  EXPECT_EQ(c.count(), 0);
}
