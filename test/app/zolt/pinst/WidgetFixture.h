// The fixture of the widget tests: an engine, the main loop on the offscreen window server, and
// frames stepped by hand (what was recorded replayed, then the animator's tick).
#pragma once

#include "zolt/kiva/widget/BundleView.h"
#include "zolt/kival/Window.h"
#include "zolt/kivak/RectFilled.h"
#include "zolt/pinst/Engine.h"
#include "zolt/pinst/WidgetWindow.h"

#include "../../../lib/zolt/kival/TestFrames.h"
#include "../../../lib/zolt/kivak/SceneFixture.h"

#include "platform/carbon/hitoolbox/Driver.h"
#include "platform/carbon/hitoolbox/Menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace zolt::pinst::test {

namespace drv = platform::carbon;
using kivak::test::list_atoms;
using kivak::test::replay;

// A widget of one filled rectangle in slot 0, to watch what the base does with its window.
class WidgetPatch : public WidgetBase {
public:
  void show() override {}
  kivak::RectFilled* get_patch() const { return _patch.get(); }
  void move(float x) {
    if (_patch) {
      _patch->origin = kiva::Point(x, 0);
    }
  }

protected:
  void do_bind() override {
    if (kivak::PrimitiveContainer* layer_ptr = use_slot_layer()) {
      _patch = new kivak::RectFilled;
      layer_ptr->push_back(*_patch);
    }
  }
  void do_window_gone() override { _patch.release(); }

private:
  kivak::AutoPrimPtr<kivak::RectFilled> _patch;
};

class WidgetTest : public kivak::test::SceneTest {
protected:
  ~WidgetTest() override {
    replay();
    _main.pump();
    drv::reset_driver();
  }
  template <class W>
  W& bind(W& widget) {
    widget.bind(_engine, _next_ref++);
    return widget;
  }
  // As the engine makes one: bound, current, laid out.
  std::unique_ptr<WidgetWindow> make_window(int width, int height) {
    auto window_uptr = std::make_unique<WidgetWindow>("Installer");
    bind(*window_uptr);
    _engine.set_current_window(window_uptr.get());
    window_uptr->layout(width, height);
    return window_uptr;
  }
  // One frame: what was recorded replayed, then the animator's tick applies the assignments.
  void settle() { kivak::test::frame(_time += 0.1); }
  static WindowRef sys(const WidgetWindow& w) { return w.get_system_window()->get_system_window(); }
  static int count_edit_menus() {
    const drv::MenuBarRecord bar = drv::menu_bar();
    return int(std::count_if(bar.menus.begin(), bar.menus.end(),
                             [](const drv::MenuRecord& m) { return m.title == "Edit"; }));
  }

  kival::test::MainLoopFixture _main;
  Engine _engine;
  int _next_ref = 1;
  double _time = 0;
};

inline void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace zolt::pinst::test
