#pragma once

#include <memory>
#include <vector>

#include "rezi/GuiInterface.h"

class TesttoneEditor;
class TesttoneParamEditors;

// The test product's GUI object. It records what the adapter tells it and, when the bundle's
// pictures and font can be read, shows a small editor in its window.
class TesttoneGui : public rezi::GuiInterface {
public:
  struct ParamChange {
    int index;
    float value;
    int priority;
  };

  TesttoneGui();
  ~TesttoneGui() override;

  int init() override { return 0; }
  void set_default_state() override {}
  void restore() override {}
  rezi::HostGuiInterface* get_host() const override { return _host; }
  void set_host(rezi::HostGuiInterface& host) override { _host = &host; }
  rezi::DspInterface* get_dsp() const override { return _dsp; }
  void set_dsp(rezi::DspInterface& dsp) override { _dsp = &dsp; }
  void set_msg_mgr_ptr(void* msg_mgr) override { _msg_mgr = msg_mgr; }
  void* get_msg_mgr_ptr() const override { return _msg_mgr; }
  void get_max_window_size(int& width, int& height) const override;
  void get_window_size(int& width, int& height) const override { get_max_window_size(width, height); }
  // Builds the editor on the first opening; a GUI without its resources opens an empty window.
  int open(void* parent_view) override;
  int close() override;
  void set_param(int index, float norm_value, int priority) override;
  void set_hidden_param(int, float) override {}
  void update_bank(const rezi::BankManager&) override { ++_nbr_bank_updates; }
  void set_tempo(float bpm) override {
    _tempo = bpm;
    ++_nbr_tempo_calls;
  }
  void set_control_top_layer_pic(int, int) override {}

  const std::vector<ParamChange>& use_changes() const { return _changes; }
  // Room for that many changes, so recording them from the audio thread does not allocate.
  void reserve_changes(std::size_t n) { _changes.reserve(n); }
  bool is_open() const { return _parent_view != nullptr; }
  float get_tempo() const { return _tempo; }
  int get_nbr_tempo_calls() const { return _nbr_tempo_calls; }
  int get_nbr_bank_updates() const { return _nbr_bank_updates; }
  TesttoneEditor* use_editor() const { return _editor.get(); }
  // Parameter editors built outside the editor (tests) that follow the changes as well.
  void set_param_editors(TesttoneParamEditors* eds) { _param_editors_ptr = eds; }

private:
  rezi::HostGuiInterface* _host = nullptr;
  rezi::DspInterface* _dsp = nullptr;
  void* _msg_mgr = nullptr;
  void* _parent_view = nullptr;
  std::vector<ParamChange> _changes;
  float _tempo = 0;
  int _nbr_tempo_calls = 0;
  int _nbr_bank_updates = 0;
  std::unique_ptr<TesttoneEditor> _editor;
  bool _editor_tried_flag = false;
  TesttoneParamEditors* _param_editors_ptr = nullptr;
};
