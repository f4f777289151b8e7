#include "sys/sys_mac/PersistentKeyList.h"

#include "sys/sys_mac/RegistryKeyManager.h"

namespace sys {

PersistentKeyList::PersistentKeyList(const std::string& rel_path, bool /*flag*/)
: _impl(new PersistentKeyListImpl(rel_path)) {}

PersistentKeyList::~PersistentKeyList() = default;

int PersistentKeyList::get_key(const std::string& key, std::string& value) {
  return RegistryKeyManager::use_instance().get_key(_impl->_rel_path, key, value);
}

int PersistentKeyList::set_key(const std::string& key, const std::string& value) {
  return RegistryKeyManager::use_instance().set_key(_impl->_rel_path, key, value);
}

}  // namespace sys
