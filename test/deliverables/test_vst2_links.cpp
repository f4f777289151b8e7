// A VST 2 bundle's executable reached through a symbolic link from another folder, as users put
// links in a host's VST folder: the link loads in our host and in the foreign scanner, whose
// process holds none of the bundle's libraries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DeliverableCases.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/effect/ForeignScanner.h"
#include "tools/zolt_host/Vst2Host.h"

namespace fs = std::filesystem;

namespace {

// <temporary folder>/<Name>.so, a link to the bundle's executable by its absolute path.
std::string link_elsewhere(const std::string& bundle, const std::string& name) {
  const fs::path exe = fs::absolute(fs::path(bundle) / "Contents/MacOS" / name);
  const fs::path link = fs::path(zolt::test::make_temp_dir("vstlink")) / (name + ".so");
  fs::create_symlink(exe, link);
  return link.string();
}

class Vst2Links : public testing::TestWithParam<zolt::fxh::Deliverable> {};

}  // namespace

TEST_P(Vst2Links, ALinkFromAnotherFolderLoadsInTheHost) {
  const std::string link = link_elsewhere(GetParam().bundle, GetParam().product);
  zolt::host::Vst2Host host;
  std::string err;
  ASSERT_TRUE(host.load(link, err) && host.open(44100, 512, err)) << err;
  EXPECT_GT(host.get_nbr_params(), 0);
}

TEST_P(Vst2Links, ALinkFromAnotherFolderLoadsInTheForeignScanner) {
  ASSERT_EQ(::access(zolt::fxh::FOREIGN_SCANNER, X_OK), 0) << "scripts/setup.sh installs the scanner";
  ASSERT_FALSE(GetParam().scan_bundle.empty());
  const std::string link = link_elsewhere(GetParam().scan_bundle, GetParam().product);
  const std::string home = zolt::test::make_temp_dir("scanhome");
  const ProgramRun run =
      run_argv({zolt::fxh::FOREIGN_SCANNER, "-v", "-f", link},
                          {"LD_LIBRARY_PATH=/usr/lib/ardour7", "HOME=" + home, "XDG_CACHE_HOME=" + home, "LD_PRELOAD=",
                           "XDG_STATE_HOME=" + home});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("name=\"" + GetParam().product + "\""), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Deliverables, Vst2Links, testing::ValuesIn(deliverables_of_form("vst2")), case_name);
