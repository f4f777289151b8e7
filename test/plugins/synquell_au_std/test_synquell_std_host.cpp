// The standard edition's deliverables in the headless host, as a host loads them: Synquell AU 2
// (its own Synquell.component) and Synquell VST 2 (Synquell.vst). Both play; both editors open
// at 607 by 631 pixels and look like their stored screenshots; a drag on the master-volume knob
// reaches the host as one gesture (Audio Unit: begin, values, end; VST 2: begin edit, automate,
// end edit once the 10 ms timer finds the parameter free); the tempo reads "120.000".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cocoa/WindowServer.h"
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

const std::vector<MidiEvent> CHORD = {{0, 0x90, 48, 100}, {0, 0x90, 55, 96}, {300, 0x90, 64, 80},
                                      {9000, 0x80, 48, 0},  {9000, 0x80, 55, 0}, {9500, 0x80, 64, 0}};

double rms(const std::vector<float>& v, std::size_t a, std::size_t b) {
  double s = 0;
  for (std::size_t i = a; i < b && i < v.size(); ++i) s += double(v[i]) * v[i];
  return b > a ? std::sqrt(s / double(b - a)) : 0;
}

// How far a screenshot is from the stored one: the share of pixels whose channels differ by more
// than 24 in one of them, and the mean channel difference.
struct ShotDiff {
  double far_share = 1;
  double mean = 255;
};

ShotDiff compare_shot(const std::string& png, const std::string& stored) {
  std::vector<uint32_t> a, b;
  int wa = 0, ha = 0, wb = 0, hb = 0;
  std::string err;
  EXPECT_TRUE(platform::cocoa::read_png(png, a, wa, ha, err)) << err;
  EXPECT_TRUE(platform::cocoa::read_png(stored, b, wb, hb, err)) << err;
  EXPECT_EQ(wa * 1000 + ha, W * 1000 + H) << png;
  EXPECT_EQ(wb * 1000 + hb, W * 1000 + H) << stored;
  ShotDiff d;
  if (a.size() != b.size() || a.empty()) return d;
  long far = 0;
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int worst = 0;
    for (int shift : {0, 8, 16}) {
      const int c = std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF));
      worst = std::max(worst, c);
      sum += c;
    }
    far += worst > 24 ? 1 : 0;
  }
  d.far_share = double(far) / double(a.size());
  d.mean = sum / double(3 * a.size());
  return d;
}

// A drawn panel: many colours in each band of the window.
void expect_a_drawn_panel(const std::string& png) {
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  std::string err;
  ASSERT_TRUE(platform::cocoa::read_png(png, px, w, h, err)) << err;
  ASSERT_EQ(w * 1000 + h, W * 1000 + H) << png;
  for (int y0 : {0, 150, 360, 530}) {
    std::vector<uint32_t> band(px.begin() + std::ptrdiff_t(y0) * w, px.begin() + std::ptrdiff_t(y0 + 100) * w);
    std::sort(band.begin(), band.end());
    EXPECT_GT(std::unique(band.begin(), band.end()) - band.begin(), 50) << png << " " << y0;
  }
}

// The same script as golden/README.md, with the shot in the given folder.
std::string shot_script(const std::string& path) { return "wait 100\nshot " + path + "\n"; }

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

TEST_F(AuStd, EditorOpensAtItsSizeLooksLikeItsStoredScreenshotAndAgainWhenReopened) {
  zolt::host::Editor editor;
  std::string err;
  ASSERT_TRUE(editor.open(_host.use_unit(), err)) << err;
  zolt::host::AUScriptHost script_host(_host, 512);
  const std::string a = _dir + "/editor_au.png";
  const std::string b = _dir + "/reopened.png";
  ASSERT_TRUE(editor.run_gui_script(shot_script(a) + "reopen\n" + shot_script(b), _host.use_unit(), script_host, err))
      << err;
  editor.close();
  for (const std::string& png : {a, b}) {
    expect_a_drawn_panel(png);
    const ShotDiff d = compare_shot(png, SYNQUELL_STD_GOLDEN_DIR "/editor_au.png");
    EXPECT_LT(d.far_share, 0.01) << png;
    EXPECT_LT(d.mean, 2.0) << png;
  }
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
  const std::string a = _dir + "/editor_vst.png";
  const std::string b = _dir + "/reopened.png";
  ASSERT_TRUE(editor.run_gui_script(shot_script(a) + "reopen\n" + shot_script(b), _host.effect(), script_host, err))
      << err;
  editor.close();
  for (const std::string& png : {a, b}) {
    expect_a_drawn_panel(png);
    const ShotDiff d = compare_shot(png, SYNQUELL_STD_GOLDEN_DIR "/editor_vst.png");
    EXPECT_LT(d.far_share, 0.01) << png;
    EXPECT_LT(d.mean, 2.0) << png;
  }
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
