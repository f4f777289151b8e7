// The editor's sections driven through the headless host's GUI scripts on Synquell.component,
// with the script's renders kept and measured: MIDI learn from the setup menu, the on-screen
// keyboard, the panic button and the output needles.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <string>
#include <vector>

#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"
#include "support/FakeOpener.h"
#include "support/RunProgram.h"
#include "support/ScopedEnv.h"
#include "support/TempHome.h"
#include "support/TextFile.h"
#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Editor.h"

using zolt::host::AUHost;
using zolt::host::MidiEvent;

namespace {

constexpr double FS = 44100;
constexpr UInt32 BLOCK = 512;

// The host's script services, keeping the left channel of every render.
class RecordingHost : public zolt::host::ScriptHost {
public:
  explicit RecordingHost(AUHost& host) : _host(host) {}
  void pump(double seconds) override { _host.pump(seconds); }
  bool render(long frames, std::string& err) override {
    std::vector<MidiEvent> ev;
    ev.swap(_pending);
    const OSStatus r = _host.render(frames, BLOCK, ev, [this](const float* const* chn, UInt32 len) {
      _left.insert(_left.end(), chn[0], chn[0] + len);
      return true;
    });
    if (r != 0) err = "render failed";
    return r == 0;
  }
  bool midi(uint8_t status, uint8_t d1, uint8_t d2, std::string&) override {
    _pending.push_back({0, status, d1, d2});
    return true;
  }
  std::vector<float>& use_left() { return _left; }

private:
  AUHost& _host;
  std::vector<MidiEvent> _pending;
  std::vector<float> _left;
};

class GuiHost : public ::testing::Test {
protected:
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(_host.load(SYNQUELL_BUNDLE, err) && _host.open(err)) << err;
    ASSERT_EQ(_host.set_format(FS, 2, 4096), 0);
    ASSERT_EQ(_host.initialize(), 0);
    ASSERT_TRUE(_editor.open(_host.use_unit(), err)) << err;
    platform::cocoa::take_menu_runs();
    run("wait 100\nrender 1024\n");
  }
  void TearDown() override {
    _editor.close();
    _host.close();
  }
  void run(const std::string& script) {
    std::string err;
    ASSERT_TRUE(_editor.run_gui_script(script, _host.use_unit(), _rec, err)) << err;
  }
  float param(AudioUnitParameterID id) {
    float v = -1;
    EXPECT_EQ(_host.get_param(id, v), 0);
    return v;
  }
  bool heard_value(AudioUnitParameterID id, float v) const {
    for (const auto& e : _host.use_heard_events()) {
      if (e.id == id && std::fabs(e.value - v) < 1e-4f) return true;
    }
    return false;
  }
  std::string saved_state() {
    std::string xml;
    EXPECT_EQ(_host.save_state(xml), 0);
    return xml;
  }
  // The titles of the setup menu as the last popup showed them.
  std::vector<std::string> setup_menu_titles() {
    run("menu -\ndown 98 447\nup 98 447\n");
    std::vector<std::string> titles;
    const auto runs = platform::cocoa::take_menu_runs();
    if (!runs.empty()) {
      for (const auto& e : runs.back().items) titles.push_back(e.title);
    }
    return titles;
  }
  std::vector<uint32_t> shot() {
    const std::string path = _dir + "/s" + std::to_string(_nbr_shot++) + ".png";
    run("shot " + path + "\n");
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    std::string err;
    EXPECT_TRUE(platform::cocoa::read_png(path, px, w, h, err)) << err;
    _shot_w = w;
    return px;
  }

  AUHost _host;
  zolt::host::Editor _editor;
  RecordingHost _rec{_host};
  std::string _dir = zolt::test::make_temp_dir("synquell_gui_sections");
  int _nbr_shot = 0;
  int _shot_w = 0;
};

double rms(const std::vector<float>& v, std::size_t a, std::size_t b) {
  double s = 0;
  for (std::size_t i = a; i < b && i < v.size(); ++i) s += double(v[i]) * v[i];
  return b > a ? std::sqrt(s / double(b - a)) : 0;
}

// Magnitude of the frequency f in x[a, b) at 44100 Hz (Hann window).
double magnitude_at(const std::vector<float>& x, std::size_t a, std::size_t b, double f) {
  double re = 0, im = 0;
  const double n = double(b - a);
  for (std::size_t i = a; i < b; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * 3.14159265358979323846 * double(i - a) / n);
    const double ph = 2 * 3.14159265358979323846 * f * double(i - a) / 44100;
    re += w * x[i] * std::cos(ph);
    im += w * x[i] * std::sin(ph);
  }
  return std::hypot(re, im) / n;
}

// The alerts run since the last look: that many, each of that title and message (any message
// when empty) and answered by the script.
std::vector<platform::cocoa::AlertRun> expect_answered_alerts(std::size_t n, const std::string& title,
                                                              const std::string& message) {
  const auto alerts = platform::cocoa::take_alert_runs();
  EXPECT_EQ(alerts.size(), n);
  for (const auto& a : alerts) {
    EXPECT_EQ(a.title, title);
    if (!message.empty()) { EXPECT_EQ(a.message, message); }
    EXPECT_TRUE(a.answered_flag);
  }
  return alerts;
}

}  // namespace

// Learning from the setup menu binds controller 7 to the master volume; the host hears the
// values it sends and the knob follows them. Learning stays on until its entry is unchecked;
// un-binding then leaves the volume where it was.
TEST_F(GuiHost, MidiLearnFromTheSetupMenuBindsTheMasterVolume) {
  run("menu Auto-bind\ndown 98 447\nup 98 447\nwait 50\n"
      "down 36 393\nup 36 393\nwait 50\n"
      "midi 0xB0 7 100\nrender 1024\nwait 100\n");
  const float learnt = 100.0f * 128.0f / 16383.0f;
  EXPECT_NEAR(param(630), learnt, 1e-4f);
  EXPECT_TRUE(heard_value(630, learnt));
  const std::vector<uint32_t> at_100 = shot();
  run("midi 0xB0 7 20\nrender 1024\nwait 100\n");
  const float later = 20.0f * 128.0f / 16383.0f;
  EXPECT_NEAR(param(630), later, 1e-4f);
  EXPECT_TRUE(heard_value(630, later));
  const std::vector<uint32_t> at_20 = shot();
  int moved = 0;
  for (int y = 393 - 15; y < 393 + 17; ++y) {
    for (int x = 36 - 14; x < 36 + 15; ++x) moved += at_100[std::size_t(y * _shot_w + x)] != at_20[std::size_t(y * _shot_w + x)];
  }
  EXPECT_GT(moved, 10);

  std::string learning, unbind;
  for (const std::string& t : setup_menu_titles()) {
    if (t.rfind("Auto-bind", 0) == 0) learning = t;
    if (t.rfind("Un-bind", 0) == 0) unbind = t;
  }
  EXPECT_EQ(learning, "Auto-bind [target : Master Vol]");
  EXPECT_EQ(unbind, "Un-bind [Master Vol (CC 7)]");
  run("menu " + learning + "\ndown 98 447\nup 98 447\nwait 50\nmenu " + unbind +
      "\ndown 98 447\nup 98 447\nwait 50\nmidi 0xB0 7 127\nrender 1024\nwait 100\n");
  EXPECT_NEAR(param(630), later, 1e-4f);
  for (const std::string& t : setup_menu_titles()) {
    if (t.rfind("Un-bind", 0) == 0) {
      EXPECT_EQ(t, "Un-bind [Master Vol (not binded)]");
    }
  }
}

// A click low on the A of the sixth octave plays note 69 at 440 Hz until the button comes up.
TEST_F(GuiHost, AClickOnAKeyPlaysItsNote) {
  _rec.use_left().clear();
  run("down 519 92\nrender 8192\nup 519 92\nrender 22050\n");
  const std::vector<float>& out = _rec.use_left();
  ASSERT_EQ(out.size(), std::size_t(8192 + 22050));
  EXPECT_GT(rms(out, 1024, 8192), 0.005);
  // The key's note sounds (the factory program may add octaves and harmonics): much more at
  // 440 Hz than a quarter tone away.
  const double at = magnitude_at(out, 2048, 8192, 440.0);
  EXPECT_GT(at, 4 * std::max(magnitude_at(out, 2048, 8192, 440.0 * 1.03), magnitude_at(out, 2048, 8192, 440.0 / 1.03)));
  EXPECT_LT(rms(out, 8192 + 11025, out.size()), 1e-5);
}

// Two pushes of the panic button before the next block end every voice of a held chord.
TEST_F(GuiHost, TwoPanicPushesInOneBlockEndEveryVoice) {
  _rec.use_left().clear();
  std::string notes;
  for (int n = 40; n < 80; n += 5) notes += "midi 0x90 " + std::to_string(n) + " 110\n";
  run(notes + "render 8192\ndown 100 155\nup 100 155\ndown 100 155\nup 100 155\nrender 22050\n");
  const std::vector<float>& out = _rec.use_left();
  EXPECT_GT(rms(out, 2048, 8192), 0.01);
  EXPECT_LT(rms(out, 8192 + 11025, out.size()), 1e-5);
  // The instrument plays on.
  _rec.use_left().clear();
  run("midi 0x90 60 100\nrender 8192\n");
  EXPECT_GT(rms(_rec.use_left(), 2048, 8192), 0.005);
}

// A loud render raises the output needles.
TEST_F(GuiHost, ALoudRenderRaisesTheNeedles) {
  run("render 8192\nwait 500\n");
  const std::vector<uint32_t> quiet = shot();
  std::string notes;
  for (int n = 36; n < 84; n += 4) notes += "midi 0x90 " + std::to_string(n) + " 127\n";
  run(notes + "render 8192\n");
  const std::vector<uint32_t> loud = shot();
  ASSERT_EQ(quiet.size(), loud.size());
  int changed = 0;
  for (int y = 212; y < 352; ++y) {
    for (int x = 8; x < 103; ++x) changed += quiet[std::size_t(y * _shot_w + x)] != loud[std::size_t(y * _shot_w + x)];
  }
  EXPECT_GT(changed, 30);
}

// The host supplies the tempo: typed text in the tempo box changes nothing and the host hears
// no tempo edit.
TEST_F(GuiHost, TheHostsTempoLocksTheTempoText) {
  const float before = param(0);
  _host.clear_heard_events();
  run("down 55 476\nup 55 476\ntype 300\nkey return\nwait 600\ndown 89 478\nup 89 478\nwait 600\n");
  EXPECT_FLOAT_EQ(param(0), before);
  for (const auto& e : _host.use_heard_events()) EXPECT_NE(e.id, 0u);
}

// The web entries of the setup menu start the user's opener (found through PATH) with the
// maker's pages, the update page carrying its action.
TEST_F(GuiHost, WebEntriesOpenTheMakersPages) {
  zolt::test::FakeOpener opener;
  const struct {
    const char* entry;
    const char* tail;
  } cases[] = {{"Product info...", "&skin=0"}, {"Updates...", "&skin=0&action=update"}};
  for (const auto& c : cases) {
    run(std::string("menu ") + c.entry + "\ndown 98 447\nup 98 447\nwait 50\n");
    const std::string url = opener.wait_url();
    ASSERT_FALSE(url.empty()) << c.entry;
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_EQ(url.substr(url.size() - std::strlen(c.tail)), c.tail) << url;
  }
}

// "High-Quality" is a check item: choosing it ticks it, a reopened editor shows the tick, and
// choosing it again takes it away.
TEST_F(GuiHost, HighQualityIsTickedAcrossAReopen) {
  auto quality_state = [this] {
    run("menu -\ndown 98 447\nup 98 447\n");
    const auto runs = platform::cocoa::take_menu_runs();
    if (runs.empty()) return long(-1);
    for (const auto& e : runs.back().items) {
      if (e.title == "High-Quality") return long(e.state);
    }
    return long(-2);
  };
  EXPECT_EQ(quality_state(), 0);
  run("menu High-Quality\ndown 98 447\nup 98 447\nwait 50\nrender 1024\n");
  EXPECT_EQ(quality_state(), 1);
  run("reopen\nwait 100\n");
  EXPECT_EQ(quality_state(), 1);
  run("menu High-Quality\ndown 98 447\nup 98 447\nwait 50\nrender 1024\n");
  EXPECT_EQ(quality_state(), 0);
}

// A state the host restores reaches the hidden parameters through the DSP, and their controls
// follow: the polyphony box shows the restored count again.
TEST_F(GuiHost, ARestoredStateMovesTheHiddenParametersControls) {
  auto box_differs = [this](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (int y = 86; y < 102; ++y) {
      for (int x = 28; x < 52; ++x) n += a[std::size_t(y * _shot_w + x)] != b[std::size_t(y * _shot_w + x)];
    }
    return n;
  };
  run("down 40 94\nup 40 94\ntype 4\nkey return\nwait 100\n");
  const std::vector<uint32_t> at_4 = shot();
  std::string state;
  ASSERT_EQ(_host.save_state(state), 0);
  run("down 40 94\nup 40 94\ntype 16\nkey return\nwait 100\n");
  const std::vector<uint32_t> at_16 = shot();
  EXPECT_GT(box_differs(at_4, at_16), 5);
  ASSERT_EQ(_host.restore_state(state), 0);
  run("render 1024\nwait 100\n");
  EXPECT_EQ(box_differs(at_4, shot()), 0);
}

// With the selected parameter's LFO running, the scope draws a moving trace: two pictures a
// few ticks apart differ inside the scope far more than with no LFO amount.
TEST_F(GuiHost, TheScopeFollowsTheSelectedParametersLfo) {
  auto scope_differs = [this](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (int y = 156; y < 243; ++y) {
      for (int x = 635; x < 720; ++x) n += a[std::size_t(y * _shot_w + x)] != b[std::size_t(y * _shot_w + x)];
    }
    return n;
  };
  // The first band's cutoff, turned down, selected; a note sounds.
  run("down 400 130\nup 400 130\nwait 100\ndown 228 320\ndrag 228 360\nup 228 360\nwait 100\n"
      "midi 0x90 60 100\nrender 4096\nwait 5000\nrender 4096\n");
  const std::vector<uint32_t> still = shot();
  run("wait 200\nrender 4096\n");
  const int still_diff = scope_differs(still, shot());
  // Its LFO gets an amount.
  run("down 163 195\ndrag 163 140\nup 163 140\nrender 4096\nwait 200\nrender 4096\n");
  const std::vector<uint32_t> moving = shot();
  run("wait 200\nrender 4096\n");
  const int moving_diff = scope_differs(moving, shot());
  EXPECT_GT(moving_diff, 3 * still_diff + 20) << still_diff;
}

// The instrument keeps the old Audio Unit automation: the adapter reaches the setup menu
// through the GUI object and shows its entry.
TEST_F(GuiHost, TheSetupMenuOffersTheOldAudioUnitAutomation) {
  const std::vector<std::string> titles = setup_menu_titles();
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Old erroneous AU automation"), titles.end());
}

// Every popup menu opens at the control that asks for it: the setup menu at its button, the
// MIDI modulation's source menu at its selector. The popup's event carries the point in the
// window's base coordinates (origin bottom left).
TEST_F(GuiHost, PopupMenusOpenAtTheirControls) {
  const double h = _editor.use_window()->contentView()->frame().size.height;
  const struct {
    const char* what;
    int x, y;  // a point on the control, window coordinates from the top left
  } cases[] = {{"setup", 98, 447}, {"MIDI modulation source", 944, 218}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
    run("menu -\ndown " + at + "\nup " + at + "\n");
    const auto runs = platform::cocoa::take_menu_runs();
    ASSERT_EQ(runs.size(), 1u);
    const double x = runs[0].location.x;
    const double y = h - runs[0].location.y;
    EXPECT_NEAR(x, c.x, 24);
    EXPECT_NEAR(y, c.y, 24);
  }
}

// The script's alert command answers the next alert: saving the settings over a file that
// exists asks first ("Conflict"); Cancel keeps the file, OK writes the settings over it.
TEST_F(GuiHost, AlertAnswersTheSettingFileConflict) {
  const std::string file = _dir + "/mine.cfg.txt";
  zolt::test::write_all(file, "keep");
  platform::cocoa::take_alert_runs();
  const std::string save = "menu Save...\ndown 98 447\nup 98 447\nwait 50\n";
  run("file " + file + "\nalert Cancel\n" + save);
  EXPECT_EQ(zolt::test::read_all(file), "keep");
  run("file " + file + "\nalert OK\n" + save);
  const std::string written = zolt::test::read_all(file);
  EXPECT_NE(written, "keep");
  EXPECT_FALSE(written.empty());
  const auto alerts = expect_answered_alerts(2, "Conflict", "");
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0].default_button, "Cancel");
  EXPECT_EQ(alerts[0].result, NSAlertDefaultReturn);
  EXPECT_EQ(alerts[1].result, NSAlertAlternateReturn);
}

// The browser's save-as over a bank file that exists asks first ("Conflict"): OK writes the
// bank over it, the same bytes a save-as to a new name writes.
TEST_F(GuiHost, AlertOkOnTheSaveAsConflictWritesTheBankOverTheFile) {
  const std::string fresh = _dir + "/fresh.fbt";
  const std::string taken = _dir + "/taken.fbt";
  zolt::test::write_all(taken, "keep");
  const std::string save_as = "click 220 130\nwait 100\nclick 616 355\nwait 100\n";
  platform::cocoa::take_alert_runs();
  run("file " + fresh + "\n" + save_as);
  ASSERT_TRUE(platform::cocoa::take_alert_runs().empty());
  const std::string bank = zolt::test::read_all(fresh);
  ASSERT_GT(bank.size(), 100u);
  run("file " + taken + "\nalert OK\n" + save_as);
  EXPECT_TRUE(zolt::test::read_all(taken) == bank);
  expect_answered_alerts(1, "Conflict", taken + "\nalready exists. Overwrite ?");
}

// The instrument with its shared plug-in folder, the browser's root, in the test's own folder:
// the folder is taken when the plug-in starts.
class GuiHostOwnRoot : public GuiHost {
protected:
  void SetUp() override {
    ASSERT_EQ(system(("mkdir -p '" + _root + "'").c_str()), 0);
    GuiHost::SetUp();
  }
  std::string _share = _dir + "/share";
  std::string _root = _share + "/Zolt Werks/Synquell";
  zolt::test::ScopedEnv _data_dirs{"XDG_DATA_DIRS", _share.c_str()};
};

// Saving onto the bank selected in the browser asks first ("Overwrite File?"): No leaves the
// file untouched, Yes writes the editor's bank into it again. The browser keeps the root it took
// at the plug-in's first start in the process, so after the cases above the case runs again
// alone, in a process of its own.
TEST_F(GuiHostOwnRoot, AlertYesOnTheOverwriteQuestionWritesTheSelectedBankFile) {
  if (std::getenv("SYNQUELL_CASE_ALONE") == nullptr) {
    const ProgramRun alone = run_argv(
        {"/proc/self/exe", "--gtest_filter=GuiHostOwnRoot.AlertYesOnTheOverwriteQuestionWritesTheSelectedBankFile"},
        {"SYNQUELL_CASE_ALONE=1"});
    EXPECT_EQ(alone.status, 0) << alone.output;
    return;
  }
  const std::string mine = _root + "/Mine.fbt";
  run("click 220 130\nwait 100\nfile " + mine + "\nclick 616 355\nwait 100\n");
  const std::string bank = zolt::test::read_all(mine);
  ASSERT_GT(bank.size(), 100u);
  const auto written_since_2000 = [&mine] {
    struct stat st {};
    EXPECT_EQ(stat(mine.c_str(), &st), 0);
    return st.st_mtime > 946684800;
  };
  // The bank's row under the root, then the save button; the file dated back first.
  const auto save = [&](const char* answer) {
    const struct timespec old[2] = {{946684800, 0}, {946684800, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, mine.c_str(), old, 0), 0);
    run(std::string("click 240 203\nwait 100\nalert ") + answer + "\nclick 662 355\nwait 100\n");
  };
  platform::cocoa::take_alert_runs();
  save("No");
  EXPECT_FALSE(written_since_2000()) << "No wrote the file";
  save("Yes");
  EXPECT_TRUE(written_since_2000()) << "Yes left the file unwritten";
  const std::string written = zolt::test::read_all(mine);
  EXPECT_EQ(written.size(), bank.size());
  EXPECT_EQ(written.substr(0, 4), "ZWPB");
  const auto alerts =
      expect_answered_alerts(2, "Overwrite File?", "the bank you are saving to already exists.\n Overwrite?");
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0].default_button, "Yes");
  EXPECT_EQ(alerts[0].alternate_button, "No");
}

// The preset memory's "All" asks before it stores the current program into every preset
// ("Warning"): answered Cancel the instrument's state stays as it was, answered OK it changes.
TEST_F(GuiHost, AlertAnswersTheStoreIntoAllPresetsQuestion) {
  ASSERT_EQ(_host.set_param(630, 0.9f), 0);  // a current program unlike the stored ones
  const std::string all = "click 173 20\nwait 50\nclick 194 20\nwait 100\nrender 1024\nwait 100\n";
  // Long enough for the program's samples to be in, so that only the answer changes the state.
  run("render 4096\nwait 200\nrender 4096\nwait 200\nrender 4096\nwait 200\n");
  const std::string before = saved_state();
  platform::cocoa::take_alert_runs();
  run("alert Cancel\n" + all);
  EXPECT_EQ(saved_state(), before);
  run("alert OK\n" + all);
  EXPECT_NE(saved_state(), before);
  expect_answered_alerts(2, "Warning", "This will overwrite the whole meta-patch.\nAre you sure?");
}

// The same store saved at once, with no block rendered in between (a host that saves while
// stopped): the state holds the bank just stored, byte for byte the state saved after the audio
// thread has taken that bank.
TEST_F(GuiHost, AStateSavedRightAfterAStoreIntoAllPresetsHoldsTheStore) {
  ASSERT_EQ(_host.set_param(630, 0.9f), 0);
  run("render 4096\nwait 200\nrender 4096\nwait 200\nrender 4096\nwait 200\n");
  const std::string before = saved_state();
  run("alert OK\nclick 173 20\nwait 50\nclick 194 20\nwait 100\n");
  const std::string at_once = saved_state();
  run("render 1024\nwait 100\n");
  const std::string after_a_block = saved_state();
  ASSERT_NE(after_a_block, before) << "the store changed nothing";
  EXPECT_TRUE(at_once == after_a_block) << (at_once == before ? "the state saved before the store" : "another state");
}
