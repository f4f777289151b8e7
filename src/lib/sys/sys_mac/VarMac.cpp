#include "sys/sys_mac/VarMac.h"

#include <stdexcept>

namespace sys {

VarMac& VarMac::use_instance() {
  static VarMac instance;
  return instance;
}

void VarMac::set_plugin_path(const std::string& path) {
  _plugin_path = path;
  _plugin_path_set_flag = true;
}

void VarMac::set_plugin_dir(const std::string& dir) {
  _plugin_dir = dir;
  _plugin_dir_set_flag = true;
}

std::string VarMac::get_plugin_path() const {
  if (!_plugin_path_set_flag) {
    throw std::runtime_error("VarMac::get_plugin_path : plugin path request before filled");
  }
  return _plugin_path;
}

std::string VarMac::get_plugin_dir() const {
  if (!_plugin_dir_set_flag) {
    throw std::runtime_error("VarMac::get_plugin_dir : plugin dir request before filled");
  }
  return _plugin_dir;
}

}  // namespace sys
