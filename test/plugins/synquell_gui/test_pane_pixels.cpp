// The greying of the panes' knobs as drawn: the editor open in its window, pictures of the
// window before and after a value that greys a knob.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "platform/cocoa/WindowServer.h"
#include "support/TempHome.h"
#include <GuiPane.h>

namespace {

struct PanePixels : synqtest::EditorFixture {
  std::vector<uint32_t> shot() {
    ns_win->display();
    const std::string path = zolt::test::temp_home() + "/pane_shot.png";
    std::string err;
    EXPECT_TRUE(platform::cocoa::write_png(*ns_win, path, err)) << err;
    std::vector<uint32_t> pix;
    int w = 0;
    int h = 0;
    EXPECT_TRUE(platform::cocoa::read_png(path, pix, w, h, err)) << err;
    EXPECT_EQ(w, 965);
    EXPECT_EQ(h, 565);
    return pix;
  }
  // Summed colour difference of the two pictures in the square of 2 r around the control.
  static long diff_around(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                          const direzi::ControlInterface& ctrl, int r = 15) {
    long sum = 0;
    const direzi::Coord2D c = ctrl.get_coord();
    for (int y = c._y - r; y < c._y + r; ++y) {
      for (int x = c._x - r; x < c._x + r; ++x) {
        if (x < 0 || y < 0 || x >= 965 || y >= 565) continue;
        const uint32_t p = a[size_t(y) * 965 + size_t(x)];
        const uint32_t q = b[size_t(y) * 965 + size_t(x)];
        for (int s = 0; s < 24; s += 8) sum += std::abs(int((p >> s) & 255) - int((q >> s) & 255));
      }
    }
    return sum;
  }
  GuiPane& pane() { return u.gui().use_gui_pane(); }
};

TEST_F(PanePixels, GreyedBandKnobsAreDrawnFainter) {
  ASSERT_EQ(open(), 0);
  pane().show_pane(2);
  GuiPaneEffectBand& b0 = pane().use_pane_effect().use_band(0);
  GuiPaneEffectBand& b1 = pane().use_pane_effect().use_band(1);
  struct Case {
    int index;
    float active;
    float greyed;
    GuiPaneEffectBand* band;
    int greyed_offset;     // the knob drawn fainter
    int untouched_offset;  // a knob that stays as it was
  };
  const Case case_arr[] = {
      {666, 0.0f, 3 / 29.0f, &b0, 43, 29},    {666, 0.0f, 10 / 29.0f, &b0, 43, 29}, {666, 0.0f, 1.0f, &b0, 43, 29},
      {666, 0.0f, 24 / 29.0f, &b0, 29, 43},   {666, 0.0f, 25 / 29.0f, &b0, 29, 43}, {723, 0.5f, 0.0049f, &b0, 57, 99},
      {723, 0.5f, 0.0049f, &b0, 85, 113},     {632, 0.0f, 1.0f, &b1, 0, 15},       {633, 0.0f, 1.0f, &b1, 15, 0},
  };
  for (const Case& c : case_arr) {
    u.gui().set_param(c.index, c.active, 100);
    const std::vector<uint32_t> before = shot();
    u.gui().set_param(c.index, c.greyed, 100);
    const std::vector<uint32_t> after = shot();
    EXPECT_GT(diff_around(before, after, *c.band->use_ctrl(c.greyed_offset)), 2000) << c.index << " " << c.greyed;
    EXPECT_EQ(diff_around(before, after, *c.band->use_ctrl(c.untouched_offset)), 0) << c.index << " " << c.greyed;
    u.gui().set_param(c.index, c.active, 100);
    EXPECT_EQ(diff_around(before, shot(), *c.band->use_ctrl(c.greyed_offset)), 0) << c.index;
  }
  // Linked, band 0 keeps its knobs.
  u.gui().set_param(632, 0.0f, 100);
  const std::vector<uint32_t> before = shot();
  u.gui().set_param(632, 1.0f, 100);
  EXPECT_EQ(diff_around(before, shot(), *b0.use_ctrl(0)), 0);
}

TEST_F(PanePixels, NormalPlaybackDimsTheSyncControls) {
  ASSERT_EQ(open(), 0);
  pane().show_pane(1);
  GuiPaneOscItem& item = pane().use_pane_osc().use_osc_pane(0);
  u.gui().set_param(115, 1.0f, 100);  // "Sync"
  const std::vector<uint32_t> sync = shot();
  u.gui().set_param(115, 0.0f, 100);  // "Normal"
  const std::vector<uint32_t> normal = shot();
  for (int offset : {28, 42, 70, 56, 84, 98}) {
    EXPECT_GT(diff_around(sync, normal, *item.use_ctrl(offset)), 500) << offset;
  }
  // The master tuning and the auto-gain (its neighbour, sync speed, close below it) stay.
  for (int offset : {0, 14, 112}) {
    EXPECT_EQ(diff_around(sync, normal, *item.use_ctrl(offset), 8), 0) << offset;
  }
}

}  // namespace

namespace {

TEST_F(PanePixels, SwitchingPanesRepaintsThePaneArea) {
  ASSERT_EQ(open(), 0);
  pane().show_pane(0);
  const std::vector<uint32_t> browser = shot();
  pane().show_pane(2);
  const std::vector<uint32_t> effect = shot();
  pane().show_pane(0);
  const std::vector<uint32_t> again = shot();
  // The pane area (right of 117, below 148) changes as a whole and comes back exactly.
  long changed = 0;
  for (int y = 148; y < 565; ++y) {
    for (int x = 117; x < 965; ++x) changed += browser[size_t(y) * 965 + size_t(x)] != effect[size_t(y) * 965 + size_t(x)];
  }
  EXPECT_GT(changed, (965 - 117) * (565 - 148) / 4);
  EXPECT_EQ(browser, again);
  // Above the pane area nothing moves.
  for (int y = 0; y < 140; ++y) {
    for (int x = 0; x < 965; ++x) ASSERT_EQ(browser[size_t(y) * 965 + size_t(x)], effect[size_t(y) * 965 + size_t(x)]);
  }
}

}  // namespace

namespace {

TEST_F(PanePixels, ClicksOnTheSampleNameAskForAFileOrReleaseTheSample) {
  ASSERT_EQ(open(), 0);
  pane().show_pane(1);
  ns_win->display();
  platform::cocoa::clear_stand_in();
  const direzi::Coord2D at = pane().use_pane_osc().use_osc_pane(1).use_name_tb().get_coord();
  platform::cocoa::click_at(*ns_win, at._x + 20, at._y + 6, platform::cocoa::MouseButton::RIGHT);
  EXPECT_TRUE(platform::cocoa::take_panel_runs().empty());
  platform::cocoa::click_at(*ns_win, at._x + 20, at._y + 6);
  const std::vector<platform::cocoa::PanelRun> runs = platform::cocoa::take_panel_runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].title, "Load Sample File");
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
}

}  // namespace

namespace {

// Each band's box under its third knob names what that knob does for the filter type ("Fatn."
// for the low pass the bands open with): its text shows through the glass laid over it.
TEST_F(PanePixels, TheBandsKnobNameBoxShowsItsText) {
  ASSERT_EQ(open(), 0);
  pane().show_pane(2);
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(b);
    direzi::TextBox& tb = pane().use_pane_effect().use_band(b).use_filt_type_ctrl().use_label_tb();
    ASSERT_STREQ(tb.get_text(), "Fatn.");
    const std::vector<uint32_t> named = shot();
    tb.set_text("");
    tb.refresh_display();
    const std::vector<uint32_t> blank = shot();
    EXPECT_GT(diff_around(named, blank, tb, 40), 500);
  }
}

}  // namespace
