/*
 * Stores two-way menu choices as text in the key store and translates between them and the menu
 * marks. The base class reads and writes the text; the two listeners flip the choice in do_act and
 * set their item's mark in update. For the Audio Unit entry the mark is the opposite of the stored
 * mode; for the RTAS entry it equals the mode, and set_mode there also reaches the controls.
 */
#include "rezi/SetupMLAuAutoComp.h"

#include "basic/fnc.h"
#include "direzi/ControlInterface.h"
#include "rezi/DspInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/MetaControl.h"
#include "rezi/PluginInfo.h"
#include "rezi/SetupMgr.h"
#include "sys/sys_mac/RegistryKeyManager.h"

namespace rezi {

// Only the pointers are kept, so the three texts must outlive the object; the derived classes pass
// static arrays.
SetupMLKeyModeBase::SetupMLKeyModeBase(const char* key_0, const char* on_0, const char* off_0)
    : _key_path("Zolt Werks/" + PluginInfo::use_instance().plugin_name()), _key_0(key_0), _on_0(on_0), _off_0(off_0) {}

bool SetupMLKeyModeBase::get_mode() {
  std::string value;
  if (sys::RegistryKeyManager::use_instance().get_key(_key_path, _key_0, value) == 0) {
    if (basic::strcmp_ci(value.c_str(), _off_0)) return false;
    if (basic::strcmp_ci(value.c_str(), _on_0)) return true;
  }
  // The call is virtual, so in SetupMLRtasShowAuto storing the default also refreshes the
  // controls.
  set_mode(true);
  return true;
}

void SetupMLKeyModeBase::set_mode(bool flag) {
  sys::RegistryKeyManager::use_instance().set_key(_key_path, _key_0, flag ? _on_0 : _off_0);
}

// AU automation

const char SetupMLAuAutoComp::AU_AUTO_COMPATIBILITY_KEY_0[] = "AU Auto Compatibility";
const char SetupMLAuAutoComp::AU_AUTO_COMPATIBILITY_NEW_0[] = "New";
const char SetupMLAuAutoComp::AU_AUTO_COMPATIBILITY_OLD_0[] = "Old";

SetupMLAuAutoComp::SetupMLAuAutoComp()
    : SetupMLKeyModeBase(AU_AUTO_COMPATIBILITY_KEY_0, AU_AUTO_COMPATIBILITY_NEW_0, AU_AUTO_COMPATIBILITY_OLD_0) {}

int SetupMLAuAutoComp::do_act() {
  direzi::MenuItem* item = use_item();
  if (item == nullptr) return 0;
  // A checked item stands for "Old", so the mark before the click is already the new mode: checked
  // gives true, stores "New" and then clears the mark. Read the mark before flipping it.
  set_mode(item->is_checked());
  item->set_check(!item->is_checked());
  return 0;
}

void SetupMLAuAutoComp::update() {
  if (use_item() != nullptr) use_item()->set_check(!get_mode());
}

// RTAS automation display

const char SetupMLRtasShowAuto::RTAS_SHOW_AUTO_KEY_0[] = "RTAS show automation";
const char SetupMLRtasShowAuto::RTAS_SHOW_AUTO_YES_0[] = "Yes";
const char SetupMLRtasShowAuto::RTAS_SHOW_AUTO_NO_0[] = "No";

SetupMLRtasShowAuto::SetupMLRtasShowAuto()
    : SetupMLKeyModeBase(RTAS_SHOW_AUTO_KEY_0, RTAS_SHOW_AUTO_YES_0, RTAS_SHOW_AUTO_NO_0) {}

void SetupMLRtasShowAuto::set_mode(bool flag) {
  SetupMLKeyModeBase::set_mode(flag);
  SetupMgr* mgr = use_setup_mgr();
  // The choice is stored by now; without a GUI, a DSP object or the control list only the display
  // step is dropped.
  if (mgr == nullptr || mgr->use_mcl() == nullptr || mgr->use_gui() == nullptr || mgr->use_gui()->get_dsp() == nullptr) {
    return;
  }
  MetaControlList& mcl = *mgr->use_mcl();
  const int nbr = mgr->use_gui()->get_dsp()->get_nbr_param();
  for (int i = 0; i < nbr && std::uint64_t(i) < mcl.size(); ++i) {
    direzi::ControlInterface* ctrl = mcl[std::uint64_t(i)].use_control();
    if (ctrl == nullptr) continue;
    ctrl->enable_top_layer(flag);
    ctrl->refresh_display();
  }
}

int SetupMLRtasShowAuto::do_act() {
  direzi::MenuItem* item = use_item();
  if (item == nullptr) return 0;
  const bool flag = !item->is_checked();
  set_mode(flag);
  item->set_check(flag);
  return 0;
}

void SetupMLRtasShowAuto::update() {
  const bool flag = get_mode();
  if (use_item() != nullptr) use_item()->set_check(flag);
  // Brings the controls in line with the stored choice; it also writes the value just read back to
  // the key store.
  set_mode(flag);
}

}  // namespace rezi
