// Tapfellows VST as a VST 2 host sees it: its identity, the bank and preset chunks into a new
// instance, damaged chunks refused, and the foreign scanner on the build-scan copy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/effect/EffectWorld.h"
#include "support/effect/ForeignScanner.h"
#include "tools/zolt_host/Vst2Host.h"

namespace {

constexpr double RATE = 44100;

struct Instance {
  zolt::host::Vst2Host host;
  zolt::host::InputSource input;

  Instance() {
    std::string err;
    EXPECT_TRUE(host.load(TAPFELLOWS_VST_BUNDLE, err) && host.open(RATE, 512, err)) << err;
    input.set_noise(5, 0.3);
    host.set_input(&input);
  }
  std::string text(VstInt32 opcode) {
    char buf[256] = {};
    host.call(opcode, 0, 0, buf);
    return buf;
  }
  std::string chunk(bool preset) {
    void* data = nullptr;
    const VstIntPtr n = host.call(effGetChunk, preset ? 1 : 0, 0, &data);
    return n > 0 && data != nullptr ? std::string(static_cast<const char*>(data), std::size_t(n)) : std::string();
  }
  bool set_chunk(bool preset, std::string bytes) {
    return host.call(effSetChunk, preset ? 1 : 0, VstIntPtr(bytes.size()), bytes.data()) != 0;
  }
  std::vector<float> params() {
    std::vector<float> v;
    for (int i = 0; i < host.get_nbr_params(); ++i) v.push_back(host.get_param(i));
    return v;
  }
  std::vector<float> render(long frames) {
    input.rewind();
    std::vector<float> out;
    host.render(frames, 256, {}, 0, 0, [&](const float* const* chn, int len) {
      for (int i = 0; i < len; ++i) out.insert(out.end(), {chn[0][i], chn[1][i]});
      return true;
    });
    return out;
  }
  // Every parameter moved: two lines, and a spread of values.
  void move_all() {
    for (int i = 0; i < host.get_nbr_params(); ++i) host.set_param(i, i == 0 ? 96.0f / 256 : 0.1f + 0.08f * float(i % 10));
  }
};

}  // namespace

TEST(TapfellowsVst, Identity) {
  Instance fx;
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
  for (const bool preset : {false, true}) {
    SCOPED_TRACE(preset ? "preset chunk" : "bank chunk");
    Instance a;
    a.move_all();
    const std::string chunk = a.chunk(preset);
    ASSERT_FALSE(chunk.empty());
    Instance b;
    ASSERT_TRUE(b.set_chunk(preset, chunk));
    EXPECT_EQ(b.params(), a.params());
    EXPECT_EQ(b.chunk(preset), chunk);
    const std::vector<float> oa = a.render(8192), ob = b.render(8192);
    EXPECT_GT(zolt::fxh::rms(oa), 0.01);
    EXPECT_EQ(oa, ob);
  }
}

// Chunks cut short, lengthened or with a wrong parameter count are refused; the instance keeps
// its parameters and renders.
TEST(TapfellowsVst, DamagedChunksAreRefusedAndTheInstanceIsUnchanged) {
  Instance src;
  src.move_all();
  for (const bool preset : {false, true}) {
    SCOPED_TRACE(preset ? "preset chunk" : "bank chunk");
    const std::string good = src.chunk(preset);
    ASSERT_GT(good.size(), 16u);
    std::vector<std::string> bad = {good.substr(0, 1), good.substr(0, good.size() / 2),
                                    good.substr(0, good.size() - 1), good + std::string(7, '\x5a'),
                                    std::string(good.size(), '\xff')};
    Instance fx;
    const std::vector<float> before = fx.params();
    for (std::size_t k = 0; k < bad.size(); ++k) {
      EXPECT_FALSE(fx.set_chunk(preset, bad[k])) << k;
      EXPECT_EQ(fx.params(), before) << k;
    }
    EXPECT_GT(zolt::fxh::rms(fx.render(4096)), 0.01);
    EXPECT_TRUE(fx.set_chunk(preset, good));
  }
}

TEST(TapfellowsVst, TheForeignScannerReadsTapfellowsFromTheScanTree) {
  ASSERT_EQ(::access(zolt::fxh::FOREIGN_SCANNER, X_OK), 0) << "scripts/setup.sh installs the scanner";
  const std::vector<zolt::fxh::ScanRun> runs = zolt::fxh::scan_vst2(ZOLT_SCAN_TAPFELLOWS_BUNDLE, "Tapfellows");
  ASSERT_EQ(runs.size(), 2u) << "the bundle could not be copied";
  for (const zolt::fxh::ScanRun& r : runs) {
    EXPECT_EQ(r.run.status, 0) << r.so << "\n" << r.run.output;
    for (const char* want : {"name=\"Tapfellows\" creator=\"Zolt Werks\"", "n_inputs=\"2\" n_outputs=\"2\"",
                             "is_instrument=\"0\"", "has_editor=\"1\""}) {
      EXPECT_NE(r.run.output.find(want), std::string::npos) << want << "\n" << r.run.output;
    }
  }
}
