// The standard edition's deliverables in the headless host, as a host loads them: Synquell AU 2
// (its own Synquell.component) and Synquell VST 2 (Synquell.vst). Both play; both editors open
// at 607 by 631 pixels and look exactly like their stored screenshots of every pane; a drag on the master-volume knob
// reaches the host as one gesture (Audio Unit: begin, values, end; VST 2: begin edit, automate,
// end edit once the 10 ms timer finds the parameter free); the tempo reads "120.000".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "StdBackgrounds.h"
#include "platform/cocoa/WindowServer.h"
#include "support/Base64.h"
#include "support/EditorShots.h"
#include "support/TempHome.h"
#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Editor.h"
#include "tools/zolt_host/Vst2Host.h"

using zolt::host::AUHost;
using zolt::host::HeardEvent;
using zolt::host::MidiEvent;
using zolt::host::Vst2Host;
using Channels = std::vector<std::vector<float>>;

namespace {

constexpr int W = 607;
constexpr int H = 631;

// The master-volume knob, in window coordinates.
constexpr int VOLUME_X = 508;
constexpr int VOLUME_Y = 40;

// The current-preset name box of the right column.
constexpr int PRESET_NAME_X = 477;
constexpr int PRESET_NAME_Y = 378;

const std::vector<MidiEvent> CHORD = {{0, 0x90, 48, 100}, {0, 0x90, 55, 96}, {300, 0x90, 64, 80},
                                      {9000, 0x80, 48, 0},  {9000, 0x80, 55, 0}, {9500, 0x80, 64, 0}};

double rms(const std::vector<float>& v, std::size_t a, std::size_t b) {
  double s = 0;
  for (std::size_t i = a; i < b && i < v.size(); ++i) s += double(v[i]) * v[i];
  return b > a ? std::sqrt(s / double(b - a)) : 0;
}

// Pressed, moved up in steps and held until the knob has caught up with the mouse, released.
std::string drag_script() {
  const std::string x = std::to_string(VOLUME_X) + " ";
  std::string s = "down " + x + std::to_string(VOLUME_Y) + "\n";
  for (int dy = 8; dy <= 32; dy += 8) s += "drag " + x + std::to_string(VOLUME_Y - dy) + "\nwait 20\n";
  return s + "wait 300\nup " + x + std::to_string(VOLUME_Y - 32) + "\n";
}

// The heard sequence for one parameter, repeats folded, up to the end of the first gesture: what
// a host's automation lane records of the drag. Every value the host hears lies inside a
// gesture (after a release the knob's value may still glide to the mouse, in a gesture of its
// own); a value outside one shows as "stray".
std::vector<std::string> gesture_of(const std::vector<HeardEvent>& heard, AudioUnitParameterID id) {
  std::vector<std::string> seq;
  bool open = false;
  for (const HeardEvent& e : heard) {
    if (e.id != id) continue;
    const std::string kind = e.type == kAudioUnitEvent_BeginParameterChangeGesture ? "begin"
                             : e.type == kAudioUnitEvent_EndParameterChangeGesture ? "end"
                                                                                   : "value";
    if (kind == "value" && !open) return {"stray"};
    open = kind == "begin" || (open && kind == "value");
    if (seq.size() < 3 && (seq.empty() || seq.back() != kind)) seq.push_back(kind);
  }
  return seq;
}

class AuStd : public ::testing::Test {
protected:
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(_host.load(SYNQUELL_AU_STD_BUNDLE, err) && _host.open(err)) << err;
    ASSERT_EQ(_host.set_format(44100, 2, 4096), 0);
    ASSERT_EQ(_host.initialize(), 0);
  }
  AUHost _host;
  std::string _dir = zolt::test::make_temp_dir("synquell_std_au");
};

class VstStd : public ::testing::Test {
protected:
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(_host.load(SYNQUELL_VST_BUNDLE, err)) << err;
    ASSERT_TRUE(_host.open(44100, 512, err)) << err;
  }
  Vst2Host _host;
  std::string _dir = zolt::test::make_temp_dir("synquell_std_vst");
};

}  // namespace

TEST_F(AuStd, PlaysAChord) {
  Channels out;
  ASSERT_EQ(_host.render(16000, 512, CHORD, out), 0);
  EXPECT_GT(rms(out[0], 0, 8000), 1e-3);
  EXPECT_GT(rms(out[0], 0, 512), 1e-3);  // from the first block on
  for (float x : out[1]) ASSERT_TRUE(std::isfinite(x));
}

TEST_F(VstStd, PlaysAChord) {
  std::vector<float> left;
  ASSERT_TRUE(_host.render(16000, 512, CHORD, 0, 0, [&left](const float* const* c, int len) {
    left.insert(left.end(), c[0], c[0] + len);
    return true;
  }));
  EXPECT_GT(rms(left, 0, 8000), 1e-3);
  EXPECT_GT(rms(left, 0, 512), 1e-3);  // from the first block on
}

// Note 23 is a key of a new instance's keyboard-morph octave from the first frame of its first
// block on: it plays nothing, and its note-off is taken too, so nothing sounds after it.
TEST_F(AuStd, AKeyboardMorphKeyAtTheFirstFrameLeavesNoNoteSounding) {
  Channels out;
  ASSERT_EQ(_host.render(3 * 44100, 256, {{0, 0x90, 23, 100}, {6000, 0x80, 23, 0}}, out), 0);
  EXPECT_LT(rms(out[0], 0, 6000), 1e-5);
  EXPECT_LT(rms(out[0], 2 * 44100, 3 * 44100), 1e-5);
}

namespace {

// The bank chunk (the instance's whole state) as the host saves it.
std::vector<uint8_t> bank_chunk(Vst2Host& host) {
  void* data = nullptr;
  const VstIntPtr size = host.call(effGetChunk, 0, 0, &data);
  if (size <= 0 || data == nullptr) return {};
  const auto* bytes = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(bytes, bytes + size);
}

std::string program_name(Vst2Host& host, int index) {
  char name[kVstMaxProgNameLen + 1] = {0};
  if (host.call(effGetProgramNameIndexed, index, 0, name) != 1) return "(none)";
  return name;
}

// Peak of a note played in the current program, after a second for its samples.
float note_peak(Vst2Host& host) {
  float p = 0;
  auto sink = [&p](const float* const* c, int len) {
    for (int i = 0; i < len; ++i) p = std::max(p, std::fabs(c[0][i]));
    return true;
  };
  host.render(44100, 512, {}, 0, 0, [](const float* const*, int) { return true; });
  host.render(22050, 512, {{0, 0x90, 60, 100}, {11025, 0x80, 60, 0}}, 0, 0, sink);
  return p;
}

}  // namespace

// Instance A, on the factory bank: program 3 renamed, program 5's master volume turned down,
// then program 0 chosen and the bank chunk saved. Restored into instance B, every program is
// A's: the names the host lists, program 5's value and sound when the host selects it, and the
// host is told to read the programs again. B's bank holds its current program as B holds it (the
// paths of its samples found), so B's save may differ from A's in that program alone; it is the
// same before and after a block, and an instance given it saves it unchanged.
TEST_F(VstStd, ABankChunkRestoredGivesTheHostEveryProgramAndName) {
  constexpr int VOLUME = 630;
  ASSERT_EQ(_host.get_param_text(effGetParamName, VOLUME).substr(0, 6), "Master");
  const std::string factory_3 = program_name(_host, 3);
  _host.call(effSetProgram, 0, 3);
  char renamed[] = "Audit Bell";
  _host.call(effSetProgramName, 0, 0, renamed);
  _host.call(effSetProgram, 0, 5);
  _host.set_param(VOLUME, 0.123f);
  const float want = note_peak(_host);
  _host.call(effSetProgram, 0, 0);
  _host.render(512, 512, {}, 0, 0, [](const float* const*, int) { return true; });
  const std::vector<uint8_t> chunk = bank_chunk(_host);
  ASSERT_FALSE(chunk.empty());

  Vst2Host b;
  std::string err;
  ASSERT_TRUE(b.load(SYNQUELL_VST_BUNDLE, err)) << err;
  ASSERT_TRUE(b.open(44100, 512, err)) << err;
  ASSERT_NE(program_name(b, 3), "Audit Bell");
  const long updates = b.get_nbr_display_updates();
  ASSERT_EQ(b.call(effSetChunk, 0, VstIntPtr(chunk.size()), const_cast<uint8_t*>(chunk.data())), 1);
  EXPECT_GT(b.get_nbr_display_updates(), updates);
  const std::vector<uint8_t> saved_b = bank_chunk(b);
  ASSERT_EQ(saved_b.size(), chunk.size());
  b.render(512, 512, {}, 0, 0, [](const float* const*, int) { return true; });
  EXPECT_EQ(bank_chunk(b), saved_b) << "a block changed B's save";
  {
    Vst2Host c;
    ASSERT_TRUE(c.load(SYNQUELL_VST_BUNDLE, err) && c.open(44100, 512, err)) << err;
    ASSERT_EQ(c.call(effSetChunk, 0, VstIntPtr(saved_b.size()), const_cast<uint8_t*>(saved_b.data())), 1);
    EXPECT_EQ(bank_chunk(c), saved_b);
  }
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(program_name(b, i), program_name(_host, i)) << "program " << i;
  }
  EXPECT_EQ(program_name(b, 3), "Audit Bell");
  EXPECT_NE(factory_3, "Audit Bell");
  b.call(effSetProgram, 0, 5);
  EXPECT_NEAR(b.get_param(VOLUME), 0.123f, 1e-6f);
  const float got = note_peak(b);
  ASSERT_GT(want, 1e-4f);
  EXPECT_NEAR(20 * std::log10(got / want), 0.0, 0.5) << got << " against " << want;
}

// A program the host renames and the bank chunk saved straight after, with no block rendered in
// between (a host that saves while stopped): a new instance given the chunk lists the new name,
// and every other name as the first instance listed it.
TEST_F(VstStd, AProgramRenamedJustBeforeASaveKeepsItsName) {
  _host.call(effSetProgram, 0, 4);
  char renamed[] = "Renamed Pad";
  _host.call(effSetProgramName, 0, 0, renamed);
  _host.call(effSetProgram, 0, 0);
  std::vector<std::string> listed;
  for (int i = 0; i < 12; ++i) listed.push_back(program_name(_host, i));
  ASSERT_EQ(listed[4], "Renamed Pad");
  const std::vector<uint8_t> chunk = bank_chunk(_host);
  ASSERT_FALSE(chunk.empty());

  Vst2Host b;
  std::string err;
  ASSERT_TRUE(b.load(SYNQUELL_VST_BUNDLE, err) && b.open(44100, 512, err)) << err;
  ASSERT_EQ(b.call(effSetChunk, 0, VstIntPtr(chunk.size()), const_cast<uint8_t*>(chunk.data())), 1);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(program_name(b, i), listed[i]) << "program " << i;
}

namespace {

// The phases of the first "LPST" chunk of a state (the current program's): the 16-bit phase of
// each 4-byte entry after the chunk's count.
std::vector<int> lfo_phases(const std::string& state) {
  const std::size_t at = state.find("LPST");
  if (at == std::string::npos || state.size() < at + 12) return {};
  auto byte = [&](std::size_t i) { return int(uint8_t(state[i])); };
  const std::size_t size = std::size_t(byte(at + 4) << 24 | byte(at + 5) << 16 | byte(at + 6) << 8 | byte(at + 7));
  if (size < 4 || state.size() - at - 8 < size) return {};
  std::vector<int> phases;
  for (std::size_t e = at + 12; e + 4 <= at + 8 + size; e += 4) phases.push_back(byte(e + 2) << 8 | byte(e + 3));
  return phases;
}

// The AU state's object chunk, decoded.
std::string au_object(const std::string& xml) {
  const std::size_t key = xml.find("<key>Object Chunk</key>");
  const std::size_t pos = key == std::string::npos ? key : xml.find("<data>", key);
  const std::size_t end = pos == std::string::npos ? pos : xml.find("</data>", pos);
  return end == std::string::npos ? std::string() : zolt::test::base64_decode(xml.substr(pos + 6, end - pos - 6));
}

// Three LFOs of the fine transpositions, running at a small depth.
constexpr int LFO_AMOUNTS[3] = {17, 45, 3};
constexpr float LFO_AMOUNT = 0.02f;

bool any_running(const std::vector<int>& phases) {
  return std::any_of(phases.begin(), phases.end(), [](int p) { return p != 0; });
}

}  // namespace

// The LFOs of the factory program run for a second before the host saves; a new instance that
// restores the save saves the same phases, and so does a third one restored from that.
TEST_F(AuStd, LfoPhasesHoldOverSaveRestoreSave) {
  for (int id : LFO_AMOUNTS) ASSERT_EQ(_host.set_param(AudioUnitParameterID(id), LFO_AMOUNT), 0);
  Channels out;
  ASSERT_EQ(_host.render(44100, 512, CHORD, out), 0);
  std::string xml;
  ASSERT_EQ(_host.save_state(xml), 0);
  const std::vector<int> phases = lfo_phases(au_object(xml));
  ASSERT_TRUE(any_running(phases)) << "the LFOs have not run";
  for (int gen = 1; gen <= 2; ++gen) {
    AUHost b;
    std::string err;
    ASSERT_TRUE(b.load(SYNQUELL_AU_STD_BUNDLE, err) && b.open(err)) << err;
    ASSERT_EQ(b.set_format(44100, 2, 4096), 0);
    ASSERT_EQ(b.initialize(), 0);
    ASSERT_EQ(b.restore_state(xml), 0);
    ASSERT_EQ(b.save_state(xml), 0);
    EXPECT_EQ(lfo_phases(au_object(xml)), phases) << "generation " << gen;
  }
}

TEST_F(VstStd, LfoPhasesHoldOverSaveRestoreSave) {
  for (int id : LFO_AMOUNTS) _host.set_param(id, LFO_AMOUNT);
  ASSERT_TRUE(_host.render(44100, 512, CHORD, 0, 0, [](const float* const*, int) { return true; }));
  std::string state;
  ASSERT_TRUE(_host.save_state(state));
  const std::vector<int> phases = lfo_phases(state);
  ASSERT_TRUE(any_running(phases)) << "the LFOs have not run";
  for (int gen = 1; gen <= 2; ++gen) {
    Vst2Host b;
    std::string err;
    ASSERT_TRUE(b.load(SYNQUELL_VST_BUNDLE, err)) << err;
    ASSERT_TRUE(b.open(44100, 512, err)) << err;
    ASSERT_TRUE(b.restore_state(state, err)) << err;
    ASSERT_TRUE(b.save_state(state));
    EXPECT_EQ(lfo_phases(state), phases) << "generation " << gen;
  }
}

// A new instance has its program's samples before it returns from its entry: the first frames
// of a chord at once sound as those of an instance that ran its main loop for a second first.
TEST_F(VstStd, ANewInstancePlaysItsSamplesFromTheFirstFrame) {
  const auto left_of = [](Vst2Host& h) {
    std::vector<float> left;
    h.render(4096, 512, {{0, 0x90, 48, 100}, {0, 0x90, 55, 100}, {0, 0x90, 64, 100}}, 0, 0,
             [&left](const float* const* c, int len) {
               left.insert(left.end(), c[0], c[0] + len);
               return true;
             });
    return left;
  };
  Vst2Host settled;
  std::string err;
  ASSERT_TRUE(settled.load(SYNQUELL_VST_BUNDLE, err) && settled.open(44100, 512, err)) << err;
  for (int i = 0; i < 100; ++i) {
    settled.render(512, 512, {}, 0, 0, [](const float* const*, int) { return true; });
    settled.pump();
  }
  settled.call(effMainsChanged, 0, 0);
  settled.call(effMainsChanged, 0, 1);
  const std::vector<float> want = left_of(settled);
  const std::vector<float> got = left_of(_host);
  ASSERT_GT(rms(want, 0, 1024), 1e-3);
  EXPECT_NEAR(20 * std::log10(rms(got, 0, 1024) / rms(want, 0, 1024)), 0.0, 0.5);
}

TEST_F(AuStd, EditorPanesLookLikeTheirStoredScreenshotsAndAgainWhenReopened) {
  zolt::host::Editor editor;
  std::string err;
  ASSERT_TRUE(editor.open(_host.use_unit(), err)) << err;
  zolt::host::AUScriptHost script_host(_host, 512);
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(SYNQUELL_STD_GOLDEN_DIR, _dir, names, "shots_au.txt");
  ASSERT_EQ(names.size(), 3u);
  // Back on the oscillators, closed and opened again.
  const std::string again = _dir + "/reopened.png";
  ASSERT_TRUE(editor.run_gui_script(script + "click 52 99\nreopen\nwait 100\nshot " + again + "\n", _host.use_unit(),
                                    script_host, err))
      << err;
  editor.close();
  // The shots in script order show the oscillator, effect and browser panes; in each the
  // current-preset name box of the right column names the loaded program.
  const int panes[] = {FbtSkinStdPane_OSC, FbtSkinStdPane_EFFECT, FbtSkinStdPane_BROWSER};
  const std::string skin = std::string(SYNQUELL_AU_STD_BUNDLE) + "/Contents/Resources/apic2";
  for (std::size_t k = 0; k < names.size(); ++k) {
    SCOPED_TRACE(names[k]);
    zolt::test::expect_same_as_stored(_dir + "/" + names[k], std::string(SYNQUELL_STD_GOLDEN_DIR) + "/" + names[k]);
    const zolt::test::Shot shot = zolt::test::read_shot(_dir + "/" + names[k]);
    const zolt::test::Shot bare = zolt::test::bare_window_of(shot, skin, zolt::test::std_bare_states(panes[k]));
    EXPECT_GT(zolt::test::changed_in(shot, bare, PRESET_NAME_X, PRESET_NAME_Y, PRESET_NAME_X + 112, PRESET_NAME_Y + 10), 0)
        << "the preset name box is empty";
  }
  zolt::test::expect_same_as_stored(again, SYNQUELL_STD_GOLDEN_DIR "/editor_au.png");
}

// The preset browser with the factory bank unfolded: every line, the programs' grey ones
// and the folders' and banks' dark ones, reads at a contrast of 4.5:1 at least against what
// is drawn behind it.
TEST_F(AuStd, TheBrowsersLinesReadAgainstTheirWell) {
  zolt::host::Editor editor;
  std::string err;
  ASSERT_TRUE(editor.open(_host.use_unit(), err)) << err;
  zolt::host::AUScriptHost script_host(_host, 512);
  // The browser's tab, then the fold mark of "Synquell Factory", the tree's second line.
  ASSERT_TRUE(editor.run_gui_script("wait 100\nclick 200 99\nwait 100\nclick 9 153\nwait 100\nshot " + _dir +
                                        "/tree.png\n",
                                    _host.use_unit(), script_host, err))
      << err;
  editor.close();
  // The tree's lines, 12 pixels apart, from its top left inside the well: the folder, the
  // bank and its twelve programs.
  zolt::test::expect_lines_read(zolt::test::read_shot(_dir + "/tree.png"), 6, 137, 380, 14, 12, 14);
}

TEST_F(VstStd, EditorOpensAtItsSizeLooksLikeItsStoredScreenshotAndAgainWhenReopened) {
  ERect* rect = nullptr;
  ASSERT_EQ(_host.call(effEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ((rect->right - rect->left) * 1000 + (rect->bottom - rect->top), W * 1000 + H);
  zolt::host::Editor editor;
  std::string err;
  ASSERT_TRUE(editor.open(_host.effect(), err)) << err;
  zolt::host::Vst2ScriptHost script_host(_host, 512);
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(SYNQUELL_STD_GOLDEN_DIR, _dir, names, "shots_vst.txt");
  ASSERT_EQ(names.size(), 1u);
  const std::string again = _dir + "/reopened.png";
  ASSERT_TRUE(editor.run_gui_script(script + "reopen\nshot " + again + "\n", _host.effect(), script_host, err))
      << err;
  editor.close();
  const std::string stored = std::string(SYNQUELL_STD_GOLDEN_DIR) + "/" + names[0];
  zolt::test::expect_same_as_stored(_dir + "/" + names[0], stored);
  zolt::test::expect_same_as_stored(again, stored);
}

TEST_F(AuStd, AKnobDragIsOneGestureAndTheTempoReadsWithThreeDecimals) {
  EXPECT_EQ(_host.get_value_text(0), "120.000");
  float before = -1;
  ASSERT_EQ(_host.get_param(630, before), 0);
  zolt::host::Editor editor;
  std::string err;
  ASSERT_TRUE(editor.open(_host.use_unit(), err)) << err;
  zolt::host::AUScriptHost script_host(_host, 512);
  _host.clear_heard_events();
  ASSERT_TRUE(editor.run_gui_script("wait 50\n" + drag_script() + "wait 600\n", _host.use_unit(), script_host, err)) << err;
  editor.close();
  float after = -1;
  ASSERT_EQ(_host.get_param(630, after), 0);
  EXPECT_NE(after, before);
  const std::vector<std::string> want = {"begin", "value", "end"};
  EXPECT_EQ(gesture_of(_host.use_heard_events(), 630), want);
}

TEST_F(VstStd, AKnobDragIsOneGestureClosedByTheTimerAndTheTempoReadsWithThreeDecimals) {
  EXPECT_EQ(_host.get_param_text(effGetParamDisplay, 0), "120.000");
  const float before = _host.get_param(630);
  zolt::host::Editor editor;
  std::string err;
  ASSERT_TRUE(editor.open(_host.effect(), err)) << err;
  zolt::host::Vst2ScriptHost script_host(_host, 512);
  _host.clear_heard();
  ASSERT_TRUE(editor.run_gui_script("wait 50\n" + drag_script(), _host.effect(), script_host, err)) << err;
  const float after = _host.get_param(630);
  EXPECT_NE(after, before);
  // Not closed while the parameter is held (half a second after its last change); closed by a
  // timer tick once it is free.
  EXPECT_EQ(gesture_of(_host.heard_param_events(), 630), (std::vector<std::string>{"begin", "value"}));
  ASSERT_TRUE(editor.run_gui_script("wait 700\n", _host.effect(), script_host, err)) << err;
  editor.close();
  EXPECT_EQ(gesture_of(_host.heard_param_events(), 630), (std::vector<std::string>{"begin", "value", "end"}));
}
