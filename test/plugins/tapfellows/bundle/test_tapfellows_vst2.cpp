// Tapfellows VST as a VST 2 host sees it: its identity, the bank and preset chunks into a new
// instance, damaged chunks refused, and the foreign scanner on the build-scan copy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "support/effect/EffectWorld.h"
#include "support/effect/ForeignScanner.h"
#include "support/effect/Vst2Chunks.h"

namespace {

// Every parameter moved: two lines, and a spread of values.
void move_all(zolt::fxh::Vst2Instance& fx) {
  for (int i = 0; i < fx.host.get_nbr_params(); ++i) {
    fx.host.set_param(i, i == 0 ? 96.0f / 256 : 0.1f + 0.08f * float(i % 10));
  }
}

}  // namespace

TEST(TapfellowsVst, Identity) {
  zolt::fxh::Vst2Instance fx(TAPFELLOWS_VST_BUNDLE);
  const AEffect* e = fx.host.effect();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->uniqueID, 1515483238);
  EXPECT_EQ(e->uniqueID, ('Z' << 24) | ('T' << 16) | ('p' << 8) | 'f');
  EXPECT_EQ(e->numParams, 121);
  EXPECT_EQ(e->numInputs, 2);
  EXPECT_EQ(e->numOutputs, 2);
  EXPECT_EQ(e->flags, 0x11);  // an editor, replacing; no program chunks
  EXPECT_EQ(fx.host.call(effGetPlugCategory), 1);
  EXPECT_EQ(fx.text(effGetEffectName), "Tapfellows");
  EXPECT_EQ(fx.text(effGetVendorString), "Zolt Werks");
  EXPECT_EQ(fx.text(effGetProductString), "Zolt Werks Tapfellows 1.62");
  EXPECT_EQ(fx.host.call(effGetVendorVersion), 0x162);
}

// The bank chunk and the preset chunk, each into a new instance: the same parameters, the same
// chunk again, the same samples.
TEST(TapfellowsVst, BankAndPresetChunksRoundTrip) {
  zolt::fxh::expect_vst2_chunks_round_trip(TAPFELLOWS_VST_BUNDLE, move_all);
}

// Chunks cut short, lengthened or with a wrong parameter count are refused; the instance keeps
// its parameters and renders.
TEST(TapfellowsVst, DamagedChunksAreRefusedAndTheInstanceIsUnchanged) {
  zolt::fxh::expect_damaged_vst2_chunks_refused(TAPFELLOWS_VST_BUNDLE, move_all);
}

// The memories are the host's program list: memory 4 of a bank chunk the host restores recalls
// the sound stored there (line 1's feedback), the editor opened after the restore or open
// during it. In window pixels, the preset group at 488: the store switch at (182, 24), memory k
// at (15 + 19 k, 22).
TEST(TapfellowsVst, TheMemoriesOfARestoredBankAreTheEditors) {
  zolt::fxh::expect_memories_of_a_restored_bank(TAPFELLOWS_VST_BUNDLE, "D1 fdbk", {488 + 182, 24, 488 + 15 + 19 * 3, 22});
}

// Both editions' bundles.
TEST(TapfellowsVst, TheForeignScannerReadsTapfellowsFromTheScanTree) {
  ASSERT_EQ(::access(zolt::fxh::FOREIGN_SCANNER, X_OK), 0) << "scripts/setup.sh installs the scanner";
  for (const char* bundle : {ZOLT_SCAN_TAPFELLOWS_BUNDLE, ZOLT_SCAN_TAPFELLOWS_ED2_BUNDLE}) {
  SCOPED_TRACE(bundle);
  const std::vector<zolt::fxh::ScanRun> runs = zolt::fxh::scan_vst2(bundle, "Tapfellows");
  ASSERT_EQ(runs.size(), 2u) << "the bundle could not be copied";
  for (const zolt::fxh::ScanRun& r : runs) {
    EXPECT_EQ(r.run.status, 0) << r.so << "\n" << r.run.output;
    for (const char* want : {"name=\"Tapfellows\" creator=\"Zolt Werks\"", "n_inputs=\"2\" n_outputs=\"2\"",
                             "is_instrument=\"0\"", "has_editor=\"1\""}) {
      EXPECT_NE(r.run.output.find(want), std::string::npos) << want << "\n" << r.run.output;
    }
  }
  }
}
