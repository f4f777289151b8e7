// Checks of an effect's bundle as built, as test failures (nonfatal): the macOS layout with its
// Info.plist and executable, the entries it exports, and its resources (the skin's pictures, the
// same files as the skin target's, and the factory bank as "static_presets" and
// "default_preset_bank").
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include "support/RunProgram.h"
#include "support/TextFile.h"

namespace zolt::fxh {

// An Audio Unit effect <name>.component: its identifier and executable, AUPlugInEntry and the
// view-factory class exported, no music-device or VST 2 entry.
inline void expect_au_effect_bundle(const std::filesystem::path& bundle, const std::string& name,
                                    const std::string& view_factory) {
  const std::string plist = zolt::test::read_all(bundle / "Contents/Info.plist");
  EXPECT_NE(plist.find("<key>CFBundleIdentifier</key>\n\t<string>com.Zolt Werks." + name + ".Macho.Bundle</string>"),
            std::string::npos)
      << plist;
  EXPECT_NE(plist.find("<key>CFBundleExecutable</key>\n\t<string>" + name + "</string>"), std::string::npos);
  const std::filesystem::path exe = bundle / "Contents/MacOS" / name;
  ASSERT_TRUE(std::filesystem::is_regular_file(exe));
  const std::string exports = run_argv({"/usr/bin/nm", "-D", "--defined-only", exe.string()}).output;
  EXPECT_NE(exports.find(" AUPlugInEntry\n"), std::string::npos) << exports;
  EXPECT_NE(exports.find(" " + view_factory + "\n"), std::string::npos);
  for (const char* absent : {"AUMusicDeviceEntry", "VSTPluginMain"}) EXPECT_EQ(exports.find(absent), std::string::npos) << absent;
}

// The bundle's Contents/Resources: nbr_files pictures and fonts in apic2/, those of skin_dir,
// among them the names given; the factory bank of at least min_bank_size bytes, twice.
inline void expect_skin_and_factory_bank_twice(const std::filesystem::path& bundle, const std::string& skin_dir,
                                               std::size_t nbr_files, std::initializer_list<const char*> names,
                                               std::size_t min_bank_size) {
  const std::filesystem::path res = bundle / "Contents/Resources";
  const std::set<std::string> pics = zolt::test::entry_names(res / "apic2");
  EXPECT_EQ(pics.size(), nbr_files);
  EXPECT_EQ(pics, zolt::test::entry_names(skin_dir));
  for (const char* n : names) EXPECT_EQ(pics.count(n), 1u) << n;
  const std::string bank = zolt::test::read_all(res / "static_presets.zwpb");
  ASSERT_GT(bank.size(), min_bank_size);
  EXPECT_EQ(bank, zolt::test::read_all(res / "default_preset_bank.zwpb"));
}

}  // namespace zolt::fxh
