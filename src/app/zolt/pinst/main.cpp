// The installer's process (InstallerMain.h): exits with 1 when its scripts failed, else 0.
#include "zolt/pinst/InstallerMain.h"

int main(int /*argc*/, char* /*argv*/[]) { return zolt::pinst::installer_main(); }
