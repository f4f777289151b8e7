/*
 * Ties setting files to one plug-in and remembers in the key store which file to load at start.
 * SettingMgr::init must come first: it derives the section name, version text and key path that
 * the save and load hooks and the autoload memory use. SettingAutoload caches neither flag nor
 * path, so each query reads the key store again. The two key helpers turn a standard exception
 * into a failure result.
 */
#include "rezi/SettingMgr.h"

#include <cstdio>
#include <exception>

#include "basic/ConfKeyData.h"
#include "basic/ConfKeyInterface.h"
#include "basic/ConfKeyMulti.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/ParamReorder.h"
#include "sys/sys_mac/PersistentKeyList.h"

namespace rezi {

const char SettingMgr::FILE_EXT_0[] = "cfg.txt";
const char SettingAutoload::PREF_DIR_NAME_0[] = "Autoload";
const char SettingAutoload::LASTEST_CONFIG_FLAG_KEY_0[] = "LatestConfigAutoload";
const char SettingAutoload::LASTEST_CONFIG_FILE_KEY_0[] = "LatestConfigFile";

int SettingMgr::init(DspInterface& dsp) {
  _dsp = &dsp;
  // Saving writes this name and loading compares with it, so a change in the plug-in name or the
  // mangling makes existing files refused.
  _section_name = basic::ConfKeyInterface::mangle_name(dsp.get_string_property("plugin_name")) + "_config_section";
  char txt[64];
  // Two decimals at all times: 1.5 is stored as "1.50".
  std::snprintf(txt, sizeof(txt), "%.2lf", dsp.get_property("plugin_version"));
  _version = txt;
  const std::string manufacturer = dsp.get_string_property("manufacturer");
  const std::string plugin_name = dsp.get_string_property("plugin_name");
  // A repeated init replaces the object, so pointers obtained earlier from use_autoload no longer
  // hold.
  _autoload = std::make_unique<SettingAutoload>(*this);
  _autoload->set_pref_path(manufacturer + "/" + plugin_name);
  return 0;
}

void SettingMgr::restore() {
  // From here until the next init, use_autoload answers null. The registered clients are not
  // removed here, which is why init_settings looks for them before registering.
  _autoload.reset();
  _section_name.clear();
  _version.clear();
  _dsp = nullptr;
}

void SettingMgr::do_save_settings_pre(basic::ConfKeyMulti& root, const std::string& /*path*/, int& error) {
  if (error != 0) return;
  root.set_name(_section_name);
  root.add_unique(basic::ConfKeyData("version", _version));
}

void SettingMgr::do_load_settings_pre(const basic::ConfKeyMulti& root, const std::string& /*path*/, int& error) {
  if (error != 0) return;
  // Only the root name decides; the version key is not compared here.
  if (root.get_name() != _section_name) error = Err_OTHER_PLUGIN;
}

namespace {

// A key-store read that never throws: false when the key cannot be read.
bool read_key(const std::string& node, const char* key, std::string& value) {
  try {
    sys::PersistentKeyList keys(node, true);
    return keys.get_key(key, value) >= 0;
  } catch (const std::exception&) {
    return false;
  }
}

int write_key(const std::string& node, const char* key, const std::string& value) {
  try {
    sys::PersistentKeyList keys(node, true);
    return keys.set_key(key, value);
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

bool SettingAutoload::is_latest_config_file_autoloading_enabled() const {
  std::string value;
  // Any text not starting with '0' switches it on; an empty or unreadable value means off.
  return read_key(make_path(), LASTEST_CONFIG_FLAG_KEY_0, value) && !value.empty() && value[0] != '0';
}

int SettingAutoload::enable_latest_config_file_autoloading(bool flag) {
  return write_key(make_path(), LASTEST_CONFIG_FLAG_KEY_0, flag ? "1" : "0");
}

int SettingAutoload::set_latest_config_file(const std::string& path) {
  return write_key(make_path(), LASTEST_CONFIG_FILE_KEY_0, path);
}

bool SettingAutoload::check_and_retrieve_latest_config_file(std::string& path) const {
  // The result is an error flag, the reverse of what read_key answers.
  if (read_key(make_path(), LASTEST_CONFIG_FILE_KEY_0, path)) return false;
  path.clear();
  return true;
}

bool SettingAutoload::is_latest_config_file_existing() const {
  std::string path;
  // Tells whether the path key can be read; the disk is not looked at for the file itself.
  return !check_and_retrieve_latest_config_file(path);
}

std::string SettingAutoload::get_latest_config_file() const {
  std::string path;
  // The result can be dropped, since a failed read leaves path empty.
  check_and_retrieve_latest_config_file(path);
  return path;
}

int SettingAutoload::autoload_latest() {
  // A disabled flag and an unreadable path both answer 0, so having nothing to load is no error.
  if (!is_latest_config_file_autoloading_enabled()) return 0;
  std::string path;
  if (check_and_retrieve_latest_config_file(path)) return 0;
  return _mgr.load_settings(path);
}

int SettingDspMixin::init_settings() {
  HostDspInterface* host = get_host();
  MidiMgr* midi = host != nullptr ? host->use_midi_interface() : nullptr;
  ParamReorder* reorder = host != nullptr ? host->use_param_reorder() : nullptr;
  // Runs even without a host. The first non-zero result stops the registrations that follow and is
  // returned.
  int result = _settings.init(*this);
  // A client met again after restore_settings is kept once.
  if (result == 0 && midi != nullptr && _settings.get_client_pos(*midi) < 0) result = _settings.register_client(*midi);
  if (result == 0 && reorder != nullptr && _settings.get_client_pos(*reorder) < 0) {
    result = _settings.register_client(*reorder);
  }
  return result;
}

}  // namespace rezi
