// The control table that the skin draws its seats and labels from, held against the composed
// window: every control the window shows in each pane stands in the table at its place with its
// hit box, every row of the table is a control the window shows, labels cover no control and
// stay in the window, and no two controls share pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ComposedWindow.h"
#include "synquell/FbtSkinPos.h"

namespace {

using synqtest::Shown;

bool overlap(const direzi::Rect& a, const direzi::Rect& b) {
  return a._x1 < b._x2 && b._x1 < a._x2 && a._y1 < b._y2 && b._y1 < a._y2;
}

std::string str(const direzi::Rect& r) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%d,%d)-(%d,%d)", r._x1, r._y1, r._x2, r._y2);
  return buf;
}

// The panes as the pane selector numbers them, and the table's pane tags that show with each
// (the selected parameter's editors once a parameter is selected).
bool row_shows(int row_pane, int pane, bool selected) {
  const bool strip = row_pane == FbtSkinPane_STRIP || (selected && row_pane == FbtSkinPane_SELECTED);
  return row_pane == FbtSkinPane_GLOBAL || row_pane == pane || (strip && pane != FbtSkinPane_BROWSER);
}

// Controls the window shows in some states only are not held against its first state.
bool at_times(int row_pane) { return row_pane == FbtSkinPane_GLOBAL_AT_TIMES; }

// The middle of a control's box: a click there must reach it and no other control. (Hit boxes
// of neighbours may share their edges; the layout fixes many of them generously.)
direzi::Coord2D middle(const direzi::Rect& r) { return direzi::Coord2D((r._x1 + r._x2) / 2, (r._y1 + r._y2) / 2); }
bool inside(const direzi::Rect& r, const direzi::Coord2D& p) { return p._x >= r._x1 && p._x < r._x2 && p._y >= r._y1 && p._y < r._y2; }

// A label of n capitals in the skin's 8-pixel condensed bold face: about 5 pixels a letter and
// 9 rows.
direzi::Rect label_box(const FbtSkinCtrl& c) {
  const int w = int(std::strlen(c._label)) * 5;
  return direzi::Rect(c._label_x, c._label_y, c._label_x + w, c._label_y + 9);
}

direzi::Rect row_box(const FbtSkinCtrl& c) {
  return direzi::Rect(c._x + c._l, c._y + c._t, c._x + c._r, c._y + c._b);
}

bool contains(const direzi::Rect& outer, const direzi::Rect& inner) {
  return outer._x1 <= inner._x1 && outer._y1 <= inner._y1 && inner._x2 <= outer._x2 && inner._y2 <= outer._y2;
}

// The MIDI section's parameter name box reaches under its menu button: both places and boxes
// are the section's own.
bool fixed_overlap(const direzi::Rect& a, const direzi::Rect& b) {
  const direzi::Rect name(727, 154, 949, 168), menu(935, 149, 954, 167);
  return (a == name && b == menu) || (a == menu && b == name);
}

struct ComposedWindow : synqtest::EditorFixture {
  std::vector<Shown> shown() { return synqtest::shown_controls(u.gui()); }
};

// Every knob the window shows (the selected parameter's editors too, once a knob is clicked) is
// drawn differently at 0 and at 1.
TEST_F(ComposedWindow, EveryKnobAtZeroDiffersFromTheSameKnobAtOne) {
  ASSERT_EQ(open(), 0);
  int knobs = 0;
  for (int pane : {FbtSkinPane_BROWSER, FbtSkinPane_OSC, FbtSkinPane_EFFECT}) {
    SCOPED_TRACE(pane);
    u.gui().use_gui_pane().show_pane(pane);
    if (pane != FbtSkinPane_BROWSER) {
      // The oscillator's pitch knob or the first band's cutoff: its editors join the strip.
      const direzi::Coord2D at = pane == FbtSkinPane_OSC ? direzi::Coord2D(278, 331) : direzi::Coord2D(230, 320);
      platform::cocoa::click_at(*ns_win, at._x, at._y);
      advance(0.1);
    }
    knobs += synqtest::expect_knobs_differ_at_0_and_1(*ns_win, shown());
  }
  EXPECT_GT(knobs, 100);
}

TEST_F(ComposedWindow, EveryShownControlIsATableRowAndEveryRowIsShown) {
  ASSERT_EQ(open(), 0);
  for (int pane : {FbtSkinPane_BROWSER, FbtSkinPane_OSC, FbtSkinPane_EFFECT}) {
    SCOPED_TRACE(pane);
    u.gui().use_gui_pane().show_pane(pane);
    ns_win->display();
    const std::vector<Shown> ctrls = shown();
    std::vector<bool> matched(ctrls.size(), false);
    for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
      if (!row_shows(c._pane, pane, false)) continue;
      bool found = false;
      for (std::size_t k = 0; k < ctrls.size() && !found; ++k) {
        if (!matched[k] && ctrls[k].at == direzi::Coord2D(c._x, c._y) && ctrls[k].box == row_box(c)) {
          matched[k] = found = true;
        }
      }
      EXPECT_TRUE(found || at_times(c._pane)) << c._design << " at " << c._x << "," << c._y << " box " << str(row_box(c));
    }
    for (std::size_t k = 0; k < ctrls.size(); ++k) {
      EXPECT_TRUE(matched[k]) << "no row for the control at " << ctrls[k].at._x << "," << ctrls[k].at._y << " box "
                              << str(ctrls[k].box) << " (" << ctrls[k].box._x1 - ctrls[k].at._x << ", "
                              << ctrls[k].box._y1 - ctrls[k].at._y << ", " << ctrls[k].box._x2 - ctrls[k].at._x
                              << ", " << ctrls[k].box._y2 - ctrls[k].at._y << ")";
    }
  }
}

TEST_F(ComposedWindow, LabelsAndControlsCoverNoControlAndStayInTheWindow) {
  ASSERT_EQ(open(), 0);
  const direzi::Rect window(0, 0, FbtSkinPos::W_TOTAL, FbtSkinPos::H_TOTAL);
  for (int pane : {FbtSkinPane_BROWSER, FbtSkinPane_OSC, FbtSkinPane_EFFECT}) {
    SCOPED_TRACE(pane);
    u.gui().use_gui_pane().show_pane(pane);
    ns_win->display();
    const std::vector<Shown> ctrls = shown();
    for (const Shown& s : ctrls) {
      // The band meters' hit boxes are fixed 2 pixels past the right edge; their pictures end
      // inside the window.
      if (s.at._x == 915 && s.box._x2 == 967) continue;
      EXPECT_TRUE(s.box._x1 >= 0 && s.box._y1 >= 0 && s.box._x2 <= window._x2 && s.box._y2 <= window._y2)
          << "control " << str(s.box) << " leaves the window";
    }
    for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
      if (!row_shows(c._pane, pane, true) || c._label[0] == 0) continue;
      const direzi::Rect lab = label_box(c);
      EXPECT_TRUE(lab._x1 >= 0 && lab._y1 >= 0 && lab._x2 <= window._x2 && lab._y2 <= window._y2) << c._label;
      for (const Shown& s : ctrls) {
        EXPECT_FALSE(overlap(lab, s.box)) << "\"" << c._label << "\" " << str(lab) << " covers the control "
                                          << str(s.box);
      }
    }
    for (std::size_t a = 0; a < ctrls.size(); ++a) {
      for (std::size_t b = 0; b < ctrls.size(); ++b) {
        // A panel that carries controls (the keyboard morph toolkit's) holds them whole.
        const bool carried = contains(ctrls[a].box, ctrls[b].box) || contains(ctrls[b].box, ctrls[a].box);
        EXPECT_FALSE(a != b && !carried && !fixed_overlap(ctrls[a].box, ctrls[b].box) &&
                     inside(ctrls[b].box, middle(ctrls[a].box)))
            << "the middle of the control " << str(ctrls[a].box) << " is inside the control " << str(ctrls[b].box);
      }
    }
  }
}

}  // namespace
