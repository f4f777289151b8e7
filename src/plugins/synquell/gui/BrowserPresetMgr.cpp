/*
 * Connects the browser pane's listeners to their widgets and to one shared toolkit, and carries
 * the browser's root folder from editor to editor through a key store. init passes the DSP's parts
 * on to connect_stld, which fills the toolkit and reads the stored root. connect_controls comes
 * after it, because it takes the host bridge from the toolkit's manager and builds the tree from
 * the root already read. restore writes the current root back.
 */
#include <BrowserPresetMgr.h>

#include <FBTessalyGui.h>
#include <TextBoxMulti.h>
#include "direzi/FlipFlop.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"
#include "direzi/TreeView.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/PluginInternal.h"
#include "synquell/BankFileNode.h"
#include "synquell/FBTessalyDsp.h"
#include "sys/sys_mac/PersistentKeyList.h"

#include <exception>
#include <typeinfo>

const char BrowserPresetMgr::_browser_path_key_0[] = "browser_path";

namespace {

// The part bits of the four filter switches: the sound (every parameter range but parameter 0
// with the polyphony, and the LFO phases), the samples, the MIDI modulations with the
// keyboard-morph settings, the author.
const long FILTER_FLAG_ARR[4] = {0x87FF, 0x2000, 0x1000, 0x4000};

}  // namespace

BrowserPresetMgr::BrowserPresetMgr() : _save_as_listener(_file_selector) {
  // The extension is taken from BankFileNode, so the dialog's label and its file pattern show the
  // same one.
  const std::string ext = BankFileNode::_bank_ext_0;
  _file_selector.set_filter_list({sys::FileSelector::Filter("FBT Meta-Patch (*." + ext + ")", "*." + ext)});
  _file_selector.set_active_filter(0);
}

// A null DSP raises the same std::bad_cast that the two reference casts throw for a DSP of another
// class, so callers have a single failure to handle. The GUI pointer is stored only after both
// casts have passed.
void BrowserPresetMgr::init(FBTessalyGui& gui, rezi::PresetStLdMgr& mgr, rezi::PresetStLdData& data) {
  rezi::DspInterface* dsp_ptr = gui.get_dsp();
  if (dsp_ptr == nullptr) {
    throw std::bad_cast();
  }
  const rezi::PluginInternal& internal = dynamic_cast<rezi::PluginInternal&>(*dsp_ptr);
  FBTessalyDsp& dsp = dynamic_cast<FBTessalyDsp&>(*dsp_ptr);
  _gui_ptr = &gui;
  connect_stld(internal, dsp.use_led_mgr(), mgr, data);
}

void BrowserPresetMgr::connect_stld(const rezi::PluginInternal& dsp, rezi::TessLedMgrInterface* led_ptr,
                                    rezi::PresetStLdMgr& mgr, rezi::PresetStLdData& data) {
  _toolkit.set_stld_data(data);
  _toolkit.set_stld_filter(_filter);
  _toolkit.set_stld_mgr(mgr);
  // The toolkit takes the LED manager by reference, so a null one is left out instead of passed
  // on.
  if (led_ptr != nullptr) {
    _toolkit.set_led_mgr(*led_ptr);
  }
  _toolkit.set_save_as_listener(_save_as_listener);
  _toolkit.set_tree_listener(_tree_listener);
  // The key-store node must be known before the stored root is read from it. The flag is raised
  // last, which keeps restore from writing an empty root over the stored one when this set-up
  // never ran.
  _pref_path = dsp.get_pref_path();
  load_persistent_path();
  _init_flag = true;
}

void BrowserPresetMgr::connect_controls(direzi::PushButton& load, direzi::PushButton& save,
                                        direzi::PushButton& save_as, direzi::PushButton& autoscan,
                                        direzi::FlipFlop& ff_1, direzi::FlipFlop& ff_2, direzi::FlipFlop& ff_3,
                                        direzi::FlipFlop& ff_4, direzi::TreeView& tree, direzi::PushButton& refresh,
                                        direzi::TextBox& root_tb, int root_width, direzi::TextBox& name_tb,
                                        direzi::TextBox& author_tb, TextBoxMulti& notes_tbm) {
  rezi::PresetStLdMgr* mgr_ptr = _toolkit.use_stld_mgr();
  rezi::HostGuiInterface* host_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_host() : nullptr;

  load.set_listener(&_load_listener);
  _load_listener.set_toolkit(_toolkit);
  save.set_listener(&_save_listener);
  _save_listener.set_toolkit(_toolkit);
  save_as.set_listener(&_save_as_listener);
  _save_as_listener.set_toolkit(_toolkit);
  autoscan.set_listener(&_autoscan_listener);
  _autoscan_listener.set_toolkit(_toolkit);
  direzi::FlipFlop* const ff_arr[4] = {&ff_1, &ff_2, &ff_3, &ff_4};
  // The masks follow the order of the switches: ff_1 takes 0x87FF, ff_2 0x2000, ff_3 0x1000 and
  // ff_4 0x4000. No two share a bit, so one switch can change without touching another's part of
  // the filter.
  for (int i = 0; i < 4; ++i) {
    ff_arr[i]->set_listener(&_filter_listener_arr[i]);
    _filter_listener_arr[i].set_toolkit(_toolkit);
    _filter_listener_arr[i].set_filter_flag(FILTER_FLAG_ARR[i]);
  }

  tree.set_listener(&_tree_listener);
  // The plug-in folder counts only when connect_stld found no stored root. Without a manager or a
  // host bridge the default is an empty path.
  _tree_listener.set_tree_view(tree, (host_ptr != nullptr) ? host_ptr->get_plugin_dir() : std::string());
  _tree_listener.set_toolkit(_toolkit);
  _tree_listener.set_root_tb(root_tb, root_width);
  _tree_listener.set_info_name_tb(name_tb);
  _tree_listener.set_info_author_tb(author_tb);
  _tree_listener.set_info_notes_tbm(notes_tbm);

  refresh.set_listener(&_refresh_listener);
  _refresh_listener.set_toolkit(_toolkit);
  root_tb.set_listener(&_root_listener);
  _root_listener.set_toolkit(_toolkit);
}

void BrowserPresetMgr::set_cur_preset_name_tb(direzi::TextBox& tb) {
  _cur_name_tb_ptr = &tb;
  _load_listener.set_cur_preset_name_tb(tb);
  _save_listener.set_cur_preset_name_tb(tb);
  _tree_listener.set_cur_preset_name_tb(tb);
}

// Does nothing until both init has set the GUI and a name box has been given, in either order.
void BrowserPresetMgr::show_cur_program_name() {
  if (_cur_name_tb_ptr == nullptr || _gui_ptr == nullptr) return;
  _cur_name_tb_ptr->set_text(_gui_ptr->use_dsp().get_program_name().c_str());
  _cur_name_tb_ptr->refresh_display();
}

void BrowserPresetMgr::set_bank_dir(const char* dir_0) {
  const std::string dir = (dir_0 != nullptr) ? dir_0 : "";
  // Only the folder part changes: with dir "/new" and a last file "/old/Lead.x", the selector gets
  // "/new/Lead.x". A null dir counts as an empty string.
  _file_selector.set_filename(dir + "/" + BankFileNode::remove_path(_file_selector.get_filename()));
}

// A key store that cannot be read leaves the root as it was; one that cannot be written keeps
// the old path.
void BrowserPresetMgr::load_persistent_path() {
  std::string path;
  try {
    sys::PersistentKeyList keys(_pref_path, true);
    if (keys.get_key(_browser_path_key_0, path) != 0) {
      return;
    }
  } catch (const std::exception&) {
    return;
  }
  // The root is only noted here, since connect_stld calls this before the tree view is attached;
  // set_tree_view builds the tree later.
  _tree_listener.set_root_no_rescan(path);
}

void BrowserPresetMgr::save_persistent_path() {
  try {
    sys::PersistentKeyList keys(_pref_path, true);
    keys.set_key(_browser_path_key_0, _tree_listener.get_root());
  } catch (const std::exception&) {
  }
}

void BrowserPresetMgr::restore() {
  if (_init_flag) {
    save_persistent_path();
  }
}
