#include "BankFileStLd.h"

#include "BankConverter.h"
#include "FbtPresetBrowserToolkit.h"
#include "FbtPresetStLdMgr.h"
#include "SplBkgInterfaces.h"
#include "rezi/BkgInterface.h"
#include "rezi/DspInterface.h"
#include "rezi/TessLedMgr.h"
#include "rezi/ZwpbFileOp.h"
#include "rezi/PresetGuiInterpolator.h"
#include "sys/sys_cocoa/SimpleMessageBox.h"
#include "sys/sys_mac/FileOp.h"

#include <typeinfo>

namespace {

void show_error(const char* what_0, const std::string& path, int code) {
  sys::SimpleMessageBox box;
  box.ask("Error", std::string(what_0) + path + "\n\nCode " + std::to_string(code), sys::SimpleMessageBox::Type_OK, 0);
}

}  // namespace

FbtPresetBrowserToolkit& BankFileStLd::use_browser_toolkit() {
  rezi::PresetListenerToolkitBase* tk_ptr = use_toolkit();
  if (tk_ptr == nullptr) {
    throw std::bad_cast();
  }
  return dynamic_cast<FbtPresetBrowserToolkit&>(*tk_ptr);
}

FbtPresetStLdMgr& BankFileStLd::use_fbt_mgr() {
  rezi::PresetStLdMgr* mgr_ptr = use_browser_toolkit().use_stld_mgr();
  if (mgr_ptr == nullptr) {
    throw std::bad_cast();
  }
  return dynamic_cast<FbtPresetStLdMgr&>(*mgr_ptr);
}

long BankFileStLd::get_mask() {
  const PresetStLdFilter* filter_ptr = use_browser_toolkit().use_stld_filter();
  return filter_ptr != nullptr ? filter_ptr->get_exclusion_filter() : 0;
}

void BankFileStLd::change_preset_dir(const std::string& path) {
  rezi::DspInterface* dsp_ptr = use_fbt_mgr().use_dsp();
  SplGuiBkgInterface* bkg_ptr =
      (dsp_ptr != nullptr) ? dynamic_cast<SplGuiBkgInterface*>(dsp_ptr->get_bkg()) : nullptr;
  if (bkg_ptr != nullptr) {
    const std::string folder = sys::FileOp::conv_path_sys_to_port(sys::FileOp::extract_pathname(path));
    bkg_ptr->set_preset_path(0, folder.c_str());
  }
}

int BankFileStLd::load_bank_from_file(rezi::BankManager& bank, const std::string& path) {
  change_preset_dir(path);
  BankConverter converter;
  const int ret = rezi::ZwpbFileOp::load_bank(path.c_str(), bank, &converter, false);
  if (ret != 0) {
    show_error("Can't load bank file\n", path, ret);
  }
  return ret;
}

int BankFileStLd::write_bank_to_file(const rezi::BankManager& bank, const std::string& path) {
  if (sys::FileOp::is_existing(path)) {
    sys::SimpleMessageBox box;
    if (box.ask("Overwrite File?", "the bank you are saving to already exists.\n Overwrite?",
                sys::SimpleMessageBox::Type_YES_NO, 0) != 0) {
      return -1;
    }
  }
  const int ret = rezi::ZwpbFileOp::save_bank(path.c_str(), bank);
  if (ret != 0) {
    show_error("Can't save bank file\n", path, ret);
  }
  return ret;
}

void BankFileStLd::load_bank(const std::string& path, bool load_first_preset) {
  rezi::BankManager bank(0);
  if (load_bank_from_file(bank, path) == 0) {
    do_load_bank(bank, load_first_preset);
  }
}

void BankFileStLd::load_bank_preset(const std::string& path, int index) {
  rezi::BankManager bank(0);
  if (load_bank_from_file(bank, path) == 0) {
    do_load_preset(bank, index, false);
  }
}

void BankFileStLd::do_load_bank(const rezi::BankManager& bank, bool load_first_preset) {
  FbtPresetStLdMgr& mgr = use_fbt_mgr();
  const long mask = get_mask();
  if (mask == 0) {
    mgr.store(bank);
  } else {
    mgr.store_part(bank, mask);
  }
  if (load_first_preset) {
    do_load_preset(bank, 0, true);
  } else if (rezi::TessLedMgrInterface* led_ptr = use_browser_toolkit().use_led_mgr()) {
    led_ptr->reset_async(-1);
  }
}

// The program goes to the DSP through a glide of no time: its name and extra bytes at once, its
// parameters at the interpolator's first step. A manager without an interpolator sets it at once.
void BankFileStLd::do_load_preset(const rezi::BankManager& bank, int index, bool show_on_keys) {
  if (index < 0 || index >= bank.get_nbr_prog()) {
    return;
  }
  FbtPresetStLdMgr& mgr = use_fbt_mgr();
  rezi::PresetGuiInterpolator* interp = mgr.use_interpolator();
  if (interp != nullptr) {
    interp->stop_interpolation();
  }
  const auto send = [&](const rezi::ProgramSlot& prog) {
    if (interp != nullptr) {
      interp->start_interpolation(prog, 0);
    } else {
      mgr.set_cur_program(prog);
    }
  };
  const long mask = get_mask();
  if (mask == 0) {
    send(bank[index]);
    do_show_preset_name(bank[index].get_name());
  } else {
    rezi::ProgramSlot prog;
    mgr.get_cur_program(prog);
    mgr.transfer(bank[index], prog, mask);
    send(prog);
    do_show_preset_name(prog.get_name());
  }
  if (show_on_keys) {
    if (rezi::TessLedMgrInterface* led_ptr = use_browser_toolkit().use_led_mgr()) {
      led_ptr->reset_async(index);
    }
  }
}

void BankFileStLd::do_save_bank(rezi::BankManager& bank) {
  FbtPresetStLdMgr& mgr = use_fbt_mgr();
  const long mask = get_mask();
  if (mask == 0) {
    mgr.load(bank);
  } else {
    mgr.load_part(bank, mask);
  }
}

void BankFileStLd::do_save_cur_preset(rezi::BankManager& bank, int index) {
  if (index < 0 || index >= bank.get_nbr_prog()) {
    return;
  }
  FbtPresetStLdMgr& mgr = use_fbt_mgr();
  const long mask = get_mask();
  rezi::ProgramSlot cur = bank[index];
  if (mask == 0) {
    mgr.get_cur_program(cur);
  } else {
    mgr.get_cur_program_part(cur, mask);
  }
  bank[index] = cur;
  mgr.force_bank_consistancy(bank, cur);
}

void BankFileStLd::save_bank(const std::string& path) {
  rezi::BankManager bank(0);
  if (load_bank_from_file(bank, path) == 0) {
    do_save_bank(bank);
    write_bank_to_file(bank, path);
  }
  do_rescan_tree();
}

void BankFileStLd::save_cur_preset(const std::string& path, int index) {
  rezi::BankManager bank(0);
  if (load_bank_from_file(bank, path) == 0) {
    do_save_cur_preset(bank, index);
    write_bank_to_file(bank, path);
  }
  do_rescan_tree();
}
