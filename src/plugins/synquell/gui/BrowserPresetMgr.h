#pragma once
// The on-disk preset browser: every listener of the browser pane, the save-as file selector,
// the part filter of loads from disk and the toolkit through which the listeners meet. The
// browser's root folder is kept from one editor to the next under the key "browser_path".

#include <BrowserListeners.h>
#include <GuiPart.h>
#include <PresetPaneListeners.h>
#include "synquell/FbtPresetBrowserToolkit.h"
#include "synquell/FbtPresetStLdMgr.h"
#include "sys/sys_cocoa/FileSelector.h"

#include <string>

namespace direzi {
class FlipFlop;
class PushButton;
class TextBox;
class TreeView;
}  // namespace direzi

namespace rezi {
class PluginInternal;
class TessLedMgrInterface;
}  // namespace rezi

class FBTessalyGui;
class TextBoxMulti;

class BrowserPresetMgr : public GuiPart {
public:
  static const char _browser_path_key_0[];

  BrowserPresetMgr();
  ~BrowserPresetMgr() override = default;

  // std::bad_cast when the GUI's DSP is not the instrument's.
  void init(FBTessalyGui& gui, rezi::PresetStLdMgr& mgr, rezi::PresetStLdData& data);
  // What init sets up from the DSP: the toolkit, the key LEDs (may be null), the key-store
  // node of the plug-in and the stored root.
  void connect_stld(const rezi::PluginInternal& dsp, rezi::TessLedMgrInterface* led_ptr, rezi::PresetStLdMgr& mgr,
                    rezi::PresetStLdData& data);
  // The tree's default root is the plug-in folder that the store/load manager's host bridge
  // reports.
  void connect_controls(direzi::PushButton& load, direzi::PushButton& save, direzi::PushButton& save_as,
                        direzi::PushButton& autoscan, direzi::FlipFlop& ff_1, direzi::FlipFlop& ff_2,
                        direzi::FlipFlop& ff_3, direzi::FlipFlop& ff_4, direzi::TreeView& tree,
                        direzi::PushButton& refresh, direzi::TextBox& root_tb, int root_width,
                        direzi::TextBox& name_tb, direzi::TextBox& author_tb, TextBoxMulti& notes_tbm);
  void set_cur_preset_name_tb(direzi::TextBox& tb);
  // Names the program the DSP holds now in the current-preset name box, as the editor opens.
  void show_cur_program_name();
  // The next save-as dialog opens in dir and proposes the last name used.
  void set_bank_dir(const char* dir_0);
  void load_persistent_path();
  void save_persistent_path();
  void restore();
  bool is_initialised() const { return _init_flag; }

  std::string get_root() const { return _tree_listener.get_root(); }
  bool is_root_set() const { return _tree_listener.is_root_set(); }
  int set_root_no_rescan(const std::string& path) { return _tree_listener.set_root_no_rescan(path); }
  int rescan() { return _tree_listener.rescan(); }
  void set_ui_level_expert(bool flag) { _tree_listener.set_ui_level_expert(flag); }

  FbtPresetBrowserToolkit& use_toolkit() { return _toolkit; }
  BrowserTreeListener& use_tree_listener() { return _tree_listener; }
  sys::FileSelector& use_file_selector() { return _file_selector; }
  PresetStLdFilter& use_stld_filter() { return _filter; }

private:
  // Built before the save-as listener, which keeps a reference to it.
  sys::FileSelector _file_selector;
  FbtPresetBrowserToolkit _toolkit;
  PresetLoadListener _load_listener;
  PresetSaveListener _save_listener;
  PresetSaveAsListener _save_as_listener;
  MetaPPcAutoscanListener _autoscan_listener;
  PresetFilterListener _filter_listener_arr[4];
  BrowserTreeListener _tree_listener;
  BrowserTreeRefreshListener _refresh_listener;
  BrowserRootTbListener _root_listener;
  PresetStLdFilter _filter;
  std::string _pref_path;
  direzi::TextBox* _cur_name_tb_ptr = nullptr;
  bool _init_flag = false;
};
