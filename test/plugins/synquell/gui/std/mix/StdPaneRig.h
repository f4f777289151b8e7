#pragma once
// The standard edition's editor built over the DSP rig, as the adapter builds it, on the
// edition's bundle; optionally open in an offscreen window of the editor's size, on the test
// clock, so that tests can read what it draws.

#include <FBTessalyGui.h>
#include <FBTessalyGuiData.h>
#include <GuiPane.h>
#include <GuiPaneLayout.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "../StdEditorRig.h"
#include "direzi/ControlInterface.h"
#include "direzi/CtrlGroupItem.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"
#include "rezi/MetaControl.h"

namespace stdmix {

class StdPaneRig : public guitest::GuiRig {
public:
  GuiPane& pane() { return gui.use_gui_pane(); }
  direzi::CtrlGroupItem& item(GuiPaneLayout::CgiType type) { return pane().use_pane_layout().use_cgi(type); }
  // The control bound to a parameter, null when none is.
  direzi::ControlInterface* bound(int index) { return gui.use_mcl()[std::uint64_t(index)].use_control(); }
};

// How many times a group holds a control.
inline int count_in(const direzi::CtrlGroupItem& group, const direzi::ControlInterface& ctrl) {
  int n = 0;
  for (int i = 0; i < group.get_nbr_controls(); ++i) n += (&group.use_ctrl(i) == &ctrl) ? 1 : 0;
  return n;
}

// The editor open in an offscreen window, as a host shows it.
class OpenEditor : public stdtest::StdOpenEditor<StdPaneRig> {
protected:
  OpenEditor() : StdOpenEditor(true) {}

  // The window's pixels (0xRRGGBB), written to a PNG of the given name in the test's folder.
  std::vector<uint32_t> shot(const std::string& name) {
    return win->shot(std::string(STD_MIX_OUT_DIR) + "/" + name + ".png");
  }
  static uint32_t at(const std::vector<uint32_t>& pix, int x, int y) {
    return pix[std::size_t(y) * std::size_t(FBTessalyGui::WINDOW_W) + std::size_t(x)] & 0xFFFFFF;
  }
  // Pixels of two shots that differ inside the rectangle (window coordinates, half-open) by more
  // than the rounding of a control drawn again at full opacity (a few units in a channel).
  static int diff_in(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int l, int t, int r, int btm) {
    int n = 0;
    for (int y = t; y < btm; ++y) {
      for (int x = l; x < r; ++x) {
        int d = 0;
        for (int s = 0; s < 24; s += 8) d = std::max(d, std::abs(int((at(a, x, y) >> s) & 255) - int((at(b, x, y) >> s) & 255)));
        n += (d > 8) ? 1 : 0;
      }
    }
    return n;
  }
  // The marks that wait to be drawn in the editor's view.
  std::size_t dirty_nbr() {
    std::size_t n = 0;
    for (NSView* v : host_view->zw_subviews()) n += v->zw_dirty_rects().size();
    return n;
  }
};

}  // namespace stdmix
