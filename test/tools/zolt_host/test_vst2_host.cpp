// VST 2 plug-ins in the headless host: the test product's bundle (from the build tree and a
// copied bundle) and its editor, a foreign instrument and effect, and a foreign host's plug-in
// scanner on the test product's and the instrument's bundles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/effect/ForeignScanner.h"
#include "platform/cocoa/WindowServer.h"
#include "support/TempHome.h"
#include "tools/zolt_host/Editor.h"
#include "tools/zolt_host/Vst2Host.h"

using zolt::host::MidiEvent;
using zolt::host::Vst2Host;

namespace {

const char NEKOBI[] = "/usr/lib/vst/Nekobi-vst.so";
const char EQ[] = "/usr/lib/vst/3BandEQ-vst.so";
const char NM[] = "/usr/bin/nm";

bool file_exists(const std::string& p) { return ::access(p.c_str(), R_OK) == 0; }

// The programs and plug-ins these tests need are installed or built by the set-up: a missing
// one fails the test.
#define REQUIRE_FILE(path)                                                                    \
  do {                                                                                        \
    if (!file_exists(path)) FAIL() << "missing " << (path) << " (scripts/setup.sh provides it)"; \
  } while (0)

struct Render {
  std::vector<std::vector<float>> out;
  bool ok = false;
};

Render render(Vst2Host& host, long frames, const std::vector<MidiEvent>& midi, double sine_hz = 0) {
  Render r;
  r.out.assign(std::size_t(host.effect()->numOutputs), {});
  r.ok = host.render(frames, 256, midi, sine_hz, 0.5, [&](const float* const* c, int len) {
    for (std::size_t i = 0; i < r.out.size(); ++i) r.out[i].insert(r.out[i].end(), c[i], c[i] + len);
    return true;
  });
  return r;
}

double rms(const std::vector<float>& v, std::size_t a, std::size_t b) {
  double s = 0;
  for (std::size_t i = a; i < b; ++i) s += double(v[i]) * v[i];
  return std::sqrt(s / double(b - a));
}

bool all_finite(const Render& r) {
  for (const auto& c : r.out) {
    for (float x : c) {
      if (!std::isfinite(x)) return false;
    }
  }
  return true;
}

void open(Vst2Host& host, const std::string& path) {
  std::string err;
  ASSERT_TRUE(host.load(path, err)) << err;
  ASSERT_TRUE(host.open(48000, 256, err)) << err;
}

// The bundle copied elsewhere, without the link beside it.
std::string copied_bundle() {
  const std::string dir = zolt::test::make_temp_dir("copy");
  const std::string cmd = "cp -r '" ZOLT_TEST_VST_BUNDLE "' '" + dir + "/'";
  return std::system(cmd.c_str()) == 0 ? dir + "/Testtone.vst" : std::string();
}

const std::vector<MidiEvent> NOTE = {{100, 0x90, 48, 100}, {9000, 0x80, 48, 0}};

}  // namespace

TEST(ZoltHostVst2, TesttoneParametersTextsRenderAndStateFromBuildTreeAndCopy) {
  for (const std::string& path : {std::string(ZOLT_TEST_VST_BUNDLE), copied_bundle()}) {
    Vst2Host a;
    open(a, path);
    ASSERT_EQ(a.get_nbr_params(), 4) << path;
    EXPECT_EQ(a.get_param_text(effGetParamName, 0), "Gain");
    EXPECT_EQ(a.get_param_text(effGetParamLabel, 0), "dB");
    a.set_param(3, 1.0f);
    a.set_param(0, 0.9f);
    EXPECT_EQ(a.get_param_text(effGetParamDisplay, 3).substr(0, 6), "Square");
    const Render ra = render(a, 12000, NOTE);
    ASSERT_TRUE(ra.ok);
    EXPECT_GT(rms(ra.out[0], 200, 8000), 0.1);
    std::string state;
    ASSERT_TRUE(a.save_state(state));
    Vst2Host b;
    open(b, path);
    std::string err;
    ASSERT_TRUE(b.restore_state(state, err)) << err;
    EXPECT_FLOAT_EQ(b.get_param(0), 0.9f);
    const Render rb = render(b, 12000, NOTE);
    EXPECT_EQ(ra.out[0], rb.out[0]);
  }
}

// The test product's demo editor in the host's offscreen window: its pixels, and edits that reach
// the host as gestures, closed by the plug-in's 10 ms timer once the parameters are free.
TEST(ZoltHostVst2, TesttoneEditorDrawsAndItsEditsReachTheHostAsGestures) {
  Vst2Host host;
  open(host, ZOLT_TEST_VST_BUNDLE);
  ASSERT_NE(host.effect()->flags & effFlagsHasEditor, 0);
  zolt::host::Editor editor;
  std::string err;
  ASSERT_TRUE(editor.open(host.effect(), err)) << err;
  host.clear_heard();
  const auto pump = [](void* user, double s) { static_cast<Vst2Host*>(user)->pump(s); };
  // A gain typed into its box, the square wave picked from the waveform's popup.
  ASSERT_TRUE(editor.run_script("click 30 45\ntype -6.5\nkey return\nmenu Square\nclick 30 85\n", pump, &host, err))
      << err;
  const std::string png = zolt::test::make_temp_dir("vsted") + "/editor.png";
  ASSERT_TRUE(editor.write_png(png, err)) << err;
  std::vector<uint32_t> pixels;
  int w = 0;
  int h = 0;
  ASSERT_TRUE(platform::cocoa::read_png(png, pixels, w, h, err)) << err;
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 200);
  const auto at = [&](int x, int y) { return pixels[std::size_t(y) * 320 + std::size_t(x)]; };
  EXPECT_EQ(at(5, 5), 0x203040u);                // background
  EXPECT_EQ(at(270, 30), 0xC08020u);             // logo
  EXPECT_EQ(at(21, 44), 0xFEFEFEu);              // the first glyph of "-6.5"
  EXPECT_EQ(at(20 + 6 * 5 + 1, 84), 0xFEFEFEu);  // "Square": the sixth glyph
  // No end before the parameters are free (0.5 s after the last change), then one each.
  const auto count = [&](VstInt32 opcode, VstInt32 index) {
    long n = 0;
    for (const auto& e : host.use_heard()) n += e.opcode == opcode && e.index == index ? 1 : 0;
    return n;
  };
  EXPECT_EQ(count(audioMasterEndEdit, 3), 0);
  for (int i = 0; i < 150 && (count(audioMasterEndEdit, 0) == 0 || count(audioMasterEndEdit, 3) == 0); ++i) {
    host.pump(0.01);
  }
  for (VstInt32 index : {0, 3}) {
    std::vector<VstInt32> seq;
    for (const auto& e : host.use_heard()) {
      if (e.index == index && (seq.empty() || seq.back() != e.opcode)) seq.push_back(e.opcode);
    }
    const std::vector<VstInt32> want = {audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit};
    EXPECT_EQ(seq, want) << index;
  }
  for (const auto& e : host.use_heard()) {
    if (e.opcode == audioMasterAutomate && e.index == 3) {
      EXPECT_EQ(e.value, 1.0f);
    }
  }
  editor.close();
  EXPECT_EQ(host.get_param_text(effGetParamDisplay, 3).substr(0, 6), "Square");
  EXPECT_EQ(host.get_param_text(effGetParamDisplay, 0).substr(0, 4), "-6.5");
  // Edited, then closed: the render plays the square wave at the typed level.
  const Render r = render(host, 12000, NOTE);
  ASSERT_TRUE(r.ok);
  float peak = 0;
  for (std::size_t i = 1000; i < 8000; ++i) peak = std::max(peak, std::fabs(r.out[0][i]));
  EXPECT_NEAR(peak, std::pow(10.0f, -6.5f / 20.0f), 1e-3f);
}

TEST(ZoltHostVst2, BundlesExportTheEntryAlone) {
  REQUIRE_FILE(NM);
  for (const char* so : {ZOLT_TEST_VST_BUNDLE "/Contents/MacOS/Testtone", ZOLT_SYNQUELL_VST_BUNDLE "/Contents/MacOS/Synquell"}) {
    const ProgramRun run = run_argv({NM, "-D", "--defined-only", so});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(" T VSTPluginMain\n"), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << so << "\n" << run.output;
  }
}

TEST(ZoltHostVst2, ProgramWritesAndReadsStateFiles) {
  const std::string dir = zolt::test::make_temp_dir("vstrun");
  const std::string notes = dir + "/notes.txt";
  ASSERT_TRUE(zolt::host::write_file(notes, "100 on 0 60 100\n8000 off 0 60\n"));
  const ProgramRun first = run_argv({ZOLT_HOST_PROGRAM, ZOLT_TEST_VST_BUNDLE, "--list", "--set", "0=0.7", "--midi",
                                     notes, "--frames", "10000", "--out", dir + "/a.wav", "--save", dir + "/s.txt"});
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("Testtone / Zolt Werks / Zolt Werks Testtone 1.23"), std::string::npos) << first.output;
  const ProgramRun second = run_argv({ZOLT_HOST_PROGRAM, ZOLT_TEST_VST_BUNDLE, "--restore", dir + "/s.txt", "--midi",
                                      notes, "--frames", "10000", "--out", dir + "/b.wav"});
  ASSERT_EQ(second.status, 0) << second.output;
  std::string a, b;
  ASSERT_TRUE(zolt::host::read_file(dir + "/a.wav", a) && zolt::host::read_file(dir + "/b.wav", b));
  EXPECT_EQ(a, b);
  EXPECT_NE(run_argv({ZOLT_HOST_PROGRAM, ZOLT_TEST_VST_BUNDLE, "--set", "9=0.5"}).status, 0);
  EXPECT_NE(run_argv({ZOLT_HOST_PROGRAM, ZOLT_TEST_VST_BUNDLE, "--set", "0=2"}).status, 0);
}

TEST(ZoltHostVst2, ForeignInstrumentPlaysItsNote) {
  REQUIRE_FILE(NEKOBI);
  Vst2Host host;
  open(host, NEKOBI);
  ASSERT_GT(host.get_nbr_params(), 0);
  const float before = host.get_param(2);
  host.set_param(2, 0.6f);
  std::string state;
  ASSERT_TRUE(host.save_state(state));
  const Render r = render(host, 24000, NOTE);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(all_finite(r));
  EXPECT_GT(rms(r.out[0], 200, 8000), 1e-3);
  Vst2Host again;
  open(again, NEKOBI);
  std::string err;
  ASSERT_TRUE(again.restore_state(state, err)) << err;
  EXPECT_NEAR(again.get_param(2), 0.6f, 1e-3);
  EXPECT_NE(before, 0.6f);
}

TEST(ZoltHostVst2, ForeignEffectPassesASineNearItsLevel) {
  REQUIRE_FILE(EQ);
  Vst2Host host;
  open(host, EQ);
  ASSERT_GE(host.effect()->numInputs, 1);
  const Render r = render(host, 24000, {}, 440);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(all_finite(r));
  const double in_rms = 0.5 / std::sqrt(2.0);
  EXPECT_NEAR(rms(r.out[0], 4800, 24000), in_rms, 0.1 * in_rms);
}

// The foreign scanner is run on an unsanitized build of the bundles: the address sanitizer's run
// time preloaded into it hangs in another library's exit handler. No parameter count is read: the
// host's own tests check it.
TEST(ZoltHostVst2, ForeignScannerReadsTheBundlesFromTheBuildTreeAndACopy) {
  REQUIRE_FILE(zolt::fxh::FOREIGN_SCANNER);
  const struct {
    const char* bundle;
    const char* name;
    const char* info;
  } cases[] = {{ZOLT_SCAN_VST_BUNDLE, "Testtone", "<VST2Info id=\"1515484020\" name=\"Testtone\" creator=\"Zolt Werks\""},
               {ZOLT_SCAN_SYNQUELL_BUNDLE, "Synquell",
                "<VST2Info id=\"1514553940\" name=\"Synquell\" creator=\"Zolt Werks\""}};
  for (const auto& c : cases) {
    REQUIRE_FILE(std::string(c.bundle) + "/Contents/MacOS/" + c.name);
    const std::vector<zolt::fxh::ScanRun> runs = zolt::fxh::scan_vst2(c.bundle, c.name);
    ASSERT_EQ(runs.size(), 2u) << "the bundle could not be copied";
    for (const zolt::fxh::ScanRun& r : runs) {
      EXPECT_EQ(r.run.status, 0) << r.so << "\n" << r.run.output;
      for (const char* want : {c.info, "category=\"Instrument\"", "n_inputs=\"0\" n_outputs=\"2\"",
                               "n_midi_inputs=\"1\" n_midi_outputs=\"1\"", "is_instrument=\"1\"", "has_editor=\"1\""}) {
        EXPECT_NE(r.run.output.find(want), std::string::npos) << want << "\n" << r.run.output;
      }
    }
  }
}
