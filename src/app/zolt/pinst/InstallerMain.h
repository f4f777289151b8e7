// The installer's process: front process, log file with the machine's report, then the
// application on the GUI run loop until it quits. Main thread; answers the exit status: 1 when the
// boot script failed (the user was told), else 0.
#pragma once

namespace zolt::pinst {

int installer_main();

}  // namespace zolt::pinst
