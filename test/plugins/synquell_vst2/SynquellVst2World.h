// The instrument's VST 2 plug-in in the test process: a Synquell.vst folder made once per
// process with its Info.plist and the factory and default banks, twelve programs each (the
// instrument's default state, named "P1" to "P12"), known to the bundle lookup, and the
// instrument's entry.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "SynquellDefaultBank.h"
#include "Vst2Instance.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFURL.h"
#include "rezi/BankManager.h"
#include "rezi/ZwpbFileOp.h"
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"
#include "support/TempHome.h"

namespace synqvst {

inline AEffect* entry(audioMasterCallback host) {
  static const bool made = []() {
    const std::string root = zolt::test::make_temp_dir("bundles") + "/Synquell.vst";
    ::mkdir(root.c_str(), 0755);
    ::mkdir((root + "/Contents").c_str(), 0755);
    ::mkdir((root + "/Contents/Resources").c_str(), 0755);
    std::ofstream(root + "/Contents/Info.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "\t<key>CFBundleIdentifier</key>\n\t<string>com.Zolt Werks.Synquell.Macho.Vst</string>\n"
           "</dict>\n</plist>\n";
    rezi::BankManager bank(0);
    if (!make_default_bank(12, bank)) return false;
    for (const char* name : {"static_presets", "default_preset_bank"}) {
      if (rezi::ZwpbFileOp::save_bank((root + "/Contents/Resources/" + name + ".zwpb").c_str(), bank) != 0) return false;
    }
    // The editor's skin, as the built bundle carries it.
    if (::symlink(SYNQUELL_SKIN_DIR, (root + "/Contents/Resources/apic2").c_str()) != 0) return false;
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(root.c_str()),
                                                           CFIndex(root.size()), true);
    CFBundleCreate(nullptr, url);  // kept for the process
    CFRelease(url);
    return true;
  }();
  return made ? rezi::vst2_plugin_main(host) : nullptr;
}

}  // namespace synqvst
