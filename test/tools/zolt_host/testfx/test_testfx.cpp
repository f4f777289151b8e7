// The test effect through the headless host: the Audio Unit component's answers and render, and
// the level of what leaves it on both roads, fed by each of the host's inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "FxSupport.h"
#include "support/RunProgram.h"
#include "platform/cocoa/ObjcRuntime.h"
#include "platform/coreaudio/AUCocoaUIView.h"
#include "support/SoundFiles.h"
#include "support/TempHome.h"
#include "support/TextFile.h"

using fxtest::db;
using fxtest::rms;
using zolt::host::AUHost;
using zolt::host::InputSource;

namespace {

Float64 tail_time(AudioUnit au) {
  Float64 t = 0;
  UInt32 size = sizeof(t);
  EXPECT_EQ(AudioUnitGetProperty(au, kAudioUnitProperty_TailTime, kAudioUnitScope_Global, 0, &t, &size), 0);
  return t;
}

UInt32 get_u32(AudioUnit au, AudioUnitPropertyID id) {
  UInt32 v = 77;
  UInt32 size = sizeof(v);
  EXPECT_EQ(AudioUnitGetProperty(au, id, kAudioUnitScope_Global, 0, &v, &size), 0);
  return v;
}

}  // namespace

TEST(TestfxAU, OpeningAndTheComponentsAnswers) {
  AUHost host;
  fxtest::load_and_open(host);
  EXPECT_TRUE(host.is_effect());
  const AudioUnit au = host.use_unit();
  // Opening made the log file.
  const char* state = std::getenv("XDG_STATE_HOME");
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(std::filesystem::exists(std::string(state) + "/Logs/Zolt Werks Testfx AU.log.txt"));

  EXPECT_EQ(tail_time(au), std::numeric_limits<Float64>::infinity());
  for (AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output, kAudioUnitScope_Global}) {
    UInt32 size = 0;
    Boolean writable = false;
    EXPECT_EQ(AudioUnitGetPropertyInfo(au, kAudioUnitProperty_StreamFormat, scope, 0, &size, &writable), 0);
    EXPECT_TRUE(writable) << scope;
  }
  AUChannelInfo conf[4] = {};
  UInt32 size = sizeof(conf);
  ASSERT_EQ(AudioUnitGetProperty(au, kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global, 0, conf, &size), 0);
  ASSERT_EQ(size, 3 * sizeof(AUChannelInfo));
  const SInt16 expected[3][2] = {{2, 2}, {1, 2}, {1, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(conf[i].inChannels, expected[i][0]) << i;
    EXPECT_EQ(conf[i].outChannels, expected[i][1]) << i;
  }
  // Properties the framework leaves to the SDK's effect base.
  Float64 latency = -1;
  size = sizeof(latency);
  EXPECT_EQ(AudioUnitGetProperty(au, kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0, &latency, &size), 0);
  EXPECT_EQ(latency, 0.0);
  EXPECT_EQ(get_u32(au, kAudioUnitProperty_BypassEffect), 0u);
  EXPECT_EQ(get_u32(au, kAudioUnitProperty_InPlaceProcessing), 0u);
  // The Cocoa view: the bundle's factory class, adopting the view-factory protocol.
  AudioUnitCocoaViewInfo view{};
  size = sizeof(view);
  ASSERT_EQ(AudioUnitGetProperty(au, kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, &view, &size), 0);
  char name[128] = "";
  ASSERT_TRUE(CFStringGetCString(view.mCocoaAUViewClass[0], name, sizeof(name), kCFStringEncodingUTF8));
  EXPECT_STREQ(name, "CocoaViewFactory_Testfx_1_0_1");
  Class cls = objc_getClass(name);
  ASSERT_NE(cls, nullptr);
  EXPECT_TRUE(class_conformsToProtocol(cls, AUCocoaUIBaseProtocol()));
  CFRelease(view.mCocoaAUViewClass[0]);
  CFRelease(view.mCocoaAUViewBundleLocation);

  ASSERT_EQ(host.set_format(48000, 2, 256), 0);
  EXPECT_EQ(host.initialize(), 0);
  EXPECT_EQ(host.initialize(), 0);  // a second one answers at once
  EXPECT_EQ(AudioUnitUninitialize(au), 0);
  EXPECT_EQ(host.initialize(), 0);
  EXPECT_EQ(tail_time(au), std::numeric_limits<Float64>::infinity());
}

TEST(TestfxAU, OpenErrors) {
  AUHost host;
  std::string err;
  EXPECT_FALSE(host.load(ZOLT_TESTFX_VST_BUNDLE, err));
  EXPECT_NE(err.find("declares no audio component"), std::string::npos) << err;
  err.clear();
  EXPECT_FALSE(host.load(zolt::test::make_temp_dir("nobundle") + "/None.component", err));
  EXPECT_FALSE(err.empty());
  err.clear();
  EXPECT_FALSE(host.open(err));
  EXPECT_EQ(err, "no bundle loaded");
}

// The render: the input pulled through the host's callback, the gain applied, the
// output-is-silence flag cleared also for silence; bypassed, the input passes unchanged.
TEST(TestfxAU, RenderClearsTheSilenceFlagAndBypassPassesTheInput) {
  AUHost host;
  fxtest::load_and_open(host);
  InputSource sine;
  sine.set_sine(997, 0.5, 48000);
  host.set_input(&sine);
  ASSERT_EQ(host.set_format(48000, 2, 256), 0);
  ASSERT_EQ(host.initialize(), 0);

  std::vector<std::vector<float>> out;
  ASSERT_EQ(host.render(48000, 256, {}, out), 0);
  const double in_rms = 0.5 / std::sqrt(2.0);
  for (const auto& c : out) EXPECT_NEAR(db(rms(c) / in_rms), -6.0, 0.01);

  UInt32 bypass = 1;
  ASSERT_EQ(AudioUnitSetProperty(host.use_unit(), kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &bypass,
                                 sizeof(bypass)),
            0);
  ASSERT_EQ(host.render(48000, 256, {}, out), 0);
  for (const auto& c : out) EXPECT_NEAR(db(rms(c) / in_rms), 0.0, 0.01);
  bypass = 0;
  AudioUnitSetProperty(host.use_unit(), kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &bypass,
                       sizeof(bypass));

  InputSource silence;
  host.set_input(&silence);
  std::vector<float> l(256, 1.0f), r(256, 1.0f);
  std::vector<UInt8> mem(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer));
  AudioBufferList* list = reinterpret_cast<AudioBufferList*>(mem.data());
  list->mNumberBuffers = 2;
  list->mBuffers[0] = {1, 256 * 4, l.data()};
  list->mBuffers[1] = {1, 256 * 4, r.data()};
  AudioUnitRenderActionFlags flags = kAudioUnitRenderAction_OutputIsSilence;
  AudioTimeStamp ts{};
  ASSERT_EQ(AudioUnitRender(host.use_unit(), &flags, &ts, 0, 256, list), 0);
  EXPECT_EQ(flags & kAudioUnitRenderAction_OutputIsSilence, 0u);
  EXPECT_EQ(rms(l) + rms(r), 0.0);
}

// The render's refusals, each taken on the host's call with nothing rendered, and the next good
// call rendering as before: bad arguments and lists, a slice too long, an input source that
// fails, shortens or changes its buffers, and no input at all.
namespace {

enum class Source { FILL, FAIL, SHORTEN, DROP_BUFFER };

OSStatus input(void* ref, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32 frames,
               AudioBufferList* list) {
  const Source source = *static_cast<const Source*>(ref);
  if (source == Source::FAIL) return 1234;
  for (UInt32 c = 0; c < list->mNumberBuffers; ++c) {
    float* d = static_cast<float*>(list->mBuffers[c].mData);
    for (UInt32 i = 0; i < frames; ++i) d[i] = (i & 1) != 0 ? 0.5f : -0.5f;
  }
  if (source == Source::SHORTEN) list->mBuffers[1].mDataByteSize = (frames - 1) * sizeof(float);
  if (source == Source::DROP_BUFFER) list->mNumberBuffers = 1;
  return 0;
}

}  // namespace

TEST(TestfxAU, RenderRefusalsLeaveTheNextRenderWhole) {
  AUHost host;
  fxtest::load_and_open(host);
  ASSERT_EQ(host.set_format(48000, 2, 256), 0);
  ASSERT_EQ(host.initialize(), 0);
  const AudioUnit au = host.use_unit();
  Source source = Source::FILL;
  AURenderCallbackStruct cb{input, &source};
  ASSERT_EQ(AudioUnitSetProperty(au, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &cb, sizeof(cb)),
            0);

  std::vector<float> l(512), r(512);
  std::vector<UInt8> mem(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer));
  AudioBufferList* list = reinterpret_cast<AudioBufferList*>(mem.data());
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp ts{};
  const auto reset_list = [&](UInt32 nbr_buffers, UInt32 bytes) {
    std::fill(l.begin(), l.end(), 9.0f);
    std::fill(r.begin(), r.end(), 9.0f);
    list->mNumberBuffers = nbr_buffers;
    list->mBuffers[0] = {1, bytes, l.data()};
    list->mBuffers[1] = {1, bytes, r.data()};
  };
  const auto good_render = [&] {
    source = Source::FILL;
    reset_list(2, 256 * sizeof(float));
    ASSERT_EQ(AudioUnitRender(au, &flags, &ts, 0, 256, list), 0);
    // The test effect's gain, -6 dB, on the square wave of 0.5.
    for (const std::vector<float>* c : {&l, &r}) {
      EXPECT_NEAR(db(rms(std::vector<float>(c->begin(), c->begin() + 256)) / 0.5), -6.0, 0.01);
    }
  };
  struct Case {
    const char* what;
    Source source;
    UInt32 nbr_buffers;
    UInt32 bytes;
    UInt32 frames;
    bool null_flags, null_time, null_list;
    OSStatus expected;
  };
  const Case cases[] = {
      {"no flags", Source::FILL, 2, 1024, 256, true, false, false, -50},
      {"no time stamp", Source::FILL, 2, 1024, 256, false, true, false, -50},
      {"no list", Source::FILL, 2, 1024, 256, false, false, true, -50},
      {"one buffer for two channels", Source::FILL, 1, 1024, 256, false, false, false, -50},
      {"host buffer short of the slice", Source::FILL, 2, 1020, 256, false, false, false, -50},
      {"slice above the maximum", Source::FILL, 2, 2048, 512, false, false, false,
       kAudioUnitErr_TooManyFramesToProcess},
      {"input source fails", Source::FAIL, 2, 1024, 256, false, false, false, 1234},
      {"input source shortens a buffer", Source::SHORTEN, 2, 1024, 256, false, false, false, -50},
      {"input source drops a buffer", Source::DROP_BUFFER, 2, 1024, 256, false, false, false, -50},
  };
  good_render();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    source = c.source;
    reset_list(c.nbr_buffers, c.bytes);
    EXPECT_EQ(AudioUnitRender(au, c.null_flags ? nullptr : &flags, c.null_time ? nullptr : &ts, 0, c.frames,
                              c.null_list ? nullptr : list),
              c.expected);
    // Nothing written into the host's buffers.
    EXPECT_EQ(*std::min_element(l.begin(), l.end()), 9.0f);
    EXPECT_EQ(*std::max_element(r.begin(), r.end()), 9.0f);
    good_render();
  }

  AURenderCallbackStruct none{nullptr, nullptr};
  ASSERT_EQ(
      AudioUnitSetProperty(au, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &none, sizeof(none)), 0);
  reset_list(2, 256 * sizeof(float));
  EXPECT_EQ(AudioUnitRender(au, &flags, &ts, 0, 256, list), kAudioUnitErr_NoConnection);
  ASSERT_EQ(AudioUnitSetProperty(au, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &cb, sizeof(cb)),
            0);
  good_render();
}

// The host's output list on the effect's render, mono and stereo (laid out with its count known),
// with each buffer in turn spoilt: one short of the slice refuses the render (-50) with nothing
// written and the list as it came; one without data is rendered into the unit's own memory and
// handed back. A rendered list comes back with each buffer one channel, the slice long; in place,
// it points at the pulled input.
TEST(TestfxAU, EachOutputBufferOfTheHostsListIsCheckedAndHandedBack) {
  enum Spoil { NONE, SHORT, NO_DATA };
  constexpr UInt32 frames = 256;
  for (UInt32 n : {1u, 2u}) {
    AUHost host;
    fxtest::load_and_open(host);
    InputSource in_format;  // the input bus as wide as the output
    in_format.set_channels(int(n));
    host.set_input(&in_format);
    ASSERT_EQ(host.set_format(48000, n, frames), 0);
    ASSERT_EQ(host.initialize(), 0);
    Source source = Source::FILL;
    AURenderCallbackStruct cb{input, &source};
    ASSERT_EQ(AudioUnitSetProperty(host.use_unit(), kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0,
                                   &cb, sizeof(cb)),
              0);
    for (Spoil spoil : {NONE, SHORT, NO_DATA}) {
      for (UInt32 k = 0; k < (spoil == NONE ? 1u : n); ++k) {
        SCOPED_TRACE(testing::Message() << n << " channels, spoil " << spoil << " of buffer " << k);
        std::vector<std::vector<float>> mem(n, std::vector<float>(frames + 8, 9.0f));
        std::vector<UInt8> list_mem(offsetof(AudioBufferList, mBuffers) + n * sizeof(AudioBuffer));
        AudioBufferList* list = reinterpret_cast<AudioBufferList*>(list_mem.data());
        list->mNumberBuffers = n;
        for (UInt32 c = 0; c < n; ++c) list->mBuffers[c] = {1, (frames + 8) * 4, mem[c].data()};
        if (spoil == SHORT) list->mBuffers[k].mDataByteSize = (frames - 1) * 4;
        if (spoil == NO_DATA) list->mBuffers[k].mData = nullptr;
        const std::vector<AudioBuffer> before(list->mBuffers, list->mBuffers + n);
        AudioUnitRenderActionFlags flags = 0;
        AudioTimeStamp ts{};
        const OSStatus r = AudioUnitRender(host.use_unit(), &flags, &ts, 0, frames, list);
        if (spoil == SHORT) {
          EXPECT_EQ(r, -50);
          for (UInt32 c = 0; c < n; ++c) {
            EXPECT_EQ(*std::min_element(mem[c].begin(), mem[c].end()), 9.0f) << c;
            EXPECT_EQ(list->mBuffers[c].mData, before[c].mData) << c;
            EXPECT_EQ(list->mBuffers[c].mDataByteSize, before[c].mDataByteSize) << c;
          }
          continue;
        }
        ASSERT_EQ(r, 0);
        for (UInt32 c = 0; c < n; ++c) {
          const AudioBuffer& b = list->mBuffers[c];
          ASSERT_NE(b.mData, nullptr) << c;
          EXPECT_EQ(b.mData == mem[c].data(), spoil == NONE || c != k) << c;
          EXPECT_EQ(b.mNumberChannels, 1u) << c;
          EXPECT_EQ(b.mDataByteSize, frames * 4) << c;
          const float* p = static_cast<const float*>(b.mData);
          // The test effect's gain, -6 dB, on the square wave of 0.5.
          EXPECT_NEAR(db(rms(std::vector<float>(p, p + frames)) / 0.5), -6.0, 0.01) << c;
        }
      }
    }
    // Processing in place: the list comes back pointing at the pulled input, rendered there.
    const UInt32 on = 1;
    ASSERT_EQ(AudioUnitSetProperty(host.use_unit(), kAudioUnitProperty_InPlaceProcessing, kAudioUnitScope_Global, 0,
                                   &on, sizeof(on)),
              0);
    std::vector<std::vector<float>> mem(n, std::vector<float>(frames, 9.0f));
    std::vector<UInt8> list_mem(offsetof(AudioBufferList, mBuffers) + n * sizeof(AudioBuffer));
    AudioBufferList* list = reinterpret_cast<AudioBufferList*>(list_mem.data());
    list->mNumberBuffers = n;
    for (UInt32 c = 0; c < n; ++c) list->mBuffers[c] = {1, frames * 4, mem[c].data()};
    AudioUnitRenderActionFlags flags = 0;
    AudioTimeStamp ts{};
    ASSERT_EQ(AudioUnitRender(host.use_unit(), &flags, &ts, 0, frames, list), 0);
    for (UInt32 c = 0; c < n; ++c) {
      const float* p = static_cast<const float*>(list->mBuffers[c].mData);
      ASSERT_NE(p, nullptr) << c;
      EXPECT_NE(p, mem[c].data()) << c;
      EXPECT_EQ(*std::min_element(mem[c].begin(), mem[c].end()), 9.0f) << c;
      EXPECT_NEAR(db(rms(std::vector<float>(p, p + frames)) / 0.5), -6.0, 0.01) << c;
    }
  }
}

// ---- the program, both roads, every input ------------------------------------------------------

namespace {

struct Road {
  const char* bundle;
  int in_chn;
  int out_chn;
};

std::string make_input_wav() { return fxtest::input_wav(); }

std::vector<std::vector<float>> run_host(const Road& road, const std::vector<std::string>& input, bool unity) {
  const std::string out = zolt::test::make_temp_dir("fxout") + "/out.wav";
  std::vector<std::string> argv = {ZOLT_HOST_PROGRAM, road.bundle, "--rate", "48000", "--block", "256",
                                   "--frames", "48000", "--in-channels", std::to_string(road.in_chn),
                                   "--channels", std::to_string(road.out_chn), "--out", out};
  argv.insert(argv.end(), input.begin(), input.end());
  if (unity) argv.insert(argv.end(), {"--set", "0=1"});
  const ProgramRun run = run_argv(argv);
  EXPECT_EQ(run.status, 0) << run.output;
  return fxtest::read_wav(out);
}

}  // namespace

// A signal leaves at the gain (-6 dB against the same signal at 0 dB) within 0.01 dB, mono and
// stereo, as Audio Unit and as VST 2, fed by a sine, by noise and by a WAV file; at 0 dB the
// sine leaves as it came.
TEST(TestfxHost, SignalsLeaveAtTheGainOnBothRoadsFromEveryInput) {
  const Road roads[] = {{ZOLT_TESTFX_BUNDLE, 2, 2},     {ZOLT_TESTFX_BUNDLE, 1, 2}, {ZOLT_TESTFX_BUNDLE, 1, 1},
                        {ZOLT_TESTFX_VST_BUNDLE, 2, 2}, {ZOLT_TESTFX_VST_BUNDLE, 1, 2}};
  const std::vector<std::vector<std::string>> inputs = {
      {"--sine", "997", "--level", "0.5"}, {"--noise", "7", "--level", "0.25"}, {"--in", make_input_wav()}};
  for (const Road& road : roads) {
    for (const auto& input : inputs) {
      SCOPED_TRACE(testing::Message() << road.bundle << " " << road.in_chn << "->" << road.out_chn << " " << input[0]);
      const auto fx = run_host(road, input, false);
      const auto unity = run_host(road, input, true);
      ASSERT_EQ(fx.size(), std::size_t(road.out_chn));
      ASSERT_EQ(unity.size(), fx.size());
      for (std::size_t c = 0; c < fx.size(); ++c) {
        ASSERT_EQ(fx[c].size(), 48000u);
        ASSERT_GT(rms(unity[c]), 0.01);
        EXPECT_NEAR(db(rms(fx[c]) / rms(unity[c])), -6.0, 0.01) << "channel " << c;
      }
      if (input[0] == std::string("--sine")) {
        for (const auto& c : unity) EXPECT_NEAR(db(rms(c) / (0.5 / std::sqrt(2.0))), 0.0, 0.01);
      }
      // A mono input feeds both sides the same signal.
      if (road.in_chn == 1 && fx.size() == 2) { EXPECT_EQ(fx[0], fx[1]); }
    }
  }
}

// A GUI script's render takes the same input; without a tempo the host still renders.
TEST(TestfxHost, GuiScriptRenderFeedsTheInputAndNoTempoRenders) {
  const std::string dir = zolt::test::make_temp_dir("fxgui");
  const std::string script = dir + "/gui.txt";
  zolt::test::write_all(script, "render 4800\n");
  for (const char* bundle : {ZOLT_TESTFX_BUNDLE, ZOLT_TESTFX_VST_BUNDLE}) {
    SCOPED_TRACE(bundle);
    const std::string out = dir + "/gui.wav";
    const ProgramRun run = run_argv({ZOLT_HOST_PROGRAM, bundle, "--rate", "48000", "--sine", "997", "--level", "0.5",
                                     "--gui-script", script, "--frames", "0", "--no-tempo", "--out", out});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto wav = fxtest::read_wav(out);
    ASSERT_EQ(wav.size(), 2u);
    ASSERT_EQ(wav[0].size(), 4800u);
    EXPECT_NEAR(db(rms(wav[0], 48) / (0.5 / std::sqrt(2.0))), -6.0, 0.05);
  }
}

TEST(TestfxHost, BadInputValuesEndTheHostWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::string missing = zolt::test::make_temp_dir("fxbad") + "/missing.wav";
  const Case cases[] = {
      {{"--in-channels", "3"}, "1 or 2 input channels"},
      {{"--noise", "seven"}, "the seed must be a whole number"},
      {{"--noise", "-1"}, "the seed must be a whole number"},
      {{"--in", missing}, "cannot read"},
      {{"--sine", "440", "--noise", "1"}, "give one input"},
      {{"--in", make_input_wav(), "--rate", "44100"}, "give --rate 48000"},
      {{"--level", "2", "--sine", "440"}, "the level is from 0 to 1"},
  };
  for (const char* bundle : {ZOLT_TESTFX_BUNDLE, ZOLT_TESTFX_VST_BUNDLE}) {
    for (const Case& c : cases) {
      std::vector<std::string> argv = {ZOLT_HOST_PROGRAM, bundle, "--frames", "256"};
      argv.insert(argv.end(), c.args.begin(), c.args.end());
      const ProgramRun run = run_argv(argv);
      EXPECT_NE(run.status, 0) << c.args[0];
      EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
  }
}

// A drag of the editor's knob is one host gesture (begin, values, end) and changes the gain;
// with "hide_parameters" on, the host lists no parameter and hears nothing, while the drag still
// changes the gain.
TEST(TestfxHost, KnobDragIsOneGestureUnlessParametersAreHidden) {
  const std::string dir = zolt::test::make_temp_dir("fxknob");
  const std::string script = dir + "/knob.txt";
  zolt::test::write_all(script, "move 166 46\ndown 166 46\ndrag 166 86\nup 166 86\nwait 600\n");
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    const std::string events = dir + "/events.txt";
    const std::string out = dir + "/knob.wav";
    const ProgramRun run =
        run_argv({ZOLT_HOST_PROGRAM, ZOLT_TESTFX_BUNDLE, "--rate", "48000", "--gui-script", script, "--events-out",
                  events, "--list", "--sine", "997", "--frames", "4800", "--out", out},
                 hidden ? std::vector<std::string>{"TESTFX_HIDE_PARAMETERS=1"} : std::vector<std::string>{});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Gain") != std::string::npos, !hidden) << run.output;
    const std::vector<std::string> lines = zolt::test::read_lines(events);
    if (hidden) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_GE(lines.size(), 3u);
      EXPECT_EQ(lines.front().rfind("begin 0 ", 0), 0u) << lines.front();
      EXPECT_EQ(lines.back().rfind("end 0 ", 0), 0u) << lines.back();
      int begins = 0;
      for (const std::string& l : lines) begins += l.rfind("begin", 0) == 0;
      EXPECT_EQ(begins, 1);
    }
    // The knob went from -6 dB down to -30 dB.
    const auto wav = fxtest::read_wav(out);
    ASSERT_EQ(wav.size(), 2u);
    EXPECT_NEAR(db(rms(wav[0]) / (0.5 / std::sqrt(2.0))), -30.0, 0.05);
  }
}

// The bundles export their entries only: AUPlugInEntry and the view factory; VSTPluginMain.
TEST(TestfxHost, BundlesExportOnlyTheirEntries) {
  struct Case {
    std::string exe;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {std::string(ZOLT_TESTFX_BUNDLE) + "/Contents/MacOS/Testfx", {"AUPlugInEntry", "CocoaViewFactory_Testfx_1_0_1"}},
      {std::string(ZOLT_TESTFX_VST_BUNDLE) + "/Contents/MacOS/Testfx", {"VSTPluginMain"}}};
  for (const Case& c : cases) {
    const ProgramRun run = run_argv({"/usr/bin/nm", "-D", "--defined-only", c.exe});
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> names;
    std::size_t pos = 0;
    while (pos < run.output.size()) {
      const std::size_t end = std::min(run.output.find('\n', pos), run.output.size());
      const std::string line = run.output.substr(pos, end - pos);
      pos = end + 1;
      const std::string name = line.substr(line.rfind(' ') + 1);
      // The address sanitizer's own marker of an exported variable.
      if (!name.empty() && name.rfind("__odr_asan", 0) != 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names) << c.exe;
  }
}
