#include "rezi/SetupMLAuAutoComp.h"

#include "basic/fnc.h"
#include "rezi/PluginInfo.h"
#include "sys/sys_mac/RegistryKeyManager.h"

namespace rezi {

const char SetupMLAuAutoComp::KEY_NAME[] = "AU Auto Compatibility";

SetupMLAuAutoComp::SetupMLAuAutoComp() : _key_path("Zolt Werks/" + PluginInfo::use_instance().plugin_name()) {}

bool SetupMLAuAutoComp::read_mode() {
  sys::RegistryKeyManager& keys = sys::RegistryKeyManager::use_instance();
  std::string value;
  if (keys.get_key(_key_path, KEY_NAME, value) == 0) {
    if (basic::strcmp_ci(value.c_str(), "Old")) return false;
    if (basic::strcmp_ci(value.c_str(), "New")) return true;
  }
  keys.set_key(_key_path, KEY_NAME, "New");
  return true;
}

}  // namespace rezi
