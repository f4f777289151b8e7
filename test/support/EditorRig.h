#pragma once
// A product's editor built over its own DSP object without a host window, as the adapters make
// them: the DSP with the effects' host bridge double (owned by the DSP once handed over), the
// editor with a GUI-side host that records every parameter change it was sent, and an offscreen
// toolkit window (both owned by the editor). The skin comes from the bundle folder given.
// Header-only: include it in a test that links the product's editor and the toolkit.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "support/BankHost.h"
#include "support/HostDspDouble.h"
#include "support/SkinBundle.h"

namespace zolt::test {

// The GUI-side host: every parameter change it was sent, with its priority.
struct RecordingGuiHost : BankHost {
  struct Sent {
    int index;
    float value;
    int priority;
  };
  std::vector<Sent>* sent = nullptr;
  // The programs handed over whole (a preset recall and its fade), when set.
  std::vector<rezi::ProgramSlot>* programs = nullptr;
  bool set_param(int index, float value, int priority) override {
    if (sent != nullptr) sent->push_back({index, value, priority});
    return true;
  }
  void set_program(const rezi::ProgramSlot& slot, int) override {
    if (programs != nullptr) programs->push_back(slot);
  }
};

// A host's view of w x h on the offscreen window server for an editor to open in.
struct HostView {
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  NSWindow* win;
  NSView* view;
  HostView(int w, int h)
      : win(NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 300, w, h), 0, 2, NO)),
        view(NSView::alloc()->initWithFrame(NSMakeRect(0, 0, w, h))) {
    win->contentView()->addSubview(view);
    view->release();
  }
  ~HostView() {
    win->release();
    pool->drain();
  }
  HostView(const HostView&) = delete;
  HostView& operator=(const HostView&) = delete;
};

template <class DSP, class GUI>
struct EditorRig {
  std::vector<RecordingGuiHost::Sent> sent;
  // Filled once record_programs() was called: a copy per program handed over allocates, which
  // the allocation-counting tests must not see.
  std::vector<rezi::ProgramSlot> programs;
  RecordingGuiHost* recording_host = nullptr;
  void record_programs() { recording_host->programs = &programs; }
  HostDspDouble& dsp_host = *new HostDspDouble;
  std::unique_ptr<DSP> dsp = std::make_unique<DSP>();
  std::unique_ptr<GUI> gui = std::make_unique<GUI>();

  // bundle_name_0 and skin_dir_0: the bundle whose resources the process takes (made once per
  // product and process), and its skin.
  // window: the editor's window (a plain offscreen one when null); before_gui: what the test
  // sets on the DSP object before the editor is made.
  EditorRig(const char* bundle_name_0, const char* skin_dir_0, double can_tempo,
            direzi::WindowInterface* window = nullptr, const std::function<void(DSP&)>& before_gui = {}) {
    static const bool made = use_skin_bundle(bundle_name_0, skin_dir_0);
    EXPECT_TRUE(made);
    dsp_host.can_tempo = can_tempo;
    dsp->set_host(dsp_host);
    EXPECT_EQ(dsp->init(), 0);
    dsp->set_default_state();
    dsp->set_sample_freq(44100);
    if (before_gui) before_gui(*dsp);
    auto* host = new RecordingGuiHost;
    host->sent = &sent;
    recording_host = host;
    gui->set_host(*host);
    gui->set_dsp(*dsp);
    gui->set_msg_mgr_ptr(window != nullptr ? static_cast<void*>(window)
                                        : static_cast<void*>(new direzi::WindowCocoa(direzi::Coord2D(100, 100))));
    EXPECT_EQ(gui->init(), 0);
    gui->set_default_state();
    // An editor that builds its controls when it first opens builds them here, as that opening would.
    if constexpr (requires { gui->ensure_built(); }) {
      EXPECT_EQ(gui->ensure_built(), 0);
    }
  }
  ~EditorRig() { gui.reset(); }
  EditorRig(const EditorRig&) = delete;
  EditorRig& operator=(const EditorRig&) = delete;
  direzi::ControlInterface* ctrl(int index) { return gui->use_mcl()[std::uint64_t(index)].use_control(); }
};

// An editor whose window cannot open (a host that gives no view) reports the failure and stays
// closed; it then opens in a real view and closes as usual.
template <class Rig>
void expect_a_failed_open_leaves_the_editor_closed(Rig& rig) {
  EXPECT_NE(rig.gui->open(nullptr), 0);
  EXPECT_FALSE(rig.gui->is_opened());
  EXPECT_EQ(rig.gui->close(), 0);
  int w = 0, h = 0;
  rig.gui->get_max_window_size(w, h);
  HostView view(w, h);
  EXPECT_EQ(rig.gui->open(view.view), 0);
  EXPECT_TRUE(rig.gui->is_opened());
  EXPECT_EQ(rig.gui->close(), 0);
  EXPECT_FALSE(rig.gui->is_opened());
}

}  // namespace zolt::test
