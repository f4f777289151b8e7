/*
 * Carries out the setup menu's entries. A listener starts from its setup manager to reach the DSP,
 * MIDI or web object it drives, and an action that can't get the object it needs ends without a
 * message. Loading and saving share one routine that runs the dialog, the action and the error
 * box. For entries with a lasting mark, do_act changes the setting and update copies the setting
 * back to the item. Every do_act returns 0, even after a failure that was shown to the user.
 */
#include "rezi/SetupMLEntries.h"

#include <cstdio>

#include "basic/fnc.h"
#include "direzi/PersistentMouseSettings.h"
#include "rezi/DspInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/SettingMgr.h"
#include "rezi/SetupMgr.h"
#include "sys/sys_cocoa/FileSelector.h"
#include "sys/sys_cocoa/SimpleMessageBox.h"
#include "sys/sys_mac/FileOp.h"
#include "sys/sys_mac/fnc.h"
#include "zolt/svnrev/SvnRev.h"

namespace rezi {

namespace {

// Null when the manager, its GUI or the DSP object is missing, for instance before SetupMgr::init
// has stored the GUI; callers must test the result.
DspInterface* use_dsp(const SetupComponent& comp) {
  SetupMgr* mgr = comp.use_setup_mgr();
  return mgr != nullptr && mgr->use_gui() != nullptr ? mgr->use_gui()->get_dsp() : nullptr;
}

// Goes through the host GUI, not the plug-in GUI, and is null when the manager, the host GUI or
// its MIDI interface is missing.
MidiMgr* use_midi(const SetupComponent& comp) {
  SetupMgr* mgr = comp.use_setup_mgr();
  return mgr != nullptr && mgr->use_host_gui() != nullptr ? mgr->use_host_gui()->use_midi_interface() : nullptr;
}

void show_error(const std::string& text) { sys::SimpleMessageBox().ask("Error", text, sys::SimpleMessageBox::Type_OK, 0); }

// The end of a UTF-8 text: its last nbr characters, never starting inside a character.
std::string utf8_tail(const std::string& txt, long nbr) {
  // Walks back byte by byte and counts only bytes that start a character; continuation bytes have
  // the form 10xxxxxx. For "aé" (61 C3 A9) and nbr 1, A9 is passed without counting, C3 counts,
  // and the result starts at position 1. A text shorter than nbr is returned whole.
  std::size_t pos = txt.size();
  while (pos > 0 && nbr > 0) {
    --pos;
    if ((static_cast<unsigned char>(txt[pos]) & 0xC0) != 0x80) --nbr;
  }
  return txt.substr(pos);
}

long utf8_length(const std::string& txt) {
  long nbr = 0;
  for (const char c : txt) nbr += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return nbr;
}

}  // namespace

std::string setup_error_code_text(int code) { return "\n\nCode " + std::to_string(code); }

// About

const char SetupMLAbout::DEFAULT_COPYRIGHT_0[] = "Zolt Werks\nhttp://www.zoltwerks.com";

// Missing objects don't stop the text: without a DSP object the name is empty and the version
// 0.00, and without a host its information is left out.
std::string SetupMLAbout::build_text() const {
  SetupMgr* mgr = use_setup_mgr();
  GuiInterface* gui = mgr != nullptr ? mgr->use_gui() : nullptr;
  DspInterface* dsp = gui != nullptr ? gui->get_dsp() : nullptr;
  HostGuiInterface* host = gui != nullptr ? gui->get_host() : nullptr;

  std::string text = dsp != nullptr ? dsp->get_string_property("plugin_name") : std::string();
  char version[96];
  // A version property of 1.5 and revision 1234 give "Version  1.50.1234"; snprintf keeps the
  // result inside the buffer.
  std::snprintf(version, sizeof(version), "\nVersion  %.2f.%ld\n\n", dsp != nullptr ? dsp->get_property("plugin_version") : 0.0,
                long(zolt::svnrev::SvnRev::use_instance().get_rev_nbr()));
  text += version;
  int year = 0, month = 0, day = 0;
  // The year comes from the date on which this source file was compiled, not from the clock of the
  // user's machine.
  basic::decode_compile_date(year, month, day, __DATE__);
  text += "(c) " + std::to_string(year) + " ";
  text += _copyright;
  text += "\n\n";
  if (!_custom.empty()) text += _custom + "\n\n";
  if (host != nullptr) text += host->get_string_property("interface_info");
  return text;
}

int SetupMLAbout::do_act() {
  sys::SimpleMessageBox().ask("About...", build_text(), sys::SimpleMessageBox::Type_OK, 0);
  return 0;
}

// Web pages

int SetupMLWebSite::do_act() {
  SetupMgr* mgr = use_setup_mgr();
  if (mgr == nullptr || mgr->use_jump() == nullptr) return 0;
  // Where the jump object has no address for this page it gives null, and nothing is opened.
  const char* url_0 = mgr->use_jump()->get_url(_type);
  if (url_0 != nullptr) sys::open_url(url_0);
  return 0;
}

// Setting files

namespace {

constexpr int NOTHING_DONE = 1;

// Runs the setting-file dialog; with a chosen file, action (file) gives the setting manager's
// code (NOTHING_DONE: the user changed his mind). A success makes the file the latest one; a
// failure, or a failed dialog, shows the error box with the file and the code.
template <class A>
void run_setting_file(const SetupComponent& comp, sys::FileSelector& sel, bool open_flag, const char* title_0,
                      const char* fail_0, A action) {
  DspInterface* dsp = use_dsp(comp);
  if (dsp == nullptr) return;
  sel.set_title(title_0);
  const int ret = open_flag ? sel.select_file_for_opening() : sel.select_file_for_saving();
  // A dialog result of 1 ends the run without a message. Any other value but 0 skips the action
  // and becomes the code in the error box.
  if (ret == 1) return;
  const std::string file = sel.get_filename();
  const int code = ret == 0 ? action(dsp->use_settings(), file) : ret;
  if (code == NOTHING_DONE) return;
  if (code == 0) {
    // Only a success gets here, so a file that failed to load or save never becomes the one to
    // autoload. The plug-in may have no autoload object.
    if (SettingAutoload* al = dsp->use_settings().use_autoload()) al->set_latest_config_file(file);
    return;
  }
  show_error(std::string(fail_0) + file + setup_error_code_text(code));
}

}  // namespace

int SetupMLLoadSettings::do_act() {
  run_setting_file(*this, *_selector, true, "Load Setting File", "Can't load configuration file\n",
                   [](SettingMgr& mgr, const std::string& file) { return mgr.load_settings(file); });
  return 0;
}

int SetupMLSaveSettings::do_act() {
  run_setting_file(*this, *_selector, false, "Save Setting File", "Can't save configuration file\n",
                   [](SettingMgr& mgr, const std::string& file) {
                     // The question is asked only for an existing file. Any answer but 0 gives
                     // NOTHING_DONE, which leaves the file, the latest-file setting and the screen
                     // as they were.
                     if (sys::FileOp::is_existing(file) &&
                         sys::SimpleMessageBox().ask("Conflict", file + "\nalready exists. Overwrite ?",
                                                     sys::SimpleMessageBox::Type_OK_CANCEL, 1) != 0) {
                       return NOTHING_DONE;
                     }
                     return mgr.save_settings(file);
                   });
  return 0;
}

SettingAutoload* SetupMLAutoloadSettings::use_autoload() const {
  DspInterface* dsp = use_dsp(*this);
  return dsp != nullptr ? dsp->use_settings().use_autoload() : nullptr;
}

int SetupMLAutoloadSettings::do_act() {
  if (SettingAutoload* al = use_autoload()) {
    // The item's mark isn't touched here; update sets it from the setting the next time the menu
    // opens.
    al->enable_latest_config_file_autoloading(!al->is_latest_config_file_autoloading_enabled());
  }
  return 0;
}

void SetupMLAutoloadSettings::update() {
  direzi::MenuItem* item = use_item();
  if (item == nullptr) return;
  const SettingAutoload* al = use_autoload();
  item->set_check(al != nullptr && al->is_latest_config_file_autoloading_enabled());
  std::string label = "Autoload [";
  if (al != nullptr && al->is_latest_config_file_existing()) {
    const std::string path = al->get_latest_config_file();
    // The lengths are in characters, not bytes. A path of 63 characters is shown whole; one of 70
    // becomes three dots and its last 61 characters.
    label += utf8_length(path) > MAX_PATH_LEN ? "..." + utf8_tail(path, MAX_PATH_LEN - 2) : path;
  } else {
    label += "Undefined";
  }
  label += "]";
  item->set_label(label.c_str());
}

// Mouse

int SetupMLCompatibleMouse::do_act() {
  direzi::PersistentMouseSettings& ms = direzi::PersistentMouseSettings::get_instance();
  const int cur = ms.update_mouse_behaviour();
  // 0 is the enhanced mode, as the mark in update shows: from 0 the choice goes to plain, from any
  // other value to endless.
  ms.set_mouse_behaviour(cur == 0 ? direzi::PersistentMouseSettings::MouseBehaviour_PLAIN
                                  : direzi::PersistentMouseSettings::MouseBehaviour_ENDLESS);
  return 0;
}

void SetupMLCompatibleMouse::update() {
  if (use_item() != nullptr) {
    use_item()->set_check(direzi::PersistentMouseSettings::get_instance().update_mouse_behaviour() == 0);
  }
}

// MIDI

int SetupMLMidiAutoBind::do_act() {
  direzi::MenuItem* item = use_item();
  if (item == nullptr || use_setup_mgr() == nullptr) return 0;
  // The new state is taken from the mark, not from the auto-bind manager.
  // SetupMgr::update_midi_menu sets the mark from the manager before the menu opens, which keeps
  // the two in step.
  const bool flag = !item->is_checked();
  item->set_check(flag);
  use_setup_mgr()->use_midi_ab_mgr().activate_autobind(flag);
  return 0;
}

int SetupMLMidiUnBind::do_act() {
  if (use_setup_mgr() == nullptr) return 0;
  // SetupMgr::update_midi_menu enables this entry only while the candidate parameter has a
  // binding, so the index normally names a bound parameter.
  const int index = use_setup_mgr()->use_midi_ab_mgr().get_autobind_candidate_index();
  if (MidiMgr* midi = use_midi(*this)) midi->dissociate_param(index);
  return 0;
}

int SetupMLMidiDevice::do_act() {
  MidiMgr* midi = use_midi(*this);
  MidiDevSelectorInterface* sel = midi != nullptr ? midi->use_dev_selector() : nullptr;
  if (sel == nullptr) return 0;
  // A listener whose device was never set has Type_NONE, calls neither function and ends as a
  // success. The "None" entry passes index -1 to the selector.
  int ret = 0;
  if (_type == Type_IN) {
    ret = sel->select_dev_in(_index);
  } else if (_type == Type_OUT) {
    ret = sel->select_dev_out(_index);
  }
  if (ret != 0) show_error("Can't change MIDI device.\n" + setup_error_code_text(ret));
  return 0;
}

int SetupMLMidiNrpnComp::do_act() {
  direzi::MenuItem* item = use_item();
  MidiMgr* midi = use_midi(*this);
  if (item == nullptr || midi == nullptr) return 0;
  // The mark is the inverse of the stored number: checked means 0. A click on a checked item
  // therefore stores 1 and then clears the mark, so the mark has to be read first.
  midi->use_persistent_midi_settings().set_nrpn_compatibility(item->is_checked() ? 1 : 0);
  item->set_check(!item->is_checked());
  return 0;
}

void SetupMLMidiNrpnComp::update() {
  MidiMgr* midi = use_midi(*this);
  if (use_item() != nullptr && midi != nullptr) {
    use_item()->set_check(midi->use_persistent_midi_settings().get_nrpn_compatibility() == 0);
  }
}

}  // namespace rezi
