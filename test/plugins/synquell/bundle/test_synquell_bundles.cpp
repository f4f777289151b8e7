// The instrument's deliverables as built: each a bundle in the macOS layout with its Info.plist,
// its executable, the factory bank, its edition's skin and the factory samples; the Audio Unit
// bundles export their entry and view factory; the VST 2 bundle holds no Audio Unit code and
// ships exactly the shared stand-ins it links; two of them loaded side by side in one process
// each open their own editor.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/BundleSymbols.h"
#include "support/effect/EditionsInOneProcess.h"

namespace fs = std::filesystem;

namespace {

struct Deliverable {
  const char* name;
  const char* bundle;
  const char* skin;
  const char* identifier;
  bool vst;
};

const Deliverable DELIVERABLES[] = {
    {"Synquell AU", SYNQUELL_AU_BUNDLE, SYNQUELL_SKIN_DIR, "com.Zolt Werks.Synquell.Macho.Bundle", false},
    {"Synquell AU 2", SYNQUELL_AU_STD_BUNDLE, SYNQUELL_STD_SKIN_DIR, "com.Zolt Werks.Synquell.Macho.Bundle",
     false},
    {"Synquell VST 2", SYNQUELL_VST_BUNDLE, SYNQUELL_STD_SKIN_DIR, "com.Zolt Werks.Synquell.Macho.Vst", true},
};

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The standard output of a command.
std::string run(const std::string& command) {
  std::string out;
  FILE* f = ::popen(command.c_str(), "r");
  if (f == nullptr) return out;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) out.append(buf, n);
  ::pclose(f);
  return out;
}

std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> names;
  if (!fs::is_directory(dir)) return names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// The libraries of this tree that a shared object needs (its DT_NEEDED entries).
std::set<std::string> needed_stand_ins(const fs::path& so) {
  std::set<std::string> names;
  std::istringstream lines(run("readelf -d '" + so.string() + "'"));
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find("Shared library: [libplatform_");
    if (at == std::string::npos) continue;
    const auto begin = line.find('[', at) + 1;
    names.insert(line.substr(begin, line.find(']', begin) - begin));
  }
  return names;
}

fs::path executable(const Deliverable& d) { return fs::path(d.bundle) / "Contents/MacOS/Synquell"; }

}  // namespace

TEST(SynquellBundles, EachHasTheLayoutTheBankTheSkinAndTheSamples) {
  const std::string bank = read_file(SYNQUELL_BANK);
  ASSERT_FALSE(bank.empty());
  for (const Deliverable& d : DELIVERABLES) {
    SCOPED_TRACE(d.name);
    ASSERT_TRUE(fs::is_regular_file(executable(d)));
    const std::string plist = read_file(fs::path(d.bundle) / "Contents/Info.plist");
    EXPECT_NE(
        plist.find("<key>CFBundleIdentifier</key>\n\t<string>" + std::string(d.identifier) + "</string>"),
        std::string::npos);
    EXPECT_NE(plist.find("<key>CFBundleExecutable</key>\n\t<string>Synquell</string>"), std::string::npos);
    const fs::path res = fs::path(d.bundle) / "Contents/Resources";
    EXPECT_EQ(read_file(res / "static_presets.zwpb"), bank);
    EXPECT_EQ(read_file(res / "default_preset_bank.zwpb"), bank);
    const std::set<std::string> skin = names_in(d.skin);
    EXPECT_GT(skin.size(), 400u);
    EXPECT_EQ(names_in(res / "apic2"), skin);
    EXPECT_EQ(read_file(res / "apic2/font_05.apic"), read_file(fs::path(d.skin) / "font_05.apic"));
    const std::set<std::string> samples = names_in(SYNQUELL_SAMPLE_DIR);
    EXPECT_FALSE(samples.empty());
    EXPECT_EQ(names_in(res / "samples"), samples);
  }
}

TEST(SynquellBundles, AudioUnitsExportTheirEntryAndViewFactory) {
  for (const Deliverable& d : DELIVERABLES) {
    if (d.vst) continue;
    SCOPED_TRACE(d.name);
    const std::string exports = run("nm -D --defined-only '" + executable(d).string() + "'");
    EXPECT_NE(exports.find(" AUMusicDeviceEntry\n"), std::string::npos);
    EXPECT_NE(exports.find(" CocoaViewFactory_Synquell_1_3_2\n"), std::string::npos);
    EXPECT_TRUE(needed_stand_ins(executable(d)).count("libplatform_audiotoolbox.so"));
  }
}

TEST(SynquellBundles, Vst2HoldsNoAudioUnitCodeAndShipsTheStandInsItLinks) {
  const Deliverable& d = DELIVERABLES[2];
  // The executable is the VST 2 loader, which needs none of the stand-ins; the plug-in's code
  // beside it does.
  EXPECT_TRUE(needed_stand_ins(executable(d)).empty());
  const fs::path so = executable(d).string() + ".plugin.so";
  EXPECT_TRUE(zolt::test::holds_no_audio_unit_code(executable(d)));
  // The check sees the adapter where it is linked.
  EXPECT_FALSE(zolt::test::holds_no_audio_unit_code(executable(DELIVERABLES[1])));
  const std::string exports = run("nm -D --defined-only '" + so.string() + "'");
  EXPECT_NE(exports.find(" VSTPluginMain\n"), std::string::npos);
  const std::set<std::string> needed = needed_stand_ins(so);
  EXPECT_FALSE(needed.empty());
  EXPECT_EQ(needed.count("libplatform_audiotoolbox.so"), 0u);
  const std::set<std::string> shipped = names_in(fs::path(d.bundle) / "Contents/Frameworks");
  EXPECT_EQ(shipped, needed);
  EXPECT_EQ(fs::read_symlink(fs::path(d.bundle).parent_path() / "Synquell.so"),
            fs::path("Synquell.vst/Contents/MacOS/Synquell"));
}

// Two of the deliverables in one process, as a host loads them side by side: both editions'
// Audio Units, and each Audio Unit beside the VST 2. Each opens its own editor and takes a right
// press on a knob (the first edition's, the standard edition's master volume).
TEST(SynquellBundles, TwoInOneProcessOpenTheirOwnEditors) {
  using zolt::fxh::Form;
  const zolt::fxh::EditionInProcess first = {SYNQUELL_AU_BUNDLE, 965, 565, 400, 130, Form::AU, true};
  const zolt::fxh::EditionInProcess std_au = {SYNQUELL_AU_STD_BUNDLE, 607, 631, 508, 40, Form::AU, true};
  const zolt::fxh::EditionInProcess std_vst = {SYNQUELL_VST_BUNDLE, 607, 631, 508, 40, Form::VST2, true};
  const zolt::fxh::EditionInProcess pairs[][2] = {{first, std_au}, {first, std_vst}, {std_au, std_vst}};
  for (const auto& pair : pairs) zolt::fxh::expect_editions_side_by_side(pair[0], pair[1]);
}
