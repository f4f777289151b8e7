/*
 * Creates the editor at the first open() that finds both a window and a host bridge, then opens
 * the window; later calls reuse that editor. If a picture cannot be read, the error is logged and
 * the window opens without an editor. Values reach the knob through set_param(), which drops them
 * while there is no editor, so open() shows the current gain itself once one is made.
 */
#include "test_effect/TestfxGui.h"

#include <stdexcept>
#include <type_traits>

#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/WindowInterface.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "rezi/DspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "test_effect/TestfxEditor.h"
#include "zolt/zdbg/Log.h"

TestfxGui::TestfxGui() = default;

// The GUI object owns its host bridge and its window; the window goes before the editor.
TestfxGui::~TestfxGui() {
  delete _host;
  // The window was given the editor's background and controls as its roots, so it must not outlive
  // them.
  delete static_cast<direzi::WindowCocoa*>(_msg_mgr);
  _editor.reset();
}

int TestfxGui::open(void* parent_view) {
  _parent_view = parent_view;
  auto* window = static_cast<direzi::WindowCocoa*>(_msg_mgr);
  if (window == nullptr) return -1;
  if (!_editor_tried_flag && _host != nullptr) {
    // Set before the attempt, so that a failed one is not repeated at each opening.
    _editor_tried_flag = true;
    try {
      // The later revision's editor also takes the GUI object (its preset section needs it).
      if constexpr (std::is_constructible_v<TestfxEditor, rezi::HostGuiInterface&, TestfxGui&>) {
        _editor = std::make_unique<TestfxEditor>(*_host, *this);
      } else {
        _editor = std::make_unique<TestfxEditor>(*_host);
      }
      _editor->attach(*window);
      if (_dsp != nullptr) _editor->show_value(0, _dsp->get_param_ref(0).get_val_norm());
    } catch (const std::runtime_error& e) {
      ZOLT_LOG_ERROR("TestfxGui::open : no editor: %1%", e.what());
      _editor.reset();
    }
  }
  return window->open(parent_view);
}

int TestfxGui::close() {
  // Without a parent view the window is left alone, so a second close() does nothing.
  if (_parent_view != nullptr && _msg_mgr != nullptr) static_cast<direzi::WindowCocoa*>(_msg_mgr)->close();
  _parent_view = nullptr;
  return 0;
}

void TestfxGui::set_param(int index, float norm_value, int) {
  if (_editor) _editor->show_value(index, norm_value);
}

void TestfxGui::attach_editor(direzi::WindowInterface& window, direzi::BackgroundItem& bkg, direzi::CtrlGroupItem& ctrls) {
  window.set_background_root(bkg);
  window.set_ctrl_group_root(ctrls);
  bkg.refresh_coord(direzi::Coord2D(0, 0));
  ctrls.refresh_coord(direzi::Coord2D(0, 0));
  window.set_max_size(direzi::Coord2D(WIDTH, HEIGHT));
  window.set_size(direzi::Coord2D(WIDTH, HEIGHT));
}
