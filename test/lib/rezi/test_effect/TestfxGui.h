#pragma once

#include <memory>

#include "rezi/GuiInterface.h"
#include "rezi/GuiSetupInterface.h"
#include "rezi/SetupMgr.h"

class TestfxEditor;
namespace direzi {
class BackgroundItem;
class CtrlGroupItem;
class WindowInterface;
}  // namespace direzi

// The test effect's GUI object: a window of one knob (the gain) on the test product's
// background, when the bundle's pictures can be read; the setup manager for the adapter.
class TestfxGui : public rezi::GuiInterface, public rezi::GuiSetupInterface {
public:
  static constexpr int WIDTH = 320;
  static constexpr int HEIGHT = 200;

  TestfxGui();
  ~TestfxGui() override;

  int init() override { return 0; }
  void set_default_state() override {}
  void restore() override {}
  rezi::HostGuiInterface* get_host() const override { return _host; }
  void set_host(rezi::HostGuiInterface& host) override { _host = &host; }
  rezi::DspInterface* get_dsp() const override { return _dsp; }
  void set_dsp(rezi::DspInterface& dsp) override { _dsp = &dsp; }
  void set_msg_mgr_ptr(void* msg_mgr) override { _msg_mgr = msg_mgr; }
  void* get_msg_mgr_ptr() const override { return _msg_mgr; }
  void get_max_window_size(int& width, int& height) const override {
    width = WIDTH;
    height = HEIGHT;
  }
  void get_window_size(int& width, int& height) const override { get_max_window_size(width, height); }
  int open(void* parent_view) override;
  int close() override;
  void set_param(int index, float norm_value, int priority) override;
  void set_hidden_param(int, float) override {}
  void update_bank(const rezi::BankManager&) override {}
  void set_tempo(float) override {}
  void set_control_top_layer_pic(int, int) override {}

  rezi::SetupMgr& use_setup_mgr() override { return _setup_mgr; }
  // Puts an editor's background and controls into the window, at the editor's size.
  static void attach_editor(direzi::WindowInterface& window, direzi::BackgroundItem& bkg, direzi::CtrlGroupItem& ctrls);
  bool is_open() const { return _parent_view != nullptr; }

private:
  rezi::HostGuiInterface* _host = nullptr;
  rezi::DspInterface* _dsp = nullptr;
  void* _msg_mgr = nullptr;
  void* _parent_view = nullptr;
  rezi::SetupMgr _setup_mgr{true, false};
  std::unique_ptr<TestfxEditor> _editor;
  bool _editor_tried_flag = false;
};
