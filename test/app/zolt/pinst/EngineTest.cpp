// The engine thread: address forms, whole reads of what an address names, the failure lines of
// execute_js, the answers waiting requests get, and the shutdown of an engine that is still
// running (a script blocked on the port, then in an endless loop).
#include "EngineFixture.h"

#include "zolt/pinst/Application.h"
#include "zolt/pinst/Engine.h"

#include "support/TempHome.h"
#include "support/TextFile.h"

#include "platform/security/Authorization.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace zolt::pinst::test {
namespace {

class EngineTest : public EngineFixture {};

TEST_F(EngineTest, AddressForms) {
  struct Case {
    const char* address_0;
    int type;
    const char* path_0;
  };
  const Case cases[] = {
    { "rsrc://pictures/back.png", Engine::RsrcType_RESOURCE, "pictures/back.png" },
    { "file:///tmp/a.js", Engine::RsrcType_FILE, "/tmp/a.js" },
    { "rsrc://", Engine::RsrcType_RESOURCE, "" },
    { "x rsrc://a.js", Engine::RsrcType_NONE, "x rsrc://a.js" },
    { "RSRC://a.js", Engine::RsrcType_NONE, "RSRC://a.js" },
    { "rsrc:/a.js", Engine::RsrcType_NONE, "rsrc:/a.js" },
    { "", Engine::RsrcType_NONE, "" },
  };
  for (const Case& c : cases) {
    Engine::ExpandedRsrc r;
    Engine::expand(r, c.address_0);
    EXPECT_EQ(r.type, c.type) << c.address_0;
    EXPECT_EQ(r.path, c.path_0) << c.address_0;
  }
}

TEST_F(EngineTest, DownloadToMemory) {
  const std::string dir = zolt::test::make_temp_dir("dl");
  zolt::test::write_all(dir + "/full", "payload");
  zolt::test::write_all(dir + "/empty", "");
  struct Case {
    std::string address;
    int ret;
    std::string content;
  };
  const Case cases[] = {
    { "file://" + dir + "/full", 0, "payload" },
    { "file://" + dir + "/empty", -1, "" },
    { "file://" + dir + "/missing", -1, "" },
    { "file://" + dir, -1, "" },
    { "rsrc://lib.js", 0, "function lib_answer() { return 42; }\nvar lib_loaded = true;\n" },
    { "rsrc://missing.js", -1, "" },
    { "rsrc://../PinstTest.app/Contents/Resources/lib.js", -1, "" },
    { "rsrc:///etc/passwd", -1, "" },
    { dir + "/full", -1, "" },
  };
  for (const Case& c : cases) {
    std::vector<archi::UByte> data;
    EXPECT_EQ(Engine::download_to_memory(data, c.address), c.ret) << c.address;
    if (c.ret == 0) {
      EXPECT_EQ(std::string(data.begin(), data.end()), c.content) << c.address;
    }
  }
}

TEST_F(EngineTest, ExecuteJsFailureLines) {
  const std::string dir = zolt::test::make_temp_dir("ejs");
  zolt::test::write_all(dir + "/empty.js", "");
  const std::string empty = "file://" + dir + "/empty.js";
  struct Case {
    std::string address;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
    { empty, { "resource '" + empty + "' not found", "api_execute_js : error executing " + empty } },
    { "lib.js", { "resource 'lib.js' not found", "api_execute_js : error executing lib.js" } },
    { "rsrc://missing.js",
      { "api_execute_js : can't find rsrc://missing.js", "resource 'rsrc://missing.js' not found",
        "api_execute_js : error executing rsrc://missing.js" } },
  };
  Engine engine;
  for (const Case& c : cases) {
    EXPECT_EQ(engine.api_execute_js(c.address), -1) << c.address;
    std::vector<std::string> lines;
    for (const std::string& l : LogLines::use().take()) {
      if (l.compare(0, 18, "ResourceLoaderImpl") != 0) {
        lines.push_back(l);
      }
    }
    EXPECT_EQ(lines, c.lines) << c.address;
  }
  engine.stop();
}

// Before any window, no widget is made: each creation is logged and answered with reference 0;
// the changes find nothing, the waiting requests still get their answers and the requests that
// do not wait return at once.
TEST_F(EngineTest, WithoutAWindowNoWidgetIsMade) {
  Engine engine;
  std::vector<int> refs;
  std::string text = "unchanged";
  std::string folder = "/tmp";
  int folder_status = 0;
  const std::vector<std::string> lines = on_engine_thread([&] {
    refs.push_back(engine.api_gui_create_image("rsrc://a", 1, 2));
    refs.push_back(engine.api_gui_create_click_zone(1, 2, 3, 4));
    refs.push_back(engine.api_gui_create_scroll_image("rsrc://a", "rsrc://b", 1, 2, 3, 4, 5, 6, 7, 8, 9));
    refs.push_back(engine.api_gui_create_button("rsrc://a", 1, 2));
    refs.push_back(engine.api_gui_create_flip_flop("rsrc://a", 1, 2));
    refs.push_back(engine.api_gui_create_text_input("rsrc://a", 1, 2, 3, 4, 5, 6, 7, 8, "ArialUnicodeMS", 12));
    refs.push_back(engine.api_gui_create_text_label(1, 2, 3, 4, "label", "ArialUnicodeMS", 12));
    refs.push_back(engine.api_gui_create_progress("rsrc://a", 1, 2, 3, 4, 5, 6, 7, 8));
    engine.api_gui_set_next_focus(1, 2);
    engine.api_gui_set_image(1, "rsrc://b");
    engine.api_gui_set_flip_flop(1, true);
    engine.api_gui_set_text(1, "text");
    text = engine.api_gui_get_text(1);
    engine.api_gui_progress_stop_glowing(1);
    engine.api_gui_release(1);
    engine.api_gui_synchronize();
    engine.notify_progress(0.5f);
    folder_status = engine.api_sys_directory_selector("Choose", folder);
  });
  engine.stop();
  EXPECT_EQ(refs, std::vector<int>(8, 0));
  EXPECT_EQ(text, "");
  EXPECT_EQ(folder_status, 1);
  EXPECT_EQ(folder, "");
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("no current window") != std::string::npos; }),
            8);
}

TEST_F(EngineTest, RequestsAfterStopAreAnsweredAtOnce) {
  Engine engine;
  engine.stop();
  std::string folder = "/tmp";
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(engine.api_gui_create_window("title", 300, 200), 0);
  EXPECT_EQ(engine.api_gui_wait_signal(), 0);
  EXPECT_EQ(engine.api_gui_get_text(3), "");
  engine.api_gui_synchronize();
  engine.api_gui_set_text(3, "nobody reads this");
  EXPECT_EQ(engine.api_sys_directory_selector("Choose", folder), 1);
  EXPECT_EQ(engine.req_authorize(), errAuthorizationCanceled);
  // Nor does a stopped engine's script sleep.
  engine.api_sys_sleep(100.0);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
}

TEST_F(EngineTest, OsVersionAndFolderChecks) {
  Engine engine;
  long v[3] = { -1, -1, -1 };
  EXPECT_EQ(engine.api_sys_get_os_version(v[0], v[1], v[2]), 0);
  EXPECT_GE(v[0], 1);
  EXPECT_GE(v[1], 0);
  EXPECT_GE(v[2], 0);
  const std::string dir = zolt::test::make_temp_dir("chk");
  zolt::test::write_all(dir + "/file", "x");
  EXPECT_TRUE(engine.api_sys_check_dir_path(dir));
  EXPECT_FALSE(engine.api_sys_check_dir_path(dir + "/file"));
  EXPECT_FALSE(engine.api_sys_check_dir_path(dir + "/missing"));
  EXPECT_FALSE(engine.api_sys_check_dir_path(""));
  engine.stop();
}

// The test bundle's boot script asks for a dialog and then never ends. Destroying the engine
// while the script waits for that answer (nobody runs the GUI loop) unblocks it, terminates
// the endless loop and joins the thread.
TEST_F(EngineTest, DestroyingARunningEngineEndsItsThread) {
  auto engine = std::make_unique<Engine>();
  ASSERT_EQ(engine->run(), 0);
  std::vector<std::string> lines;
  for (int i = 0; i < 500 && !has_line(console_lines(lines), "boot"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const std::string& l : LogLines::use().take()) {
      lines.push_back(l);
    }
  }
  ASSERT_TRUE(has_line(console_lines(lines), "boot"));
  const auto t0 = std::chrono::steady_clock::now();
  engine.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
  for (const std::string& l : LogLines::use().take()) {
    lines.push_back(l);
  }
  EXPECT_TRUE(has_line(lines, "script terminated"));
}

// The user quits while the boot script still runs: the GUI loop ends, the engine is detached
// and destroyed with its script running, and run() returns.
TEST_F(EngineTest, QuittingTheApplicationWhileTheScriptRuns) {
  bool answered_flag = false;
  std::thread quitter([&answered_flag] {
    // The GUI loop answers the script's dialog; the script then loops for ever.
    for (int i = 0; i < 1000 && !answered_flag; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      answered_flag = has_line(console_lines(LogLines::use().take()), "answered");
    }
    Application::use_instance().quit();
  });
  Application::use_instance().run();
  quitter.join();
  EXPECT_TRUE(answered_flag);
  EXPECT_TRUE(has_line(LogLines::use().take(), "script terminated"));
}

}  // namespace
}  // namespace zolt::pinst::test
