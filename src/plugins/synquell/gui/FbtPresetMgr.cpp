#include <FbtPresetMgr.h>

#include <FBTessalyGui.h>
#include <FbtGuiLayout.h>
#include "rezi/HostGuiInterface.h"
#include "rezi/ZwpbFileOp.h"
#include "synquell/PresetGlide.h"
#include "sys/sys_mac/ResourceManager.h"

#include <algorithm>
#include <exception>

FbtPresetMgr::FbtPresetMgr(int nbr_presets) : _stld_data(nbr_presets), _pane_mgr(nbr_presets) {}

int FbtPresetMgr::init(FBTessalyGui& gui, const char* bank_name_0) {
  _gui_ptr = &gui;
  rezi::DspInterface* dsp_ptr = gui.get_dsp();
  rezi::HostGuiInterface* host_ptr = gui.get_host();
  _bank.set_nbr_prog(_stld_data.get_nbr_presets());
  if (dsp_ptr != nullptr && host_ptr != nullptr) {
    _interpolator.init(*dsp_ptr, *host_ptr, gui.use_gui_layout().use_cgi(0));
  }
  _stld_mgr.set_interpolator(_interpolator);
  _stld_mgr.set_bank_man(_bank);
  if (dsp_ptr != nullptr) {
    _stld_mgr.set_dsp(*dsp_ptr);
  }
  if (host_ptr != nullptr) {
    _stld_mgr.set_host(*host_ptr);
  }
  _pane_mgr.init(gui, _stld_mgr, _stld_data);
  _browser_mgr.init(gui, _stld_mgr, _stld_data);

  int ret = 0;
  if (bank_name_0 != nullptr) {
    std::int64_t len = 0;
    const unsigned char* data_ptr = nullptr;
    try {
      data_ptr = sys::get_resource("ZWPB", bank_name_0, len);
    } catch (const std::exception&) {
      data_ptr = nullptr;  // no such resource
    }
    if (data_ptr == nullptr) {
      ret = -1;
    } else {
      rezi::BankManager factory(0);
      ret = rezi::ZwpbFileOp::load_bank_mem(data_ptr, len, factory, nullptr, false);
      if (ret == 0) {
        set_bank_from_dsp(factory);
        if (host_ptr != nullptr) {
          host_ptr->update_dsp_bank(_bank);
        }
      }
    }
  }
  _stld_mgr.init(FbtPresetStLdMgr::_default_author_0);
  _init_flag = true;
  return ret;
}

void FbtPresetMgr::set_bank_from_dsp(const rezi::BankManager& bank) {
  const int count = std::min(bank.get_nbr_prog(), _stld_data.get_nbr_presets());
  for (int i = 0; i < count && i < _bank.get_nbr_prog(); ++i) {
    _bank[i] = bank[i];
  }
}

void FbtPresetMgr::set_bank(const rezi::BankManager& bank) {
  set_bank_from_dsp(bank);
  if (rezi::HostGuiInterface* host_ptr = (_gui_ptr != nullptr) ? _gui_ptr->get_host() : nullptr) {
    host_ptr->update_dsp_bank(_bank);
  }
}

void FbtPresetMgr::restore() {
  if (!_init_flag) {
    return;
  }
  preset_glide_stop(_stld_mgr);
  if (_browser_mgr.is_initialised()) {
    _browser_mgr.save_persistent_path();
  }
  _init_flag = false;
}
