/*
 * Declares the manager that ties the setup button, the menu nodes and their listeners into one
 * object. Nodes and listeners are direct members, paired by name with the listener ending in _l,
 * and are linked by address, so the manager must stay where it was constructed. The GUI objects it
 * works with are only pointed to and arrive with init; listeners reach them through the use_
 * methods. The device sub-menus are the exception to the fixed layout, as their entries depend on
 * the devices found.
 */
#pragma once

#include <string>
#include <vector>

#include "direzi/DefaultEventListener.h"
#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "rezi/MidiAutoBindMgr.h"
#include "rezi/SetupComponent.h"
#include "rezi/SetupMLEntries.h"
#include "sys/sys_cocoa/FileSelector.h"

namespace direzi {
class PushButton;
}

namespace rezi {

class GuiInterface;
class HostGuiInterface;
class MetaControlList;
class WebSiteJumpInterface;

// The setup button's listener: its click opens the setup menu.
class SetupCtrlListener : public direzi::DefaultEventListener, public SetupComponent {
public:
  // Acts on event 0 only and never uses data_ptr.
  void send_custom_event(long id, void* data_ptr) override;
};

// The setup menu of a plug-in GUI: builds the menu once, owns its nodes and one listener per
// entry, and refreshes marks and labels each time the menu opens. GUI thread only.
class SetupMgr {
public:
  // One device sub-menu with its entries: the first is "None", and entry i + 1 stands for device
  // i.
  class MidiDeviceMenu {
  public:
    // Item and listener live side by side because the item is linked to its own listener. Don't
    // resize the vector while the menu holds the items; fill_dev_menu clears the menu first.
    class Entry {
    public:
      direzi::MenuItem _item;
      SetupMLMidiDevice _listener;
    };
    direzi::MenuList _menu;
    std::vector<Entry> _entry_arr;
  };

  // Both choices are fixed for the manager's lifetime and decide which entries init places in the
  // menu.
  SetupMgr(bool with_web_entries, bool with_nrpn_entry);
  // Copying is ruled out because the listeners point to this manager and to its file selector; in
  // a copy they would still point to the old one.
  SetupMgr(const SetupMgr&) = delete;
  SetupMgr& operator=(const SetupMgr&) = delete;
  virtual ~SetupMgr() = default;

  // Returns 0, or the status that stopped the set-up. Call it once, as it appends to the root list
  // without emptying it. The objects passed in are kept by address and must stay alive while the
  // menu is in use.
  int init(GuiInterface& gui, MetaControlList& mcl, direzi::PushButton& button, WebSiteJumpInterface& jump,
           bool updates_enabled, bool show_bind_boxes);
  void restore() {}
  void display_menu();

  void add_menu_entry(direzi::MenuNodeInterface& node);
  void remove_menu_entry(direzi::MenuNodeInterface& node);
  void show_au_automation_compatibility(bool flag);
  void show_rtas_menu(bool flag);
  // Changes only the section's title, which is seen only when the manager was made with web
  // entries.
  void set_zolt_werks_web_alt_text(const char* txt_0) { _web_title.set_label(txt_0); }
  void set_copyright_text(const std::string& txt) { _about_l.set_copyright_text(txt); }
  void set_about_text(const std::string& txt) { _about_l.set_custom_text(txt); }

  // This and the next three give null until init has run, and the host GUI can be null after it
  // too.
  MetaControlList* use_mcl() const { return _mcl; }
  GuiInterface* use_gui() const { return _gui; }
  HostGuiInterface* use_host_gui() const { return _host_gui; }
  WebSiteJumpInterface* use_jump() const { return _jump; }
  MidiAutoBindMgr& use_midi_ab_mgr() { return _ab_mgr; }
  direzi::MenuList& use_root_menu() { return _root; }

  // Refreshes the labels, marks and disabled states of the MIDI section; it does nothing without a
  // MIDI interface.
  void update_midi_menu();
  void add_midi_menu();
  void add_midi_menu_dev_in();
  void add_midi_menu_dev_out();

private:
  void fill_dev_menu(MidiDeviceMenu& dev_menu, SetupMLMidiDevice::Type type);
  static void mark_dev_menu(MidiDeviceMenu& dev_menu, int cur);

  // Set by init and not owned.
  MetaControlList* _mcl = nullptr;
  GuiInterface* _gui = nullptr;
  HostGuiInterface* _host_gui = nullptr;
  WebSiteJumpInterface* _jump = nullptr;
  MidiAutoBindMgr _ab_mgr;
  direzi::PushButton* _button = nullptr;
  SetupCtrlListener _button_l;
  // Shared by the load and save listeners, which hold its address.
  sys::FileSelector _file_selector;
  direzi::MenuList _root;

  direzi::MenuItem _about{"About...", false, true, false};
  SetupMLAbout _about_l;
  direzi::MenuDelimiter _web_title{"Zolt Werks on the web"};
  direzi::MenuItem _product_page{"Product info...", false, true, false};
  SetupMLWebSite _product_page_l;
  direzi::MenuItem _update_page{"Updates...", false, true, false};
  SetupMLWebSite _update_page_l;
  direzi::MenuItem _doc_page{"Documentation...", false, true, false};
  SetupMLWebSite _doc_page_l;
  direzi::MenuItem _preset_page{"Presets...", false, true, false};
  SetupMLWebSite _preset_page_l;
  direzi::MenuDelimiter _settings_title{"Settings"};
  direzi::MenuItem _load{"Load...", false, true, false};
  SetupMLLoadSettings _load_l;
  direzi::MenuItem _save{"Save...", false, true, false};
  SetupMLSaveSettings _save_l;
  // The label is empty here because _autoload_l.update writes it, with the file's path, each time
  // the menu opens.
  direzi::MenuItem _autoload{"", false, true, false};
  SetupMLAutoloadSettings _autoload_l;
  direzi::MenuItem _mouse{"Enhanced mouse mode", false, true, false};
  SetupMLCompatibleMouse _mouse_l;
  direzi::MenuDelimiter _midi_title{"MIDI"};
  direzi::MenuItem _auto_bind{"Auto-bind", false, true, false};
  SetupMLMidiAutoBind _auto_bind_l;
  direzi::MenuItem _un_bind{"Un-bind", false, true, false};
  SetupMLMidiUnBind _un_bind_l;
  MidiDeviceMenu _dev_in;
  MidiDeviceMenu _dev_out;
  direzi::MenuItem _nrpn{"Old erroneous nrpn behaviour", false, true, false};
  SetupMLMidiNrpnComp _nrpn_l;
  direzi::MenuDelimiter _au_title{"Audio Unit"};
  // Checked means the stored mode is "Old", that is, get_mode gives false.
  direzi::MenuItem _au_auto{"Old erroneous AU automation", false, true, false};
  SetupMLAuAutoComp _au_auto_l;
  direzi::MenuDelimiter _rtas_title{"RTAS"};
  direzi::MenuItem _rtas_auto{"Show automated parameters", false, true, false};
  SetupMLRtasShowAuto _rtas_auto_l;

  // Nodes added from outside, not owned; the list serves to refuse duplicates and to limit removal
  // to these nodes.
  std::vector<direzi::MenuNodeInterface*> _extra_arr;
  bool _web_flag;
  bool _nrpn_flag;
  // Unlike the two flags above, this one and the next can change at any time; they show or hide
  // sections that init always places in the menu.
  bool _au_flag = false;
  bool _rtas_flag = false;
};

}  // namespace rezi
