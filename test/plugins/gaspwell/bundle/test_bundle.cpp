// The comb resonator's bundles as built: the macOS layout with its Info.plist and executable,
// the skin's pictures and fonts, the factory bank twice (the static presets and the preset
// section's default bank) and the entries as the only exports of interest; the VST as our host
// and a foreign host's scanner read it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rezi/BankManager.h"
#include "rezi/ZwpbFileOp.h"
#include "support/BundleSymbols.h"
#include "support/RunProgram.h"
#include "support/TextFile.h"
#include "support/effect/BundleChecks.h"
#include "support/effect/ForeignScanner.h"
#include "tools/zolt_host/Vst2Host.h"

namespace fs = std::filesystem;

namespace {

const fs::path AU = GASPWELL_AU_BUNDLE;
const fs::path VST = GASPWELL_VST_BUNDLE;

}  // namespace

TEST(GaspwellBundle, AuLayoutInfoPlistAndExports) {
  zolt::fxh::expect_au_effect_bundle(AU, "Gaspwell", "CocoaViewFactory_Gaspwell_1_2_2");
}

TEST(GaspwellBundle, VstLayoutInfoPlistAndExports) {
  const std::string plist = zolt::test::read_all(VST / "Contents/Info.plist");
  EXPECT_NE(plist.find("<key>CFBundleExecutable</key>\n\t<string>Gaspwell</string>"), std::string::npos) << plist;
  const fs::path exe = VST / "Contents/MacOS/Gaspwell";
  ASSERT_TRUE(fs::is_regular_file(exe));
  EXPECT_TRUE(fs::equivalent(VST.parent_path() / "Gaspwell.so", exe));
  const std::string exports = run_argv({"/usr/bin/nm", "-D", "--defined-only", exe.string()}).output;
  EXPECT_NE(exports.find(" VSTPluginMain\n"), std::string::npos) << exports;
  for (const char* absent : {"AUPlugInEntry", "AUMusicDeviceEntry", "CocoaViewFactory_Gaspwell"}) {
    EXPECT_EQ(exports.find(absent), std::string::npos) << absent;
  }
  EXPECT_TRUE(zolt::test::holds_no_audio_unit_code(exe));
}

// Each bundle: the editor's 230 pictures and its two fonts, the same files as the skin target's,
// and the factory bank of eight programs twice.
TEST(GaspwellBundle, ResourcesHoldTheSkinAndTheFactoryBankTwice) {
  for (const fs::path& bundle : {AU, VST}) {
    SCOPED_TRACE(bundle.string());
    zolt::fxh::expect_skin_and_factory_bank_twice(
        bundle, GASPWELL_SKIN_DIR, 232,
        {"bkg_38.apic", "bkg_40_0.apic", "bkg_40_1.apic", "font_03.apic", "font_04.apic"}, 8u * 37u * 4u);
    const fs::path res = bundle / "Contents/Resources";
    rezi::BankManager loaded(0);
    ASSERT_EQ(rezi::ZwpbFileOp::load_bank((res / "static_presets.zwpb").c_str(), loaded, nullptr, false), 0);
    EXPECT_EQ(loaded.get_nbr_prog(), 8);
  }
}

// What our host reads of the plug-in: 37 parameters, one program per factory program, the
// editor and replacing flags, 'ZGsw' as its id, the product string and vendor version.
TEST(GaspwellBundle, OurHostReadsTheVstsIdentity) {
  zolt::host::Vst2Host host;
  std::string err;
  ASSERT_TRUE(host.load(VST.string(), err)) << err;
  ASSERT_TRUE(host.open(44100, 512, err)) << err;
  const AEffect* e = host.effect();
  EXPECT_EQ(host.get_nbr_params(), 37);
  EXPECT_EQ(e->numPrograms, 8);
  EXPECT_EQ(e->flags, 0x11);
  EXPECT_EQ(e->uniqueID, 1514632055);
  EXPECT_EQ(e->numInputs, 2);
  EXPECT_EQ(e->numOutputs, 2);
  EXPECT_EQ(host.get_param_text(effGetProductString, 0), "Zolt Werks Gaspwell 1.22");
  EXPECT_EQ(host.call(effGetVendorVersion), 0x122);
  EXPECT_EQ(host.get_param_text(effGetParamName, 0), "Tempo");
  EXPECT_EQ(host.get_param_text(effGetParamName, 36), "Master Volume");
  char name[64] = "";
  host.call(effGetProgramNameIndexed, 1, 0, name);
  EXPECT_EQ(std::string(name), "Metal Tube");
}

TEST(GaspwellBundle, TheForeignScannerReadsGaspwellFromTheScanTree) {
  ASSERT_EQ(::access(zolt::fxh::FOREIGN_SCANNER, X_OK), 0) << "scripts/setup.sh installs the scanner";
  const std::vector<zolt::fxh::ScanRun> runs = zolt::fxh::scan_vst2(ZOLT_SCAN_GASPWELL_BUNDLE, "Gaspwell");
  ASSERT_EQ(runs.size(), 2u) << "the bundle could not be copied";
  for (const zolt::fxh::ScanRun& r : runs) {
    EXPECT_EQ(r.run.status, 0) << r.so << "\n" << r.run.output;
    for (const char* want :
         {"name=\"Gaspwell\" creator=\"Zolt Werks\"", "category=\"Effect\"", "id=\"1514632055\"",
          "n_inputs=\"2\" n_outputs=\"2\"", "n_midi_inputs=\"1\" n_midi_outputs=\"1\"", "is_instrument=\"0\"",
          "has_editor=\"1\""}) {
      EXPECT_NE(r.run.output.find(want), std::string::npos) << want << "\n" << r.run.output;
    }
  }
}
