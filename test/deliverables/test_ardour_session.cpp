// Each VST 2 deliverable in a real host, headless (the host's Lua tool on its dummy back end):
// scanned through a link in the host's VST folder, inserted on a track, a stepped parameter set
// to its last step but one as the host's own step gives it, the session saved and closed, then
// reopened in a new process: the host shows the parameter over 0..1 with the plug-in's step,
// and the plug-in holds that step before and after the reopen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DeliverableCases.h"
#include "platform/vst2/Vst2Types.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/effect/ForeignScanner.h"
#include "tools/zolt_host/Vst2Host.h"

namespace fs = std::filesystem;

namespace {

constexpr const char LUA_TOOL[] = "/usr/bin/ardour7-lua";

class ArdourSession : public testing::TestWithParam<zolt::fxh::Deliverable> {};

// The first parameter of the plug-in whose properties give steps (more than two), and their count.
bool first_stepped(const std::string& bundle, int& index, int& nbr_steps) {
  zolt::host::Vst2Host host;
  std::string err;
  if (!host.load(bundle, err) || !host.open(44100, 512, err)) return false;
  for (int i = 0; i < host.get_nbr_params(); ++i) {
    VstParameterProperties pp{};
    if (host.call(effGetParameterProperties, i, 0, &pp) != 0 && (pp.flags & kVstParameterUsesFloatStep) != 0 &&
        pp.stepFloat < 0.5f) {
      index = i;
      nbr_steps = int(std::lround(1.0 / pp.stepFloat)) + 1;
      return true;
    }
  }
  return false;
}

// The lines of the Lua tool's output that start with key, without it.
std::vector<std::string> lines_of(const std::string& output, const std::string& key) {
  std::vector<std::string> v;
  std::istringstream in(output);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind(key, 0) == 0) v.push_back(l.substr(key.size()));
  }
  return v;
}

}  // namespace

TEST_P(ArdourSession, AStepSetByTheHostReachesThePluginAndSurvivesTheReopen) {
  const zolt::fxh::Deliverable& d = GetParam();
  if (::access(LUA_TOOL, X_OK) != 0 || ::access(zolt::fxh::FOREIGN_SCANNER, X_OK) != 0) {
    GTEST_SKIP() << "the host is not installed";
  }
  int index = -1, nbr_steps = 0;
  ASSERT_TRUE(first_stepped(d.bundle, index, nbr_steps)) << d.label << " has no stepped parameter";
  const fs::path dir = zolt::test::make_temp_dir("ardour");
  fs::create_directories(dir / "vst");
  fs::create_directories(dir / "home");
  fs::create_symlink(fs::absolute(fs::path(d.scan_bundle) / "Contents/MacOS" / d.product), dir / "vst" / (d.product + ".so"));
  const std::string home = (dir / "home").string();
  const std::vector<std::string> env = {"HOME=" + home, "XDG_CACHE_HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                        "XDG_STATE_HOME=" + home, "LXVST_PATH=" + (dir / "vst").string(),
                                        "VST_PATH=" + (dir / "vst").string(), "LD_PRELOAD="};
  std::vector<std::string> scan_env = env;
  scan_env.push_back("LD_LIBRARY_PATH=/usr/lib/ardour7");
  const ProgramRun scan = run_argv({zolt::fxh::FOREIGN_SCANNER, "-f", (dir / "vst" / (d.product + ".so")).string()}, scan_env);
  ASSERT_EQ(scan.status, 0) << scan.output;

  const std::string session = (dir / "sess").string(), p = std::to_string(index);
  std::ofstream(dir / "save.lua") << "local s = create_session('" << session << "', 'sess', 44100)\n"
                                  << "local tl = s:new_audio_track(2, 2, nil, 1, 't', ARDOUR.PresentationInfo.max_order, "
                                     "ARDOUR.TrackMode.Normal, true)\n"
                                  << "local p = ARDOUR.LuaAPI.new_plugin(s, '" << d.product << "', ARDOUR.PluginType.LXVST, '')\n"
                                  << "assert(not p:isnil())\n"
                                  << "assert(tl:front():add_processor_by_index(p, 0, nil, true))\n"
                                  << "local rv, d = p:to_insert():plugin(0):get_parameter_descriptor(" << p
                                  << ", ARDOUR.ParameterDescriptor())\n"
                                  << "print('RANGE ' .. d[2].lower .. ' ' .. d[2].upper .. ' ' .. d[2].step)\n"
                                  << "ARDOUR.LuaAPI.set_processor_param(p, " << p << ", d[2].lower + " << nbr_steps - 2
                                  << " * d[2].step)\n"
                                  << "print('VALUE ' .. ARDOUR.LuaAPI.get_processor_param(p, " << p << ", true))\n"
                                  << "s:save_state('')\nclose_session()\n";
  std::ofstream(dir / "load.lua") << "local s = load_session('" << session << "', 'sess')\n"
                                  << "assert(s)\n"
                                  << "local p = s:route_by_name('t'):nth_plugin(0)\n"
                                  << "assert(not p:isnil())\n"
                                  << "print('VALUE ' .. ARDOUR.LuaAPI.get_processor_param(p, " << p << ", true))\n"
                                  << "close_session()\n";
  // The Lua tool is a shell script, and a shell takes the last of two entries of one name: the
  // variables go through env(1), which replaces them.
  const auto lua = [&](const char* script) {
    std::vector<std::string> argv = {"/usr/bin/env"};
    argv.insert(argv.end(), env.begin(), env.end());
    argv.insert(argv.end(), {LUA_TOOL, (dir / script).string()});
    return run_argv(argv);
  };
  const ProgramRun saved = lua("save.lua");
  const ProgramRun loaded = lua("load.lua");
  const std::vector<std::string> range = lines_of(saved.output, "RANGE ");
  const std::vector<std::string> before = lines_of(saved.output, "VALUE "), after = lines_of(loaded.output, "VALUE ");
  ASSERT_EQ(range.size(), 1u) << saved.output;
  ASSERT_EQ(before.size(), 1u) << saved.output;
  ASSERT_EQ(after.size(), 1u) << loaded.output;
  double lower = 0, upper = 0, step = 0;
  std::istringstream(range[0]) >> lower >> upper >> step;
  EXPECT_EQ(lower, 0.0);
  EXPECT_EQ(upper, 1.0) << range[0];
  EXPECT_NEAR(step, 1.0 / (nbr_steps - 1), 1e-6);
  const double want = double(nbr_steps - 2) / double(nbr_steps - 1);
  EXPECT_NEAR(std::stod(before[0]), want, 1e-5) << saved.output;
  EXPECT_NEAR(std::stod(after[0]), want, 1e-5) << loaded.output;
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ArdourSession, testing::ValuesIn(deliverables_of_form("vst2")), case_name);
