// The phaser's Audio Unit as built: the bundle in the macOS layout with its Info.plist and
// executable, the skin's pictures and fonts, the factory bank twice (the static presets and the
// preset section's default bank), and the entry and view factory as its only exports of
// interest; opened by the host, the effect answers with its 123 parameters.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/RunProgram.h"
#include "support/TextFile.h"
#include "support/effect/EffectWorld.h"

namespace fs = std::filesystem;

namespace {

const fs::path BUNDLE = DRIFTLING_AU_BUNDLE;

}  // namespace

TEST(DriftlingBundle, LayoutInfoPlistAndExports) {
  const std::string plist = zolt::test::read_all(BUNDLE / "Contents/Info.plist");
  EXPECT_NE(plist.find("<key>CFBundleIdentifier</key>\n\t<string>com.Zolt Werks.Driftling.Macho.Bundle</string>"),
            std::string::npos)
      << plist;
  EXPECT_NE(plist.find("<key>CFBundleExecutable</key>\n\t<string>Driftling</string>"), std::string::npos);
  const fs::path exe = BUNDLE / "Contents/MacOS/Driftling";
  ASSERT_TRUE(fs::is_regular_file(exe));
  const std::string exports = run_argv({"/usr/bin/nm", "-D", "--defined-only", exe.string()}).output;
  EXPECT_NE(exports.find(" AUPlugInEntry\n"), std::string::npos) << exports;
  EXPECT_NE(exports.find(" CocoaViewFactory_Driftling_1_3_2\n"), std::string::npos);
  EXPECT_EQ(exports.find("AUMusicDeviceEntry"), std::string::npos);
}

TEST(DriftlingBundle, ResourcesHoldTheSkinAndTheFactoryBankTwice) {
  const fs::path res = BUNDLE / "Contents/Resources";
  // The skin: the editor's 220 pictures and its two fonts, the same files as the skin target's.
  const std::set<std::string> pics = zolt::test::entry_names(res / "apic2");
  EXPECT_EQ(pics.size(), 222u);
  EXPECT_EQ(pics, zolt::test::entry_names(DRIFTLING_SKIN_DIR));
  for (const char* n : {"bkg_25_cells.apic", "kn_26_127.apic", "tl_01_1.apic", "font_03.apic", "font_04.apic"}) {
    EXPECT_EQ(pics.count(n), 1u) << n;
  }
  const std::string bank = zolt::test::read_all(res / "static_presets.zwpb");
  ASSERT_GT(bank.size(), 8u * 123u * 4u);
  EXPECT_EQ(bank, zolt::test::read_all(res / "default_preset_bank.zwpb"));
}

TEST(DriftlingBundle, TheHostOpensTheEffectWithItsParameters) {
  auto world = zolt::fxh::make_world(zolt::fxh::Form::AU);
  std::string err;
  ASSERT_TRUE(world->open({.bundle = BUNDLE.string(), .rate = 44100}, err)) << err;
  const std::vector<zolt::fxh::Param> params = world->params();
  ASSERT_EQ(params.size(), 123u);
  EXPECT_EQ(params[0].name, "Tempo");
  EXPECT_EQ(params[122].name, "V 4 BPF Q");
}
