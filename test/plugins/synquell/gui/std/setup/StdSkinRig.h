#pragma once
// The window object's picture table loaded from the generated standard-edition skin as the
// window object loads it (a bundle folder around the skin, pictures found by name), and an
// offscreen widget window with the control set-up dressing controls from that table.

#include <sys/stat.h>
#include <unistd.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "direzi/ControlInterface.h"
#include "direzi/TimerMultiClient.h"
#include "lib/direzi/widgets/WidgetWindow.h"
#include "rezi/GraphRscMixin.h"
#include "support/SkinBundle.h"
#include "support/TempHome.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

namespace stdskin {

// The process's resources become those of a bundle holding the skin folder.
inline void make_skin_bundle() {
  static const bool made = zolt::test::use_skin_bundle("Synquell.component", SYNQUELL_STD_SKIN_DIR);
  EXPECT_TRUE(made);
}

// The whole table, loaded once per process. Picture names are known process-wide once loaded,
// so a process loads this table or a table with gaps (below), not both.
inline rezi::GraphRscMixin& skin() {
  static rezi::GraphRscMixin rsc;
  static const int ret = [] {
    make_skin_bundle();
    return rsc.graph_rsc_load_pic(FBTessalyGui::_pic_ref_arr, FBTessalyGui::NBR_PIC);
  }();
  EXPECT_EQ(ret, 0);
  return rsc;
}

// The table without some rows, as a skin lacking those pictures would load.
inline rezi::GraphRscMixin& skin_without(std::initializer_list<std::string> gaps) {
  static rezi::GraphRscMixin rsc;
  static std::vector<rezi::GraphRscMixinPicRef> rows;
  static const int ret = [&gaps] {
    make_skin_bundle();
    for (int i = 0; i < FBTessalyGui::NBR_PIC; ++i) {
      const rezi::GraphRscMixinPicRef& r = FBTessalyGui::_pic_ref_arr[i];
      bool gap = false;
      for (const std::string& g : gaps) gap = gap || g == r._name_0;
      if (!gap) rows.push_back(r);
    }
    return rsc.graph_rsc_load_pic(rows.data(), int(rows.size()));
  }();
  EXPECT_EQ(ret, 0);
  return rsc;
}

// A widget window whose set-up dresses controls from the skin and adds meters to its own fast
// timer.
class SetupWindow : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    set_background(0x202020);
    ASSERT_EQ(su.init(use_table(), fast), 0);
    rezi::GraphRscMixin::read_loaded_pics();  // as the editor does when it opens
  }
  void TearDown() override {
    fast.stop();
    fast.clear_list();
    for (const auto& c : _owned) {
      if (c->get_group() != nullptr) ctrls.erase(*c);
    }
    WidgetWindow::TearDown();
  }

  // A control that lives until the window is gone.
  template <class C>
  C& make() {
    _owned.push_back(std::make_unique<C>());
    return static_cast<C&>(*_owned.back());
  }

  virtual rezi::GraphRscMixin& use_table() { return skin(); }
  const direzi::Picture& pic(const char* name) { return use_table().get_pic(name); }

  // The window pixels of a rectangle, row by row.
  std::vector<std::uint32_t> grab(const direzi::Rect& r) {
    display();
    std::vector<std::uint32_t> out;
    for (int y = r._y1; y < r._y2; ++y) {
      for (int x = r._x1; x < r._x2; ++x) out.push_back(pixel(x, y));
    }
    return out;
  }
  // The pixels of a rectangle around a control's position (given relative to it).
  std::vector<std::uint32_t> grab_at(const direzi::ControlInterface& ctrl, const direzi::Rect& rel) {
    return grab(rel + ctrl.get_coord());
  }

  FbtGuiCtrlSetup su;
  direzi::TimerMultiClient fast;
  zolt_test::RecListener rec_arr[5];  // for the controls' events, outliving them

private:
  std::vector<std::unique_ptr<direzi::ControlInterface>> _owned;
};

}  // namespace stdskin
