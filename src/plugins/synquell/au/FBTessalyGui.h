#pragma once
// The instrument's GUI object until its editor exists: it takes what the adapter tells it and
// opens no window. It owns the window and the host bridge that the adapter gives it.

#include "rezi/GuiInterface.h"

class FBTessalyGui : public rezi::GuiInterface {
public:
  static constexpr int WIDTH = 1000;
  static constexpr int HEIGHT = 700;

  FBTessalyGui() = default;
  ~FBTessalyGui() override;
  FBTessalyGui(const FBTessalyGui&) = delete;
  FBTessalyGui& operator=(const FBTessalyGui&) = delete;

  int init() override { return 0; }
  void set_default_state() override {}
  void restore() override {}
  rezi::HostGuiInterface* get_host() const override { return _host; }
  void set_host(rezi::HostGuiInterface& host) override;
  rezi::DspInterface* get_dsp() const override { return _dsp; }
  void set_dsp(rezi::DspInterface& dsp) override { _dsp = &dsp; }
  void set_msg_mgr_ptr(void* msg_mgr) override;
  void* get_msg_mgr_ptr() const override { return _msg_mgr; }
  void get_max_window_size(int& width, int& height) const override {
    width = WIDTH;
    height = HEIGHT;
  }
  void get_window_size(int& width, int& height) const override { get_max_window_size(width, height); }
  void open(void*) override {}
  void close() override {}
  void set_param(int, float, int) override {}
  void set_hidden_param(int, float) override {}
  void update_bank(const rezi::BankManager&) override {}
  void set_tempo(float) override {}
  void set_control_top_layer_pic(int, int) override {}

private:
  rezi::HostGuiInterface* _host = nullptr;
  rezi::DspInterface* _dsp = nullptr;
  void* _msg_mgr = nullptr;
};
