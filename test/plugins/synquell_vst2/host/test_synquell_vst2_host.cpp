// Synquell.vst loaded as a host loads it (from the build tree and from a copy of the bundle):
// what the host sees, the factory programs playing, the editor in the host's window, and the
// same MIDI rendering to the same samples through the Audio Unit and the VST 2 entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "rezi/BankManager.h"
#include "rezi/ZwpbFileOp.h"
#include "support/TempHome.h"
#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Editor.h"
#include "tools/zolt_host/Vst2Host.h"

using zolt::host::MidiEvent;
using zolt::host::Vst2Host;
using Channels = std::vector<std::vector<float>>;

namespace {

const std::vector<MidiEvent> CHORD = {{0, 0x90, 48, 100}, {0, 0x90, 55, 96}, {300, 0x90, 64, 80},
                                      {9000, 0x80, 48, 0},  {9000, 0x80, 55, 0}, {9500, 0x90, 64, 0}};

Channels render(Vst2Host& host, long frames, int block, const std::vector<MidiEvent>& midi) {
  Channels out(std::size_t(host.effect()->numOutputs));
  EXPECT_TRUE(host.render(frames, block, midi, 0, 0, [&](const float* const* c, int len) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i].insert(out[i].end(), c[i], c[i] + len);
    return true;
  }));
  return out;
}

double rms(const std::vector<float>& v, std::size_t a, std::size_t b) {
  double s = 0;
  for (std::size_t i = a; i < b; ++i) s += double(v[i]) * v[i];
  return std::sqrt(s / double(b - a));
}

std::string copied_bundle() {
  const std::string dir = zolt::test::make_temp_dir("copy");
  const std::string cmd = "cp -r '" SYNQUELL_VST_BUNDLE "' '" + dir + "/'";
  return std::system(cmd.c_str()) == 0 ? dir + "/Synquell.vst" : std::string();
}

}  // namespace

TEST(SynquellVst2Host, FactoryProgramsPlayFromTheBuildTreeAndACopy) {
  rezi::BankManager bank(0);
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(SYNQUELL_VST_BUNDLE "/Contents/Resources/static_presets.zwpb", bank, nullptr,
                                        false),
            0);
  ASSERT_EQ(bank.get_nbr_prog(), 12);
  for (const std::string& path : {std::string(SYNQUELL_VST_BUNDLE), copied_bundle()}) {
    Vst2Host host;
    std::string err;
    ASSERT_TRUE(host.load(path, err)) << err;
    ASSERT_TRUE(host.open(48000, 512, err)) << err;
    AEffect* e = host.effect();
    EXPECT_EQ(e->numPrograms, 12);
    EXPECT_EQ(host.get_nbr_params(), 1216);
    EXPECT_EQ(e->flags, 0x131);
    EXPECT_EQ(e->uniqueID, 1514553940);
    EXPECT_EQ(host.get_param_text(effGetProductString, 0), "Zolt Werks Synquell 1.32");
    for (int p : {0, 5, 11}) {
      char name[64] = "";
      host.call(effGetProgramNameIndexed, p, 0, name);
      EXPECT_EQ(std::string(name), bank[p].get_name()) << p;
      host.call(effSetProgram, 0, p);
      const Channels out = render(host, 16000, 512, CHORD);
      EXPECT_GT(rms(out[0], 0, 8000), 1e-3) << path << " program " << p;
      // The notes have begun in the first block (a slow pad is still quiet there, not silent).
      EXPECT_GT(rms(out[0], 0, 512), 1e-4) << path << " program " << p;
      for (float x : out[1]) ASSERT_TRUE(std::isfinite(x));
    }
  }
}

TEST(SynquellVst2Host, AudioUnitAndVst2EntriesRenderTheSameMidiToTheSameSamples) {
  for (int block : {64, 512}) {
    Vst2Host vst;
    std::string err;
    ASSERT_TRUE(vst.load(SYNQUELL_VST_BUNDLE, err)) << err;
    ASSERT_TRUE(vst.open(44100, block, err)) << err;
    // A second first, in both: the factory program's samples load meanwhile, each host on its
    // own clock.
    render(vst, 44100, block, {});
    const Channels v = render(vst, 12000, block, CHORD);
    zolt::host::AUHost au;
    ASSERT_TRUE(au.load(SYNQUELL_AU_BUNDLE, err) && au.open(err)) << err;
    ASSERT_EQ(au.set_format(44100, 2, UInt32(block)), 0);
    ASSERT_EQ(au.initialize(), 0);
    Channels a;
    ASSERT_EQ(au.render(44100, UInt32(block), {}, a), 0);
    ASSERT_EQ(au.render(12000, UInt32(block), CHORD, a), 0);
    ASSERT_GT(rms(v[0], 0, 512), 1e-3);
    EXPECT_EQ(v, a) << block;
  }
}

TEST(SynquellVst2Host, EditorOpensInTheHostsWindowAndCloses) {
  Vst2Host host;
  std::string err;
  ASSERT_TRUE(host.load(SYNQUELL_VST_BUNDLE, err)) << err;
  ASSERT_TRUE(host.open(44100, 512, err)) << err;
  ERect* rect = nullptr;
  ASSERT_EQ(host.call(effEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  const int w = rect->right - rect->left;
  const int h = rect->bottom - rect->top;
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  zolt::host::Editor editor;
  ASSERT_TRUE(editor.open(host.effect(), err)) << err;
  const auto pump = [](void* user, double s) { static_cast<Vst2Host*>(user)->pump(s); };
  ASSERT_TRUE(editor.run_script("pump 0.05\n", pump, &host, err)) << err;
  const std::string png = zolt::test::make_temp_dir("synqed") + "/editor.png";
  ASSERT_TRUE(editor.write_png(png, err)) << err;
  editor.close();
  // Opened and closed again, then played.
  ASSERT_TRUE(editor.open(host.effect(), err)) << err;
  editor.close();
  const Channels out = render(host, 12000, 512, CHORD);
  EXPECT_GT(rms(out[0], 0, 8000), 1e-3);
  EXPECT_GT(rms(out[0], 0, 512), 1e-3);  // from the first block on
}

// The host turns the sub oscillator down under held notes of the first factory program, whose
// sub feeds path 1 at -12 dB and the mixer's bands 3 and 4: the mixer's Sub and RM rows first,
// then, after their ramp, Osc Sub Gain to silence or to -67 dB, under the -60 dB at which the
// sub stops rendering. Once the path filters have forgotten the sub (within 32 samples of the
// change), the instrument renders bit for bit what it renders with the sub down from the start:
// one note alone and two to four side by side, also seconds later. The bands play dry, as their
// wet path keeps something of the sub's sound for seconds.
TEST(SynquellVst2Host, SubTurnedDownUnderHeldNotesSoundsAsDownFromTheStart) {
  constexpr int SUB_GAIN = 277;
  constexpr int MIX_SUB_B1 = 518;  // Sub-B1 to B4, then RM-B1 to B4
  constexpr int MIX_ROW_STEP = 14;
  constexpr int BAND_DRY_WET[4] = {751, 892, 1033, 1174};
  constexpr float MINUS_67_DB = 0.005f;  // of Osc Sub Gain
  constexpr int BLOCK = 512;
  constexpr long HOLD = 8192;
  constexpr long AFTER = 20000;
  constexpr long FORGOTTEN = 32;
  const auto open_program = [&](Vst2Host& host) {
    std::string err;
    ASSERT_TRUE(host.load(SYNQUELL_VST_BUNDLE, err)) << err;
    ASSERT_TRUE(host.open(44100, BLOCK, err)) << err;
    host.call(effSetProgram, 0, 0);
    ASSERT_EQ(host.get_param_text(effGetParamName, SUB_GAIN), "Osc Sub Gain");
    ASSERT_EQ(host.get_param_text(effGetParamName, MIX_SUB_B1), "Mix Sub-B1");
    ASSERT_EQ(host.get_param_text(effGetParamName, MIX_SUB_B1 + 7 * MIX_ROW_STEP), "Mix RM-B4");
    for (int p : BAND_DRY_WET) host.set_param(p, 0);
  };
  const auto mixer_sub_rows_off = [&](Vst2Host& host) {
    for (int r = 0; r < 8; ++r) host.set_param(MIX_SUB_B1 + r * MIX_ROW_STEP, 0);
  };
  for (int nbr_notes = 1; nbr_notes <= 4; ++nbr_notes) {
    for (const float low : {0.0f, MINUS_67_DB}) {
      SCOPED_TRACE(testing::Message() << nbr_notes << " notes, sub gain turned to " << low);
      Vst2Host turned;
      Vst2Host down;
      open_program(turned);
      open_program(down);
      ASSERT_FALSE(HasFatalFailure());
      mixer_sub_rows_off(down);
      down.set_param(SUB_GAIN, low);
      std::vector<MidiEvent> notes;
      for (int k = 0; k < nbr_notes; ++k) notes.push_back({0, 0x90, uint8_t(45 + 7 * k), 100});
      for (Vst2Host* h : {&turned, &down}) {
        render(*h, 44100, BLOCK, {});
        render(*h, HOLD, BLOCK, notes);
      }
      mixer_sub_rows_off(turned);
      const Channels with_sub = render(turned, HOLD, BLOCK, {});
      const Channels ref_hold = render(down, HOLD, BLOCK, {});
      turned.set_param(SUB_GAIN, low);
      const Channels after = render(turned, AFTER, BLOCK, {});
      const Channels ref_after = render(down, AFTER, BLOCK, {});
      // The sub sounded in path 1 alone before the change.
      double before = 0;
      for (std::size_t i = HOLD / 2; i < std::size_t(HOLD); ++i)
        before = std::max(before, double(std::fabs(with_sub[0][i] - ref_hold[0][i])));
      EXPECT_GT(before, 2e-3);
      for (std::size_t c = 0; c < 2; ++c) {
        const auto diff = std::mismatch(after[c].begin() + FORGOTTEN, after[c].end(), ref_after[c].begin() + FORGOTTEN);
        EXPECT_TRUE(diff.first == after[c].end())
            << "channel " << c << " differs " << (diff.first - after[c].begin()) << " samples after the change: "
            << *diff.first << " against " << *diff.second;
      }
      EXPECT_GT(rms(ref_after[0], 0, std::size_t(AFTER)), 0.02) << "the notes still sound";
    }
  }
}
