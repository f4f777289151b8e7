// The foreign VST 2 scanner on a bundle: it reads the shared object through the link beside the
// bundle and through the link beside a copy of the bundle elsewhere. It runs on unsanitized
// bundles (the address sanitizer's run time preloaded into it hangs in another library's exit
// handler): a test gets the build-scan path of its bundle from zolt_scan_bundle (cmake).
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempHome.h"

namespace zolt::fxh {

inline constexpr const char FOREIGN_SCANNER[] = "/usr/lib/ardour7/ardour-vst-scanner";

struct ScanRun {
  std::string so;
  ProgramRun run;
};

// The scanner's runs, or none when the copy could not be made. name is the bundle's name
// without its extension.
inline std::vector<ScanRun> scan_vst2(const std::string& bundle, const std::string& name) {
  const std::string home = zolt::test::make_temp_dir("scanhome");
  const std::string copy_dir = zolt::test::make_temp_dir("scancopy");
  // The scanner takes shared objects by their suffix: the copy gets its link too.
  if (std::system(("cp -r '" + bundle + "' '" + copy_dir + "/' && ln -s " + name + ".vst/Contents/MacOS/" + name +
                   " '" + copy_dir + "/" + name + ".so'")
                      .c_str()) != 0) {
    return {};
  }
  std::vector<ScanRun> runs;
  for (const std::string& so : {bundle + "/../" + name + ".so", copy_dir + "/" + name + ".so"}) {
    runs.push_back({so, run_argv({FOREIGN_SCANNER, "-v", "-f", so},
                                 {"LD_LIBRARY_PATH=/usr/lib/ardour7", "HOME=" + home, "XDG_CACHE_HOME=" + home,
                                  "LD_PRELOAD=", "XDG_STATE_HOME=" + home})});
  }
  return runs;
}

}  // namespace zolt::fxh
