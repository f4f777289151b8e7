// The four-band distortion's Audio Unit as built: the macOS layout with its Info.plist and
// executable, the skin's pictures and font, the factory bank twice (the static presets and the
// preset section's default bank) and the entries as the only exports of interest.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "rezi/BankManager.h"
#include "rezi/ZwpbFileOp.h"
#include "support/RunProgram.h"
#include "support/TextFile.h"

namespace fs = std::filesystem;

namespace {

const fs::path AU = CLAWMERE_AU_BUNDLE;

}  // namespace

TEST(ClawmereBundle, AuLayoutInfoPlistAndExports) {
  const std::string plist = zolt::test::read_all(AU / "Contents/Info.plist");
  EXPECT_NE(plist.find("<key>CFBundleIdentifier</key>\n\t<string>com.Zolt Werks.Clawmere.Macho.Bundle</string>"),
            std::string::npos)
      << plist;
  EXPECT_NE(plist.find("<key>CFBundleExecutable</key>\n\t<string>Clawmere</string>"), std::string::npos);
  const fs::path exe = AU / "Contents/MacOS/Clawmere";
  ASSERT_TRUE(fs::is_regular_file(exe));
  const std::string exports = run_argv({"/usr/bin/nm", "-D", "--defined-only", exe.string()}).output;
  EXPECT_NE(exports.find(" AUPlugInEntry\n"), std::string::npos) << exports;
  EXPECT_NE(exports.find(" CocoaViewFactory_Clawmere_1_5_2\n"), std::string::npos);
  for (const char* absent : {"AUMusicDeviceEntry", "VSTPluginMain"}) EXPECT_EQ(exports.find(absent), std::string::npos) << absent;
}

// The editor's 144 pictures and its font, the same files as the skin target's, and the factory
// bank of eight programs twice.
TEST(ClawmereBundle, ResourcesHoldTheSkinAndTheFactoryBankTwice) {
  const fs::path res = AU / "Contents/Resources";
  const std::set<std::string> pics = zolt::test::entry_names(res / "apic2");
  EXPECT_EQ(pics.size(), 145u);
  EXPECT_EQ(pics, zolt::test::entry_names(CLAWMERE_SKIN_DIR));
  for (const char* n : {"bkg_22_main.apic", "font_02.apic", "tl_01_1.apic", "sp_04_hnd_06.apic"}) {
    EXPECT_EQ(pics.count(n), 1u) << n;
  }
  const std::string bank = zolt::test::read_all(res / "static_presets.zwpb");
  ASSERT_GT(bank.size(), 8u * 40u * 4u);
  EXPECT_EQ(bank, zolt::test::read_all(res / "default_preset_bank.zwpb"));
  rezi::BankManager loaded(0);
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank((res / "static_presets.zwpb").c_str(), loaded, nullptr, false), 0);
  EXPECT_EQ(loaded.get_nbr_prog(), 8);
}
