// The installer's own pages end to end, through its real start-up: the headless driver
// (tools/pinst_drive) runs `installer_main()` on the built installer's bundle and its boot script,
// clicks, types and answers the folder chooser from a main-loop timer as a user would, and takes a
// PNG of every page; each is held against the stored one (exactly; written again with
// ZOLT_PINST_GOLDEN_WRITE=1, as scripts/make-goldens.sh does). It chooses the smallest Audio Unit
// and VST 2 packs, and checks what was installed into a temporary home and the chosen folder, byte
// for byte, then renders it there in the headless host.
#include "FileChecks.h"

#include "zolt/kiva/Rect.h"
#include "zolt/zdbg/LogMgr.h"

#include "support/EditorShots.h"
#include "support/PayloadList.h"
#include "support/ScopedEnv.h"
#include "support/TempHome.h"
#include "support/TextFile.h"

#include "InstallerRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#if defined(ZOLT_PINST_PAGES) && defined(ZOLT_PINST_APP) && defined(ZOLT_HOST_PROGRAM) && defined(ZOLT_PINST_DRIVE) && !defined(__SANITIZE_THREAD__)

namespace zolt::pinst::test {
namespace {

namespace fs = std::filesystem;

// The page's picture as drawn (filtered, blended) is within a few shades of its file.
inline bool near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) {
      return false;
    }
  }
  return true;
}

// Where the pages put their controls (window content coordinates).
constexpr int button_y = 392;
constexpr int next_x = 572;
constexpr int field_au_y = 189;
constexpr int field_vst_y = 261;
constexpr int choose_x = 548;

std::string app_resources() { return (fs::path(ZOLT_PINST_APP).parent_path().parent_path() / "Resources").string(); }

// A pack of the built installer's payload, as its list payload.js gives it.
struct PayloadPack {
  std::string pack;
  std::string product;
  std::string form;  // "au" or "vst2"
  std::string bundle;
  long bytes = 0;
  // Each file: its resource (below the installer's Resources) and its place in the bundle.
  std::vector<std::pair<std::string, std::string>> files;
  std::string folder() const { return app_resources() + "/payload/" + pack + "/" + bundle; }
};

std::vector<PayloadPack> read_payload() {
  std::vector<PayloadPack> packs;
  for (const zolt::test::PayloadListPack& l : zolt::test::read_payload_list(app_resources() + "/payload.js")) {
    PayloadPack p{ l.pack, l.product, l.form, l.bundle, 0, {} };
    for (const zolt::test::PayloadListFile& f : l.files) {
      p.bytes += long(f.bytes);
      p.files.emplace_back(f.rsrc, f.path);
    }
    packs.push_back(std::move(p));
  }
  return packs;
}

// The products page: a row per product in the payload's order, a check box per form.
kiva::Point check_box(const std::vector<PayloadPack>& packs, const PayloadPack& p) {
  std::vector<std::string> products;
  for (const PayloadPack& q : packs) {
    if (std::find(products.begin(), products.end(), q.product) == products.end()) {
      products.push_back(q.product);
    }
  }
  const long row = std::find(products.begin(), products.end(), p.product) - products.begin();
  const int row_h = std::min(24, 190 / std::max(1, int(products.size())));
  return kiva::Point(float((p.form == "au" ? 330 : 450) + 10), float(172 + row_h * row + 10));
}

// The peak of a floating-point WAV file's samples; -1 when it has none or one is not finite.
float wav_peak(const std::string& path) {
  const std::string b = zolt::test::read_all(path);
  size_t at = 12;
  while (at + 8 <= b.size()) {
    uint32_t len = 0;
    std::memcpy(&len, b.data() + at + 4, 4);
    if (b.compare(at, 4, "data") == 0 && at + 8 + len <= b.size() && len >= 4) {
      float peak = 0;
      for (size_t i = at + 8; i + 4 <= at + 8 + len; i += 4) {
        float v = 0;
        std::memcpy(&v, b.data() + i, 4);
        if (!std::isfinite(v)) {
          return -1;
        }
        peak = std::max(peak, std::fabs(v));
      }
      return peak;
    }
    at += 8 + len + (len & 1);
  }
  return -1;
}

// HOME and the XDG folders in a temporary folder, for as long as the session runs.
struct TempHomeEnv {
  TempHomeEnv()
      : _dir(zolt::test::make_temp_dir("pages")), _home(_dir + "/home"), _env_home("HOME", _home.c_str()),
        _env_data("XDG_DATA_HOME", (_home + "/.local/share").c_str()),
        _env_state("XDG_STATE_HOME", (_home + "/.local/state").c_str()),
        _env_config("XDG_CONFIG_HOME", (_home + "/.config").c_str()),
        _env_cache("XDG_CACHE_HOME", (_home + "/.cache").c_str()) {
    fs::create_directories(_home + "/.cache");
  }
  ~TempHomeEnv() { fs::remove_all(_dir); }

  std::string _dir;
  std::string _home;
  zolt::test::ScopedEnv _env_home;
  zolt::test::ScopedEnv _env_data;
  zolt::test::ScopedEnv _env_state;
  zolt::test::ScopedEnv _env_config;
  zolt::test::ScopedEnv _env_cache;
};

class InstallerPagesTest : public ::testing::Test, protected TempHomeEnv {
protected:
  // The steps played, one a line (tools/pinst_drive/InstallerDriver.h).
  void step(const std::string& line) { _steps += line + "\n"; }
  void page() { step("page"); }
  void click(double x, double y) { step("click " + std::to_string(int(x)) + " " + std::to_string(int(y))); }
  void tap(double x, double y) { step("tap " + std::to_string(int(x)) + " " + std::to_string(int(y))); }
  void shoot_step(const std::string& name) { step("shoot " + name); }

  // The installer as its user starts it, driven by the steps; its log afterwards.
  void drive(const std::vector<std::string>& resources = {}) {
    const std::string steps = _dir + "/steps.txt";
    zolt::test::write_all(steps, _steps);
    std::vector<std::string> argv = { ZOLT_PINST_DRIVE };
    for (const std::string& r : resources) {
      argv.push_back("--resource");
      argv.push_back(r);
    }
    argv.push_back(steps);
    argv.push_back(ZOLT_PINST_PAGES_DIR);
    fs::create_directories(ZOLT_PINST_PAGES_DIR);
    _run = run_argv(argv);
    _log = zolt::test::read_all(installer_log_path(_home));
  }
  bool logged(const std::string& text) const { return _log.find(text) != std::string::npos; }

  // The page's PNG, as stored; it must show the page's pictures and labels: a header and a
  // button bar as the background has them, and drawn controls where the page puts them.
  // Outside the boxes of variable text (the temporary folder's name), exactly as stored.
  void shoot(const std::string& name, const std::vector<kiva::Rect>& controls, const std::vector<kiva::Rect>& variable = {}) {
    const std::string png = std::string(ZOLT_PINST_PAGES_DIR) + "/" + name + ".png";
    ASSERT_TRUE(fs::exists(png)) << png;
    const zolt::test::Shot shot = zolt::test::read_shot(png);
    ASSERT_EQ(shot.w, 640);
    ASSERT_EQ(shot.h, 420);
    const zolt::test::Shot page = zolt::test::read_shot(app_resources() + "/page.png");
    std::set<uint32_t> colours(shot.px.begin(), shot.px.end());
    EXPECT_GT(colours.size(), 200u) << name << ": a flat fill";
    EXPECT_TRUE(near(shot.at(10, 10), page.at(10, 10))) << name << ": the header";
    EXPECT_TRUE(near(shot.at(300, 410), page.at(300, 410))) << name << ": the button bar";
    // The title's line.
    std::vector<kiva::Rect> boxes = controls;
    boxes.push_back(kiva::Rect(40, 88, 300, 26));
    for (const kiva::Rect& r : boxes) {
      int changed = 0;
      for (int y = int(r.origin.y); y < int(r.origin.y + r.size.height); ++y) {
        for (int x = int(r.origin.x); x < int(r.origin.x + r.size.width); ++x) {
          changed += near(shot.at(x, y), page.at(x, y)) ? 0 : 1;
        }
      }
      EXPECT_GT(changed, 20) << name << ": nothing drawn at " << r.origin.x << ", " << r.origin.y;
    }
    const std::string stored = std::string(ZOLT_PINST_GOLDEN_DIR) + "/" + name + ".png";
    if (std::getenv("ZOLT_PINST_GOLDEN_WRITE") != nullptr) {
      fs::create_directories(ZOLT_PINST_GOLDEN_DIR);
      fs::copy_file(png, stored, fs::copy_options::overwrite_existing);
    } else {
      const zolt::test::Shot ref = zolt::test::read_shot(stored);
      ASSERT_EQ(ref.w * 10000 + ref.h, shot.w * 10000 + shot.h) << stored;
      long diff = 0;
      for (int y = 0; y < shot.h; ++y) {
        for (int x = 0; x < shot.w; ++x) {
          const bool varies = std::any_of(variable.begin(), variable.end(), [&](const kiva::Rect& r) {
            return r.contains(kiva::Point(float(x) + 0.5f, float(y) + 0.5f));
          });
          diff += (!varies && shot.at(x, y) != ref.at(x, y)) ? 1 : 0;
        }
      }
      EXPECT_EQ(diff, 0) << png << " differs from " << stored
                         << "; after a deliberate change regenerate with scripts/make-goldens.sh";
    }
  }

  // Each file of the bundle at its place below folder, the same bytes, with its rights.
  static void expect_bundle_in(const std::string& bundle, const std::string& folder) {
    const fs::path root(bundle);
    int n = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
      if (!e.is_regular_file() || e.is_symlink()) {
        continue;
      }
      const std::string target = folder + "/" + root.filename().string() + "/" + fs::relative(e.path(), root).string();
      EXPECT_EQ(zolt::test::read_all(target), zolt::test::read_all(e.path().string())) << target;
      const bool exec_flag = (fs::status(e.path()).permissions() & fs::perms::owner_exec) != fs::perms::none;
      EXPECT_EQ(mode_of(target), exec_flag ? mode_t(0775) : mode_t(0664)) << target;
      ++n;
    }
    EXPECT_GE(n, 3) << bundle;
  }
  // The smallest pack of a form: quick to install and to compare.
  const PayloadPack& smallest(const std::string& form) const {
    const PayloadPack* best = nullptr;
    for (const PayloadPack& p : _payload) {
      if (p.form == form && (best == nullptr || p.bytes < best->bytes)) {
        best = &p;
      }
    }
    EXPECT_NE(best, nullptr) << "no " << form << " pack in the payload";
    return best != nullptr ? *best : _payload.at(0);
  }
  // On the products page, every check box but those of the packs kept clicked off (all are on).
  void keep_only(const std::vector<const PayloadPack*>& kept) {
    for (const PayloadPack& p : _payload) {
      if (std::find(kept.begin(), kept.end(), &p) == kept.end()) {
        const kiva::Point at = check_box(_payload, p);
        click(at.x, at.y);
      }
    }
    page();
  }
  // Through the welcome, licence and products pages to the destination page, keeping those packs.
  void to_destination_keeping(const std::vector<const PayloadPack*>& kept) {
    for (int i = 0; i < 3; ++i) {
      page();
      if (i == 2) {
        keep_only(kept);
      }
      click(next_x, button_y);
    }
    page();
  }
  // Each pack's bundle installed below its folder, as in the payload, and it renders there in
  // the headless host: noise in, a signal out.
  void expect_installed_and_rendering(const PayloadPack& p, const std::string& folder) {
    expect_bundle_in(p.folder(), folder);
    const std::string wav = _dir + "/" + p.pack + ".wav";
    const ProgramRun host = run_host(folder + "/" + p.bundle, _home, { "--noise", "1", "--out", wav });
    EXPECT_EQ(host.status, 0) << p.pack << "\n" << host.output;
    EXPECT_GT(wav_peak(wav), 1e-4f) << wav;
  }
  void expect_run_ok() {
    EXPECT_EQ(_run.status, 0) << _run.output << "\n" << _log;
    EXPECT_FALSE(logged("asked on a thread that draws no text")) << _log;
  }

  std::string _steps;
  ProgramRun _run;
  std::string _log;
  const std::vector<PayloadPack> _payload = read_payload();
};

kiva::Rect button_at(int x) { return kiva::Rect(float(x - 52), float(button_y - 15), 104, 30); }

// Every page in turn: the licence scrolled, a check box clicked twice, all but the smallest
// Audio Unit and VST 2 packs clicked off, the VST 2 folder picked with the folder chooser, Tab
// from one field to the next; the two bundles go into the user's Components folder and the
// chosen folder, nothing else does, and the last page says so.
TEST_F(InstallerPagesTest, StepsThroughEveryPageAndInstalls) {
  ASSERT_GE(_payload.size(), 2u);
  const PayloadPack& au = smallest("au");
  const PayloadPack& vst = smallest("vst2");
  const std::string chosen = _dir + "/My VST";
  fs::create_directories(chosen);

  page();
  shoot_step("1_welcome");
  click(next_x, button_y);
  page();
  step("wheel 300 240 -2");
  page();
  shoot_step("2_licence");
  click(next_x, button_y);
  page();
  // A check box clicked twice ends as it began; each click is the script's signal.
  click(340, 182);
  page();
  click(340, 182);
  page();
  shoot_step("3_products");
  keep_only({ &au, &vst });
  click(next_x, button_y);
  page();
  step("folder " + chosen);
  click(choose_x, field_vst_y);
  page();
  // Before a field takes the focus (its caret blinks).
  shoot_step("4_destination");
  // The first click selects all; Tab leads to the other field.
  tap(200, field_au_y);
  step("key 48");
  click(next_x, button_y);
  page();
  shoot_step("5_progress");
  click(next_x, button_y);
  page();
  shoot_step("6_finish");
  tap(next_x, button_y);
  drive();
  expect_run_ok();

  shoot("1_welcome", { button_at(next_x), button_at(68), kiva::Rect(40, 132, 400, 18) });
  shoot("2_licence", { button_at(next_x), button_at(456), kiva::Rect(40, 142, 472, 210) });
  shoot("3_products", { button_at(next_x), kiva::Rect(330, 172, 20, 20), kiva::Rect(450, 172, 20, 20) });
  shoot("4_destination", { button_at(next_x), kiva::Rect(40, 176, 436, 26), kiva::Rect(40, 248, 436, 26),
                           kiva::Rect(496, 174, 104, 30) }, { kiva::Rect(40, 248, 436, 26) });
  shoot("5_progress", { button_at(next_x), kiva::Rect(120, 202, 400, 16) });
  shoot("6_finish", { button_at(next_x) }, { kiva::Rect(40, 210, 560, 20) });

  EXPECT_TRUE(logged("V8: install done")) << _log;
  EXPECT_TRUE(logged("V8: installer closed at page 6")) << _log;
  const std::string components = _home + "/.local/share/Audio/Plug-Ins/Components";
  expect_installed_and_rendering(au, components);
  expect_installed_and_rendering(vst, chosen);
  EXPECT_EQ(zolt::test::entry_names(components), std::set<std::string>({ au.bundle }));
  EXPECT_EQ(zolt::test::entry_names(chosen), std::set<std::string>({ vst.bundle }));
}

// A destination that cannot be made (a file stands where its folder must be) fails the
// install, and the last page says "Installation failed".
TEST_F(InstallerPagesTest, AnUnwritableDestinationShowsTheFailure) {
  zolt::test::write_all(_dir + "/file", "a file");
  const PayloadPack& au = smallest("au");
  const PayloadPack& vst = smallest("vst2");
  to_destination_keeping({ &au, &vst });
  tap(200, field_vst_y);
  step("type " + _dir + "/file/VST");
  page();
  click(next_x, button_y);
  page();
  click(next_x, button_y);
  page();
  shoot_step("6_finish_failed");
  tap(next_x, button_y);
  drive();
  expect_run_ok();
  shoot("6_finish_failed", { button_at(next_x) });
  EXPECT_TRUE(logged("V8: install Installation failed")) << _log;
  EXPECT_FALSE(fs::exists(_dir + "/file/VST"));
  // The other form still went in.
  expect_bundle_in(au.folder(), _home + "/.local/share/Audio/Plug-Ins/Components");
}

// A folder typed from the home folder ("~/VST") is the user's: the bundle goes there, and the
// last page shows it as typed beside the Audio Unit folder the files really went to.
TEST_F(InstallerPagesTest, AFolderTypedFromHomeIsExpanded) {
  const PayloadPack& au = smallest("au");
  const PayloadPack& vst = smallest("vst2");
  to_destination_keeping({ &au, &vst });
  tap(200, field_vst_y);
  step("type ~/VST");
  page();
  click(next_x, button_y);
  page();
  click(next_x, button_y);
  page();
  shoot_step("6_finish_home");
  tap(next_x, button_y);
  drive();
  expect_run_ok();
  shoot("6_finish_home", { button_at(next_x) });
  EXPECT_TRUE(logged("V8: install done")) << _log;
  expect_bundle_in(vst.folder(), _home + "/VST");
  expect_bundle_in(au.folder(), _home + "/.local/share/Audio/Plug-Ins/Components");
}

// With Audio Units alone chosen, the destination page asks for their folder only, and the last
// page names only that folder.
TEST_F(InstallerPagesTest, OnlyTheChosenFormsFoldersAreShown) {
  const PayloadPack& au = smallest("au");
  to_destination_keeping({ &au });
  shoot_step("4_destination_au_only");
  click(next_x, button_y);
  page();
  click(next_x, button_y);
  page();
  shoot_step("6_finish_au_only");
  tap(next_x, button_y);
  drive();
  expect_run_ok();
  shoot("4_destination_au_only", { button_at(next_x), kiva::Rect(40, 176, 436, 26) });
  shoot("6_finish_au_only", { button_at(next_x) });
  expect_bundle_in(au.folder(), _home + "/.local/share/Audio/Plug-Ins/Components");
}

// A second installer while the first waits on its welcome page: it tells the user and ends
// with a failure status at once, and the first one's log is neither started anew nor mixed.
TEST_F(InstallerPagesTest, ASecondInstallerIsToldAndLeavesTheFirstAlone) {
  page();
  step("wait 3000");
  click(68, button_y);  // Quit
  const std::string steps = _dir + "/steps.txt";
  zolt::test::write_all(steps, _steps);
  ProgramRun first;
  std::thread t([&] { first = run_argv({ ZOLT_PINST_DRIVE, steps, ZOLT_PINST_PAGES_DIR }); });
  // The first is up once its script has run a while.
  const auto t0 = std::chrono::steady_clock::now();
  while (zolt::test::read_all(installer_log_path(_home)).find("Running Engine") == std::string::npos
         && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(60)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Were it let run, it would show its page and be quit.
  const std::string second_steps = _dir + "/second.txt";
  zolt::test::write_all(second_steps, "page\nquit\n");
  const ProgramRun second = run_argv({ ZOLT_PINST_DRIVE, second_steps, ZOLT_PINST_PAGES_DIR });
  t.join();
  EXPECT_NE(second.status, 0) << second.output;
  EXPECT_NE(second.output.find("alert: ZoltWerks Plugin Installer | The installer is already running."), std::string::npos)
    << second.output;
  EXPECT_EQ(first.status, 0) << first.output;
  const std::string log = zolt::test::read_all(installer_log_path(_home));
  EXPECT_EQ(log.find("Bundle Path"), log.rfind("Bundle Path")) << "one run in the log\n" << log;
  EXPECT_NE(log.find("V8: installer closed at page 0"), std::string::npos) << log;
  EXPECT_EQ(log.find("script terminated"), std::string::npos) << "the second run's quit\n" << log;
}

// A payload list that does not compile: the user is told in an alert, the window never opens,
// and the process ends with a failure status.
TEST_F(InstallerPagesTest, ADamagedPayloadShowsTheFailure) {
  const std::string damaged = _dir + "/payload.js";
  zolt::test::write_all(damaged, "var PAYLOAD = [\n  { pack: 'x', product: 'X', form: 'au', bundle: 'X.component', files: [\n");
  drive({ "payload.js=" + damaged });
  EXPECT_NE(_run.status, 0) << _run.output;
  EXPECT_NE(_run.output.find("alert: ZoltWerks Plugin Installer | "), std::string::npos) << _run.output;
  EXPECT_NE(_run.output.find("payload.js"), std::string::npos) << _run.output;
  EXPECT_TRUE(logged("SyntaxError")) << _log;
}

// Scripts that allocate without end, as the payload list: the heap through an array filled in one
// call and through a string split in one call, and array buffers held in a loop. Each is ended:
// the user is told, the process ends with the failure status, and it holds at most its bound in
// memory (a normal run: about 250 MB under the sanitizers). The split's bound is higher: the
// script engine lets one object through whole, up to its largest (1 GB), however small the heap
// limit (it peaks at 1.4 to 1.7 GB under the sanitizers). A run is killed past its bound and a half, or after a minute, so a runaway fails the
// case without taking the machine's memory.
TEST_F(InstallerPagesTest, AScriptThatAllocatesWithoutEndIsEnded) {
  const struct {
    const char* name_0;
    const char* script_0;
    long bound_mb;
  } cases[] = {
    { "heap_fill", "var big = new Array(1e8).fill(1.5);\n", 640 },
    { "heap_split", "var parts = 'x'.repeat(1 << 26).split('');\n", 2048 },
    { "buffers", "var held = [];\nfor (;;) { held.push(new Float64Array(1 << 20).fill(1.5)); }\n", 640 },
  };
  // No steps: the installer runs until it ends by itself.
  const std::string steps = _dir + "/steps.txt";
  zolt::test::write_all(steps, "");
  for (const auto& c : cases) {
    const std::string script = _dir + "/" + c.name_0 + ".js";
    zolt::test::write_all(script, std::string(c.script_0) + "var PAYLOAD = [];\n");
    fs::remove(installer_log_path(_home));
    const BoundedRun run = run_argv_bounded({ ZOLT_PINST_DRIVE, "--resource", "payload.js=" + script, steps,
                                              ZOLT_PINST_PAGES_DIR }, c.bound_mb * 1536, 60);
    const std::string log = zolt::test::read_all(installer_log_path(_home));
    EXPECT_FALSE(run.killed_flag) << c.name_0 << ": killed after " << run.seconds << " s at " << run.max_rss_kb << " KB";
    EXPECT_EQ(run.status, 1) << c.name_0 << "\n" << run.output;
    EXPECT_NE(run.output.find("NSRunAlertPanel 'ZoltWerks Plugin Installer'"), std::string::npos) << c.name_0 << "\n"
                                                                                              << run.output;
    EXPECT_NE(log.find("The installer cannot go on: script terminated : "), std::string::npos) << c.name_0 << "\n" << log;
    EXPECT_LT(run.max_rss_kb, c.bound_mb * 1024) << c.name_0;
    std::printf("%s: %.2f s, peak %ld KB\n", c.name_0, run.seconds, run.max_rss_kb);
  }
}

// What stands at a pack's place in a folder: "new" (the payload's bundle, every file with its
// bytes and nothing else), "old" (the bundle put there before, alone), "absent", or "mixed".
std::string bundle_state(const PayloadPack& p, const std::string& folder) {
  const fs::path at = fs::path(folder) / p.bundle;
  if (!exists(at.string())) {
    return "absent";
  }
  std::set<std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(at)) {
    if (!e.is_directory()) {
      files.insert(fs::relative(e.path(), at).string());
    }
  }
  if (files == std::set<std::string>({ "old.txt" })) {
    return "old";
  }
  std::set<std::string> payload;
  for (const auto& [rsrc, rel] : p.files) {
    payload.insert(fs::path(rel).lexically_normal().string());
    if (zolt::test::read_all((at / rel).string()) != zolt::test::read_all(app_resources() + "/" + rsrc)) {
      return "mixed";
    }
  }
  return files == payload ? "new" : "mixed";
}

// The time of the first log line holding text (seconds from the start), or -1.
double log_time(const std::string& log, const std::string& text) {
  const size_t at = log.find(text);
  if (at == std::string::npos) {
    return -1;
  }
  const size_t line = log.rfind('\n', at) + 1;
  // The line's fields before the text: two counts, then the time.
  const std::vector<std::string> f = zolt::test::split_tabs(log.substr(line, at - line));
  const auto made_of = [](const std::string& t, const char* chars) {
    return !t.empty() && t.find_first_not_of(chars) == std::string::npos;
  };
  if (f.size() < 4 || !made_of(f[0], "0123456789") || !made_of(f[1], "0123456789") || !made_of(f[2], "0123456789.")) {
    return -1;
  }
  return std::stod(f[2]);
}

// Quit in the application menu while every pack installs, an old bundle of each form in place:
// the install stops between files, every bundle is whole (the old one, the new one, or none
// where there was none), no stage is left beside them, the user is told, and the process ends
// soon after the quit with status 0.
TEST_F(InstallerPagesTest, QuitDuringAnInstallCancelsIt) {
  const std::string folders[] = { _home + "/.local/share/Audio/Plug-Ins/Components",
                                  _home + "/.local/share/Audio/Plug-Ins/VST" };
  const auto folder_of = [&](const PayloadPack& p) { return folders[p.form == "au" ? 0 : 1]; };
  std::vector<const PayloadPack*> all;
  for (const PayloadPack& p : _payload) {
    all.push_back(&p);
  }
  // The last pack of each form has an old bundle in place.
  std::set<std::string> had_old;
  for (const char* form : { "au", "vst2" }) {
    const auto it = std::find_if(_payload.rbegin(), _payload.rend(), [&](const PayloadPack& p) { return p.form == form; });
    ASSERT_NE(it, _payload.rend());
    fs::create_directories(folder_of(*it) + "/" + it->bundle);
    zolt::test::write_all(folder_of(*it) + "/" + it->bundle + "/old.txt", "old");
    had_old.insert(it->pack);
  }
  to_destination_keeping(all);
  click(next_x, button_y);
  // The quit as soon as the install has written into the first pack's folder: a whole install
  // of the payload takes a few hundred milliseconds, so a fixed wait could outlast it.
  step("written " + folder_of(_payload.front()));
  step("quit");
  drive();
  EXPECT_EQ(_run.status, 0) << _run.output << "\n" << _log;
  EXPECT_FALSE(logged("V8: install done")) << _log;
  EXPECT_NE(_run.output.find("alert: ZoltWerks Plugin Installer | The installation was stopped"), std::string::npos)
    << _run.output;
  int nbr_new = 0;
  for (const PayloadPack& p : _payload) {
    const std::string state = bundle_state(p, folder_of(p));
    const char* const before_0 = had_old.count(p.pack) != 0 ? "old" : "absent";
    EXPECT_TRUE(state == "new" || state == before_0) << p.pack << ": " << state;
    nbr_new += (state == "new") ? 1 : 0;
  }
  EXPECT_LT(nbr_new, int(_payload.size())) << "the install ran to its end";
  for (const std::string& f : folders) {
    for (const std::string& name : zolt::test::entry_names(f)) {
      EXPECT_NE(name[0], '.') << f << ": " << name << " left";
    }
  }
  // From the quit to the install's end: the file being written and the stages' removal.
  const double quit_s = log_time(_log, "Quit during the install");
  const double end_s = log_time(_log, "Installation cancelled by user");
  EXPECT_GE(quit_s, 0) << _log;
  EXPECT_GE(end_s, quit_s);
  EXPECT_LT(end_s - quit_s, 1.0) << _log;
  std::printf("%d of %zu bundles new; %.3f s from the quit to the install's end\n", nbr_new, _payload.size(), end_s - quit_s);
}

}  // namespace
}  // namespace zolt::pinst::test

#endif
