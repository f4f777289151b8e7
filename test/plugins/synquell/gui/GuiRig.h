#pragma once
// The instrument's editor built over the DSP rig, as the adapter builds it, on an offscreen
// window of the edition's size, with a host bridge that plays the recording host (and names the
// plug-in folder the test gives). Like the host's event loop, the rig
// holds an autorelease pool while the editor lives: a click into the editor may reach the Cocoa
// window (a pop-up menu), which autoreleases what it makes.

#include <functional>
#include <string>
#include <utility>

#include "DspRig.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "rezi/HostGuiInterface.h"
#include "sys/sys_cocoa/LocalAutoreleasePool.h"
#include <FBTessalyGui.h>
#include <FBTessalyGuiData.h>

namespace guitest {

class GuiHost : public rezi::HostGuiInterface {
public:
  explicit GuiHost(RigHost& host, std::string plugin_dir = "") : _host(host), _plugin_dir(std::move(plugin_dir)) {}
  void init() override {}
  double get_property(const char* name) const override { return _host.get_property(name); }
  std::string get_string_property(const char*) const override { return ""; }
  bool is_param_free(int index, int priority) override { return _host.is_param_free(index, priority); }
  bool reserve_param(int index, int priority) override { return _host.reserve_param(index, priority); }
  void release_param(int, int) override {}
  bool set_param(int index, float v, int priority) override { return _host.set_param(index, v, priority); }
  void set_program(const rezi::ProgramSlot&, int) override {}
  void update_dsp_bank(const rezi::BankManager&) override {}
  int resize_window(int, int) override { return 0; }
  std::string get_plugin_dir() override { return _plugin_dir; }
  rezi::MidiMgr* use_midi_interface() override { return &_host.midi; }

private:
  RigHost& _host;
  std::string _plugin_dir;
};

class GuiRig : public DspRig {
public:
  // after_init runs between the editor's init and its default state (e.g. to store settings the
  // default state reads).
  explicit GuiRig(const std::string& plugin_dir = "", const std::function<void(GuiRig&)>& after_init = {}) {
    if (!ok) return;
    gui.set_host(*new GuiHost(*host, plugin_dir));  // owned by the GUI object
    gui.set_dsp(dsp);
    gui.set_msg_mgr_ptr(new direzi::WindowCocoa(direzi::Coord2D(FBTessalyGui::WINDOW_W, FBTessalyGui::WINDOW_H)));
    ok = gui.init() == 0;
    if (ok && after_init) after_init(*this);
    if (ok) gui.set_default_state();
    if (ok) ok = gui.ensure_built() == 0;  // as the editor's first opening builds it
  }
  FBTessalyGuiData& data() { return gui.use_data(); }

  sys::LocalAutoreleasePool pool;  // drained after the editor is gone
  FBTessalyGui gui;
};

}  // namespace guitest
