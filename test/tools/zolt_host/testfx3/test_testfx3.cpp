// The test effect on the later effects' Audio Unit adapter in the headless host: the steps of
// its construction and teardown as the log shows them, with their levels; an instance without
// its factory bank and one whose bundle cannot be found; the signal and the state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "testfx/FxSupport.h"
#include "support/InChild.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"

namespace fs = std::filesystem;

namespace {

struct LogLine {
  std::string level;
  std::string text;
};

// The lines of the bundle's log file: level and text of each.
std::vector<LogLine> read_log() {
  const char* state = std::getenv("XDG_STATE_HOME");
  EXPECT_NE(state, nullptr);
  std::ifstream f(std::string(state != nullptr ? state : "") + "/Logs/Zolt Werks Testfx3 AU.log.txt");
  std::vector<LogLine> lines;
  std::string line;
  while (std::getline(f, line)) {
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, '\t')) fields.push_back(field);
    if (fields.size() >= 6) lines.push_back({fields[4], fields[5]});
  }
  return lines;
}

// The index of the first line at or after `from` whose text begins with `text`, or -1.
long find(const std::vector<LogLine>& log, const std::string& text, long from = 0) {
  for (long i = from; i < long(log.size()); ++i) {
    if (log[std::size_t(i)].text.rfind(text, 0) == 0) return i;
  }
  return -1;
}

// The index of the last line whose text begins with `text`, or -1: the log file holds the lines
// of every instance the process opened before.
long find_last(const std::vector<LogLine>& log, const std::string& text) {
  for (long i = long(log.size()) - 1; i >= 0; --i) {
    if (log[std::size_t(i)].text.rfind(text, 0) == 0) return i;
  }
  return -1;
}

// The machine's Library folder as the folder stand-in maps it: the local domain, the first entry
// of $XDG_DATA_DIRS.
std::string local_library() {
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  const std::string list = dirs != nullptr && *dirs != '\0' ? dirs : "/usr/local/share";
  return list.substr(0, list.find(':'));
}

using Steps = std::vector<std::pair<const char*, const char*>>;

// Each step after the one before, at its level.
void expect_in_order(const std::vector<LogLine>& log, const Steps& steps, long from = 0) {
  long pos = from - 1;
  for (const auto& [level, text] : steps) {
    const long at = find(log, text, pos + 1);
    ASSERT_GT(at, pos) << text;
    EXPECT_EQ(log[std::size_t(at)].level, level) << text;
    pos = at;
  }
}

const Steps TEARDOWN = {{"INFO", "AUComImpl::~AUComImpl entry..."},
                        {"INFO", "AUComImpl::~AUComImpl removing fx_idle_proc..."},
                        {"INFO", "AUComImpl::~AUComImpl deleting dsp..."},
                        {"INFO", "AUComImpl::~AUComImpl deleting midi mgr..."},
                        {"INFO", "AUComImpl::~AUComImpl releasing all priorities..."},
                        {"INFO", "AUComImpl::~AUComImpl deleting gui..."},
                        {"INFO", "AUComImpl::~AUComImpl reseting param reorder..."},
                        {"INFO", "AUComImpl::~AUComImpl OK."}};

// A copy of the bundle in a folder of its own, changed by `edit`.
std::string bundle_copy(const char* name, void (*edit)(const fs::path&)) {
  const fs::path copy = fs::path(zolt::test::make_temp_dir(name)) / "Testfx3.component";
  fs::copy(ZOLT_TESTFX3_BUNDLE, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  edit(copy);
  return copy.string();
}

// The bundle opened, its initialisation refused, closed again; the log then. In a child process:
// the copy, once loaded, would stay the bundle of its name in this one and the cases after could
// not open the bundle itself.
std::vector<LogLine> open_refused_and_close(const std::string& bundle) {
  const std::string refused = zolt::test::in_child([&bundle] {
    zolt::host::AUHost host;
    fxtest::load_and_open(host, bundle);
    const bool ok = host.set_format(48000, 2, 256) != 0 && host.initialize() == kAudioUnitErr_FailedInitialization;
    return std::string(ok ? "refused" : "");
  });
  EXPECT_EQ(refused, "refused") << bundle;
  return read_log();
}

}  // namespace

TEST(Testfx3AU, ConstructionAndTeardownStepsAndTheSignal) {
  {
    zolt::host::AUHost host;
    fxtest::load_and_open(host, ZOLT_TESTFX3_BUNDLE);
    ASSERT_EQ(host.set_format(48000, 2, 256), 0);
    ASSERT_EQ(host.initialize(), 0);
    zolt::host::InputSource sine;
    sine.set_sine(997, 0.5, 48000);
    host.set_input(&sine);
    std::vector<std::vector<float>> out;
    ASSERT_EQ(host.render(48000, 256, {}, out), 0);
    ASSERT_EQ(out.size(), 2u);
    // The default gain of the test effect: 6 dB down on each channel.
    for (const auto& c : out) EXPECT_NEAR(fxtest::db(fxtest::rms(c) / (0.5 / std::sqrt(2.0))), -6.0, 0.01);
  }
  const std::vector<LogLine> log = read_log();
  const long start = find_last(log, "AUComImpl::AUComImpl entry...");
  ASSERT_GE(start, 0);
  expect_in_order(log,
                  {{"INFO", "AUComImpl::AUComImpl entry..."},
                   {"INFO", "AUComImpl::AUComImpl _gui_task_id="},
                   {"INFO", "shared presets activated"},
                   {"INFO", "Plugin path = "},
                   {"INFO", "Plugin dir = "},
                   {"INFO", "new PluginDsp..."},
                   {"INFO", "load_bank_from_rsc..."},
                   {"INFO", "new PluginGui..."},
                   {"INFO", "show au automation compatibility menu item..."},
                   {"INFO", "new direzi::WindowCocoa..."},
                   {"INFO", "new MidiMgr..."},
                   {"INFO", "AUComImpl::AUComImpl OK."}},
                  start);
  // The plug-in path is the bundle's; the folder is the machine's shared Library folder ("/Library"
  // on the Mac, the local domain's folder here), not the bundle's parent.
  EXPECT_EQ(log[std::size_t(find(log, "Plugin path = "))].text,
            "Plugin path = " + fs::canonical(ZOLT_TESTFX3_BUNDLE).string());
  EXPECT_EQ(log[std::size_t(find(log, "Plugin dir = "))].text, "Plugin dir = " + local_library());
  expect_in_order(log, TEARDOWN, find(log, "AUComImpl::~AUComImpl entry..."));
  // No background object: none is made, none deleted, and nothing failed on the way.
  EXPECT_LT(find(log, "AUComImpl::~AUComImpl deleting bkg..."), 0);
  for (const LogLine& l : log) {
    if (l.text.find("AUComImpl") != std::string::npos) { EXPECT_EQ(l.level, "INFO") << l.text; }
  }
}

// The instance still comes into being, with its DSP and that DSP's bridge (never handed over,
// deleted with the instance), but without GUI or MIDI, and cannot be initialised.
TEST(Testfx3AU, WithoutTheFactoryBankTheInstanceHasNoGuiAndRefusesInitialisation) {
  const std::string bundle = bundle_copy("nobank", [](const fs::path& copy) {
    int removed = 0;
    for (const auto& e : fs::directory_iterator(copy / "Contents" / "Resources")) {
      if (e.path().filename().string().rfind("static_presets", 0) == 0) removed += int(fs::remove(e.path()));
    }
    ASSERT_EQ(removed, 1);
  });
  const std::vector<LogLine> log = open_refused_and_close(bundle);
  const long start = find_last(log, "AUComImpl::AUComImpl entry...");
  expect_in_order(log,
                  {{"INFO", "new PluginDsp..."},
                   {"INFO", "load_bank_from_rsc..."},
                   {"ERROR", "Unknow exception catched in AUComImpl::AUComImpl."},
                   {"INFO", "AUComImpl::AUComImpl OK."}},
                  start);
  const long ok = find(log, "AUComImpl::AUComImpl OK.");
  for (const char* absent : {"new PluginGui...", "new direzi::WindowCocoa...", "new MidiMgr..."}) {
    EXPECT_LT(find(log, absent, start), 0) << absent;
  }
  const long teardown = find(log, "AUComImpl::~AUComImpl entry...", ok);
  expect_in_order(log, TEARDOWN, teardown);
  // Nothing is deleted at the MIDI step: the next line is the priorities'.
  const long midi = find(log, "AUComImpl::~AUComImpl deleting midi mgr...", teardown);
  EXPECT_EQ(log[std::size_t(midi + 1)].text, "AUComImpl::~AUComImpl releasing all priorities...");
}

// Where no bundle of the identifier is loaded: once the process has opened the bundle itself,
// the lookup by identifier finds that one, so the case runs again alone, in a process of its own.
TEST(Testfx3AU, WithoutItsBundleNothingFromThePathsOnExists) {
  if (std::getenv("TESTFX3_CASE_ALONE") == nullptr) {
    const ProgramRun run = run_argv({"/proc/self/exe", "--gtest_filter=Testfx3AU.WithoutItsBundleNothingFromThePathsOnExists"},
                                    {"TESTFX3_CASE_ALONE=1"});
    EXPECT_EQ(run.status, 0) << run.output;
    return;
  }
  const std::string bundle = bundle_copy("nobundle", [](const fs::path& copy) {
    const fs::path plist = copy / "Contents" / "Info.plist";
    std::ifstream in(plist);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    const std::string id = "com.Zolt Werks.Testfx3.Macho.Bundle";
    const std::size_t at = text.find(id);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, id.size(), "com.Zolt Werks.Elsewhere.Macho.Bundle");
    std::ofstream(plist, std::ios::trunc) << text;
  });
  const std::vector<LogLine> log = open_refused_and_close(bundle);
  const long start = find_last(log, "AUComImpl::AUComImpl entry...");
  expect_in_order(log,
                  {{"PANIC", "Bundle path search failed !"},
                   {"ERROR", "runtime_error catched in AUComImpl::AUComImpl : 'Bundle path search failed !'"},
                   {"INFO", "AUComImpl::AUComImpl OK."}},
                  start);
  for (const char* absent : {"Plugin path = ", "new PluginDsp...", "new PluginGui...", "new MidiMgr..."}) {
    EXPECT_LT(find(log, absent, start), 0) << absent;
  }
  expect_in_order(log, TEARDOWN, find(log, "AUComImpl::~AUComImpl entry..."));
}

TEST(Testfx3AU, StateRoundTripIsSampleIdentical) {
  zolt::fxh::Setup s;
  s.bundle = ZOLT_TESTFX3_BUNDLE;
  s.rate = 48000;
  zolt::fxh::expect_state_round_trip(zolt::fxh::Form::AU, s);
}

// With background processing started, the idle timer still does the host-automation work: a
// knob drag reaches the host as one gesture, closed by the timer; nothing else runs.
TEST(Testfx3AU, TheIdleTimerForwardsAutomationAfterBackgroundProcessingStarts) {
  setenv("TESTFX_START_BKG", "1", 1);
  auto world = zolt::fxh::make_world(zolt::fxh::Form::AU);
  zolt::fxh::Setup s;
  s.bundle = ZOLT_TESTFX3_BUNDLE;
  s.rate = 48000;
  std::string err;
  ASSERT_TRUE(world->open(s, err)) << err;
  world->clear_heard();
  ASSERT_TRUE(world->run_gui_script("move 36 32\ndown 36 32\ndrag 36 72\nup 36 72\nwait 600\n", err)) << err;
  zolt::fxh::expect_one_gesture(world->heard(), 0);
  world->use_input().set_sine(997, 0.5, 48000);
  const zolt::fxh::Channels out = world->render(4800, 480);
  EXPECT_LT(zolt::fxh::db(zolt::fxh::rms(out[0]) / (0.5 / std::sqrt(2.0))), -12.0);
  unsetenv("TESTFX_START_BKG");
}
