/*
 * Builds the setup menu from the manager's member nodes and opens it at the setup button. The
 * constructor gives the listeners their way back here; init then stores the GUI objects and
 * appends the entries in the order in which they are to appear. A click goes through
 * SetupCtrlListener to display_menu, which refreshes marks and labels before it sends the menu
 * request to the button. The flags for the AU and RTAS sections decide both whether these are
 * visible and whether they are refreshed.
 */
#include "rezi/SetupMgr.h"

#include <algorithm>

#include "direzi/MenuRequest.h"
#include "direzi/PushButton.h"
#include "rezi/DspInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/SettingMgr.h"

namespace rezi {

void SetupCtrlListener::send_custom_event(long id, void*) {
  // Only event 0 opens the menu; other ids are ignored.
  if (id == 0 && use_setup_mgr() != nullptr) use_setup_mgr()->display_menu();
}

// Both file listeners keep the address of the same selector, so the filter that init sets holds
// for loading and saving alike.
SetupMgr::SetupMgr(bool with_web_entries, bool with_nrpn_entry)
    : _load_l(_file_selector), _save_l(_file_selector), _web_flag(with_web_entries), _nrpn_flag(with_nrpn_entry) {
  // A new listener member must be added to this list, or its use_setup_mgr stays null and its
  // action finds nothing to work on. The MIDI device listeners get theirs in fill_dev_menu, as
  // they don't exist yet.
  SetupComponent* comp_arr[] = {&_button_l,    &_about_l, &_product_page_l, &_update_page_l, &_doc_page_l,
                                &_preset_page_l, &_load_l,  &_save_l,         &_autoload_l,    &_mouse_l,
                                &_auto_bind_l, &_un_bind_l, &_nrpn_l,        &_au_auto_l,     &_rtas_auto_l};
  for (SetupComponent* comp : comp_arr) comp->set_setup_mgr(*this);
  if (_web_flag) {
    _product_page_l.set_jump(WebSiteJumpInterface::Type_PRODUCT);
    _update_page_l.set_jump(WebSiteJumpInterface::Type_UPDATE);
    _doc_page_l.set_jump(WebSiteJumpInterface::Type_DOCUMENTATION);
    _preset_page_l.set_jump(WebSiteJumpInterface::Type_PRESET);
  }
}

int SetupMgr::init(GuiInterface& gui, MetaControlList& mcl, direzi::PushButton& button, WebSiteJumpInterface& jump,
                   bool updates_enabled, bool show_bind_boxes) {
  _mcl = &mcl;
  _gui = &gui;
  _jump = &jump;
  _button = &button;
  _host_gui = gui.get_host();
  DspInterface* dsp = gui.get_dsp();

  button.set_listener(&_button_l);
  // Without a host GUI the status is -1. Any status but 0 is returned below before an entry is
  // placed in the menu.
  const int status = _host_gui != nullptr ? _ab_mgr.init(mcl, *_host_gui, show_bind_boxes) : -1;
  MidiMgr* midi = _host_gui != nullptr ? _host_gui->use_midi_interface() : nullptr;
  // Without a DSP object the property counts as 0.0, so no entry is disabled on its account.
  const double hide = dsp != nullptr ? dsp->get_property("hide_parameters") : 0.0;
  if (status != 0) return status;

  _about.set_listener(_about_l);
  _root.push_back(_about);

  if (_web_flag) {
    _product_page.set_listener(_product_page_l);
    _update_page.set_listener(_update_page_l);
    _doc_page.set_listener(_doc_page_l);
    _preset_page.set_listener(_preset_page_l);
    _root.push_back(_web_title);
    _root.push_back(_product_page);
    _root.push_back(_update_page);
    _root.push_back(_doc_page);
    _root.push_back(_preset_page);
    // The entry stays in the menu but can't be chosen.
    if (!updates_enabled) _update_page.disable(true);
  }

  _load.set_listener(_load_l);
  _save.set_listener(_save_l);
  _autoload.set_listener(_autoload_l);
  _mouse.set_listener(_mouse_l);
  _nrpn.set_listener(_nrpn_l);
  _au_auto.set_listener(_au_auto_l);
  _rtas_auto.set_listener(_rtas_auto_l);
  _root.push_back(_settings_title);
  _root.push_back(_load);
  _root.push_back(_save);
  _root.push_back(_autoload);
  _root.push_back(_mouse);

  add_midi_menu();

  if (_nrpn_flag) {
    _root.push_back(_nrpn);
    if (midi == nullptr) _nrpn.disable(true);
  }

  _root.push_back(_au_title);
  _root.push_back(_au_auto);
  _root.push_back(_rtas_title);
  _root.push_back(_rtas_auto);
  // Both sections are always in the list and only their visibility changes. Applying the stored
  // flags here keeps a choice made before init.
  show_au_automation_compatibility(_au_flag);
  show_rtas_menu(_rtas_flag);

  if (hide == 1.0) {
    direzi::MenuItem* item_arr[] = {&_load, &_save, &_autoload, &_auto_bind, &_un_bind};
    for (direzi::MenuItem* item : item_arr) item->disable(true);
  }

  const std::string ext = SettingMgr::FILE_EXT_0;
  _file_selector.set_filter_list(
      {sys::FileSelector::Filter("Zolt Werks plug-in setting file (*." + ext + ")", "*." + ext)});
  _file_selector.set_active_filter(0);
  return 0;
}

void SetupMgr::add_midi_menu() {
  _auto_bind.set_listener(_auto_bind_l);
  _un_bind.set_listener(_un_bind_l);
  _dev_in._menu.set_label("Input device");
  _dev_out._menu.set_label("Output device");
  _root.push_back(_midi_title);
  _root.push_back(_auto_bind);
  _root.push_back(_un_bind);
  _root.push_back(_dev_in._menu);
  _root.push_back(_dev_out._menu);
  // Without MIDI the two device sub-menus stay in the menu but empty, and the binding entries are
  // disabled.
  if (_host_gui != nullptr && _host_gui->use_midi_interface() != nullptr) {
    add_midi_menu_dev_in();
    add_midi_menu_dev_out();
  } else {
    _auto_bind.disable(true);
    _un_bind.disable(true);
  }
}

void SetupMgr::add_midi_menu_dev_in() { fill_dev_menu(_dev_in, SetupMLMidiDevice::Type_IN); }

void SetupMgr::add_midi_menu_dev_out() { fill_dev_menu(_dev_out, SetupMLMidiDevice::Type_OUT); }

void SetupMgr::fill_dev_menu(MidiDeviceMenu& dev_menu, SetupMLMidiDevice::Type type) {
  MidiMgr* midi = _host_gui != nullptr ? _host_gui->use_midi_interface() : nullptr;
  const MidiDevSelectorInterface* sel = midi != nullptr ? midi->use_dev_selector() : nullptr;
  // Without a device selector the count is 0 and the sub-menu holds "None" alone.
  const int nbr = sel == nullptr ? 0 : (type == SetupMLMidiDevice::Type_IN ? sel->get_nbr_dev_in() : sel->get_nbr_dev_out());
  // The items are placed in the sub-menu only once the vector has its final size.
  dev_menu._menu.clear();
  // Resizing can move or destroy the old entries, so the sub-menu has let go of them first. The
  // extra place is for "None": two devices give three entries, with device indexes -1, 0 and 1.
  dev_menu._entry_arr.resize(std::size_t(nbr + 1));
  for (int i = -1; i < nbr; ++i) {
    MidiDeviceMenu::Entry& e = dev_menu._entry_arr[std::size_t(i + 1)];
    e._listener.set_setup_mgr(*this);
    e._listener.set_device(type, i);
    if (i < 0) {
      e._item.set_label("None");
    } else {
      const auto& prop = type == SetupMLMidiDevice::Type_IN ? sel->get_dev_in_prop(i) : sel->get_dev_out_prop(i);
      e._item.set_label(prop._name.c_str());
    }
    e._item.set_listener(e._listener);
    dev_menu._menu.push_back(e._item);
  }
}

void SetupMgr::mark_dev_menu(MidiDeviceMenu& dev_menu, int cur) {
  for (std::size_t i = 0; i < dev_menu._entry_arr.size(); ++i) {
    // Entry 0 is "None", so device 1 marks entry 2. Any negative id marks "None", and an id past
    // the last device marks nothing.
    dev_menu._entry_arr[i]._item.set_check(cur < 0 ? i == 0 : int(i) == cur + 1);
  }
}

void SetupMgr::update_midi_menu() {
  MidiMgr* midi = _host_gui != nullptr ? _host_gui->use_midi_interface() : nullptr;
  if (midi == nullptr) return;
  const NormalizedParamInterface* cand = _ab_mgr.get_autobind_candidate_ref();
  const int index = _ab_mgr.get_autobind_candidate_index();
  std::string name;
  if (cand != nullptr) {
    char txt[128] = {};
    cand->get_name(txt, sizeof(txt));
    // Ends the text inside the buffer even if the name filled all 128 bytes.
    txt[sizeof(txt) - 1] = '\0';
    name = txt;
  }

  _auto_bind.set_check(_ab_mgr.is_autobind_activated());
  std::string label = "Auto-bind";
  // With a candidate named Cutoff the label reads "Auto-bind [target : Cutoff]". The hint to
  // select a parameter appears only while auto-bind is on and has no candidate yet.
  if (cand != nullptr) {
    label += " [target : " + name + "]";
  } else if (_ab_mgr.is_autobind_activated()) {
    label += " [now select a parameter]";
  }
  _auto_bind.set_label(label.c_str());

  label = "Un-bind";
  if (cand != nullptr) {
    label += " [" + name;
    // The binding state sets both the label and whether the entry can be chosen: an unbound Cutoff
    // gives "Un-bind [Cutoff (not binded)]" and a disabled entry.
    const bool bound = midi->is_autobinded(index);
    if (bound) {
      int cc = -1;
      if (midi->get_binded_cc(index, cc)) {
        label += " (" + MidiMgr::label_ctrl_id(cc) + ")";
      } else {
        label += " (error)";
      }
    } else {
      label += " (not binded)";
    }
    label += "]";
    _un_bind.disable(!bound);
  } else {
    label += " [no parameter selected]";
    _un_bind.disable(true);
  }
  _un_bind.set_label(label.c_str());

  if (const MidiDevSelectorInterface* sel = midi->use_dev_selector()) {
    mark_dev_menu(_dev_in, sel->get_dev_in_cur_id());
    mark_dev_menu(_dev_out, sel->get_dev_out_cur_id());
  }
}

// The refreshes must come before the request, so that the menu opens with current marks and
// labels. Hidden or left-out entries are skipped; for the RTAS entry this matters beyond the menu,
// as its update also drives the controls.
void SetupMgr::display_menu() {
  if (_host_gui != nullptr && _host_gui->use_midi_interface() != nullptr) {
    update_midi_menu();
    if (_nrpn_flag) _nrpn_l.update();
  }
  _autoload_l.update();
  _mouse_l.update();
  if (_au_flag) _au_auto_l.update();
  if (_rtas_flag) _rtas_auto_l.update();
  // The button is null until init has run; there is then nowhere to open the menu.
  if (_button == nullptr) return;
  // At the button, in window coordinates.
  direzi::MenuRequest req(_root, _button->get_coord());
  _button->send_message(req);
}

void SetupMgr::add_menu_entry(direzi::MenuNodeInterface& node) {
  // A node already added is ignored, so it can't appear twice. The list keeps its address only,
  // and the caller must keep the node alive until it is removed. A node added before init stands
  // above the built-in entries, a later one below those present.
  if (std::find(_extra_arr.begin(), _extra_arr.end(), &node) != _extra_arr.end()) return;
  _extra_arr.push_back(&node);
  _root.push_back(node);
}

void SetupMgr::remove_menu_entry(direzi::MenuNodeInterface& node) {
  const auto it = std::find(_extra_arr.begin(), _extra_arr.end(), &node);
  // Only nodes that came in through add_menu_entry can be removed; for others, the built-in
  // entries included, the call does nothing.
  if (it == _extra_arr.end()) return;
  _extra_arr.erase(it);
  _root.erase(node);
}

// May be called before or after init; the flag also tells display_menu whether to refresh the
// entry.
void SetupMgr::show_au_automation_compatibility(bool flag) {
  _au_flag = flag;
  _au_title.set_visible(flag);
  _au_auto.set_visible(flag);
}

void SetupMgr::show_rtas_menu(bool flag) {
  _rtas_flag = flag;
  _rtas_title.set_visible(flag);
  _rtas_auto.set_visible(flag);
}

}  // namespace rezi
