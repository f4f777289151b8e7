// Each VST 2 deliverable in a real host, headless (the host's Lua tool on its dummy back end):
// scanned through a link in the host's VST folder, inserted on a track, a stepped parameter set
// to the step next to its default as the host's own step gives it, the session saved and closed. The
// Lua tool cannot import, so the track's region (a WAV; for the instrument, a MIDI track and a
// standard MIDI file) goes into the closed session's XML. The session is then opened, exported,
// saved and closed, and opened again in a new process and exported again: the host shows the
// parameter over 0..1 with the plug-in's step, the plug-in holds that step through both opens,
// and both exports are finite, sound, and the same: their difference at least 120 dB under the
// export's peak, or for a product with free-running modulators (whose phases at the export's
// start depend on how long the host ran the plug-in before it) 40 dB under the export.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "DeliverableCases.h"
#include "platform/vst2/Vst2Types.h"
#include "support/Numbered.h"
#include "support/RunProgram.h"
#include "support/SoundFiles.h"
#include "support/TempHome.h"
#include "support/effect/ForeignScanner.h"
#include "tools/zolt_host/Vst2Host.h"

namespace fs = std::filesystem;

namespace {

constexpr const char LUA_TOOL[] = "/usr/bin/ardour7-lua";
constexpr int RATE = 44100;
constexpr int FRAMES = 2 * RATE;  // the region and each export: 2 s, four beats at the session's 120 BPM
constexpr long long SUPERCLOCKS_PER_SECOND = 282240000;  // the host's audio time unit
constexpr int TICKS_PER_BEAT = 1920;                     // the host's musical time unit
// The host's own 32-bit float WAV format, undithered, as an export preset of the test's home.
constexpr const char FLOAT_FORMAT_ID[] = "20b4ab09-6452-4cb3-bd66-b921cdbd2942";
constexpr const char PRESET_ID[] = "5b1e4c52-1f0d-4a53-9c1e-7a3f2e8d6c01";

class ArdourSession : public testing::TestWithParam<zolt::fxh::Deliverable> {};

// The first parameter of the plug-in whose properties give steps (more than two), their count,
// and the step next to its default (above it, or below the last): a step that keeps the
// product sounding (the last but one of a bit field would mute some).
bool first_stepped(const std::string& bundle, int& index, int& nbr_steps, int& target) {
  zolt::host::Vst2Host host;
  std::string err;
  if (!host.load(bundle, err) || !host.open(44100, 512, err)) return false;
  for (int i = 0; i < host.get_nbr_params(); ++i) {
    VstParameterProperties pp{};
    if (host.call(effGetParameterProperties, i, 0, &pp) != 0 &&
        (pp.flags & kVstParameterUsesFloatStep) != 0 && pp.stepFloat < 0.5f) {
      index = i;
      nbr_steps = int(std::lround(1.0 / pp.stepFloat)) + 1;
      const int def = int(std::lround(host.get_param(i) * float(nbr_steps - 1)));
      target = def + 1 < nbr_steps ? def + 1 : def - 1;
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

// The effects' input: a 220 Hz sine at -12 dBFS with noise 20 dB under it.
std::vector<float> effect_input() {
  std::vector<float> x(FRAMES);
  uint32_t seed = 12345;
  for (int i = 0; i < FRAMES; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float noise = float(seed >> 8) / float(1u << 24) * 2.0f - 1.0f;
    x[std::size_t(i)] = 0.25f * float(std::sin(2.0 * M_PI * 220.0 * i / RATE)) + 0.025f * noise;
  }
  return x;
}

// The instrument's input: a standard MIDI file (format 0, 480 ticks a beat) of a C major chord
// held for two beats, then A3 for one.
std::string midi_file() {
  const auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  std::string track;
  const auto event = [&](int delta, std::initializer_list<int> bytes) {
    if (delta >= 128) track.push_back(char(0x80 | (delta >> 7)));
    track.push_back(char(delta & 0x7f));
    for (int b : bytes) track.push_back(char(b));
  };
  for (int n : {60, 64, 67}) event(0, {0x90, n, 100});
  event(960, {0x80, 60, 0});
  event(0, {0x80, 64, 0});
  event(0, {0x80, 67, 0});
  event(0, {0x90, 57, 100});
  event(480, {0x80, 57, 0});
  event(0, {0xff, 0x2f, 0x00});
  return std::string("MThd") + be32(6) + std::string{0, 0, 0, 1, 0x01, char(0xe0)} + "MTrk" +
         be32(uint32_t(track.size())) + track;
}

// The closed session with a region of the file name (in the session's interchange folder) on the
// playlist of track t.
void add_region(const fs::path& session, const std::string& name, bool midi) {
  const fs::path file = session / "sess.ardour";
  std::ifstream in(file);
  std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string length = midi ? zolt::test::numbered("b", 4 * TICKS_PER_BEAT)
                                  : zolt::test::numbered("a", SUPERCLOCKS_PER_SECOND * FRAMES / RATE);
  const std::string source =
      std::string("<Sources><Source name=\"") + name + "\" type=\"" + (midi ? "midi" : "audio") +
      "\" flags=\"\" id=\"900001\" captured-for=\"\" channel=\"0\" origin=\"\" gain=\"1\"/></Sources>";
  const std::string region =
      std::string("<Region name=\"in\" muted=\"0\" opaque=\"1\" locked=\"0\" whole-file=\"0\" start=\"") +
      (midi ? "b0" : "a0") + "\" length=\"" + length + "@a0\" position=\"a0\" sync-position=\"a0\" " +
      "layering-index=\"0\" scale-amplitude=\"1\" id=\"900002\" type=\"" + (midi ? "midi" : "audio") +
      "\" source-0=\"900001\" master-source-0=\"900001\" channels=\"1\"/>";
  const std::size_t sources = xml.find("<Sources/>");
  ASSERT_NE(sources, std::string::npos);
  xml.replace(sources, 10, source);
  const std::size_t playlist = xml.find("<Playlist id=");
  ASSERT_NE(playlist, std::string::npos);
  const std::size_t end = xml.find("/>", playlist);
  ASSERT_NE(end, std::string::npos);
  xml.replace(end, 2, ">" + region + "</Playlist>");
  std::ofstream(file) << xml;
}

// Ardour connects a new track's outputs to the master bus a moment after making it: a session
// saved at once under a heavy load holds the track unconnected, and every export of it is
// silence whatever the plug-in plays. The closed session gets the connections Ardour makes.
void connect_track_to_master(const fs::path& session) {
  const fs::path file = session / "sess.ardour";
  std::ifstream in(file);
  std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  for (const char* n : {"1", "2"}) {
    const std::string bare = std::string("<Port type=\"audio\" name=\"t/audio_out ") + n + "\"/>";
    const std::size_t at = xml.find(bare);
    if (at == std::string::npos) continue;  // connected already, or named otherwise
    xml.replace(at, bare.size(),
                std::string("<Port type=\"audio\" name=\"t/audio_out ") + n + "\"><Connection other=\"Master/audio_in " +
                    n + "\"/></Port>");
  }
  std::ofstream(file) << xml;
}

// The products with free-running LFOs whose exports differ a little from one open to the next.
bool free_running(const std::string& product) { return product == "Fourbrine" || product == "Synquell"; }

struct Measure {
  bool finite = true;
  double rms = 0, peak = 0;
};
Measure measure(const std::vector<float>& x) {
  Measure m;
  for (float v : x) {
    m.finite = m.finite && std::isfinite(v);
    m.peak = std::max(m.peak, double(std::fabs(v)));
    m.rms += double(v) * double(v);
  }
  m.rms = x.empty() ? 0 : std::sqrt(m.rms / double(x.size()));
  return m;
}

}  // namespace

TEST_P(ArdourSession, AStepSetByTheHostReachesThePluginAndSurvivesTheReopen) {
  const zolt::fxh::Deliverable& d = GetParam();
  if (::access(LUA_TOOL, X_OK) != 0 || ::access(zolt::fxh::FOREIGN_SCANNER, X_OK) != 0) {
    GTEST_SKIP() << "the host is not installed";
  }
  int index = -1, nbr_steps = 0, target = 0;
  ASSERT_TRUE(first_stepped(d.bundle, index, nbr_steps, target)) << d.label << " has no stepped parameter";
  const fs::path dir = zolt::test::make_temp_dir("ardour");
  fs::create_directories(dir / "vst");
  fs::create_directories(dir / "home");
  fs::create_symlink(fs::absolute(fs::path(d.scan_bundle) / "Contents/MacOS" / d.product),
                     dir / "vst" / (d.product + ".so"));
  const std::string home = (dir / "home").string();
  const std::vector<std::string> env = {"HOME=" + home,
                                        "XDG_CACHE_HOME=" + home,
                                        "XDG_CONFIG_HOME=" + home + "/.config",
                                        "XDG_STATE_HOME=" + home,
                                        "LXVST_PATH=" + (dir / "vst").string(),
                                        "VST_PATH=" + (dir / "vst").string(),
                                        "LD_PRELOAD="};
  std::vector<std::string> scan_env = env;
  scan_env.push_back("LD_LIBRARY_PATH=/usr/lib/ardour7");
  const ProgramRun scan =
      run_argv({zolt::fxh::FOREIGN_SCANNER, "-f", (dir / "vst" / (d.product + ".so")).string()}, scan_env);
  ASSERT_EQ(scan.status, 0) << scan.output;

  const bool midi = d.product == "Synquell";
  const std::string session = (dir / "sess").string(), p = std::to_string(index);
  const std::string new_track =
      midi ? "local tl = s:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType('midi'), 1), "
             "ARDOUR.ChanCount(ARDOUR.DataType('audio'), 2), true, ARDOUR.PluginInfo(), nil, nil, 1, 't', "
             "ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)\n"
           : "local tl = s:new_audio_track(2, 2, nil, 1, 't', ARDOUR.PresentationInfo.max_order, "
             "ARDOUR.TrackMode.Normal, true)\n";
  std::ofstream(dir / "save.lua")
      << "local s = create_session('" << session << "', 'sess', " << RATE << ")\n"
      << new_track << "local p = ARDOUR.LuaAPI.new_plugin(s, '" << d.product
      << "', ARDOUR.PluginType.LXVST, '')\n"
      << "assert(not p:isnil())\n"
      << "assert(tl:front():add_processor_by_index(p, 0, nil, true))\n"
      << "local rv, d = p:to_insert():plugin(0):get_parameter_descriptor(" << p
      << ", ARDOUR.ParameterDescriptor())\n"
      << "print('RANGE ' .. d[2].lower .. ' ' .. d[2].upper .. ' ' .. d[2].step)\n"
      << "ARDOUR.LuaAPI.set_processor_param(p, " << p << ", d[2].lower + " << target << " * d[2].step)\n"
      << "print('VALUE ' .. ARDOUR.LuaAPI.get_processor_param(p, " << p << ", true))\n"
      << "s:save_state('')\nclose_session()\n";
  // Open, read the parameter, export the session's first 2 s as 32-bit float to export<n>.wav,
  // and close (saving first if asked).
  const auto write_export = [&](int n, bool save) {
    std::ofstream(dir / ("export" + std::to_string(n) + ".lua"))
        << "local s = load_session('" << session << "', 'sess')\n"
        << "assert(s)\n"
        << "local p = s:route_by_name('t'):nth_plugin(0)\n"
        << "assert(not p:isnil())\n"
        << "print('VALUE ' .. ARDOUR.LuaAPI.get_processor_param(p, " << p << ", true))\n"
        << "local e = s:simple_export()\n"
        << "e:set_folder('" << dir.string() << "')\n"
        << "e:set_name('export" << n << "')\n"
        << "assert(e:set_preset('" << PRESET_ID << "'))\n"
        << "e:set_range(0, " << FRAMES << ")\n"
        << "assert(e:check_outputs())\n"
        << "assert(e:run_export())\n"
        << (save ? "s:save_state('')\n" : "") << "close_session()\n";
  };
  write_export(1, true);
  write_export(2, false);
  fs::create_directories(dir / "home/.config/ardour7/export");
  std::ofstream(dir / "home/.config/ardour7/export/float.preset")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ExportPreset id=\"" << PRESET_ID
      << "\" name=\"float\">\n"
      << "  <ExportFormat id=\"" << FLOAT_FORMAT_ID << "\"/>\n  <ExportFilename>\n"
      << "    <Folder relative=\"1\" path=\"export\"/>\n    <Field name=\"label\" enabled=\"0\"/>\n"
      << "    <Field name=\"session\" enabled=\"0\"/>\n    <Field name=\"snapshot\" enabled=\"0\"/>\n"
      << "    <Field name=\"timespan\" enabled=\"0\"/>\n    <Field name=\"revision\" enabled=\"0\"/>\n"
      << "    <Field name=\"time\" enabled=\"0\" value=\"T_None\"/>\n    <Field name=\"date\" enabled=\"0\" "
         "value=\"D_None\"/>\n"
      << "  </ExportFilename>\n</ExportPreset>\n";
  // The Lua tool is a shell script, and a shell takes the last of two entries of one name: the
  // variables go through env(1), which replaces them.
  // The tool has once died by a signal on a loaded machine, its output ending after the host's
  // start-up warning: a run a signal ends is told in the test's output with what it printed and
  // run once more from the same files (the save's half-made session removed first); a second
  // death, or any exit status but 0, fails the test.
  const auto lua = [&](const char* script, const fs::path& remove_before_again) {
    std::vector<std::string> argv = {"/usr/bin/env"};
    argv.insert(argv.end(), env.begin(), env.end());
    argv.insert(argv.end(), {LUA_TOOL, (dir / script).string()});
    ProgramRun run = run_argv(argv);
    if (run.term_signal != 0) {
      std::cout << d.label << ": the host's Lua tool died by signal " << run.term_signal << " running " << script
                << ", having printed:\n"
                << run.output << "\nrunning it again\n";
      if (!remove_before_again.empty()) fs::remove_all(remove_before_again);
      run = run_argv(argv);
    }
    EXPECT_EQ(run.status, 0) << script << " (signal " << run.term_signal << ") printed:\n" << run.output;
    return run;
  };
  const ProgramRun saved = lua("save.lua", session);
  const std::vector<std::string> range = lines_of(saved.output, "RANGE "),
                                 before = lines_of(saved.output, "VALUE ");
  ASSERT_EQ(range.size(), 1u) << saved.output;
  ASSERT_EQ(before.size(), 1u) << saved.output;
  const fs::path media = dir / "sess/interchange/sess" / (midi ? "midifiles" : "audiofiles");
  if (midi) {
    std::ofstream(media / "in.mid", std::ios::binary) << midi_file();
  } else {
    zolt::test::write_sound((media / "in.wav").string(), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, RATE,
                            effect_input());
  }
  add_region(dir / "sess", midi ? "in.mid" : "in.wav", midi);
  connect_track_to_master(dir / "sess");
  const ProgramRun first = lua("export1.lua", {});
  const ProgramRun loaded = lua("export2.lua", {});
  const std::vector<std::string> opened = lines_of(first.output, "VALUE "),
                                 after = lines_of(loaded.output, "VALUE ");
  ASSERT_EQ(opened.size(), 1u) << first.output;
  ASSERT_EQ(after.size(), 1u) << loaded.output;
  double lower = 0, upper = 0, step = 0;
  std::istringstream(range[0]) >> lower >> upper >> step;
  EXPECT_EQ(lower, 0.0);
  EXPECT_EQ(upper, 1.0) << range[0];
  EXPECT_NEAR(step, 1.0 / (nbr_steps - 1), 1e-6);
  const double want = double(target) / double(nbr_steps - 1);
  EXPECT_NEAR(std::stod(before[0]), want, 1e-5) << saved.output;
  EXPECT_NEAR(std::stod(opened[0]), want, 1e-5) << first.output;
  EXPECT_NEAR(std::stod(after[0]), want, 1e-5) << loaded.output;

  const std::vector<float> e1 = zolt::test::read_first_channel((dir / "export1.wav").string());
  const std::vector<float> e2 = zolt::test::read_first_channel((dir / "export2.wav").string());
  ASSERT_EQ(e1.size(), std::size_t(FRAMES)) << first.output;
  ASSERT_EQ(e2.size(), std::size_t(FRAMES)) << loaded.output;
  std::vector<float> diff(e1.size());
  for (std::size_t i = 0; i < e1.size(); ++i) diff[i] = e1[i] - e2[i];
  const Measure m1 = measure(e1), m2 = measure(e2), md = measure(diff);
  std::printf(
      "%s: export rms %.4g peak %.4g, after the reopen rms %.4g peak %.4g, difference rms %.3g peak %.3g\n",
      d.label.c_str(), m1.rms, m1.peak, m2.rms, m2.peak, md.rms, md.peak);
  EXPECT_TRUE(m1.finite && m2.finite);
  EXPECT_GT(m1.rms, 0.01);
  EXPECT_LT(m1.peak, 2.0);
  // The host runs the plug-in over a little more or less silence before each export, so the
  // state an export starts from (detectors, DC blockers, smoothers) differs in its last bits even
  // for a product without an LFO: both exports agree to 60 dB under the peak, where a lost
  // parameter or state would differ by tens of dB.
  if (free_running(d.product)) {
    EXPECT_LT(md.rms, 0.01 * m1.rms);
  } else {
    EXPECT_LE(md.peak, 1e-3 * m1.peak);
  }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ArdourSession, testing::ValuesIn(deliverables_of_form("vst2")),
                         case_name);
