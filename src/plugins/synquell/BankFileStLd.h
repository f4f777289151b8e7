#pragma once
// The browser's disk load path: bank files read into the GUI bank (and the DSP), one program
// of a bank file made the current program, the GUI bank or the current program saved into an
// existing bank file. Excluded parts (the browser's part filter) keep their current values.
// Bank files pass the instrument's bank check before anything of them is used.
//
// Reaches everything through its toolkit, which must be the browser's (std::bad_cast
// otherwise), with the instrument's store/load manager.

#include "direzi/TextBox.h"
#include "rezi/PresetStLdMgr.h"

#include <string>

class FbtPresetBrowserToolkit;
class FbtPresetStLdMgr;

class BankFileStLd : public rezi::PresetListenerBase {
public:
  ~BankFileStLd() override = default;

  // The box that shows the name of a program made current by a load; not owned.
  void set_cur_preset_name_tb(direzi::TextBox& tb) { _name_tb_ptr = &tb; }
  void change_preset_dir(const std::string& path);
  // 0 or the bank-file error code (an error box was shown).
  int load_bank_from_file(rezi::BankManager& bank, const std::string& path);
  // 0, -1 when the user declined to overwrite, or the bank-file error code.
  int write_bank_to_file(const rezi::BankManager& bank, const std::string& path);
  void load_bank(const std::string& path, bool load_first_preset);
  void load_bank_preset(const std::string& path, int index);
  void save_bank(const std::string& path);
  void save_cur_preset(const std::string& path, int index);

  void do_load_bank(const rezi::BankManager& bank, bool load_first_preset);
  void do_load_preset(const rezi::BankManager& bank, int index, bool show_on_keys);
  void do_save_bank(rezi::BankManager& bank);
  void do_save_cur_preset(rezi::BankManager& bank, int index);

  // The name of the program that the last preset load made current.
  const std::string& get_shown_name() const { return _shown_name; }

protected:
  // After a save: the tree listener rebuilds and shows the bank tree.
  virtual void do_rescan_tree() {}
  // The name of the loaded program, kept and shown in the current-preset name box when set.
  virtual void do_show_preset_name(const std::string& name) {
    _shown_name = name;
    if (_name_tb_ptr != nullptr) {
      _name_tb_ptr->set_text(name.c_str());
      _name_tb_ptr->refresh_display();
    }
  }

private:
  FbtPresetBrowserToolkit& use_browser_toolkit();
  FbtPresetStLdMgr& use_fbt_mgr();
  long get_mask();

  direzi::TextBox* _name_tb_ptr = nullptr;
  std::string _shown_name;
};
