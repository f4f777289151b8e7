#pragma once
// Drawing helpers of the Fourbrine editor tests (both editions): a widget alone in a small
// window over a black ground, a background picture alone, the test window's buffer as 0xRRGGBB
// words, the number of pixels two drawings differ by, and the check that an open window's
// redraws and timer ticks allocate nothing.

#include "direzi/BackgroundItem.h"
#include "direzi/ControlInterface.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/Picture.h"
#include "support/AllocCounter.h"
#include "support/direzi/TestWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace fourbrine_test {

using Pixels = std::vector<std::uint32_t>;

inline Pixels read_buffer(zolt_test::TestWindow& win, int w, int h) {
  Pixels px(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) px[std::size_t(y * w + x)] = win._buffer.word(x, y) & 0xFFFFFF;
  }
  return px;
}

// A lone control at (at, at) of a size x size window over a black ground.
struct Lone {
  const int size;
  zolt_test::TestWindow win;
  direzi::CtrlGroupItem group;
  direzi::ControlInterface& ctrl;
  explicit Lone(direzi::ControlInterface& c, int size_ = 120, int at = 40)
      : size(size_), win(direzi::Coord2D(size_, size_), direzi::Coord2D(size_, size_)), ctrl(c) {
    win._buffer.fill(zolt_test::argb(0xFF000000));
    ctrl.set_rel_coord(direzi::Coord2D(at, at));
    group.push_back(ctrl);
    win.set_ctrl_group_root(group);
    group.refresh_coord(direzi::Coord2D(0, 0));
    EXPECT_EQ(win.open(nullptr), 0);
  }
  ~Lone() {
    win.close();
    group.erase(ctrl);
  }
  Lone(const Lone&) = delete;
  Lone& operator=(const Lone&) = delete;
  // The window drawn, 0xRRGGBB.
  Pixels draw() {
    win.split_redraw(direzi::Rect(0, 0, size, size));
    return read_buffer(win, size, size);
  }
};

// A background picture drawn alone from (0, 0); its size in w and h.
inline Pixels draw_bkg(const direzi::Picture& pic, int& w, int& h) {
  const direzi::Rect r = pic.get_src_clipper();
  w = r._x2 - r._x1;
  h = r._y2 - r._y1;
  zolt_test::TestWindow win(direzi::Coord2D(w, h), direzi::Coord2D(w, h));
  direzi::BackgroundItem item;
  item.set_picture(pic);
  win.set_background_root(item);
  item.refresh_coord(direzi::Coord2D(0, 0));
  EXPECT_EQ(win.open(nullptr), 0);
  win.split_redraw(direzi::Rect(0, 0, w, h));
  Pixels px = read_buffer(win, w, h);
  win.close();
  return px;
}

inline long count_diff(const Pixels& a, const Pixels& b) {
  long n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

// For a window the editor has opened: whole redraws (backgrounds and the scopes' screens) and
// the window's timers allocate nothing once each has run once.
inline void expect_redraws_and_ticks_allocate_nothing(zolt_test::TestWindow& win, int w, int h) {
  win.split_redraw(direzi::Rect(0, 0, w, h));
  std::vector<int> ids;
  for (const auto& t : win.get_timer_list()) ids.push_back(t.first);
  EXPECT_FALSE(ids.empty()) << "the scopes' timer runs";
  for (int id : ids) win.tick(id, 0.05);
  // The test window's own records of blits and invalid areas have their room beforehand.
  win._buffer._blit_arr.reserve(4096);
  win._invalid_arr.reserve(4096);
  {
    zolt::test::AllocCounter c;
    for (int i = 0; i < 3; ++i) win.split_redraw(direzi::Rect(0, 0, w, h));
    EXPECT_EQ(c.count(), 0) << "redraws";
  }
  {
    zolt::test::AllocCounter c;
    for (int i = 0; i < 3; ++i) {
      for (int id : ids) win.tick(id, 0.1 * (i + 1));
    }
    EXPECT_EQ(c.count(), 0) << "ticks";
  }
}

}  // namespace fourbrine_test
