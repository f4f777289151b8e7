/*
 * Plays a list of steps against the installer while it runs in this process. parse_steps turns
 * text into checked steps; drive_installer hangs a Player on a 10 ms timer of the main event loop
 * and then calls installer_main, during which the timer fires. A fire starts or polls the current
 * step and returns, and the result gathers in the Player's Outcome until installer_main returns.
 * run_in_installer_bundle comes earlier in a run: it starts this same program again from a
 * temporary bundle, and is_child tells the second process that it is the one to drive.
 */
#include "tools/pinst_drive/InstallerDriver.h"

#include "zolt/kival/VideoThread.h"
#include "zolt/kival/Window.h"
#include "zolt/pinst/Application.h"
#include "zolt/pinst/Engine.h"
#include "zolt/pinst/InstallerMain.h"
#include "zolt/pinst/WidgetWindow.h"

#include "platform/carbon/events/CarbonEvents.h"
#include "platform/carbon/hitoolbox/Driver.h"
#include "platform/carbon/hitoolbox/Menus.h"
#include "platform/cocoa/CocoaStandIn.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

namespace zolt::pinst::drive {

namespace fs = std::filesystem;

// Appends to steps without clearing it, and on a bad line returns at once, leaving the steps read
// so far in place. Line numbers count blank and comment lines too, so they match the text. "wheel
// 10 20" fails on the argument count, "click 10 2x" on the number check.
bool parse_steps(const std::string& text, std::vector<Step>& steps, std::string& err) {
  struct Verb {
    const char* name;
    size_t min_args;
    size_t max_args;
  };
  static const Verb verbs[] = { { "page", 0, 0 }, { "shoot", 1, 1 }, { "click", 2, 2 }, { "tap", 2, 2 },
                                { "move", 2, 2 }, { "wheel", 3, 3 }, { "type", 1, 1 }, { "key", 1, 2 },
                                { "folder", 1, 1 }, { "wait", 1, 1 }, { "written", 1, 1 }, { "quit", 0, 0 } };
  std::istringstream in(text);
  std::string l;
  int n = 0;
  while (std::getline(in, l)) {
    ++n;
    const size_t b = l.find_first_not_of(" \t\r");
    if (b == std::string::npos || l[b] == '#') {
      continue;
    }
    Step s;
    s.line = n;
    std::istringstream words(l.substr(b));
    words >> s.verb;
    if (s.verb == "type" || s.verb == "folder" || s.verb == "written") {
      std::string rest;
      std::getline(words, rest);
      // Drops just the one separating space; further leading spaces belong to the text. A verb
      // with nothing after it still gets one empty argument, which satisfies its count of 1.
      if (!rest.empty() && rest[0] == ' ') {
        rest.erase(0, 1);
      }
      s.args.push_back(rest);
    } else {
      for (std::string w; words >> w;) {
        s.args.push_back(w);
      }
    }
    const Verb* v = nullptr;
    for (const Verb& c : verbs) {
      v = (s.verb == c.name) ? &c : v;
    }
    if (v == nullptr || s.args.size() < v->min_args || s.args.size() > v->max_args) {
      err = "line " + std::to_string(n) + ": cannot read \"" + l + "\"";
      return false;
    }
    if (s.verb != "type" && s.verb != "folder" && s.verb != "written" && s.verb != "shoot") {
      for (const std::string& a : s.args) {
        char* end = nullptr;
        std::strtod(a.c_str(), &end);
        // strtod must reach the end of the word, so that play can later convert the same arguments
        // without checking.
        if (a.empty() || *end != '\0') {
          err = "line " + std::to_string(n) + ": not a number: " + a;
          return false;
        }
      }
    }
    steps.push_back(s);
  }
  return true;
}

namespace {

using Clock = std::chrono::steady_clock;

// Plays the steps from the main loop's timer, one fire at a time: a step that waits returns
// and is asked again at the next fire.
class Player {
public:
  // steps is kept by reference and has to outlive the Player.
  Player(const std::vector<Step>& steps, const std::string& out_dir, double timeout_s)
      : _steps(steps), _out_dir(out_dir), _timeout_s(timeout_s) {}

  static void fire(EventLoopTimerRef /*timer*/, void* data_ptr) { static_cast<Player*>(data_ptr)->on_fire(); }

  Outcome _outcome;

private:
  void on_fire() {
    // The timer goes on firing after a failure or the last step until installer_main returns;
    // those fires do nothing.
    if (_failed_flag || _at >= _steps.size()) {
      return;
    }
    Engine* const engine_ptr = Application::use_instance().get_engine();
    // The engine can be absent at first or be replaced by another; the listener is attached once
    // at each such change.
    if (engine_ptr != _engine_ptr) {
      _engine_ptr = engine_ptr;
      if (engine_ptr != nullptr) {
        // On the GUI thread, as the signal answers the script's wait.
        engine_ptr->set_signal_listener([this](int /*ref*/) {
          // Signals that come while the script is not waiting are left out, so _taken rises only
          // for answers it was waiting for.
          _taken += (_engine_ptr != nullptr && _engine_ptr->is_waiting_signal()) ? 1 : 0;
        });
      }
    }
    const Clock::time_point now = Clock::now();
    if (!_step_started_flag) {
      _step_started_flag = true;
      _step_t0 = now;
      _phase = 0;
    }
    // The limit covers the wait step too: with 60 s, "wait 90000" fails after a minute.
    if (std::chrono::duration<double>(now - _step_t0).count() > _timeout_s) {
      fail("step at line " + std::to_string(_steps[_at].line) + " (" + _steps[_at].verb + ") timed out");
      return;
    }
    if (play(_steps[_at], now)) {
      ++_at;
      _step_started_flag = false;
      if (_at == _steps.size()) {
        _outcome.steps_done = true;
      }
    }
  }

  // Asks the application to quit so that installer_main returns and drive_installer can report the
  // reason. on_fire stops at the flag, which keeps the first reason.
  void fail(const std::string& why) {
    _failed_flag = true;
    _outcome.error = why;
    Application::use_instance().quit();
  }

  WindowRef window() const {
    if (_engine_ptr == nullptr || _engine_ptr->get_current_window() == nullptr) {
      return nullptr;
    }
    return _engine_ptr->get_current_window()->get_system_window()->get_system_window();
  }
  // Relies on parse_steps having checked the count and the number; at() throws for an argument
  // that is absent.
  double arg(const Step& s, size_t i) const { return std::strtod(s.args.at(i).c_str(), nullptr); }
  double since(Clock::time_point t, Clock::time_point now) const { return std::chrono::duration<double>(now - t).count(); }

  void click_at(WindowRef w, double x, double y) {
    platform::carbon::move_mouse_to(w, x, y);
    platform::carbon::press_mouse(w, kEventMouseButtonPrimary);
    platform::carbon::release_mouse(w, kEventMouseButtonPrimary);
    platform::carbon::move_mouse_to(w, 2, 2);
  }

  // True when the step is done.
  bool play(const Step& s, Clock::time_point now) {
    const std::string& v = s.verb;
    if (v == "wait") {
      return since(_step_t0, now) * 1000 >= arg(s, 0);
    }
    if (v == "written") {
      // The folder's names at the step's first fire, then a look at each fire for a new one.
      std::set<std::string> names;
      std::error_code ec;
      // A folder that does not exist yet reads as empty, so the first name to appear in it later
      // ends the step.
      for (fs::directory_iterator it(s.args[0], ec), end; !ec && it != end; it.increment(ec)) {
        names.insert(it->path().filename().string());
      }
      if (_phase == 0) {
        _phase = 1;
        _names = std::move(names);
        return false;
      }
      for (const std::string& n : names) {
        if (_names.count(n) == 0) {
          return true;
        }
      }
      return false;
    }
    if (v == "folder") {
      // The answer is queued before the panel opens, so this step belongs ahead of the click that
      // opens the folder chooser.
      platform::cocoa::PanelAnswer answer;
      answer.paths = { s.args[0] };
      platform::cocoa::push_panel_answer(answer);
      return true;
    }
    if (v == "quit") {
      const platform::carbon::MenuBarRecord bar = platform::carbon::menu_bar();
      for (size_t i = 0; i < bar.application.items.size(); ++i) {
        if (bar.application.items[i].command == kHICommandQuit) {
          // Carbon numbers menu items from 1, the vector from 0.
          platform::carbon::choose_menu_item(bar.application.ref, MenuItemIndex(i + 1));
          return true;
        }
      }
      return false;
    }
    const WindowRef w = window();
    if (v == "page") {
      // The page is up when the script waits for a click; a second and 60 drawn frames (on a
      // busy machine a second may draw fewer) let its animations end.
      if (_phase == 0) {
        if (w == nullptr || !_engine_ptr->is_waiting_signal()) {
          return false;
        }
        _phase = 1;
        _frames = 0;
        _settle_t0 = now;
      }
      kival::VideoThread::use_instance().request_vbr();
      kival::VideoThread::use_instance().wait_vbr();
      ++_frames;
      // At 30 counted frames a second the frames decide, after 2 s; at 120 the full second does.
      return _frames >= 60 && since(_settle_t0, now) >= 1.0;
    }
    if (w == nullptr) {
      return false;
    }
    if (v == "shoot") {
      std::error_code ec;
      fs::create_directories(_out_dir, ec);
      // Written beside and renamed into place: runs of the driver side by side (the page tests'
      // processes share their folder) read each other's pages whole, never half written.
      const std::string png = _out_dir + "/" + s.args[0] + ".png";
      // The process id keeps two drivers writing the same page from sharing a part file.
      const std::string part = png + "." + std::to_string(::getpid()) + ".part";
      std::string err;
      if (!platform::carbon::write_png(w, part, err)) {
        fs::remove(part, ec);
        fail("shoot " + s.args[0] + ": " + err);
        return false;
      }
      fs::rename(part, png, ec);
      if (ec) {
        fs::remove(part, ec);
        fail("shoot " + s.args[0] + ": cannot write " + png);
        return false;
      }
      return true;
    }
    if (v == "click") {
      // The click's signal answers the script's wait; counted as it happens, since a script
      // that needs nothing of the GUI thread waits again before the next look.
      if (_phase == 0) {
        // A click while the script does not wait is lost: first the wait.
        if (!_engine_ptr->is_waiting_signal()) {
          return false;
        }
        // Read before clicking, because the listener may count the answer while click_at is still
        // running. Phase 1 keeps later fires from clicking again: they only look at the count, and
        // a click that answers nothing ends in the timeout.
        _taken_before = _taken;
        click_at(w, arg(s, 0), arg(s, 1));
        _phase = 1;
      }
      return _taken > _taken_before;
    }
    if (v == "tap") {
      click_at(w, arg(s, 0), arg(s, 1));
      return true;
    }
    if (v == "move") {
      platform::carbon::move_mouse_to(w, arg(s, 0), arg(s, 1));
      return true;
    }
    if (v == "wheel") {
      platform::carbon::move_mouse_to(w, arg(s, 0), arg(s, 1));
      platform::carbon::scroll_wheel(w, kEventMouseWheelAxisY, SInt32(arg(s, 2)));
      return true;
    }
    if (v == "type") {
      platform::carbon::type_text(w, s.args[0]);
      return true;
    }
    if (v == "key") {
      platform::carbon::press_key(w, UInt32(arg(s, 0)), s.args.size() > 1 ? UInt32(arg(s, 1)) : 0);
      return true;
    }
    // parse_steps lets no such verb through; this catches a Step built by hand.
    fail("unknown step " + v);
    return false;
  }

  const std::vector<Step>& _steps;
  const std::string _out_dir;
  const double _timeout_s;
  Engine* _engine_ptr = nullptr;
  size_t _at = 0;
  bool _step_started_flag = false;
  bool _failed_flag = false;
  int _phase = 0;
  int _frames = 0;
  int _taken = 0;
  int _taken_before = 0;
  Clock::time_point _step_t0;
  Clock::time_point _settle_t0;
  std::set<std::string> _names;
};

}  // namespace

Outcome drive_installer(const std::vector<Step>& steps, const std::string& out_dir, double step_timeout_s) {
  Player player(steps, out_dir, step_timeout_s);
  EventLoopTimerRef timer = nullptr;
  // Installed before installer_main, which holds this thread until the installer ends. The Player
  // is a local, so the timer is removed before it goes out of scope.
  if (InstallEventLoopTimer(GetMainEventLoop(), 0.01, 0.01, &Player::fire, &player, &timer) != noErr) {
    player._outcome.error = "no timer on the main event loop";
    return player._outcome;
  }
  // With no steps on_fire never gets to set this; the installer then runs until it ends by itself.
  if (steps.empty()) {
    player._outcome.steps_done = true;
  }
  player._outcome.status = installer_main();
  RemoveEventLoopTimer(timer);
  for (const platform::cocoa::AlertRun& a : platform::cocoa::take_alert_runs()) {
    player._outcome.alerts.push_back(a.title + " | " + a.message);
  }
  if (!player._outcome.steps_done && player._outcome.error.empty()) {
    player._outcome.error = "the installer ended before every step was played";
  }
  return player._outcome;
}

// Only the presence of the variable counts, not its value.
bool is_child() { return std::getenv("ZOLT_PINST_DRIVE_CHILD") != nullptr; }

int run_in_installer_bundle(const std::string& app, const std::vector<std::string>& args,
                            const std::vector<std::pair<std::string, std::string>>& overrides) {
  const fs::path resources = fs::path(app) / "Contents" / "Resources";
  std::error_code ec;
  if (!fs::is_directory(resources, ec)) {
    return -1;
  }
  std::string tmpl = (fs::temp_directory_path() / "pinst_drive.XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) {
    return -1;
  }
  const fs::path contents = fs::path(tmpl) / "Inst.app" / "Contents";
  fs::create_directories(contents / "MacOS", ec);
  fs::create_directories(contents / "Resources", ec);
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  const fs::path inst = contents / "MacOS" / "Inst";
  // A hard link: the main bundle is found from the program's real path.
  fs::create_hard_link(exe, inst, ec);
  // A hard link cannot cross file systems, so a temporary folder on another one gets a copy.
  if (ec) {
    fs::copy_file(exe, inst, ec);
  }
  for (const fs::directory_entry& e : fs::directory_iterator(resources, ec)) {
    const std::string name = e.path().filename().string();
    std::string source = e.path().string();
    for (const auto& [rsrc, file] : overrides) {
      source = (rsrc == name) ? file : source;
    }
    fs::create_symlink(source, contents / "Resources" / name, ec);
  }
  for (const auto& [rsrc, file] : overrides) {
    fs::create_symlink(file, contents / "Resources" / rsrc, ec);  // an added one; fails if there
  }
  std::vector<std::string> argv_s = { inst.string() };
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers refer to the strings in argv_s, which must not change until the exec.
  for (std::string& a : argv_s) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  int status = -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("ZOLT_PINST_DRIVE_CHILD", "1", 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (pid > 0) {
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal reports as 128 plus its number, 139 for signal 11; a failed execv
    // shows as 127.
    status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  }
  // Runs only after the child has ended. The symbolic links are removed, not the resources they
  // point to.
  fs::remove_all(tmpl, ec);
  return status;
}

}  // namespace zolt::pinst::drive
