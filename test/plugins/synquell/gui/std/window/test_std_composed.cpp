// The standard edition's composed window held against its control table: every row of the table
// is a control the window shows in its panes, at the row's place; each such control, in its real
// box, changes the bare background pictures under it; and every knob the window shows is drawn
// differently at 0 and at 1.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComposedWindow.h"
#include "StdBackgrounds.h"

namespace {

using synqtest::Shown;

// The panes as the pane selector numbers them, and the table's pane tags that show with each.
bool row_shows(int row_pane, int pane) {
  return row_pane == FbtSkinStdPane_GLOBAL || row_pane == pane ||
         (row_pane == FbtSkinStdPane_EDIT && pane != FbtSkinStdPane_BROWSER);
}

// Controls that show nothing of their own over their seats when the editor opens: the tempo spin
// while the host gives the tempo (then it is not in the window), the oscillators' status lights
// while no sample is chosen, the bar meters while nothing sounds. (The current preset's name box
// in the right column names the loaded program from the first frame; the browser's boxes about
// the line selected in its tree say that none is.)
bool drawn_later(const FbtSkinStdCtrl& c) {
  const std::string d = c._design;
  if (d == "pl_02" || d == "vr_06" || d == "vr_07") return true;
  return d == "sp_07" && c._x == 321 && c._y == 83;
}

struct StdComposedWindow : synqtest::EditorFixture {
  std::vector<Shown> shown() { return synqtest::shown_controls(u.gui()); }
  // A click on the pane's first knob of the table: its parameter's editors show.
  void select_a_parameter(int pane) {
    for (const FbtSkinStdCtrl& c : FBT_SKIN_STD_CTRLS) {
      if (c._pane != pane || std::string(c._design).rfind("kn_", 0) != 0) continue;
      for (const Shown& s : shown()) {
        if (s.at != direzi::Coord2D(c._x, c._y)) continue;
        platform::cocoa::click_at(*ns_win, (s.box._x1 + s.box._x2) / 2, (s.box._y1 + s.box._y2) / 2);
        advance(0.1);
        return;
      }
    }
  }
};

TEST_F(StdComposedWindow, EveryRowIsAShownControlThatChangesTheBareBackgroundInItsBox) {
  ASSERT_EQ(open(), 0);
  const std::string skin = std::string(SYNQUELL_BUNDLE) + "/Contents/Resources/apic2";
  int checked = 0;
  for (int pane : {FbtSkinStdPane_OSC, FbtSkinStdPane_EFFECT, FbtSkinStdPane_BROWSER}) {
    SCOPED_TRACE(pane);
    u.gui().use_gui_pane().show_pane(pane);
    advance(0.1);
    select_a_parameter(pane);
    const zolt::test::Shot shot = synqtest::pixels_of(*ns_win);
    ASSERT_EQ(shot.w * 1000 + shot.h, FbtSkinPosStd::W_TOTAL * 1000 + FbtSkinPosStd::H_TOTAL);
    const zolt::test::Shot bare = zolt::test::bare_window_of(shot, skin, zolt::test::std_bare_states(pane));
    const std::vector<Shown> ctrls = shown();
    for (const FbtSkinStdCtrl& c : FBT_SKIN_STD_CTRLS) {
      if (!row_shows(c._pane, pane) || drawn_later(c)) continue;
      const Shown* found = nullptr;
      for (const Shown& s : ctrls) {
        if (s.at == direzi::Coord2D(c._x, c._y)) found = &s;
      }
      EXPECT_NE(found, nullptr) << c._design << " at " << c._x << "," << c._y << " is not a shown control";
      if (found == nullptr) continue;
      const direzi::Rect& b = found->box;
      EXPECT_GT(zolt::test::changed_in(shot, bare, b._x1, b._y1, b._x2, b._y2), 0)
          << c._design << " at " << c._x << "," << c._y << " is not drawn";
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

// In the window's first frame, before any tick and with no parameter selected, every text box of
// the table that sits on a well shows a text over it in each pane: the selected parameter's name,
// value and unit boxes say that none is selected. (The LFO and envelope editors' texts lie on
// their scopes' glass, on no well.)
TEST_F(StdComposedWindow, EveryTextWellShowsATextInTheFirstFrame) {
  const std::string skin = std::string(SYNQUELL_BUNDLE) + "/Contents/Resources/apic2";
  for (int pane : {FbtSkinStdPane_OSC, FbtSkinStdPane_EFFECT, FbtSkinStdPane_BROWSER}) {
    SCOPED_TRACE(pane);
    u.gui().use_gui_pane().show_pane(pane);
    ASSERT_EQ(open(), 0);
    const zolt::test::Shot shot = synqtest::pixels_of(*ns_win);
    const zolt::test::Shot bare = zolt::test::bare_window_of(shot, skin, zolt::test::std_bare_states(pane));
    for (const FbtSkinStdCtrl& c : FBT_SKIN_STD_CTRLS) {
      if (std::string(c._design) != "tb" || !row_shows(c._pane, pane) || drawn_later(c)) continue;
      if (c._pane == FbtSkinStdPane_EDIT && c._y == FbtSkinPosStd::CG_PARAM_Y + 53) continue;
      EXPECT_GT(zolt::test::changed_in(shot, bare, c._x, c._y, c._x + c._w, c._y + c._h), 0)
          << c._design << " at " << c._x << "," << c._y << " is a blank well";
    }
    u.gui().close();
  }
}

TEST_F(StdComposedWindow, EveryKnobAtZeroDiffersFromTheSameKnobAtOne) {
  ASSERT_EQ(open(), 0);
  int knobs = 0;
  for (int pane : {FbtSkinStdPane_OSC, FbtSkinStdPane_EFFECT, FbtSkinStdPane_BROWSER}) {
    SCOPED_TRACE(pane);
    u.gui().use_gui_pane().show_pane(pane);
    advance(0.1);
    select_a_parameter(pane);
    knobs += synqtest::expect_knobs_differ_at_0_and_1(*ns_win, shown());
  }
  EXPECT_GT(knobs, 50);
}

}  // namespace
