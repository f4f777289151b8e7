// The installer driven as a user would, in this process: `zolt::pinst::installer_main()` runs
// as the shipped program does, and a timer of the main event loop plays the steps one after the
// other (clicks, typing, keys, the wheel, folder-chooser answers, PNGs of the window). The main
// bundle must be the installer's (see `run_in_installer_bundle`).
//
// Steps, one a line ('#' starts a comment line; coordinates are window content coordinates):
//   page            wait until the script waits for a click, then a second and 60 drawn frames
//   shoot NAME      write the window's pixels to <out>/NAME.png
//   click X Y       once the script waits for a click, click there and wait until it answered
//   tap X Y         click there (a text field, where no script waits)
//   move X Y        move the mouse there
//   wheel X Y N     move there and turn the wheel N steps (negative: towards the user)
//   type TEXT       type the rest of the line into the keyboard focus
//   key CODE [MODS] press a virtual key code (decimal), with Carbon modifier bits
//   folder PATH     the folder chooser's next answer: PATH chosen
//   wait MS         let MS milliseconds pass
//   written DIR     wait until the folder DIR (the rest of the line) holds a name it did not hold
//                   when the step began (an install's first stage, say)
//   quit            choose Quit in the application menu
#pragma once

#include <string>
#include <vector>

namespace zolt::pinst::drive {

struct Step {
  std::string verb;
  std::vector<std::string> args;  // "type": one argument, the rest of the line
  int line = 0;
};

// The steps of a text; false with a reason in err for a line it cannot read.
bool parse_steps(const std::string& text, std::vector<Step>& steps, std::string& err);

struct Outcome {
  int status = -1;        // what installer_main answered
  bool steps_done = false;  // every step was played
  std::string error;      // why not
  std::vector<std::string> alerts;  // each alert shown: "title | message"
};

// Runs installer_main with the steps played from the main loop; PNGs go into out_dir. A step
// that waits more than step_timeout_s fails the run, which then quits the installer.
Outcome drive_installer(const std::vector<Step>& steps, const std::string& out_dir, double step_timeout_s = 60);

// Re-runs this program from a bundle "Inst.app" in a temporary folder whose Contents/MacOS holds
// a link to this program and whose Contents/Resources links every resource of the installer
// bundle `app` (overrides: resource name -> file put in its place), with the arguments given
// and the variable ZOLT_PINST_DRIVE_CHILD set; answers its exit status (-1 when it could not
// be started). In that child, `is_child()` is true.
int run_in_installer_bundle(const std::string& app, const std::vector<std::string>& args,
                            const std::vector<std::pair<std::string, std::string>>& overrides = {});
bool is_child();

}  // namespace zolt::pinst::drive
