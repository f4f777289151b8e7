// Random bytes as a key file of the per-user key store and as a picture for the byte-order
// change.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "sys/sys_mac/RegistryKeyManager.h"
#include "sys/sys_mac/ResourceManager.h"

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

  sys::ResourceManager::ByteArray picture(data, data + size);
  sys::ResourceManager::apic_little_to_big_endian(picture);
  return 0;
}
