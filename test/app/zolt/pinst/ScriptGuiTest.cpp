// The scripts' GUI through the real binding and the engine's GUI-thread handlers: scripts run on
// a thread of their own while the main thread serves their requests, creating windows and
// widgets on the offscreen window server. A script's checkpoint is an OK dialog: the test looks
// at the widgets while the dialog is up and the script is blocked on it.
#include "EngineFixture.h"
#include "MainThreadFonts.h"
#include "ScriptThread.h"
#include "WidgetFixture.h"
#include "WidgetPixels.h"

#include "zolt/pinst/WidgetButton.h"
#include "zolt/pinst/WidgetClickZone.h"
#include "zolt/pinst/WidgetImage.h"
#include "zolt/pinst/WidgetLabel.h"
#include "zolt/pinst/WidgetProgress.h"
#include "zolt/pinst/WidgetScrollImage.h"
#include "zolt/pinst/WidgetTextField.h"
#include "zolt/task/Event.h"

#include "../../../lib/zolt/kival/PngFixtures.h"

#include "platform/cocoa/CocoaStandIn.h"
#include "support/TempHome.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace zolt::pinst::test {
namespace {

namespace cocoa = platform::cocoa;

// What every script of these tests starts with.
const char* const prelude_0 =
    "var g = zolt.gui;\n"
    "function log(s) { zolt.console.log(String(s)); }\n"
    "function checkpoint(name) { zolt.sys.dialog_ok({ title: name, message: '', ok: 'OK' }); }\n";

class ScriptGuiTest : public kivak::test::SceneTest, protected ScriptThread {
protected:
  static void SetUpTestSuite() {
    zdbg::LogMgr::create_as_plugin("pinst test", &LogLines::catch_log);
    register_main_thread_fonts();
  }
  static void TearDownTestSuite() { release_fonts(); }
  ScriptGuiTest() : _dir(zolt::test::make_temp_dir("gui")) {
    LogLines::use().take();
    cocoa::clear_stand_in();
    _engine.set_signal_listener([this](int ref) { _signal_arr.push_back(ref); });
  }
  ~ScriptGuiTest() override {
    finish();
    _engine_uptr.reset();
    replay();
    _main.pump();
    drv::reset_driver();
    cocoa::clear_stand_in();
  }

  // Runs work on the script's thread; the main thread serves its requests in serve_until.
  void start(std::function<void()> work) { start_work(std::move(work)); }
  // A boot script (after the prelude), with PICS the address of the test's pictures.
  void start_script(const std::string& text) {
    start_boot(std::string(prelude_0) + "var PICS = 'file://" + _dir + "/';\n" + text);
  }
  // Serves requests until the condition holds or the work has ended; false after 20 s.
  bool serve_until(const std::function<bool()>& cond) { return ScriptThread::serve_until(cond, 20); }
  void serve_pass() override {
    _main.pump();
    collect();
  }
  void finish() {
    if (!_thread.joinable()) {
      return;
    }
    EXPECT_TRUE(serve_until([this] { return _done_flag.load(); })) << "the script never ended";
    if (!_done_flag.load()) {
      _engine_uptr.reset();
    }
    _thread.join();
    collect();
  }
  void collect() {
    for (std::string& l : LogLines::use().take()) {
      _line_arr.push_back(std::move(l));
    }
  }
  std::vector<std::string> console() const { return console_lines(_line_arr); }
  size_t count_lines(const std::string& part) const {
    return size_t(std::count_if(_line_arr.begin(), _line_arr.end(),
                                [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  // The next checkpoint of the script runs the check while its dialog is up.
  static void at_checkpoint(std::function<void()> check) {
    cocoa::AlertAnswer answer;
    answer.on_run = std::move(check);
    cocoa::push_alert_answer(answer);
  }
  void settle() { kivak::test::frame(_time += 0.1); }

  template <class W>
  W* widget(int ref) const {
    return dynamic_cast<W*>(_engine.find_widget(ref));
  }
  WindowRef sys_window(int ref) const {
    WidgetWindow* const window_ptr = widget<WidgetWindow>(ref);
    return window_ptr == nullptr ? nullptr : window_ptr->get_system_window()->get_system_window();
  }
  void click(WindowRef w, double x, double y) {
    drv::move_mouse_to(w, x, y);
    drv::press_mouse(w, kEventMouseButtonPrimary);
    drv::release_mouse(w, kEventMouseButtonPrimary);
    drv::move_mouse_to(w, 1, 1);
  }
  // Pictures of one grey, w x h, for each suffix.
  void write_pictures(const char* stem_0, std::initializer_list<std::tuple<const char*, int, int>> pictures) {
    for (const auto& [suffix_0, w, h] : pictures) {
      write_file(_dir + "/" + stem_0 + suffix_0,
                 kival::test::encode_rgba(w, h, std::vector<uint32_t>(size_t(w * h), 0xFF808080u)));
    }
  }

  std::string _dir;
  kival::test::MainLoopFixture _main;
  std::unique_ptr<Engine> _engine_uptr = std::make_unique<Engine>();
  Engine& _engine = *_engine_uptr;
  std::vector<std::string> _line_arr;
  std::vector<int> _signal_arr;
  double _time = 0;
};

// References count up and are never given twice; widgets stay hidden until the synchronisation
// after their creation and go at the one after their release; a label keeps its text; a
// released current window takes no more widgets: those are logged and answered with 0.
TEST_F(ScriptGuiTest, WidgetsLiveFromCreationToTheSynchronisationAfterTheirRelease) {
  write_pictures("b", { { ".off.png", 10, 8 }, { ".on.png", 10, 8 } });
  write_pictures("i", { { ".png", 4, 4 } });
  bool checked_arr[5] = {};
  at_checkpoint([&] {
    settle();
    EXPECT_FALSE(IsWindowVisible(sys_window(1)));
    WidgetLabel* const label_ptr = widget<WidgetLabel>(3);
    ASSERT_NE(label_ptr, nullptr);
    ASSERT_NE(widget<WidgetClickZone>(2), nullptr);
    // 10.9 and -2.5 are cut toward zero.
    EXPECT_FLOAT_EQ(label_ptr->get_clip()->origin.x.get_cur_val(), 10);
    EXPECT_FLOAT_EQ(label_ptr->get_clip()->origin.y.get_cur_val(), -2);
    EXPECT_EQ(label_ptr->use_scripture().size(), 5u) << "the label keeps \"Hello\"";
    EXPECT_FALSE(label_ptr->get_clip()->visibility.get_cur_val());
    checked_arr[0] = true;
  });
  at_checkpoint([&] {
    settle();
    EXPECT_TRUE(IsWindowVisible(sys_window(1)));
    EXPECT_TRUE(widget<WidgetLabel>(3)->get_clip()->visibility.get_cur_val());
    checked_arr[1] = true;
  });
  at_checkpoint([&] {
    EXPECT_NE(widget<WidgetClickZone>(2), nullptr) << "released, still there until synchronised";
    EXPECT_NE(widget<WidgetLabel>(3), nullptr);
    checked_arr[2] = true;
  });
  at_checkpoint([&] {
    for (int ref : { 2, 3, 4 }) {
      EXPECT_EQ(_engine.find_widget(ref), nullptr) << ref;
    }
    EXPECT_EQ(_engine.get_current_window(), widget<WidgetWindow>(1));
    checked_arr[3] = true;
  });
  at_checkpoint([&] {
    EXPECT_EQ(_engine.get_current_window(), nullptr);
    EXPECT_TRUE(IsWindowVisible(sys_window(1))) << "up until the synchronisation";
    checked_arr[4] = true;
  });
  start_script(
      "var w = g.create_window({ title: 'Setup', width: 400, height: 300 });\n"
      "var z = g.create_click_zone({ x: 10, y: 10, width: 50, height: 20 });\n"
      "var l = g.create_text_label({ x: 10.9, y: -2.5, width: 100, height: 16, text: 'Hello',\n"
      "                              font: { name: 'DejaVuSans', size: 12 } });\n"
      "g.set_text({ ref: l, text: 'Changed' });\n"
      "log('refs ' + [w, z, l].join(','));\n"
      "log('label text \"' + g.get_text({ ref: l }) + '\"');\n"
      "checkpoint('created');\n"
      "g.synchronize();\n"
      "checkpoint('shown');\n"
      "g.release([z, 'x', l]);\n"
      "checkpoint('released');\n"
      "g.synchronize();\n"
      "g.release(z);\n"
      "var b = g.create_button({ path: PICS + 'b', x: 1, y: 2 });\n"
      "g.release(b);\n"
      "g.synchronize();\n"
      "checkpoint('gone');\n"
      "g.release(w);\n"
      "var i1 = g.create_image({ path: PICS + 'i', x: 0, y: 0 });\n"
      "checkpoint('window released');\n"
      "g.synchronize();\n"
      "var i2 = g.create_image({ path: PICS + 'i', x: 0, y: 0 });\n"
      "var w2 = g.create_window({ width: 200, height: 100 });\n"
      "var i3 = g.create_image({ path: PICS + 'i', x: 0, y: 0 });\n"
      "log('after ' + [b, i1, i2, w2, i3].join(','));\n");
  finish();
  EXPECT_EQ(console(), (std::vector<std::string> { "refs 1,2,3", "label text \"\"", "after 4,0,0,5,6" }));
  for (bool checked : checked_arr) {
    EXPECT_TRUE(checked);
  }
  EXPECT_EQ(count_lines("no current window for the image; nothing made, reference 0"), 2u);
  EXPECT_EQ(_engine.find_widget(1), nullptr);
  ASSERT_NE(widget<WidgetWindow>(5), nullptr);
  EXPECT_EQ(widget<WidgetWindow>(5)->get_title(), "") << "no title given";
  ASSERT_NE(widget<WidgetImage>(6), nullptr);
  EXPECT_EQ(widget<WidgetImage>(6)->get_window(), widget<WidgetWindow>(5));
}

// Clicks while the script does not wait are lost; the first click after wait_signal ends the
// wait with its widget's reference, once. The clicks before the wait come while the script
// sleeps (a click while the GUI loop serves a request would not be delivered at all).
TEST_F(ScriptGuiTest, OnlyTheFirstClickAfterTheWaitIsReported) {
  write_pictures("b", { { ".off.png", 10, 8 }, { ".on.png", 10, 8 } });
  write_pictures("f", { { ".on.png", 10, 8 }, { ".on.over.png", 10, 8 }, { ".off.png", 10, 8 }, { ".off.over.png", 10, 8 } });
  bool set_checked = false;
  at_checkpoint([&] {
    settle();
    EXPECT_FALSE(widget<WidgetFlipFlop>(4)->is_on());
    set_checked = true;
  });
  start_script(
      "var w = g.create_window({ title: 'Signals', width: 300, height: 200 });\n"
      "var z = g.create_click_zone({ x: 10, y: 10, width: 40, height: 30 });\n"
      "var b = g.create_button({ path: PICS + 'b', x: 100, y: 10 });\n"
      "var f = g.create_flip_flop({ path: PICS + 'f', x: 200, y: 10 });\n"
      "g.synchronize();\n"
      "log('shown');\n"
      "zolt.sys.sleep(0.5);\n"
      "log('got ' + g.wait_signal(1, 2));\n"
      "log('got ' + g.wait_signal());\n"
      "g.set_flip_flop({ ref: f, on_flag: false });\n"
      "checkpoint('set');\n");
  ASSERT_TRUE(serve_until([&] { return !console().empty(); }));
  ASSERT_FALSE(_engine.is_waiting_signal());
  click(sys_window(1), 20, 20);
  click(sys_window(1), 20, 20);
  EXPECT_EQ(_signal_arr, (std::vector<int> { 2, 2 })) << "the zone signalled, nobody waited";
  ASSERT_TRUE(serve_until([&] { return _engine.is_waiting_signal(); }));
  click(sys_window(1), 105, 14);
  EXPECT_FALSE(_engine.is_waiting_signal());
  // Answered: the zone's click right after is lost as well.
  click(sys_window(1), 20, 20);
  ASSERT_TRUE(serve_until([&] { return _engine.is_waiting_signal(); }));
  click(sys_window(1), 205, 14);
  EXPECT_TRUE(widget<WidgetFlipFlop>(4)->is_on());
  finish();
  EXPECT_EQ(console(), (std::vector<std::string> { "shown", "got 3", "got 4" }));
  EXPECT_EQ(_signal_arr, (std::vector<int> { 2, 2, 3, 2, 4 }));
  EXPECT_TRUE(set_checked);
}

// What a destination page does: two text fields in a closed chain (a label in a chain makes no
// link), the user's typing read back once a button signals; a label's text reads as "".
TEST_F(ScriptGuiTest, TextFieldsOfTheFocusChainAreReadBack) {
  enum { Vk_TAB = 0x30 };
  write_pictures("b", { { ".off.png", 10, 8 }, { ".on.png", 10, 8 } });
  write_pictures("s", { { ".png", 10, 10 } });
  start_script(
      "var font = { name: 'DejaVuSans', size: 12 };\n"
      "var sprung = { path: PICS + 's', x: 4, y: 4, width: 2, height: 2 };\n"
      "var w = g.create_window({ title: 'Destination', width: 300, height: 200 });\n"
      "var l = g.create_text_label({ x: 10, y: 80, width: 100, height: 16, text: 'Folder', font: font });\n"
      "var t1 = g.create_text_input({ x: 10, y: 10, width: 200, height: 20, sprung: sprung, font: font });\n"
      "var t2 = g.create_text_input({ x: 10, y: 40, width: 200, height: 20, sprung: sprung, font: font });\n"
      "var b = g.create_button({ path: PICS + 'b', x: 250, y: 150 });\n"
      "g.set_text({ ref: t1, text: '/Applications' });\n"
      "g.set_focus_chain([t1, 'x', t2]);\n"
      "g.set_focus_chain([l, t1]);\n"
      "g.synchronize();\n"
      "log('set ' + g.get_text({ ref: t1 }));\n"
      "log('signal ' + g.wait_signal());\n"
      "log('t1 ' + g.get_text({ ref: t1 }));\n"
      "log('t2 ' + g.get_text({ ref: t2 }));\n"
      "log('label \"' + g.get_text({ ref: l }) + '\"');\n");
  ASSERT_TRUE(serve_until([&] { return _engine.is_waiting_signal(); }));
  const WindowRef w = sys_window(1);
  click(w, 20, 20);
  _main.pump();
  ASSERT_TRUE(widget<WidgetTextField>(3)->get_edit_frame()->is_editing());
  drv::press_key(w, Vk_TAB);
  _main.pump();
  ASSERT_TRUE(widget<WidgetTextField>(4)->get_edit_frame()->is_editing()) << "t1 leads to t2";
  drv::type_text(w, "Plug-Ins");
  drv::press_key(w, Vk_TAB);
  _main.pump();
  ASSERT_TRUE(widget<WidgetTextField>(3)->get_edit_frame()->is_editing()) << "t2 leads back to t1";
  drv::type_text(w, "/Library");
  _main.pump();
  click(w, 255, 154);
  finish();
  EXPECT_EQ(console(), (std::vector<std::string> { "set /Applications", "signal 5", "t1 /Library", "t2 Plug-Ins",
                                                   "label \"\"" }));
}

// A licence page: the text picture in a 200-pixel viewport with its bar; the wheel over it
// scrolls while the script waits for the button.
TEST_F(ScriptGuiTest, ScrollImageMadeByTheScriptScrollsUnderTheWheel) {
  write_pictures("text", { { ".png", 180, 1000 } });
  write_pictures("thumb", { { ".png", 12, 32 } });
  write_pictures("b", { { ".off.png", 10, 8 }, { ".on.png", 10, 8 } });
  start_script(
      "var w = g.create_window({ title: 'Licence', width: 300, height: 260 });\n"
      "var s = g.create_scroll_image({ path: PICS + 'text', scroll: PICS + 'thumb', x: 10, y: 10, width: 200,\n"
      "                                height: 200, sb_width: 12, sb_sprung_x: 0, sb_sprung_y: 6,\n"
      "                                sb_sprung_w: 12, sb_sprung_h: 20 });\n"
      "var b = g.create_button({ path: PICS + 'b', x: 250, y: 230 });\n"
      "g.synchronize();\n"
      "log('signal ' + g.wait_signal() + ' of ' + [s, b].join(','));\n");
  ASSERT_TRUE(serve_until([&] { return _engine.is_waiting_signal(); }));
  WidgetScrollImage* const scroll_ptr = widget<WidgetScrollImage>(2);
  ASSERT_NE(scroll_ptr, nullptr);
  EXPECT_FLOAT_EQ(scroll_ptr->get_content()->get_bounds().height, 1000);
  const WindowRef w = sys_window(1);
  drv::move_mouse_to(w, 60, 60);
  drv::scroll_wheel(w, kEventMouseWheelAxisY, -2);
  _main.pump();
  EXPECT_FLOAT_EQ(scroll_ptr->get_scroll()->get_content_position().y, 2 * BundleScroll::_wheel_step);
  click(w, 255, 234);
  finish();
  EXPECT_EQ(console(), (std::vector<std::string> { "signal 3 of 2,3" }));
}

// A welcome page of the installer's own pictures ("rsrc://", drawn by the skin generator into
// the bundle): each widget took its picture at its size through the installer's reader.
TEST_F(ScriptGuiTest, APageOfTheInstallersOwnPictures) {
  at_checkpoint([&] {
    settle();
    EXPECT_EQ(widget<WidgetImage>(2)->get_picture()->bitmap.bitmap.get_width(), 640u) << "rsrc://page";
    EXPECT_EQ(widget<WidgetImage>(2)->get_picture()->bitmap.bitmap.get_height(), 420u) << "rsrc://page";
    EXPECT_EQ(widget<WidgetImage>(6)->get_picture()->bitmap.bitmap.get_width(), 404u) << "rsrc://track";
    const kival::FrameSignal& check = *widget<WidgetFlipFlop>(4)->get_frame();
    EXPECT_FLOAT_EQ(check.get_bounds().width, 20);
    EXPECT_FLOAT_EQ(check.get_bounds().height, 20);
    for (int ref : { 8, 9 }) {
      const kival::FrameSignal& button = *widget<WidgetButton>(ref)->get_frame();
      EXPECT_FLOAT_EQ(button.get_bounds().width, 104) << ref;
      EXPECT_FLOAT_EQ(button.get_bounds().height, 30) << ref;
    }
    EXPECT_EQ(widget<WidgetProgress>(7)->get_prim()->picture.bitmap.get_width(), 20u) << "rsrc://bar";
  });
  start_script(
      "var font = { name: 'DejaVuSans', size: 12 };\n"
      "var w = g.create_window({ title: 'ZoltWerks Plugin Installer', width: 640, height: 420 });\n"
      "g.create_image({ path: 'rsrc://page', x: 0, y: 0 });\n"
      "g.create_text_label({ x: 32, y: 96, width: 576, height: 18, font: font,\n"
      "                      text: 'Welcome to the ZoltWerks Plugin Installer.' });\n"
      "var au = g.create_flip_flop({ path: 'rsrc://check', x: 32, y: 170 });\n"
      "g.create_text_label({ x: 60, y: 172, width: 200, height: 18, text: 'Audio Unit plug-ins', font: font });\n"
      "g.create_image({ path: 'rsrc://track', x: 30, y: 300 });\n"
      "g.create_progress({ x: 32, y: 302, width: 400, height: 16,\n"
      "                    sprung: { path: 'rsrc://bar', x: 8, y: 0, width: 4, height: 16 } });\n"
      "g.create_button({ path: 'rsrc://quit', x: 404, y: 377 });\n"
      "g.create_button({ path: 'rsrc://next', x: 516, y: 377 });\n"
      "g.set_flip_flop({ ref: au, on_flag: true });\n"
      "g.synchronize();\n"
      "checkpoint('shown');\n");
  finish();
  EXPECT_EQ(count_lines("is no picture"), 0u);
}

// Wrong arguments make every function do nothing and answer undefined (get_text of no text
// field answers ""); nothing is thrown, nothing logged, no reference taken.
TEST_F(ScriptGuiTest, WrongArgumentsDoNothing) {
  start_script(
      "var font = { name: 'DejaVuSans', size: 12 };\n"
      "var sprung = { path: 'rsrc://p', x: 1, y: 1, width: 2, height: 2 };\n"
      "var boom = { get x() { throw new Error('boom'); }, y: 0, path: 'rsrc://p', width: 1, height: 1 };\n"
      "var cases = [\n"
      "  function() { return g.create_window(); },\n"
      "  function() { return g.create_window(800, 600); },\n"
      "  function() { return g.create_window({ width: '800', height: 600 }); },\n"
      "  function() { return g.create_window({ width: 800 }); },\n"
      "  function() { return g.create_window({ width: 800, height: 600 }, 1); },\n"
      "  function() { return g.create_image({ path: 'rsrc://p', x: '10', y: 0 }); },\n"
      "  function() { return g.create_image(boom); },\n"
      "  function() { return g.create_button({ path: 5, x: 1, y: 0 }); },\n"
      "  function() { return g.create_flip_flop({ path: 'rsrc://p', x: 1e12, y: 0 }); },\n"
      "  function() { return g.create_click_zone({ x: NaN, y: 0, width: 1, height: 1 }); },\n"
      "  function() { return g.create_click_zone(boom); },\n"
      "  function() { return g.create_text_input({ x: 1, y: 1, width: 9, height: 9, sprung: sprung, font: 'DejaVuSans' }); },\n"
      "  function() { return g.create_text_input({ x: 1, y: 1, width: 9, height: 9, sprung: 'p', font: font }); },\n"
      "  function() { return g.create_text_label({ x: 1, y: 1, width: 9, height: 9, text: 'a', font: { name: 3, size: 12 } }); },\n"
      "  function() { return g.create_text_label({ x: 1, y: 1, width: 9, height: 9, font: font }); },\n"
      "  function() { return g.create_progress({ x: 1, y: 1, width: 9, height: 9, sprung: { path: 'p', x: 1 } }); },\n"
      "  function() { return g.create_scroll_image({ path: 'p', scroll: 's', x: 1, y: 1, width: 9, height: 9, sb_width: 9 }); },\n"
      "  function() { return g.set_image({ ref: '1', path: 'p' }); },\n"
      "  function() { return g.set_flip_flop({ ref: 1, on_flag: 1 }); },\n"
      "  function() { return g.set_text({ ref: 1 }); },\n"
      "  function() { return g.get_text({}); },\n"
      "  function() { return g.get_text(); },\n"
      "  function() { return g.stop_glowing({ ref: null }); },\n"
      "  function() { return g.set_focus_chain(); },\n"
      "  function() { return g.set_focus_chain(3); },\n"
      "  function() { return g.release(); },\n"
      "  function() { return g.release('1'); },\n"
      "];\n"
      "var results = cases.map(function(f) { try { return String(f()); } catch (e) { return 'threw ' + e; } });\n"
      "log(results.join('|'));\n"
      "log('text \"' + g.get_text({ ref: 99 }) + '\"');\n"
      "log('window ' + g.create_window({ title: 5, width: 100, height: 50 }));\n");
  finish();
  const std::vector<std::string> lines = console();
  ASSERT_EQ(lines.size(), 3u);
  std::string all_undefined = "undefined";
  for (int i = 1; i < 27; ++i) {
    all_undefined += "|undefined";
  }
  EXPECT_EQ(lines[0], all_undefined);
  EXPECT_EQ(lines[1], "text \"\"");
  EXPECT_EQ(lines[2], "window 1");
  ASSERT_NE(widget<WidgetWindow>(1), nullptr);
  EXPECT_EQ(widget<WidgetWindow>(1)->get_title(), "");
  EXPECT_EQ(count_lines("boom"), 0u);
}

// The OK dialog shows the script's texts as they are (a "%" too); the folder dialog answers
// the folder chosen, or a status and no path when cancelled.
TEST_F(ScriptGuiTest, DialogsAnswerTheScript) {
  const std::string chosen = zolt::test::make_temp_dir("chosen");
  cocoa::push_alert_answer(cocoa::AlertAnswer());
  cocoa::PanelAnswer cancel;
  cancel.result = NSCancelButton;
  cocoa::push_panel_answer(cancel);
  cocoa::PanelAnswer choose;
  choose.paths = { chosen };
  cocoa::push_panel_answer(choose);
  start_script(
      "zolt.sys.dialog_ok({ title: 'Done', message: '100% %d %s %@ installed', ok: 'Close' });\n"
      "log(JSON.stringify(zolt.sys.directory_selector({ title: 'Where', path: '/tmp' })));\n"
      "log(JSON.stringify(zolt.sys.directory_selector({ title: 'Where', path: '/tmp' })));\n");
  finish();
  const std::vector<cocoa::AlertRun> alerts = cocoa::take_alert_runs();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Done");
  EXPECT_EQ(alerts[0].message, "100% %d %s %@ installed");
  EXPECT_EQ(alerts[0].default_button, "Close");
  EXPECT_EQ(alerts[0].alternate_button, "");
  EXPECT_EQ(console(), (std::vector<std::string> { "{\"error\":1}", "{\"error\":0,\"path\":\"" + chosen + "\"}" }));
  const std::vector<cocoa::PanelRun> panels = cocoa::take_panel_runs();
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0].directory, "/tmp");
}

// The install progress goes to the bar made last while it lives (an older one never gets it
// back); kinds outside the table are ignored and leave no answer behind.
TEST_F(ScriptGuiTest, ProgressGoesToTheLastBarMade) {
  write_pictures("p", { { ".png", 20, 16 } });
  const std::string pics = "file://" + _dir + "/p";
  for (int kind : { -1, 22, 1000 }) {
    task::Event* const evt_ptr = task::Event::get("stray");
    evt_ptr->push(Engine::EventType(kind));
    _engine.process(*evt_ptr);
    evt_ptr->return_cell();
  }
  collect();
  EXPECT_EQ(count_lines("request of unknown kind"), 3u);
  float value_arr[3][2] = {};
  const auto values = [&](int i) {
    return [&, i] {
      settle();
      for (int b = 0; b < 2; ++b) {
        WidgetProgress* const bar_ptr = widget<WidgetProgress>(2 + b);
        value_arr[i][b] = bar_ptr == nullptr ? -1.f : bar_ptr->get_prim()->value.get_cur_val();
      }
    };
  };
  at_checkpoint(values(0));
  at_checkpoint(values(1));
  at_checkpoint(values(2));
  int window_ref = -1;
  start([&] {
    Engine& e = _engine;
    window_ref = e.api_gui_create_window("Progress", 300, 100);
    e.api_gui_create_progress(pics, 8, 0, 4, 16, 10, 10, 200, 16);
    e.api_gui_create_progress(pics, 8, 0, 4, 16, 10, 40, 200, 16);
    e.api_gui_synchronize();
    e.notify_progress(0.25f);
    e.api_sys_dialog_ok("a", "", "OK");
    e.api_gui_release(3);
    e.notify_progress(0.5f);
    e.api_sys_dialog_ok("b", "", "OK");
    e.api_gui_synchronize();
    e.notify_progress(0.75f);
    e.api_sys_dialog_ok("c", "", "OK");
  });
  finish();
  EXPECT_EQ(window_ref, 1) << "no stray answer was waiting in the port";
  EXPECT_FLOAT_EQ(value_arr[0][0], 0.f);
  EXPECT_FLOAT_EQ(value_arr[0][1], 0.25f);
  EXPECT_FLOAT_EQ(value_arr[1][1], 0.5f) << "released, it lives until the synchronisation";
  EXPECT_FLOAT_EQ(value_arr[2][0], 0.f);
  EXPECT_FLOAT_EQ(value_arr[2][1], -1.f);
}

// A text field chained twice, whose second chain takes its partner away, then released: Tab in
// the field left out goes nowhere, and deleting the fields at the end touches no freed one.
TEST_F(ScriptGuiTest, ReleasingAFieldOfARebuiltFocusChainLeavesNoLinkToIt) {
  enum { Vk_TAB = 0x30 };
  write_pictures("b", { { ".off.png", 10, 8 }, { ".on.png", 10, 8 } });
  write_pictures("s", { { ".png", 10, 10 } });
  start_script(
      "var font = { name: 'DejaVuSans', size: 12 };\n"
      "var sprung = { path: PICS + 's', x: 4, y: 4, width: 2, height: 2 };\n"
      "var w = g.create_window({ title: 'Chain', width: 300, height: 200 });\n"
      "var x = g.create_text_input({ x: 10, y: 10, width: 200, height: 20, sprung: sprung, font: font });\n"
      "var y = g.create_text_input({ x: 10, y: 40, width: 200, height: 20, sprung: sprung, font: font });\n"
      "var z = g.create_text_input({ x: 10, y: 70, width: 200, height: 20, sprung: sprung, font: font });\n"
      "var b = g.create_button({ path: PICS + 'b', x: 250, y: 150 });\n"
      "g.set_focus_chain([x, y]);\n"
      "g.set_focus_chain([z, y]);\n"
      "g.release(y);\n"
      "g.synchronize();\n"
      "log('signal ' + g.wait_signal());\n");
  ASSERT_TRUE(serve_until([&] { return _engine.is_waiting_signal(); }));
  ASSERT_EQ(widget<WidgetTextField>(3), nullptr);
  const WindowRef w = sys_window(1);
  for (int ref : { 2, 4 }) {
    click(w, 20, ref == 2 ? 20 : 80);
    _main.pump();
    ASSERT_TRUE(widget<WidgetTextField>(ref)->get_edit_frame()->is_editing()) << ref;
    drv::press_key(w, Vk_TAB);
    _main.pump();
  }
  // z, cut from the released y, leads back to itself.
  EXPECT_TRUE(widget<WidgetTextField>(4)->get_edit_frame()->is_editing());
  EXPECT_FALSE(widget<WidgetTextField>(2)->get_edit_frame()->is_editing());
  click(w, 255, 154);
  finish();
  EXPECT_EQ(console(), (std::vector<std::string> { "signal 5" }));
}

// A progress bar whose sprung centre is far larger than its picture draws with the picture's
// size (it once cut a piece of 100000 x 100000 pixels on every redraw).
TEST_F(ScriptGuiTest, ProgressWithAnAbsurdSprungCentreDraws) {
  write_pictures("p", { { ".png", 20, 16 } });
  DrawnBox drawn;
  at_checkpoint([&] {
    WidgetProgress* const bar_ptr = widget<WidgetProgress>(2);
    ASSERT_NE(bar_ptr, nullptr);
    bar_ptr->set(0.5f);
    settle();
    drawn = record_draws(*bar_ptr->get_prim());
  });
  start_script(
      "var w = g.create_window({ title: 'Progress', width: 300, height: 100 });\n"
      "var p = g.create_progress({ x: 10, y: 10, width: 200, height: 16,\n"
      "    sprung: { path: PICS + 'p', x: 0, y: 0, width: 100000, height: 100000 } });\n"
      "g.synchronize();\n"
      "log('progress ' + p);\n"
      "checkpoint('drawn');\n");
  finish();
  EXPECT_GT(drawn.draws, 0u);
  EXPECT_FLOAT_EQ(drawn.box.size.width, 100.f);
  EXPECT_FLOAT_EQ(drawn.box.size.height, 16.f);
  EXPECT_EQ(console(), (std::vector<std::string> { "progress 2" }));
}

}  // namespace
}  // namespace zolt::pinst::test
