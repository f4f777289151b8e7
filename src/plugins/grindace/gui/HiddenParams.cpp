/*
 * Delivers hidden-parameter changes to the bound controls, directly on the GUI thread or through
 * per-index slots from another one. init records the calling thread, so it must run on the GUI
 * thread before changes arrive. The folder scan is separate and needs its own init.
 */
#include "HiddenParams.h"

#include <cstdio>

#include "grindace/GrindaceDsp.h"
#include "rezi/MetaPLoader.h"
#include "sys/sys_cocoa/SimpleMessageBox.h"

int HPGuiMgr::init(rezi::DspInterface& dsp) {
  GrindaceDsp& grindace = dynamic_cast<GrindaceDsp&>(dsp);
  _gui_thread = zolt::sys::CreatorThread();
  rezi::HPGuiMgr::init(grindace.use_hp_main_mgr());
  use_meta_list().resize(NBR_PARAM);
  return 0;
}

void HPGuiMgr::set_param(int index, float norm_value) {
  if (index < 0 || index >= NBR_PARAM) return;
  if (!_gui_thread.is_current()) {
    // The value is stored before the flag's release, so a flush that sees the flag also sees the
    // value. Writing 0.2 then 0.7 before a flush delivers 0.7.
    _pending_val_arr[std::size_t(index)].store(norm_value, std::memory_order_relaxed);
    _pending_flag_arr[std::size_t(index)].store(true, std::memory_order_release);
    return;
  }
  rezi::HPGuiMgr::set_param(index, norm_value);
}

void HPGuiMgr::flush_pending() {
  for (int i = 0; i < NBR_PARAM; ++i) {
    // Clearing the flag before reading means a write landing in between raises it again for the
    // next flush.
    if (_pending_flag_arr[std::size_t(i)].exchange(false, std::memory_order_acquire)) {
      rezi::HPGuiMgr::set_param(i, _pending_val_arr[std::size_t(i)].load(std::memory_order_relaxed));
    }
  }
}

void MetaPScanListener::init(rezi::MetaPLoaderReqInterface& loader_req, const std::string& dir) {
  _loader_req = &loader_req;
  _dir_selector.set_title("Choose directory to scan");
  _dir_selector.set_dir_path(dir);
}

void MetaPScanListener::ask_and_scan() {
  if (_loader_req == nullptr) return;
  const int r = _dir_selector.select_directory();
  if (r < 0) {
    char txt[64];
    std::snprintf(txt, sizeof txt, "error code: %d", r);
    sys::SimpleMessageBox box;
    box.ask("Could not find directory", txt, sys::SimpleMessageBox::Type_OK, 0);
    return;
  }
  // A positive result ends without a scan or a message.
  if (r == 0) _loader_req->dir_scan_req(std::string(_dir_selector.get_dir_path()));
}
