#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "OpenHost.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/WindowServer.h"
#include "support/TempHome.h"
#include "support/TextFile.h"
#include "support/RunProgram.h"
#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Editor.h"
#include "tools/zolt_host/Input.h"

using zolt::host::AUHost;
using zolt::host::MidiEvent;

namespace {

const std::vector<MidiEvent> NOTES = {{300, 0x90, 60, 100}, {4000, 0x80, 60, 0}, {5000, 0x90, 72, 80}};

using zolt::test::open_host;

double rms(const std::vector<float>& v, std::size_t a, std::size_t b) {
  double s = 0;
  for (std::size_t i = a; i < b; ++i) s += double(v[i]) * v[i];
  return std::sqrt(s / double(b - a));
}

}  // namespace

// The host and the bundle it loaded read one up-time clock: freezing and advancing it in the
// host moves the bundle's time too, so tests drive the bundle's timeouts without waiting.
TEST(ZoltHost, TheBundleReadsTheHostsClock) {
  AUHost host;
  open_host(host);
  void* so = dlopen(ZOLT_TEST_BUNDLE "/Contents/MacOS/Testtone", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(so, nullptr) << dlerror();
  auto bundle_up_time = reinterpret_cast<AbsoluteTime (*)()>(dlsym(so, "UpTime"));
  ASSERT_NE(bundle_up_time, nullptr);
  auto ns = [](AbsoluteTime t) { return (std::uint64_t(t.hi) << 32) | t.lo; };
  zolt_test_clock_set(777000000000ULL);
  EXPECT_EQ(ns(bundle_up_time()), 777000000000ULL);
  zolt_test_clock_advance(500000000ULL);
  EXPECT_EQ(ns(bundle_up_time()), 777500000000ULL);
  zolt_test_clock_release();
  EXPECT_NE(ns(bundle_up_time()), 777500000000ULL);
  dlclose(so);
}

TEST(ZoltHost, OpenQueryRenderSaveReopenRestoreRenderTheSame) {
  std::string xml;
  std::vector<std::vector<float>> first;
  std::vector<float> values;
  {
    AUHost host;
    open_host(host);
    std::vector<zolt::host::ParamDesc> params;
    ASSERT_EQ(host.list_params(params), 0);
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].name, "Gain");
    EXPECT_EQ(params[3].name, "Wave");
    EXPECT_EQ(host.get_value_text(0), "-12.0");
    ASSERT_EQ(host.set_param(0, 0.7f), 0);
    ASSERT_EQ(host.set_param(1, 0.42f), 0);
    ASSERT_EQ(host.set_param(3, 1.0f), 0);
    for (AudioUnitParameterID id = 0; id < 4; ++id) {
      float v = 0;
      host.get_param(id, v);
      values.push_back(v);
    }
    ASSERT_EQ(host.save_state(xml), 0);
    ASSERT_EQ(host.render(12000, 256, NOTES, first), 0);
    host.close();
  }
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(rms(first[0], 0, 300), 0.0);
  EXPECT_GT(rms(first[0], 300, 4000), 0.1);
  EXPECT_EQ(rms(first[0], 4000, 5000), 0.0);

  AUHost again;
  open_host(again);
  ASSERT_EQ(again.restore_state(xml), 0);
  for (AudioUnitParameterID id = 0; id < 4; ++id) {
    float v = 0;
    again.get_param(id, v);
    EXPECT_EQ(v, values[id]) << id;
  }
  std::vector<std::vector<float>> second;
  ASSERT_EQ(again.render(12000, 256, NOTES, second), 0);
  EXPECT_EQ(first, second);
}

TEST(ZoltHost, BadStatesAreRefusedAndTheUnitGoesOn) {
  AUHost host;
  open_host(host);
  std::string xml;
  ASSERT_EQ(host.save_state(xml), 0);
  EXPECT_NE(host.restore_state(xml.substr(0, xml.size() / 2)), 0);
  std::string corrupt = xml;
  const std::size_t pos = corrupt.find("<key>Object Chunk</key>");
  ASSERT_NE(pos, std::string::npos);
  const std::size_t data = corrupt.find("<data>", pos) + 6;
  corrupt.replace(data, corrupt.find("</data>", data) - data, "AAAA");
  EXPECT_EQ(host.restore_state(corrupt), kAudioUnitErr_InvalidPropertyValue);
  std::vector<std::vector<float>> out;
  EXPECT_EQ(host.render(1024, 256, {{0, 0x90, 60, 100}}, out), 0);
  EXPECT_GT(rms(out[0], 0, 1024), 0.01);
}

TEST(ZoltHost, GuiLessHostHearsNoEventsOfItsOwnAutomation) {
  AUHost host;
  open_host(host);
  host.set_param(0, 0.3f);
  host.pump(1.0);
  EXPECT_TRUE(host.use_heard_events().empty());
}

// The noise a render feeds is one stream per signal channel whatever the host's blocks: a run
// in uneven blocks (across the generator's inner chunks) gives what one long block gives, a mono
// signal feeds every input the same, and a stereo signal into one input still moves its second
// channel on, so the frames after it match a stereo run's.
TEST(ZoltHost, NoiseIsOneStreamPerChannelWhateverTheBlocks) {
  constexpr long len = 1300;
  auto run = [&](int sig_chn, int nbr_inputs, const std::vector<long>& blocks) {
    zolt::host::InputSource src;
    src.set_channels(sig_chn);
    src.set_noise(11, 0.5);
    std::vector<std::vector<float>> out(std::size_t(nbr_inputs), std::vector<float>(std::size_t(len), 9.0f));
    long pos = 0;
    for (std::size_t k = 0; pos < len; ++k) {
      const long n = std::min(blocks[k % blocks.size()], len - pos);
      std::vector<float*> ptr;
      for (auto& c : out) ptr.push_back(c.data() + pos);
      src.fill(ptr.data(), nbr_inputs, n);
      pos += n;
    }
    return out;
  };
  const auto whole = run(2, 2, {len});
  ASSERT_NE(whole[0], whole[1]);
  float peak = 0;
  for (float v : whole[0]) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.49f);
  EXPECT_LE(peak, 0.5f);
  for (const std::vector<long>& blocks : std::vector<std::vector<long>>{{1}, {7, 300, 1}, {255, 2, 257}, {512}}) {
    EXPECT_EQ(run(2, 2, blocks), whole) << blocks[0];
  }
  const auto mono = run(1, 2, {7, 300});
  EXPECT_EQ(mono[0], whole[0]);
  EXPECT_EQ(mono[1], whole[0]);
  // a stereo signal into one input: the first channel only, the second moved on all the same
  zolt::host::InputSource src;
  src.set_noise(11, 0.5);
  std::vector<float> one(static_cast<std::size_t>(len)), two(2 * static_cast<std::size_t>(len));
  float* p1[1] = {one.data()};
  src.fill(p1, 1, 700);
  float* p2[2] = {two.data(), two.data() + len};
  src.fill(p2, 2, len - 700);
  EXPECT_TRUE(std::equal(one.begin(), one.begin() + 700, whole[0].begin()));
  EXPECT_TRUE(std::equal(two.begin(), two.begin() + (len - 700), whole[0].begin() + 700));
  EXPECT_TRUE(std::equal(two.begin() + len, two.begin() + len + (len - 700), whole[1].begin() + 700));
}

TEST(ZoltHost, MidiText) {
  struct Case {
    const char* text;
    bool ok;
    std::size_t nbr;
  };
  const Case cases[] = {
      {"0 on 0 60 100\n10 off 0 60\n", true, 2},
      {"# only a comment\n\n", true, 0},
      {"5 cc 15 7 127 # volume\n", true, 1},
      {"5 raw 0xF8 0 0\n", true, 1},
      {"5 on 16 60 100\n", false, 0},
      {"5 on 0 128 100\n", false, 0},
      {"-1 on 0 60 100\n", false, 0},
      {"5 bend 0 1 2\n", false, 0},
      {"5 on 0 60\n", false, 0},
      {"x on 0 60 100\n", false, 0},
      {"100000000000000000000 on 0 60 100\n", false, 0},  // past what a frame number holds
  };
  for (const Case& c : cases) {
    std::vector<MidiEvent> ev;
    std::string err;
    EXPECT_EQ(zolt::host::parse_midi_text(c.text, ev, err), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(ev.size(), c.nbr) << c.text;
    }
  }
  std::vector<MidiEvent> ev;
  std::string err;
  ASSERT_TRUE(zolt::host::parse_midi_text("20 off 0 60\n10 on 0 60 1\n", ev, err));
  EXPECT_EQ(ev[0].frame, 10);
  EXPECT_EQ(ev[0].status, 0x90);
}

namespace {

std::string be(uint32_t v, int n) {
  std::string s;
  for (int i = n - 1; i >= 0; --i) s.push_back(char((v >> (8 * i)) & 0xFF));
  return s;
}

std::string chunk(const char* id, const std::string& body) { return std::string(id, 4) + be(uint32_t(body.size()), 4) + body; }

// Format 1, 96 ticks a quarter: a tempo track (quarter = 0.25 s from tick 0), a note track with
// running status.
std::string smf() {
  const std::string tempo = std::string("\x00\xFF\x51\x03", 4) + be(250000, 3) + std::string("\x00\xFF\x2F\x00", 4);
  const std::string notes = std::string("\x60\x90\x3C\x64", 4) + std::string("\x60\x3C\x00", 3) +
                            std::string("\x81\x40\xC0\x05", 4) + std::string("\x00\xFF\x2F\x00", 4);
  return chunk("MThd", be(1, 2) + be(2, 2) + be(96, 2)) + chunk("MTrk", tempo) + chunk("MTrk", notes);
}

}  // namespace

TEST(ZoltHost, StandardMidiFile) {
  std::vector<MidiEvent> ev;
  std::string err;
  ASSERT_TRUE(zolt::host::parse_midi(smf(), 48000, ev, err)) << err;
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].frame, 12000);
  EXPECT_EQ(ev[0].status, 0x90);
  EXPECT_EQ(ev[1].frame, 24000);
  EXPECT_EQ(ev[1].data_2, 0);  // running status
  EXPECT_EQ(ev[2].frame, 48000);
  EXPECT_EQ(ev[2].status, 0xC0);

  const std::string good = smf();
  const std::string bad[] = {
      good.substr(0, 10),                                                              // cut header
      good.substr(0, good.size() - 3),                                                 // cut track
      chunk("MThd", be(2, 2) + be(1, 2) + be(96, 2)),                                  // format 2
      chunk("MThd", be(0, 2) + be(1, 2) + be(96, 2)) + chunk("MTrk", "\xFF\xFF\xFF\xFF\x7F\x90\x3C\x64"),  // long delta
      chunk("MThd", be(0, 2) + be(1, 2) + be(96, 2)) + chunk("MTrk", std::string("\x00\x3C\x64", 3)),      // no status
      chunk("MThd", be(0, 2) + be(1, 2) + be(0, 2)),                                   // zero division
  };
  for (const std::string& b : bad) {
    EXPECT_FALSE(zolt::host::parse_midi(b, 48000, ev, err)) << b.size();
  }
}

// The program itself, as a user runs it: arguments it cannot honour are an error message and a
// non-zero exit, and long renders go to the file in blocks.
namespace {

ProgramRun run_program(const std::vector<std::string>& args) {
  std::vector<std::string> all = {ZOLT_HOST_PROGRAM, ZOLT_TEST_BUNDLE};
  all.insert(all.end(), args.begin(), args.end());
  return run_argv(all);
}

long wav_frames(const std::string& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (f == nullptr) return -1;
  sf_close(f);
  return long(info.frames);
}

}  // namespace

TEST(ZoltHostProgram, ArgumentsItCannotHonourAreAnErrorAndANonZeroExit) {
  const std::string dir = zolt::test::make_temp_dir("args");
  const std::string far_midi = dir + "/far.txt";
  zolt::test::write_all(far_midi, "100000000000000000000 on 0 60 100\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--seconds", "1e9"}, "--seconds 1e9"},
      {{"--frames", "1e30"}, "--frames 1e30"},
      {{"--frames", "-1"}, "--frames -1"},
      {{"--frames", "100.5"}, "--frames 100.5"},
      {{"--seconds", "nan"}, "--seconds nan"},
      {{"--rate", "inf"}, "--rate inf"},
      {{"--tempo", "nan"}, "--tempo nan"},
      {{"--block", "0"}, "--block 0"},
      {{"--channels", "3"}, "--channels 3"},
      {{"--set", "0=nan"}, "--set 0=nan"},
      {{"--set", "1e30=1"}, "--set 1e30=1"},
      {{"--set", "99=0.5"}, "no parameter 99"},
      {{"--set", "3=7"}, "--set 3=7: the value is outside the parameter's range [0, 1]"},
      {{"--set", "0=1e30"}, "--set 0=1e30: the value is outside the parameter's range [0, 1]"},
      {{"--set", "1=-0.001"}, "--set 1=-0.001: the value is outside"},
      {{"--midi", far_midi}, "MIDI text line 1"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = run_program(c.args);
    EXPECT_GT(run.status, 0) << c.args[0] << " " << c.args[1] << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.message << "\n" << run.output;
  }
  // The same program runs when the arguments are good.
  EXPECT_EQ(run_program({"--set", "3=1", "--frames", "1000"}).status, 0);
  EXPECT_EQ(run_program({"--set", "0=0", "--set", "1=1", "--frames", "1000"}).status, 0);
}

TEST(ZoltHostProgram, HelpPrintsTheUsageAndExitsWithZero) {
  for (const std::vector<std::string>& argv : {std::vector<std::string>{ZOLT_HOST_PROGRAM, "--help"},
                                               std::vector<std::string>{ZOLT_HOST_PROGRAM, ZOLT_TEST_BUNDLE, "--help"}}) {
    const ProgramRun run = run_argv(argv);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.rfind("usage: zolt_host <bundle>", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("--gui-script FILE"), std::string::npos) << run.output;
  }
  // Without arguments the usage is an error.
  EXPECT_EQ(run_argv({ZOLT_HOST_PROGRAM}).status, 2);
}

// A GUI script's renders go to the WAV file of --out, before the render of --frames; both
// forms of the test product. A note played in the script sounds in the file.
TEST(ZoltHostProgram, GuiScriptRendersGoToTheOutputFile) {
  const std::string dir = zolt::test::make_temp_dir("script_out");
  const std::string script = dir + "/gui.txt";
  zolt::test::write_all(script, "midi 0x90 69 100\nrender 4410\nmidi 0x80 69 0\nrender 590\n");
  for (const char* bundle : {ZOLT_TEST_BUNDLE, ZOLT_TEST_VST_BUNDLE}) {
    SCOPED_TRACE(bundle);
    const std::string wav = dir + "/out.wav";
    const ProgramRun run =
        run_argv({ZOLT_HOST_PROGRAM, bundle, "--gui-script", script, "--frames", "1000", "--out", wav});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(wav_frames(wav), 4410 + 590 + 1000);
    SF_INFO info{};
    SNDFILE* f = sf_open(wav.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    std::vector<float> x(std::size_t(info.frames * info.channels));
    sf_readf_float(f, x.data(), info.frames);
    sf_close(f);
    double peak = 0;
    for (std::size_t i = 0; i < 4410 * std::size_t(info.channels); ++i) peak = std::max(peak, double(std::fabs(x[i])));
    EXPECT_GT(peak, 0.01);
  }
}

TEST(ZoltHostProgram, SecondsCountAtTheRateGivenAnywhereOnTheLine) {
  const std::string dir = zolt::test::make_temp_dir("seconds");
  ASSERT_EQ(run_program({"--seconds", "0.5", "--rate", "48000", "--out", dir + "/a.wav"}).status, 0);
  ASSERT_EQ(run_program({"--rate", "48000", "--seconds", "0.5", "--out", dir + "/b.wav"}).status, 0);
  EXPECT_EQ(wav_frames(dir + "/a.wav"), 24000);
  EXPECT_EQ(wav_frames(dir + "/b.wav"), 24000);
}

TEST(ZoltHostProgram, LongRendersStreamToTheFile) {
  const std::string dir = zolt::test::make_temp_dir("long");
  const long long_frames = 4800000;  // 100 s: 38 MB of samples in the file
  const ProgramRun short_run =
      run_program({"--rate", "48000", "--block", "1024", "--frames", "48000", "--out", dir + "/s.wav"});
  const ProgramRun long_run = run_program({"--rate", "48000", "--block", "1024", "--frames",
                                           std::to_string(long_frames), "--out", dir + "/l.wav"});
  ASSERT_EQ(short_run.status, 0) << short_run.output;
  ASSERT_EQ(long_run.status, 0) << long_run.output;
  EXPECT_EQ(wav_frames(dir + "/l.wav"), long_frames);
  EXPECT_LT(long_run.max_rss_kb - short_run.max_rss_kb, 16 * 1024) << "the whole render was held in memory";
}

// Log lines name their source file from the top of the source tree, never the build machine's
// folders.
TEST(ZoltHost, LogLinesNameSourceFilesRelativeToTheSourceTree) {
  {
    AUHost host;
    open_host(host);
  }
  const std::string log =
      zolt::test::read_all(zolt::test::temp_home() + "/.local/state/Logs/Zolt Werks Testtone AU.log.txt");
  ASSERT_NE(log.find("AUComImpl::AUComImpl entry..."), std::string::npos) << log;
  EXPECT_NE(log.find("\tsrc/lib/rezi/rezi_aucocoa/AUComImpl.cpp, "), std::string::npos) << log;
  EXPECT_EQ(log.find("\t" ZOLT_SOURCE_ROOT "/src/"), std::string::npos) << log;
}

namespace {

void pump_host(void* user, double seconds) { static_cast<AUHost*>(user)->pump(seconds); }

}  // namespace

TEST(ZoltHost, EditorShowsItsPicturesAndTextAndItsEditsReachTheHost) {
  AUHost host;
  open_host(host);
  zolt::host::Editor editor;
  std::string err;
  ASSERT_TRUE(editor.open(host.use_unit(), err)) << err;
  host.clear_heard_events();
  // Type a gain into its box, then pick the square wave from the waveform's popup.
  ASSERT_TRUE(editor.run_script("click 30 45\ntype -6.5\nkey return\nmenu Square\nclick 30 85\npump 0.05\n",
                                pump_host, &host, err))
      << err;
  EXPECT_FALSE(editor.run_script("click 1\n", pump_host, &host, err));
  EXPECT_EQ(err, "editor script line 1 cannot be read");
  const std::string path = zolt::test::make_temp_dir() + "/editor.png";
  ASSERT_TRUE(editor.write_png(path, err)) << err;
  editor.close();
  EXPECT_FALSE(editor.write_png(path, err));

  std::vector<uint32_t> pixels;
  int w = 0;
  int h = 0;
  ASSERT_TRUE(platform::cocoa::read_png(path, pixels, w, h, err)) << err;
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 200);
  const auto at = [&](int x, int y) { return pixels[std::size_t(y) * 320 + std::size_t(x)]; };
  EXPECT_EQ(at(5, 5), 0x203040u);      // background
  EXPECT_EQ(at(270, 30), 0xC08020u);   // logo
  // White text of full coverage over the background: each channel d + (((255 - d) * 255) >> 8).
  EXPECT_EQ(at(21, 44), 0xFEFEFEu);    // the first glyph of "-6.5"
  EXPECT_EQ(at(21, 40), 0x203040u);    // the glyph's blank top row
  EXPECT_EQ(at(20 + 6 * 4 + 1, 44), 0x203040u);  // after the fourth glyph
  EXPECT_EQ(at(20 + 6 * 5 + 1, 84), 0xFEFEFEu);  // "Square": the sixth glyph

  bool gain_heard = false;
  bool wave_heard = false;
  for (const auto& e : host.use_heard_events()) {
    if (e.type != kAudioUnitEvent_ParameterValueChange) continue;
    if (e.id == 0 && std::fabs(e.value - (60.0f - 6.5f) / 60.0f) < 1e-5f) gain_heard = true;
    if (e.id == 3 && e.value == 1.0f) wave_heard = true;
  }
  EXPECT_TRUE(gain_heard);
  EXPECT_TRUE(wave_heard);
  EXPECT_EQ(host.get_value_text(0), "-6.5");
  EXPECT_EQ(host.get_value_text(3), "Square");
}

TEST(ZoltHost, EditorsOfTheGainAndTheHiddenPlaceholdersDriveTheUnit) {
  AUHost host;
  open_host(host);
  const std::vector<MidiEvent> note = {{0, 0x90, 60, 100}};
  std::vector<std::vector<float>> before;
  ASSERT_EQ(host.render(4096, 256, note, before), 0);
  zolt::host::Editor editor;
  std::string err;
  ASSERT_TRUE(editor.open(host.use_unit(), err)) << err;
  host.clear_heard_events();
  // A gain typed into the main-parameter editor's value box (at 140, 130).
  ASSERT_TRUE(editor.run_script("click 145 135\ntype -30\nkey return\npump 0.6\npump 0.6\n", pump_host, &host, err))
      << err;
  std::vector<AudioUnitEventType> types;
  for (const auto& e : host.use_heard_events()) {
    EXPECT_EQ(e.id, 0u);
    types.push_back(e.type);
  }
  // The gesture opens with the typed change and closes half a second of the host's time later.
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[0], kAudioUnitEvent_BeginParameterChangeGesture);
  EXPECT_EQ(types[1], kAudioUnitEvent_ParameterValueChange);
  EXPECT_EQ(types[2], kAudioUnitEvent_EndParameterChangeGesture);
  EXPECT_NEAR(host.use_heard_events()[1].value, 30.0f / 60.0f, 1e-6f);
  EXPECT_EQ(host.get_value_text(0), "-30.0");
  std::vector<std::vector<float>> after;
  ASSERT_EQ(host.render(4096, 256, note, after), 0);
  // -12 dB to -30 dB: 18 dB down.
  const double drop = 20 * std::log10(rms(after[0], 2048, 4096) / rms(before[0], 2048, 4096));
  EXPECT_NEAR(drop, -18.0, 0.5);

  // A hidden value typed into the second slot's box: no host event.
  host.clear_heard_events();
  ASSERT_TRUE(editor.run_script("click 75 155\ntype 0.5\nkey return\npump 0.1\n", pump_host, &host, err)) << err;
  EXPECT_TRUE(host.use_heard_events().empty());
  const std::string path = zolt::test::make_temp_dir() + "/editors.png";
  ASSERT_TRUE(editor.write_png(path, err)) << err;
  editor.close();
  std::vector<uint32_t> pixels;
  int w = 0;
  int h = 0;
  ASSERT_TRUE(platform::cocoa::read_png(path, pixels, w, h, err)) << err;
  const auto at = [&](int x, int y) { return pixels[std::size_t(y) * 320 + std::size_t(x)]; };
  EXPECT_EQ(at(141, 134), 0xFEFEFEu);           // "-30.0" in the value box
  EXPECT_EQ(at(140 + 6 * 5 + 1, 134), 0x203040u);  // five glyphs
  EXPECT_EQ(at(141, 114), 0xFEFEFEu);           // "Gain" in the name box
  EXPECT_EQ(at(140 + 6 * 4 + 1, 114), 0x203040u);
}

// The host's clock when each heard event came: pumps in 10 ms steps note it.
struct TimedHost {
  AUHost host;
  std::vector<double> when;
  static void pump(void* user, double seconds) {
    auto& t = *static_cast<TimedHost*>(user);
    t.host.pump(seconds);
    t.when.resize(t.host.use_heard_events().size(), t.host.get_clock());
  }
};

// A drag's gesture closes when the button goes up; a typed value, which holds the parameter
// without a release, closes its gesture half a second of the host's time after the change.
TEST(ZoltHost, GesturesCloseOnTheHostsClock) {
  TimedHost t;
  open_host(t.host);
  zolt::host::Editor editor;
  std::string err;
  ASSERT_TRUE(editor.open(t.host.use_unit(), err)) << err;
  const auto& heard = t.host.use_heard_events();
  const auto check = [&](const char* script, double after_last_change, double before) {
    t.host.clear_heard_events();
    t.when.clear();
    const double start = t.host.get_clock();
    ASSERT_TRUE(editor.run_script(script, TimedHost::pump, &t, err)) << err;
    ASSERT_GE(heard.size(), 3u) << script;
    ASSERT_EQ(t.when.size(), heard.size());
    EXPECT_EQ(heard.front().type, kAudioUnitEvent_BeginParameterChangeGesture) << script;
    for (std::size_t i = 1; i + 1 < heard.size(); ++i) EXPECT_EQ(heard[i].type, kAudioUnitEvent_ParameterValueChange);
    EXPECT_EQ(heard.back().type, kAudioUnitEvent_EndParameterChangeGesture) << script;
    for (const auto& e : heard) EXPECT_EQ(e.id, 0u);
    const double end = t.when.back() - start;
    EXPECT_GE(t.when.back() - t.when[heard.size() - 2], after_last_change - 1e-9) << script;
    EXPECT_LE(end, before) << script;
    EXPECT_GE(end, before - 0.03) << script;
  };
  // The gain knob of the main-parameter editor, at 210, 30: up at 0.3 s, closed at the next tick.
  check("move 225 45\ndown\ndrag 0 -20\npump 0.3\nup\npump 1\n", 0.0, 0.32);
  EXPECT_GT(heard[heard.size() - 2].value, 0.8f);  // above the default gain
  // Its value box: the change at the first tick, the end 0.5 s later.
  check("click 145 135\ntype -30\nkey return\npump 1\n", 0.5, 0.52);
  editor.close();
}

namespace {

// Renders and receives MIDI for the GUI script through the host library.
struct RecordingScriptHost : zolt::host::AUScriptHost {
  using AUScriptHost::AUScriptHost;
  bool render(long frames, std::string& err) override {
    rendered += frames;
    return AUScriptHost::render(frames, err);
  }
  long rendered = 0;
};

}  // namespace

TEST(ZoltHost, GuiScriptDrivesTheEditorRendersAndReportsTheLineItCannotRun) {
  AUHost host;
  open_host(host);
  zolt::host::Editor editor;
  std::string err;
  ASSERT_TRUE(editor.open(host.use_unit(), err)) << err;
  host.clear_heard_events();
  RecordingScriptHost script_host(host, 256);
  const std::string dir = zolt::test::make_temp_dir("gui");
  const std::string script = "menu Square\ndown 30 85\nup 30 85\n"  // the waveform's popup
                             "wait 600\nmidi 0x90 60 100\nrender 1000\nmidi 128 60 0\nrender 24\n"
                             "shot " + dir + "/a.png\nreopen\nshot " + dir + "/b.png\n";
  ASSERT_TRUE(editor.run_gui_script(script, host.use_unit(), script_host, err)) << err;
  EXPECT_EQ(script_host.rendered, 1024);
  EXPECT_EQ(host.get_value_text(3), "Square");
  for (const char* name : {"/a.png", "/b.png"}) {
    std::vector<uint32_t> pixels;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(platform::cocoa::read_png(dir + name, pixels, w, h, err)) << err;
    EXPECT_EQ(w * 1000 + h, 320 * 1000 + 200) << name;
  }
  // Begin, value and end of the waveform's edit, the end after the gesture's half second.
  const std::string heard = zolt::host::format_heard_events(host.use_heard_events());
  EXPECT_NE(heard.find("value 3 1\n"), std::string::npos) << heard;
  const std::size_t begin = heard.find("begin 3 ");
  const std::size_t end = heard.find("end 3 ");
  ASSERT_NE(begin, std::string::npos) << heard;
  ASSERT_NE(end, std::string::npos) << heard;
  EXPECT_LT(begin, end);

  struct Bad {
    const char* script;
    int line;
  };
  for (const Bad& b : {Bad{"midi 0x30 1 2\n", 1}, Bad{"wait 10\nmidi 0x90 200 1\n", 2}, Bad{"render -1\n", 1},
                       Bad{"render 1.5\n", 1}, Bad{"wait soon\n", 1}, Bad{"down 10\n", 1}, Bad{"file\n", 1},
                       Bad{"shot\n", 1}, Bad{"alert\n", 1}, Bad{"fly 1 2\n", 1}, Bad{"# fine\n\nwait 10 20\n", 3}}) {
    EXPECT_FALSE(editor.run_gui_script(b.script, host.use_unit(), script_host, err)) << b.script;
    EXPECT_EQ(err.rfind("gui script line " + std::to_string(b.line) + " cannot be run", 0), 0u) << err;
  }
  editor.close();
  EXPECT_FALSE(editor.run_gui_script("wait 1\n", host.use_unit(), script_host, err));
}
