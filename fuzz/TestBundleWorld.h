// A fuzz target's world: a temporary home (removed at exit) and a bundle folder of the given name
// and identifier with a factory bank (for the test product: programs of four parameters), known
// to the bundle lookup.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFURL.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"

// The world with the bank as each of the named bundle resources (type "ZWPB"), by default
// "static_presets" and "default_preset_bank".
// A skin folder, when given, becomes the bundle's Contents/Resources/apic2 (a link).
inline void make_bundle_world(const char* folder_name, const char* identifier, const rezi::BankManager& bank,
                              std::initializer_list<const char*> resource_names = {"static_presets",
                                                                                  "default_preset_bank"},
                              const char* skin_dir = nullptr) {
  static std::string root;
  char tmpl[] = "/tmp/fuzz_world_XXXXXX";
  root = ::mkdtemp(tmpl);
  std::atexit([]() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  });
  ::setenv("HOME", root.c_str(), 1);
  ::setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  const std::string bundle = root + "/" + folder_name;
  ::mkdir(bundle.c_str(), 0755);
  ::mkdir((bundle + "/Contents").c_str(), 0755);
  ::mkdir((bundle + "/Contents/Resources").c_str(), 0755);
  std::ofstream(bundle + "/Contents/Info.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "\t<key>CFBundleIdentifier</key>\n\t<string>" << identifier << "</string>\n</dict>\n</plist>\n";
  for (const char* name : resource_names) {
    rezi::ZwpbFileOp::save_bank((bundle + "/Contents/Resources/" + name + ".zwpb").c_str(), bank);
  }
  if (skin_dir != nullptr && ::symlink(skin_dir, (bundle + "/Contents/Resources/apic2").c_str()) != 0) {
    std::abort();
  }
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(bundle.c_str()),
                                                         CFIndex(bundle.size()), true);
  CFBundleCreate(nullptr, url);
  CFRelease(url);
}

inline void make_test_bundle_world(const char* folder_name, const char* identifier, int nbr_prog) {
  rezi::BankManager bank(nbr_prog);
  for (int p = 0; p < nbr_prog; ++p) {
    rezi::ProgramSlot slot;
    slot.set_nbr_param(4);
    bank.store(p, slot);
  }
  make_bundle_world(folder_name, identifier, bank, {"static_presets"});
}
