#pragma once

#include <string>

namespace sys {

// The process-wide location of the loaded plug-in bundle, stored by the host adapter.
class VarMac {
public:
  virtual ~VarMac() = default;

  static VarMac& use_instance();

  void set_plugin_path(const std::string& path);
  void set_plugin_dir(const std::string& dir);
  // Throw std::runtime_error before their setter was called.
  std::string get_plugin_path() const;
  std::string get_plugin_dir() const;

  void set_redraw_flag(bool flag) { _redraw_flag = flag; }
  bool get_redraw_flag() const { return _redraw_flag; }

  VarMac() = default;
  VarMac(const VarMac&) = delete;
  VarMac& operator=(const VarMac&) = delete;

private:
  std::string _plugin_path;
  bool _plugin_path_set_flag = false;
  std::string _plugin_dir;
  bool _plugin_dir_set_flag = false;
  bool _redraw_flag = true;
};

}  // namespace sys
