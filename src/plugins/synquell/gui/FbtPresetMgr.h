#pragma once
// The editor's owner of everything about programs: the GUI copy of the bank, the store/load
// data and manager that act on it, the GUI preset interpolator, the preset pane and the
// on-disk browser. The GUI bank follows the DSP's (set_bank_from_dsp); every change made in
// the editor hands the whole GUI bank to the DSP.

#include <BrowserPresetMgr.h>
#include <GuiPart.h>
#include <PanePresetMgr.h>
#include "rezi/BankManager.h"
#include "rezi/PresetStLdMgr.h"
#include "synquell/FbtPresetStLdMgr.h"

#include "rezi/PresetGuiInterpolator.h"

class FbtPresetMgr : public GuiPart {
public:
  explicit FbtPresetMgr(int nbr_presets);
  ~FbtPresetMgr() override = default;

  // Connects the store/load side, the pane and the browser, and loads the factory bank of that
  // resource name (none for null): 0, -1 without such a resource, or the bank reader's code.
  int init(FBTessalyGui& gui, const char* bank_name_0);
  // Copies as many programs as both banks hold; flags stay. Sends nothing.
  void set_bank_from_dsp(const rezi::BankManager& bank);
  // The same, then the whole GUI bank to the DSP (after init only).
  void set_bank(const rezi::BankManager& bank);
  void set_bank_dir(const char* dir_0) { _browser_mgr.set_bank_dir(dir_0); }
  // Stops a glide and stores the browser path; once after each init.
  void restore();
  int get_nbr_presets() const { return _stld_data.get_nbr_presets(); }
  bool is_initialised() const { return _init_flag; }

  rezi::BankManager& use_bank() { return _bank; }
  rezi::PresetStLdData& use_stld_data() { return _stld_data; }
  FbtPresetStLdMgr& use_stld_mgr() { return _stld_mgr; }
  PanePresetMgr& use_pane_mgr() { return _pane_mgr; }
  BrowserPresetMgr& use_browser_mgr() { return _browser_mgr; }

private:
  rezi::BankManager _bank{0};
  rezi::PresetStLdData _stld_data;
  FbtPresetStLdMgr _stld_mgr;
  rezi::PresetGuiInterpolator _interpolator;
  PanePresetMgr _pane_mgr;
  BrowserPresetMgr _browser_mgr;
  bool _init_flag = false;
};
