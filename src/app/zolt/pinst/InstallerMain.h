// The installer's process: front process, log file with the machine's report, then the
// application on the GUI run loop until it quits. Main thread; answers the exit status: 1 when the
// boot script failed (the user was told), else 0.
#pragma once

namespace zolt::pinst {

// A second installer of the same user, while one runs, tells the user so and answers 1.
int installer_main();
// The run itself, without the lock.
int installer_run();

}  // namespace zolt::pinst
