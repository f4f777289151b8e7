#pragma once
// The GUI end of the effect's hidden-parameter bus, with its seven settings (morph mode, MIDI
// channel, keyboard mapping, sensitivity, morph time, input and output spectrum shown), and the
// action that scans a chosen folder for the program-change mapping.

#include <array>
#include <atomic>
#include <string>

#include "direzi/DefaultEventListener.h"
#include "direzi/MenuItem.h"
#include "rezi/HPListenerBase.h"
#include "sys/sys_cocoa/DirectorySelector.h"
#include "zolt/sys/CreatorThread.h"

namespace rezi {
class DspInterface;
class MetaPLoaderReqInterface;
}  // namespace rezi

// Bus changes move the bound controls as automatic changes (priority 0). A change reported on
// another thread than the one that ran init (a host restoring its state there) is kept, the
// latest per index, until flush_pending runs on the GUI thread (the editor's shared timer, or
// the next opening of its window).
class HPGuiMgr : public rezi::HPGuiMgr {
public:
  static constexpr int NBR_PARAM = 7;

  // The DSP must be the effect's: another one throws std::bad_cast. 0.
  int init(rezi::DspInterface& dsp);
  void set_param(int index, float norm_value) override;
  int get_nbr_param() const override { return NBR_PARAM; }
  rezi::HPMetaControlList* use_hp_mcl() { return &use_meta_list(); }
  void flush_pending();

private:
  // The thread that ran init.
  zolt::sys::CreatorThread _gui_thread;
  std::array<std::atomic<float>, NBR_PARAM> _pending_val_arr{};
  std::array<std::atomic<bool>, NBR_PARAM> _pending_flag_arr{};
};

// "Program Change assignation": asks for a folder and hands it to the engine's loader.
class MetaPScanListener : public direzi::DefaultEventListener, public direzi::MenuListenerInterface {
public:
  void init(rezi::MetaPLoaderReqInterface& loader_req, const std::string& dir);
  // Until the next init, nothing is asked or scanned.
  void restore() { _loader_req = nullptr; }
  void ask_and_scan();
  int do_act() override {
    ask_and_scan();
    return 0;
  }
  void send_custom_event(long code, void*) override {
    if (code == 0) ask_and_scan();
  }
  const sys::DirectorySelector& use_dir_selector() const { return _dir_selector; }

private:
  rezi::MetaPLoaderReqInterface* _loader_req = nullptr;
  sys::DirectorySelector _dir_selector;
};
