// A drag on the master-volume knob reaches the host as one gesture: one begin, the values, one
// end after the value has settled on the mouse, nothing after it. The headless host program runs
// each editor (Synquell AU, Synquell AU 2, Synquell VST 2) with a GUI script and writes the
// events it heard; each case runs in a fresh home, in either mouse mode (the enhanced mode a
// fresh key store gives, and the plain one that the setup menu's entry switches to).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/TempHome.h"
#include "support/TextFile.h"
#include "support/RunProgram.h"

namespace {

constexpr int MASTER_VOLUME = 630;

struct Editor {
  const char* name;
  const char* bundle;
  int volume_x, volume_y;  // the master-volume knob, window coordinates
  int setup_x, setup_y;    // the setup menu's button
};

const Editor EDITORS[] = {
    {"Synquell AU", SYNQUELL_AU_BUNDLE, 36, 393, 98, 447},
    {"Synquell AU 2", SYNQUELL_AU_STD_BUNDLE, 508, 40, 280, 23},
    {"Synquell VST 2", SYNQUELL_VST_BUNDLE, 508, 40, 280, 23},
};

struct Heard {
  std::string kind;
  int id = -1;
  double value = 0;
};

// Runs the script on the editor in a fresh home; the events heard for the master volume, and
// the plug-in's log.
std::vector<Heard> run_script(const Editor& ed, const std::string& script, std::string& log) {
  const std::string dir = zolt::test::make_temp_dir("drag_gesture");
  const std::string script_path = dir + "/gui.txt";
  const std::string events_path = dir + "/events.txt";
  zolt::test::write_all(script_path, script);
  const ProgramRun run =
      run_argv({ZOLT_HOST_PROGRAM, ed.bundle, "--gui-script", script_path, "--events-out", events_path, "--frames",
                "0"},
               {"HOME=" + dir, "XDG_CONFIG_HOME=" + dir + "/config", "XDG_STATE_HOME=" + dir + "/state",
                "XDG_DATA_HOME=" + dir + "/data"});
  EXPECT_EQ(run.status, 0) << run.output;
  log.clear();
  for (const char* name : {"Zolt Werks Synquell AU.log.txt", "Zolt Werks Synquell VST.log.txt"}) {
    log += zolt::test::read_all(dir + "/state/Logs/" + name);
  }
  std::vector<Heard> heard;
  std::istringstream in(zolt::test::read_all(events_path));
  Heard h;
  while (in >> h.kind >> h.id >> h.value) {
    if (h.id == MASTER_VOLUME) heard.push_back(h);
  }
  return heard;
}

// "begin value... end" with at least one value, as one string; anything else shows as it came.
std::string shape_of(const std::vector<Heard>& heard) {
  std::string s;
  for (const Heard& h : heard) {
    const std::string k = h.kind == "value" ? "v" : h.kind;
    if (k == "v" && s.size() >= 2 && s.compare(s.size() - 2, 2, " v") == 0) continue;
    s += (s.empty() ? "" : " ") + k;
  }
  return s;
}

}  // namespace

TEST(DragGestures, OneDragIsOneGestureEndingOnceTheSettledValueIsSent) {
  for (const Editor& ed : EDITORS) {
    for (const bool plain : {false, true}) {
      // Released at once, and released after the mouse has gone on a little.
      for (const bool quick : {true, false}) {
        SCOPED_TRACE(std::string(ed.name) + (plain ? ", plain mouse" : ", enhanced mouse") +
                     (quick ? ", quick drag" : ", drag in steps"));
        const std::string x = std::to_string(ed.volume_x) + " ";
        const int y = ed.volume_y;
        std::string script = "wait 50\n";
        if (plain) {
          script += "menu Enhanced mouse mode\nclick " + std::to_string(ed.setup_x) + " " +
                    std::to_string(ed.setup_y) + "\nwait 50\n";
        }
        script += "down " + x + std::to_string(y) + "\n";
        if (quick) {
          // Two moves: in plain mode the first one only sets where the drag starts from.
          script += "drag " + x + std::to_string(y - 4) + "\ndrag " + x + std::to_string(y - 32) + "\n";
        } else {
          script += "drag " + x + std::to_string(y - 10) + "\nwait 20\ndrag " + x + std::to_string(y - 32) + "\nwait 30\n";
        }
        script += "up " + x + std::to_string(y - 32) + "\nwait 1500\n";
        std::string log;
        const std::vector<Heard> heard = run_script(ed, script, log);
        // The setup menu's entry switched the mouse mode.
        EXPECT_EQ(log.find("MouseCompatibility = 1") != std::string::npos, plain);
        EXPECT_EQ(shape_of(heard), "begin v end");
        // The knob went up with the mouse, and the end came after the last of the values.
        ASSERT_GE(heard.size(), 3u);
        EXPECT_GT(heard[heard.size() - 2].value, heard[1].value - 1e-9);
        EXPECT_GT(heard[heard.size() - 2].value, 0.6);
      }
    }
  }
}
