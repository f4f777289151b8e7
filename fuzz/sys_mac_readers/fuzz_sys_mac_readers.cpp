// Random bytes as a key file of the per-user key store, as the packed resources of a type and
// as a picture for the byte-order change.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

#include <unistd.h>

#include "sys/sys_mac/RegistryKeyManager.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

namespace {

// A manager of its own for each input, so nothing stays cached from one input to the next.
class FreshResourceManager : public sys::ResourceManager {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::string dir = [] {
    char templ[] = "/tmp/zolt-fuzz-keys-XXXXXX";
    const char* d = ::mkdtemp(templ);
    if (d == nullptr) {
      std::abort();
    }
    ::setenv("XDG_CONFIG_HOME", d, 1);
    return std::string(d);
  }();
  sys::RegistryKeyManager& mgr = sys::RegistryKeyManager::use_instance();
  FSRef folder;
  if (mgr.get_parent_key_ref(folder, "fuzz")) {
    const std::string path = dir + "/fuzz/#keys_intel_64";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f != nullptr) {
      std::fwrite(data, 1, size, f);
      std::fclose(f);
      sys::RegistryKeyManager::KeyMap map;
      mgr.read_node_key_map(folder, map);
    }
  }

  const std::string bundle = dir + "/Fuzz.component";
  ::mkdir(bundle.c_str(), 0777);
  ::mkdir((bundle + "/Contents").c_str(), 0777);
  ::mkdir((bundle + "/Contents/Resources").c_str(), 0777);
  sys::VarMac::use_instance().set_plugin_path(bundle);
  if (std::FILE* f = std::fopen((bundle + "/Contents/Resources/fz").c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    FreshResourceManager res;
    res.set_resource_method(sys::ResourceManager::ResourceMethod_BUNDLE_FILE);
    for (const char* name : {"a", ""}) {
      try {
        const unsigned char* p = nullptr;
        int64_t len = 0;
        res.get_resource(p, len, "FZ", name);
        volatile unsigned char sink = 0;
        for (int64_t i = 0; i < len; ++i) {
          sink = sink ^ p[i];
        }
      } catch (const std::runtime_error&) {
      }
    }
  }

  sys::ResourceManager::ByteArray picture(data, data + size);
  sys::ResourceManager::apic_little_to_big_endian(picture);
  return 0;
}
