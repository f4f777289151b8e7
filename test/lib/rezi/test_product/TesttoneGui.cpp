/*
 * Owns the window and the editor shown in it, and passes parameter changes on to whichever editors
 * exist. The host bridge, DSP and window pointer have to be set before open can build the editor.
 */
#include "TesttoneGui.h"

#include <stdexcept>

#include "TesttoneEditor.h"
#include "TesttoneParamEditors.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "rezi/HostGuiInterface.h"
#include "zolt/zdbg/Log.h"

// Defaulted here because the header only declares TesttoneEditor, and the unique_ptr member needs
// the complete type.
TesttoneGui::TesttoneGui() = default;

// The GUI object owns its host bridge and its window; the window goes before the editor whose
// trees it shows.
TesttoneGui::~TesttoneGui() {
  delete _host;
  delete static_cast<direzi::WindowCocoa*>(_msg_mgr);
  _editor.reset();
}

void TesttoneGui::get_max_window_size(int& width, int& height) const {
  width = TesttoneEditor::WIDTH;
  height = TesttoneEditor::HEIGHT;
}

int TesttoneGui::open(void* parent_view) {
  _parent_view = parent_view;
  auto* window = static_cast<direzi::WindowCocoa*>(_msg_mgr);
  if (window == nullptr) return -1;
  if (!_editor_tried_flag && _dsp != nullptr && _host != nullptr) {
    // Set before the attempt, so a failed build is not retried at the next opening.
    _editor_tried_flag = true;
    try {
      _editor = std::make_unique<TesttoneEditor>(*_dsp, *_host);
      _editor->attach(*window);
    } catch (const std::runtime_error& e) {
      ZOLT_LOG_ERROR("TesttoneGui::open : no editor: %1%", e.what());
      _editor.reset();
    }
  }
  return window->open(parent_view);
}

int TesttoneGui::close() {
  if (_parent_view != nullptr && _msg_mgr != nullptr) static_cast<direzi::WindowCocoa*>(_msg_mgr)->close();
  // Clearing the parent makes a second close skip the window.
  _parent_view = nullptr;
  return 0;
}

void TesttoneGui::set_param(int index, float norm_value, int priority) {
  _changes.push_back({index, norm_value, priority});
  if (_editor) {
    _editor->show_value(index, norm_value);
    _editor->use_param_editors().set_param(index, norm_value, priority);
  }
  if (_param_editors_ptr != nullptr) _param_editors_ptr->set_param(index, norm_value, priority);
}
