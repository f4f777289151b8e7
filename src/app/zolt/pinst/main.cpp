// The installer's process (InstallerMain.h). Always exits with 0.
#include "zolt/pinst/InstallerMain.h"

int main(int /*argc*/, char* /*argv*/[]) { return zolt::pinst::installer_main(); }
