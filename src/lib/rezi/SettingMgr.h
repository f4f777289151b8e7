#pragma once

#include <memory>
#include <string>

#include "basic/SettingMgrInterface.h"
#include "rezi/DspInterface.h"

namespace rezi {

class SettingMgr;

// The autoload memory: in the key store, under manufacturer/plug-in/"Autoload"/, whether the
// latest setting file is loaded when an instance starts ("LatestConfigAutoload") and its path
// ("LatestConfigFile").
class SettingAutoload {
public:
  static const char PREF_DIR_NAME_0[];
  static const char LASTEST_CONFIG_FLAG_KEY_0[];
  static const char LASTEST_CONFIG_FILE_KEY_0[];

  explicit SettingAutoload(SettingMgr& mgr) : _mgr(mgr) {}
  virtual ~SettingAutoload() = default;

  void set_pref_path(const std::string& path) { _pref_path = path; }
  std::string make_path() const { return _pref_path + "/" + PREF_DIR_NAME_0 + "/"; }

  bool is_latest_config_file_autoloading_enabled() const;
  int enable_latest_config_file_autoloading(bool flag);
  int set_latest_config_file(const std::string& path);
  // false when the path was read; true when it cannot be read (path is then emptied).
  bool check_and_retrieve_latest_config_file(std::string& path) const;
  bool is_latest_config_file_existing() const;
  std::string get_latest_config_file() const;

  int autoload_latest();
  int execute_autoloading() { return autoload_latest(); }
  int autoload_multi() { return 0; }

private:
  SettingMgr& _mgr;
  std::string _pref_path;
};

// The plug-in's setting-file manager: the root of every file it writes is named after the
// plug-in ("<name>_config_section") and starts with a "version" key; files of another plug-in
// are refused with -3071. It owns the autoload memory between init and restore.
class SettingMgr : public basic::SettingMgrInterface {
public:
  static const char FILE_EXT_0[];
  enum { Err_OTHER_PLUGIN = -3071 };

  ~SettingMgr() override = default;

  int init(DspInterface& dsp);
  void restore();
  SettingAutoload* use_autoload() { return _autoload.get(); }
  const SettingAutoload* use_autoload() const { return _autoload.get(); }
  const std::string& get_section_name() const { return _section_name; }

protected:
  void do_save_settings_pre(basic::ConfKeyMulti& root, const std::string& path, int& error) override;
  void do_load_settings_pre(const basic::ConfKeyMulti& root, const std::string& path, int& error) override;

private:
  DspInterface* _dsp = nullptr;
  std::string _section_name;
  std::string _version;
  std::unique_ptr<SettingAutoload> _autoload;
};

// Gives a product DSP its settings manager and registers the host's setting clients (the MIDI
// manager, the parameter order) into it.
class SettingDspMixin : public virtual DspInterface {
public:
  SettingMgr& use_settings() override { return _settings; }
  const SettingMgr& use_settings() const override { return _settings; }

  // After the host's MIDI manager exists; each client ends up registered once, also when the
  // plug-in is initialised again after restore_settings.
  int init_settings();
  void restore_settings() { _settings.restore(); }

private:
  SettingMgr _settings;
};

}  // namespace rezi
