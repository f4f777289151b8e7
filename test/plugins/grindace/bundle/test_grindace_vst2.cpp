// Grindace VST as a VST 2 host sees it: its identity, the bank and preset chunks into a new
// instance, damaged chunks refused, a short golden render of each factory program, and the
// foreign scanner on the build-scan copy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/GoldenFigures.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/ForeignScanner.h"
#include "support/effect/Vst2Chunks.h"

namespace {

// Every parameter from the tone section on moved (the band types over their slots), bypass,
// mix, master volume and the input trim, which programs do not carry, left as they are.
void move_all(zolt::fxh::Vst2Instance& fx) {
  for (int i = 5; i < fx.host.get_nbr_params(); ++i) fx.host.set_param(i, 0.1f + 0.08f * float(i % 10));
}

}  // namespace

TEST(GrindaceVst, Identity) {
  zolt::fxh::Vst2Instance fx(GRINDACE_VST_BUNDLE);
  const AEffect* e = fx.host.effect();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->uniqueID, 1517315122);
  EXPECT_EQ(e->uniqueID, ('Z' << 24) | ('p' << 16) | ('d' << 8) | '2');
  EXPECT_EQ(e->numParams, 100);
  EXPECT_EQ(e->numPrograms, 12);
  EXPECT_EQ(e->numInputs, 2);
  EXPECT_EQ(e->numOutputs, 2);
  EXPECT_EQ(e->flags, 0x31);  // an editor, replacing, program chunks
  EXPECT_EQ(fx.host.call(effGetPlugCategory), 1);
  EXPECT_EQ(fx.text(effGetEffectName), "Grindace");
  EXPECT_EQ(fx.text(effGetVendorString), "Zolt Werks");
  EXPECT_EQ(fx.text(effGetProductString), "Zolt Werks Grindace 1.32");
  EXPECT_EQ(fx.host.call(effGetVendorVersion), 0x132);
  const char* state = std::getenv("XDG_STATE_HOME");
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(std::filesystem::exists(std::string(state) + "/Logs/Zolt Werks Grindace VST.log.txt"));
}

// The bank chunk and the preset chunk, each into a new instance: the same parameters (a preset
// leaves out the bands' solo and mute, slots 14 and 15) and, from the bank, the same samples.
TEST(GrindaceVst, BankAndPresetChunksCarryIntoANewInstance) {
  for (const bool preset : {false, true}) {
    SCOPED_TRACE(preset ? "preset chunk" : "bank chunk");
    zolt::fxh::Vst2Instance a(GRINDACE_VST_BUNDLE);
    move_all(a);
    const std::string chunk = a.chunk(preset);
    ASSERT_FALSE(chunk.empty());
    zolt::fxh::Vst2Instance b(GRINDACE_VST_BUNDLE);
    ASSERT_TRUE(b.set_chunk(preset, chunk));
    const std::vector<float> pa = a.params(), pb = b.params();
    ASSERT_EQ(pa.size(), pb.size());
    for (std::size_t i = 0; i < pa.size(); ++i) {
      const bool solo_mute = i >= 32 && (i - 32) % 17 >= 14 && (i - 32) % 17 <= 15;
      if (!(preset && solo_mute)) { EXPECT_EQ(pb[i], pa[i]) << i; }
    }
    EXPECT_EQ(b.chunk(preset).size(), chunk.size());
    if (!preset) {
      const std::vector<float> oa = a.render(8192), ob = b.render(8192);
      EXPECT_GT(zolt::fxh::rms(oa), 0.01);
      EXPECT_EQ(oa, ob);
    }
  }
}

// Cut short or overwritten chunks are refused and change nothing; the effect's state reader
// takes a chunk with bytes after its last record (as a host that pads its storage gives it)
// as the chunk itself.
TEST(GrindaceVst, DamagedChunksAreRefusedAndTheInstanceIsUnchanged) {
  zolt::fxh::Vst2Instance src(GRINDACE_VST_BUNDLE);
  move_all(src);
  for (const bool preset : {false, true}) {
    SCOPED_TRACE(preset ? "preset chunk" : "bank chunk");
    const std::string good = src.chunk(preset);
    ASSERT_GT(good.size(), 16u);
    const std::vector<std::string> bad = {good.substr(0, 1), good.substr(0, good.size() / 2),
                                          good.substr(0, good.size() - 1), std::string(good.size(), '\xff')};
    zolt::fxh::Vst2Instance fx(GRINDACE_VST_BUNDLE);
    const std::vector<float> before = fx.params();
    for (std::size_t k = 0; k < bad.size(); ++k) {
      EXPECT_FALSE(fx.set_chunk(preset, bad[k])) << k;
      EXPECT_EQ(fx.params(), before) << k;
    }
    EXPECT_GT(zolt::fxh::rms(fx.render(4096)), 0.01);
    EXPECT_TRUE(fx.set_chunk(preset, good));
    if (!preset) { EXPECT_EQ(fx.params(), src.params()); }
  }
}

// A program the host renames and a bank chunk saved straight after, with no block rendered in
// between (a host that saves while stopped): a fresh instance given the chunk lists the new name,
// and every other name as the source listed it.
TEST(GrindaceVst, AProgramRenamedJustBeforeASaveKeepsItsName) {
  const auto names = [](zolt::fxh::Vst2Instance& fx) {
    std::vector<std::string> list;
    for (int p = 0; p < fx.host.effect()->numPrograms; ++p) {
      char buf[kVstMaxProgNameLen + 1] = {};
      EXPECT_EQ(fx.host.call(effGetProgramNameIndexed, p, 0, buf), 1) << p;
      list.push_back(buf);
    }
    return list;
  };
  std::vector<std::string> listed;
  std::string bank;
  {
    zolt::fxh::Vst2Instance fx(GRINDACE_VST_BUNDLE);
    fx.host.call(effSetProgram, 0, 3);
    char name[kVstMaxProgNameLen + 1] = "Renamed Ring";
    fx.host.call(effSetProgramName, 0, 0, name);
    fx.host.call(effSetProgram, 0, 0);
    listed = names(fx);
    ASSERT_EQ(listed.at(3), "Renamed Ring");
    bank = fx.chunk(false);
    ASSERT_FALSE(bank.empty());
  }
  zolt::fxh::Vst2Instance fresh(GRINDACE_VST_BUNDLE);
  ASSERT_TRUE(fresh.set_chunk(false, bank));
  EXPECT_EQ(names(fresh), listed);
}

// Each factory program on the host's noise (0.3, seed 5): RMS over windows of 2048 frames of
// both channels, within 1e-4 of the stored figures.
// After an intended change of sound, write them again with
//   GRINDACE_GOLDEN_WRITE=1 build/test/plugins/grindace/bundle/test_grindace_bundle --gtest_filter=*Golden*
TEST(GrindaceVst, GoldenRenderOfEachFactoryProgram) {
  for (int prog = 0; prog < 12; ++prog) {
    SCOPED_TRACE(prog);
    zolt::fxh::Vst2Instance fx(GRINDACE_VST_BUNDLE);
    fx.host.call(effSetProgram, 0, prog);
    ASSERT_EQ(fx.host.call(effGetProgram), prog);
    const std::vector<float> out = fx.render(16384);
    zolt::fxh::Channels chn(2);
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
      chn[0].push_back(out[i]);
      chn[1].push_back(out[i + 1]);
    }
    const std::vector<double> figures = zolt::fxh::window_figures(chn, 2048);
    char name[64];
    std::snprintf(name, sizeof name, "/program_%02d.txt", prog);
    zolt::test::expect_golden_figures(std::string(GRINDACE_GOLDEN_DIR) + name, figures, 1e-4, 1e-7,
                                      "GRINDACE_GOLDEN_WRITE",
                                      "Grindace VST, factory program " + std::to_string(prog) + ", noise 0.3, 44.1 kHz");
  }
}

TEST(GrindaceVst, TheForeignScannerReadsGrindaceFromTheScanTree) {
  ASSERT_EQ(::access(zolt::fxh::FOREIGN_SCANNER, X_OK), 0) << "scripts/setup.sh installs the scanner";
  const std::vector<zolt::fxh::ScanRun> runs = zolt::fxh::scan_vst2(ZOLT_SCAN_GRINDACE_BUNDLE, "Grindace");
  ASSERT_EQ(runs.size(), 2u) << "the bundle could not be copied";
  for (const zolt::fxh::ScanRun& r : runs) {
    EXPECT_EQ(r.run.status, 0) << r.so << "\n" << r.run.output;
    for (const char* want : {"name=\"Grindace\" creator=\"Zolt Werks\"", "n_inputs=\"2\" n_outputs=\"2\"",
                             "is_instrument=\"0\"", "has_editor=\"1\"", "n_midi_inputs=\"1\"",
                             "id=\"1517315122\"", "category=\"Effect\""}) {
      EXPECT_NE(r.run.output.find(want), std::string::npos) << want << "\n" << r.run.output;
    }
  }
}
