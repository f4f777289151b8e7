// The controls of an open editor (either edition's) as the window shows them: their real boxes in
// window coordinates, and the window's pixels, for checks that every control draws itself.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/Knob.h"
#include "platform/cocoa/WindowServer.h"
#include "support/EditorShots.h"
#include "support/TempHome.h"
#include <FBTessalyGui.h>
#include <FbtGuiLayout.h>
#include <GuiPane.h>
#include <GuiPaneLayout.h>

namespace synqtest {

struct Shown {
  direzi::Rect box;  // window coordinates
  direzi::Coord2D at;
  direzi::ControlInterface* ctrl;
};

// Every control the window shows now, from the window's control groups and the panes' ones.
inline std::vector<Shown> shown_controls(FBTessalyGui& gui) {
  std::vector<Shown> out;
  auto take = [&out](direzi::CtrlGroupItem& g) {
    for (int i = 0; i < g.get_nbr_controls(); ++i) {
      direzi::ControlInterface& c = g.use_ctrl(i);
      const direzi::Rect& b = c.get_box();
      // One-pixel helpers (the panes' custom hit areas) are not controls a user sees.
      if (!c.is_shown() || (b._x2 - b._x1) * (b._y2 - b._y1) <= 4) continue;
      const direzi::Coord2D p = c.get_coord();
      out.push_back({direzi::Rect(p._x + b._x1, p._y + b._y1, p._x + b._x2, p._y + b._y2), p, &c});
    }
  };
  FbtGuiLayout& l = gui.use_gui_layout();
  for (int i = 0; i < FbtGuiLayout::NBR_CGI; ++i) take(l.use_cgi(i));
  GuiPaneLayout& p = gui.use_gui_pane().use_pane_layout();
  for (int i = 0; i < GuiPaneLayout::CgiType_NBR_ELT; ++i) take(p.use_cgi(GuiPaneLayout::CgiType(i)));
  return out;
}

// The window's pixels now.
inline zolt::test::Shot pixels_of(NSWindow& win) {
  win.display();
  const std::string path = zolt::test::temp_home() + "/composed.png";
  std::string err;
  EXPECT_TRUE(platform::cocoa::write_png(win, path, err)) << err;
  return zolt::test::read_shot(path);
}

// Every knob among the shown controls is drawn differently at 0 and at 1; the count of knobs.
inline int expect_knobs_differ_at_0_and_1(NSWindow& win, const std::vector<Shown>& ctrls) {
  std::vector<Shown> ks;
  for (const Shown& s : ctrls) {
    if (dynamic_cast<direzi::Knob*>(s.ctrl) != nullptr) ks.push_back(s);
  }
  for (const Shown& k : ks) k.ctrl->set_val_auto(0.0, 100);
  const zolt::test::Shot at_0 = pixels_of(win);
  for (const Shown& k : ks) k.ctrl->set_val_auto(1.0, 100);
  const zolt::test::Shot at_1 = pixels_of(win);
  for (const Shown& k : ks) {
    EXPECT_GT(zolt::test::changed_in(at_0, at_1, k.box._x1, k.box._y1, k.box._x2, k.box._y2), 0)
        << "the knob at " << k.at._x << "," << k.at._y << " looks the same at 0 and 1";
  }
  return int(ks.size());
}

}  // namespace synqtest
