/*
 * Loads two MIDI choices from the key store and keeps them in atomics, so that other threads can
 * read them without touching the store. init() reads both keys and writes the current choice back
 * where none is usable; the setters write the key before the atomic. Paths are built anew at each
 * access, so set_base_path() must come before init() for the keys to be read from there.
 */
#include "rezi/PersistentMidiSettings.h"

#include <cstring>
#include <exception>

#include "basic/fnc.h"
#include "sys/sys_mac/PersistentKeyList.h"
#include "zolt/zdbg/Log.h"

namespace rezi {

const char PersistentMidiSettings::NRPN_KEY[] = "NRPN Compatibility";
const char PersistentMidiSettings::AUTOBIND_KEY[] = "Autobind Mode";
char PersistentMidiSettings::_base_path[BASE_PATH_LEN] = "Zolt Werks";
int PersistentMidiSettings::_default_compat = 1;

// The default is copied here, so a later set_default_compatibility() does not change this object.
PersistentMidiSettings::PersistentMidiSettings() : _nrpn_compat(_default_compat) {}

bool PersistentMidiSettings::set_base_path(const char* path) {
  // At most 255 characters pass; on refusal the old path stays.
  if (path == nullptr || std::strlen(path) >= BASE_PATH_LEN) return false;
  basic::strncpy_0(_base_path, path, BASE_PATH_LEN);
  return true;
}

std::string PersistentMidiSettings::get_base_path() { return _base_path; }

std::string PersistentMidiSettings::get_nrpn_path() const { return get_base_path() + "/" + _product_name; }

int PersistentMidiSettings::write_choice(const std::string& rel_path, const char* key, int value) {
  try {
    sys::PersistentKeyList keys(rel_path, true);
    return keys.set_key(key, value != 0 ? "1" : "0") < 0 ? -1 : 0;
  } catch (const std::exception& e) {
    ZOLT_LOG_ERROR("rezi::PersistentMidiSettings : key \"%1%\" not written: %2%", key, e.what());
    return -1;
  }
}

int PersistentMidiSettings::read_choice(const std::string& rel_path, const char* key, int cur) {
  std::string text;
  // Stays -1 when the store throws, so that case ends in the write-back like a missing key.
  int ret = -1;
  try {
    sys::PersistentKeyList keys(rel_path, true);
    ret = keys.get_key(key, text);
  } catch (const std::exception& e) {
    ZOLT_LOG_ERROR("rezi::PersistentMidiSettings : key \"%1%\" not read: %2%", key, e.what());
  }
  if (ret >= 0) {
    if (basic::strcmp_ci(text.c_str(), "0")) return 0;
    if (basic::strcmp_ci(text.c_str(), "1")) return 1;
  }
  // Missing or unreadable: the current choice is written back.
  write_choice(rel_path, key, cur);
  // Returned even when the write-back failed, so init() carries on with the current choice.
  return cur;
}

void PersistentMidiSettings::init(const char* product_name) {
  // Must come first, as get_nrpn_path() on the next line uses it.
  _product_name = product_name != nullptr ? product_name : "";
  _nrpn_compat.store(read_choice(get_nrpn_path(), NRPN_KEY, get_nrpn_compatibility()));
  _autobind_mode.store(read_choice(get_base_path(), AUTOBIND_KEY, get_autobind_mode()));
  _init_flag = true;
}

int PersistentMidiSettings::set_nrpn_compatibility(int value) {
  value = value != 0 ? 1 : 0;
  if (write_choice(get_nrpn_path(), NRPN_KEY, value) != 0) return -1;
  _nrpn_compat.store(value);
  return 0;
}

int PersistentMidiSettings::set_autobind_mode(int value) {
  value = value != 0 ? 1 : 0;
  if (write_choice(get_base_path(), AUTOBIND_KEY, value) != 0) return -1;
  _autobind_mode.store(value);
  return 0;
}

}  // namespace rezi
