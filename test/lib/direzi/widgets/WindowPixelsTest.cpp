// Tiles drawn straight into the window's pixels (a zone of more than one tile with its
// background drawn over the whole zone at once) against tiles drawn into the buffer, both trees
// in each, and shown through Core Graphics: the same picture, bit for bit.
#include "direzi/Knob.h"
#include "direzi/Messages.h"
#include "direzi/PushButton.h"
#include "direzi/direzi_mac/RenderingBufferCocoa.h"
#include "WidgetWindow.h"

#include <cstdint>
#include <vector>

namespace {

using direzi::Coord2D;
using direzi::Knob;
using direzi::Rect;
using direzi::RenderingBufferCocoa;

// A background of distinct pixels, a rotating part-transparent knob and a see-through button lying
// across the tiles' edges (256 and 512 across, 256 down), and one knob at the window's
// bottom-right corner, in the last tiles of both ways.
class WindowPixelsTest : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    std::vector<std::uint32_t> ground(600 * 300);
    for (std::size_t i = 0; i < ground.size(); ++i) ground[i] = 0xFF000000u | ((std::uint32_t(i) * 2654435761u) >> 8);
    ground_pic = pics.make(skingen::make_opaque24(600, 300, ground));
    bkg.set_picture(ground_pic);
    for (std::uint32_t& p : ground) p ^= 0x00FFFFFFu;
    other_pic = pics.make(skingen::make_opaque24(600, 300, ground));
    std::vector<std::uint32_t> px(40 * 40);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const std::uint32_t a = (x - 20) * (x - 20) + (y - 20) * (y - 20) > 361 ? 0 : (x + y) % 5 == 0 ? 0x80 : 0xFF;
        px[std::size_t(y * 40 + x)] = a << 24 | std::uint32_t(x * 6) << 16 | std::uint32_t(y * 6) << 8 | 0x40u;
      }
    }
    for (Knob* k : {&knob, &corner}) {
      direzi::Picture p = pics.make(skingen::make_alpha24(40, 40, px));
      p.set_hot(Coord2D(20, 20));
      k->set_button_pic(0, p);
      k->set_rotating_button_flag(true);
      k->set_box(Rect(-20, -20, 20, 20));
    }
    add(knob, 256, 250);
    add(corner, 590, 292);
    button.set_nbr_button_frames(1);
    button.set_button_pic(0, pics.make(skingen::make_alpha24(30, 20, std::vector<std::uint32_t>(30 * 20, 0x903366CCu))));
    button.set_box(Rect(0, 0, 30, 20));
    add(button, 500, 240);
  }
  void TearDown() override {
    RenderingBufferCocoa::use_context_pixels(true);
    WidgetWindow::TearDown();
  }
  // The window's pixels after a redraw of the zone over a window drawn with another background
  // (a pixel the redraw leaves shows it), the tiles drawn straight or through the buffer, and
  // whether a pixel of the zone kept a fourth byte from the toolkit (only the straight road
  // leaves them).
  std::vector<std::uint32_t> draw(bool straight, const Rect& zone, bool& fourth_bytes) {
    RenderingBufferCocoa::use_context_pixels(false);
    bkg.set_picture(other_pic);
    direzi::Invalidate all(0, 0, 600, 300);
    win->send_message(all);
    display();
    bkg.set_picture(ground_pic);
    RenderingBufferCocoa::use_context_pixels(straight);
    direzi::Invalidate inv(zone._x1, zone._y1, zone._x2, zone._y2);
    win->send_message(inv);
    display();
    fourth_bytes = false;
    for (int y = zone._y1; y < zone._y2; ++y) {
      for (int x = zone._x1; x < zone._x2; ++x) fourth_bytes |= (ns_win->zw_pixels()[std::size_t(y * 600 + x)] >> 24) != 0;
    }
    std::vector<std::uint32_t> out;
    for (int y = 0; y < 300; ++y) {
      for (int x = 0; x < 600; ++x) out.push_back(pixel(x, y));
    }
    return out;
  }

  direzi::Picture ground_pic;
  direzi::Picture other_pic;
  Knob knob;
  Knob corner;
  direzi::PushButton button;
};

TEST_F(WindowPixelsTest, StraightTilesShowWhatTheBufferShows) {
  open();
  const struct {
    const char* what;
    double knob_val;
    Rect zone;
  } cases[] = {
      {"the whole window", 0.3, Rect(0, 0, 600, 300)},
      {"turned", 0.8, Rect(0, 0, 600, 300)},
      {"a zone across the tiles' corner", 0.55, Rect(230, 231, 283, 277)},
      {"a zone at the far corner", 0.1, Rect(561, 270, 600, 300)},
  };
  for (const auto& c : cases) {
    knob.set_val_auto(c.knob_val, 1);
    corner.set_val_auto(1 - c.knob_val, 1);
    bool through_fourth = true;
    const std::vector<std::uint32_t> through = draw(false, c.zone, through_fourth);
    bool straight_fourth = false;
    const std::vector<std::uint32_t> straight = draw(true, c.zone, straight_fourth);
    EXPECT_FALSE(through_fourth) << c.what;
    EXPECT_TRUE(straight_fourth) << c.what;  // the straight road was taken
    int diff = 0;
    for (std::size_t i = 0; i < through.size(); ++i) diff += through[i] != straight[i] ? 1 : 0;
    EXPECT_EQ(diff, 0) << c.what;
    // And back: the buffer's road over pixels the straight one drew.
    bool again_fourth = false;
    EXPECT_EQ(draw(false, Rect(0, 0, 600, 300), again_fourth), draw(true, Rect(0, 0, 600, 300), again_fourth))
        << c.what;
  }
}

}  // namespace
