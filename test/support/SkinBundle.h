#pragma once
// The process's resources become those of a bundle folder (in a temporary folder) holding a
// generated skin as its Contents/Resources/apic2, so that an editor's pictures load by name.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/TempHome.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

namespace zolt::test {

// bundle_name: "Name.component"; skin_dir: the skin target's apic2 folder. False when the folder
// could not be linked.
inline bool use_skin_bundle(const std::string& bundle_name, const char* skin_dir) {
  const std::string bundle = make_temp_dir("skin") + "/" + bundle_name;
  ::mkdir(bundle.c_str(), 0755);
  ::mkdir((bundle + "/Contents").c_str(), 0755);
  ::mkdir((bundle + "/Contents/Resources").c_str(), 0755);
  const bool linked = ::symlink(skin_dir, (bundle + "/Contents/Resources/apic2").c_str()) == 0;
  ::sys::VarMac::use_instance().set_plugin_path(bundle);
  ::sys::ResourceManager::use_instance().set_resource_method(::sys::ResourceManager::ResourceMethod_ONE_FILE);
  return linked;
}

}  // namespace zolt::test
