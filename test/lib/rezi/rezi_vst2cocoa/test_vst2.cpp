// The test product through its VST 2 entry: what the host sees, the processing road, parameters
// and gestures, programs and chunks, MIDI in and out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <thread>

#include "AUTestFixture.h"
#include "Vst2TestFixture.h"
#include "platform/carbon/events/DriverServices.h"
#include "rezi/HostDspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/TimeUnit.h"
#include "rezi/MidiMgr.h"
#include "rezi/ProgramSlot.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/cocoa/NSView.h"
#include "rezi/rezi_vst2cocoa/HostDspVst2Cocoa.h"
#include "rezi/rezi_vst2cocoa/HostGuiVst2Cocoa.h"
#include "rezi/rezi_vst2cocoa/Vst2CocoaEditor.h"
#include "rezi/rezi_vst2cocoa/Vst2Midi.h"
#include "support/AllocCounter.h"

using vst2test::Fx;
using vst2test::peak;

namespace {

long first_sound(const std::vector<float>& v, float threshold = 1e-6f) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (std::fabs(v[i]) > threshold) return long(i);
  }
  return -1;
}

const std::vector<Fx::Midi> NOTE = {{100, 0x90, 60, 100}, {3000, 0x80, 60, 0}};

// MIDI devices that count the calls around the blocks.
struct CountingIn : rezi::Vst2MidiIn {
  int pre = 0;
  int post = 0;
  void process_pre() override { ++pre; }
  void process_post() override { ++post; }
};
struct CountingOut : rezi::Vst2MidiOut {
  int pre = 0;
  int post = 0;
  void process_pre() override { ++pre; }
  void process_post() override { ++post; }
};

// The test clock for as long as a test runs.
struct TestClock {
  TestClock() { zolt_test_clock_set(1000000000000ull); }
  ~TestClock() { zolt_test_clock_release(); }
  void advance(double s) { zolt_test_clock_advance(uint64_t(s * 1e9)); }
};

}  // namespace

TEST(Vst2Entry, HostOfVersionZeroGetsNothing) {
  Fx fx(0);
  EXPECT_EQ(fx.effect(), nullptr);
}

TEST(Vst2Entry, EffectRecordAndDispatcherAnswers) {
  Fx fx;
  AEffect* e = fx.effect();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->magic, kEffectMagic);
  EXPECT_EQ(e->numPrograms, 2);
  EXPECT_EQ(e->numParams, 4);
  EXPECT_EQ(e->numInputs, 0);
  EXPECT_EQ(e->numOutputs, 2);
  EXPECT_EQ(e->flags, effFlagsCanReplacing | effFlagsIsSynth | effFlagsHasEditor);
  EXPECT_EQ(e->uniqueID, make_vst_fcc('Z', 'T', 's', 't'));
  EXPECT_EQ(e->version, 1);
  char txt[256];
  std::memset(txt, 'x', sizeof(txt));
  EXPECT_EQ(fx.call(effGetEffectName, 0, 0, txt), 1);
  EXPECT_STREQ(txt, "Testtone");
  EXPECT_EQ(fx.call(effGetVendorString, 0, 0, txt), 1);
  EXPECT_STREQ(txt, "Zolt Werks");
  EXPECT_EQ(fx.call(effGetProductString, 0, 0, txt), 1);
  EXPECT_STREQ(txt, "Zolt Werks Testtone 1.23");
  EXPECT_EQ(fx.call(effGetVendorVersion), 0x123);
  EXPECT_EQ(fx.call(effGetPlugCategory), kPlugCategSynth);
  EXPECT_EQ(fx.call(effGetVstVersion), 2400);
  EXPECT_EQ(fx.call(effKeysRequired), 0);
  EXPECT_EQ(fx.call(effGetTailSize), 0);
  EXPECT_EQ(fx.call(effGetProgram), 0);
  const struct {
    const char* text;
    VstIntPtr answer;
  } can_do[] = {{"sendVstMidiEvent", 1},   {"sendVstEvents", 1},
                {"receiveVstMidiEvent", 1}, {"receiveVstEvents", 1},
                {"receiveVstTimeInfo", 1},  {"hasCockosExtensions", VstInt32(0xbeef0000)},
                {"hasQuillonExtensions", VstInt32(0xbeef0000)}, {"offline", 0}};
  for (const auto& c : can_do) {
    std::strcpy(txt, c.text);
    EXPECT_EQ(fx.call(effCanDo, 0, 0, txt), c.answer) << c.text;
  }
  txt[0] = 0;
  EXPECT_EQ(fx.call(effVendorSpecific, effString2Parameter, 0, txt), 0xbeef);
  EXPECT_EQ(fx.call(effVendorSpecific, effString2Parameter, 4, txt), 0);
  std::strcpy(txt, "-6");
  EXPECT_EQ(fx.call(effVendorSpecific, effString2Parameter, 0, txt), 0xbeef);
  EXPECT_GT(std::atof(txt), 0.0);
  EXPECT_EQ(fx.call(effVendorSpecific, effGetParamDisplay, 1, txt, 0.5f), 0xbeef);
  EXPECT_EQ(fx.call(effVendorSpecific, 99, 0, txt), 0);
  VstPinProperties pin{};
  EXPECT_EQ(fx.call(effGetOutputProperties, 1, 0, &pin), 1);
  EXPECT_STREQ(pin.label, "Right output");
  EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);
  EXPECT_EQ(fx.call(effGetOutputProperties, 2, 0, &pin), 0);
  EXPECT_EQ(fx.call(effGetInputProperties, 0, 0, &pin), 0);
  // Program names: the host's buffer holds 23 characters and the zero.
  EXPECT_EQ(fx.call(effGetProgramNameIndexed, 1, 0, txt), 1);
  EXPECT_STREQ(txt, "Square");
  EXPECT_EQ(fx.call(effGetProgramNameIndexed, 2, 0, txt), 0);
  fx.call(effSetProgramName, 0, 0, const_cast<char*>("A name longer than twenty-three characters"));
  std::memset(txt, 'x', sizeof(txt));
  fx.call(effGetProgramNameIndexed, 0, 0, txt);
  EXPECT_EQ(std::strlen(txt), 23u);
  fx.call(effGetProgramName, 0, 0, txt);
  EXPECT_EQ(std::strlen(txt), 22u);
  VstParameterProperties pp{};
  EXPECT_EQ(fx.call(effGetParameterProperties, 3, 0, &pp), 1);
  EXPECT_EQ(pp.flags, kVstParameterIsSwitch);
  EXPECT_EQ(fx.call(effGetParameterProperties, 0, 0, &pp), 1);
  EXPECT_EQ(pp.flags, kVstParameterCanRamp);
  EXPECT_STREQ(pp.label, "Gain");
  EXPECT_EQ(fx.call(effGetParameterProperties, 4, 0, &pp), 0);
  EXPECT_EQ(fx.call(effCanBeAutomated, 0), 1);
  const std::string log = autest::read_log();
  EXPECT_GE(autest::find_in_log(log, "main OK."), 0);
  EXPECT_LT(autest::find_in_log(log, "new PluginDsp..."), autest::find_in_log(log, "plugin_ptr->getAeffect..."));
}

TEST(Vst2Entry, StartsOnProgramZeroInTheDefaultState) {
  Fx fx;
  EXPECT_EQ(fx.call(effGetProgram), 0);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(fx.effect()->getParameter(fx.effect(), i), autest::FACTORY[0][i]);
  fx.call(effSetProgram, 0, 2);  // one past the last: ignored
  EXPECT_EQ(fx.call(effGetProgram), 0);
  fx.call(effSetProgram, 0, 1);
  EXPECT_EQ(fx.call(effGetProgram), 1);
  EXPECT_FLOAT_EQ(fx.effect()->getParameter(fx.effect(), 3), 1.0f);
}

TEST(Vst2Render, NoteStartsAtItsDeltaFrameAndVelocityZeroEndsIt) {
  for (long k : {0L, 100L, 511L}) {
    Fx fx;
    fx.start();
    fx.effect()->setParameter(fx.effect(), 3, 1.0f);  // square: sounds from its first sample
    std::vector<std::vector<float>> out;
    fx.render(2048, 512, out, {{k, 0x90, 60, 100}});
    EXPECT_EQ(first_sound(out[0]), k) << k;
    EXPECT_EQ(fx.dsp().get_nbr_held_notes(), 1);
    fx.render(512, 512, out, {{10, 0x90, 60, 0}});
    EXPECT_EQ(fx.dsp().get_nbr_held_notes(), 0);
    EXPECT_EQ(peak(out[0], 11, 512), 0.0f);
  }
}

// A note that reaches the DSP between blocks by a road that gives no time stamp of its own
// starts at the next block's first frame, however far into a block the host's last event was,
// right after that block or after blocks without events.
TEST(Vst2Render, ANoteBetweenBlocksStartsAtTheFirstFrameAfterTheHostsEvents) {
  for (int quiet_blocks : {0, 2}) {
    Fx fx;
    fx.start();
    fx.effect()->setParameter(fx.effect(), 3, 1.0f);  // square: sounds from its first sample
    std::vector<std::vector<float>> out;
    fx.render(512, 512, out, {{300, 0x90, 60, 100}, {400, 0x90, 60, 0}});
    ASSERT_EQ(first_sound(out[0]), 300);
    for (int b = 0; b < quiet_blocks; ++b) {
      fx.render(512, 512, out);
      EXPECT_EQ(peak(out[0]), 0.0f) << quiet_blocks;
    }
    fx.dsp().do_send_midi_note_on(0, 64, 64.0f, 0.0f, 0.8f, true);
    fx.render(512, 512, out);
    EXPECT_EQ(first_sound(out[0]), 0) << quiet_blocks;
  }
}

TEST(Vst2Render, EventEdgeCases) {
  Fx fx;
  fx.start(44100, 256);
  fx.effect()->setParameter(fx.effect(), 3, 1.0f);
  std::vector<std::vector<float>> out;
  // A delta past the block is moved to its last frame; sysex and data bytes deliver nothing.
  fx.render(256, 256, out, {{0, 0xF0, 1, 2, kVstSysExType}, {0, 0x3C, 60, 100}, {0, 0xF8, 0, 0}});
  EXPECT_EQ(fx.dsp().get_nbr_held_notes(), 0);
  VstMidiEvent ev{};
  ev.type = kVstMidiType;
  ev.byteSize = sizeof(ev);
  ev.deltaFrames = 10000;
  ev.midiData[0] = char(0x90);
  ev.midiData[1] = 64;
  ev.midiData[2] = 90;
  VstEvents list{};
  list.numEvents = -3;
  list.events[0] = reinterpret_cast<VstEvent*>(&ev);
  EXPECT_EQ(fx.call(effProcessEvents, 0, 0, &list), 1);
  EXPECT_EQ(fx.dsp().get_nbr_held_notes(), 0);
  list.numEvents = 1;
  EXPECT_EQ(fx.call(effProcessEvents, 0, 0, &list), 1);
  float* o[2] = {out[0].data(), out[1].data()};
  fx.effect()->processReplacing(fx.effect(), nullptr, o, 256);
  EXPECT_EQ(first_sound(out[0]), 255);
  // Frame counts of 0 and below render nothing.
  out[0].assign(256, 7.0f);
  fx.effect()->processReplacing(fx.effect(), nullptr, o, 0);
  fx.effect()->processReplacing(fx.effect(), nullptr, o, -5);
  EXPECT_EQ(out[0][0], 7.0f);
}

TEST(Vst2Render, AudioUnitAndVst2RenderTheSameMidiToTheSameSamples) {
  const std::vector<Fx::Midi> midi = {{37, 0x90, 60, 100}, {700, 0x90, 64, 80}, {1500, 0x80, 60, 0},
                                      {2200, 0x90, 64, 0}};
  Fx fx;
  fx.start(44100, 256);
  std::vector<std::vector<float>> vst;
  fx.render(4096, 256, vst, midi);
  autest::Unit au;
  ASSERT_EQ(au.init(44100, 2, 256), 0);
  std::vector<autest::Unit::Midi> au_midi;
  for (const auto& m : midi) au_midi.push_back({m.frame, m.status, m.d1, m.d2});
  std::vector<std::vector<float>> aus;
  ASSERT_EQ(au.render(4096, 256, aus, au_midi), 0);
  ASSERT_GT(peak(vst[0]), 0.01f);
  EXPECT_EQ(vst[0], aus[0]);
  EXPECT_EQ(vst[1], aus[1]);
}

TEST(Vst2Params, HostValuesReachTheRender) {
  Fx fx;
  fx.start();
  char db[] = "-6";
  EXPECT_EQ(fx.call(effString2Parameter, 0, 0, db), 1);
  char bad[] = "loud";
  const float before = fx.effect()->getParameter(fx.effect(), 0);
  EXPECT_EQ(fx.call(effString2Parameter, 0, 0, bad), 0);
  EXPECT_EQ(fx.effect()->getParameter(fx.effect(), 0), before);
  std::vector<std::vector<float>> out;
  fx.render(4096, 512, out, {{0, 0x90, 60, 100}});
  EXPECT_NEAR(peak(out[0], 512, 4096), std::pow(10.0, -6.0 / 20.0), 1e-3);
  char txt[64];
  fx.call(effGetParamDisplay, 0, 0, txt);
  EXPECT_NE(std::string(txt).find("-6"), std::string::npos) << txt;
  fx.effect()->setParameter(fx.effect(), 3, 1.0f);  // square
  fx.render(4096, 512, out, {{0, 0x90, 60, 100}});
  EXPECT_NEAR(peak(out[0], 512, 4096), std::pow(10.0, -6.0 / 20.0), 1e-3);
  long flat = 0;
  for (std::size_t i = 1; i < out[0].size(); ++i) flat += out[0][i] == out[0][i - 1] ? 1 : 0;
  EXPECT_GT(flat, 3500);
  EXPECT_TRUE(std::find_if(fx.heard().begin(), fx.heard().end(), [](const vst2test::Heard& h) {
                return h.opcode == audioMasterAutomate;
              }) == fx.heard().end());  // the host is not told back
}

TEST(Vst2Params, GuiHoldsParameterAgainstHostUntilTimeToLiveAndGestureClosesAfter) {
  TestClock clock;
  Fx fx;
  rezi::HostGuiInterface& gui_host = *fx.gui().get_host();
  fx.heard().clear();
  EXPECT_TRUE(gui_host.set_param(1, 0.3f, 200));
  EXPECT_TRUE(gui_host.set_param(1, 0.35f, 200));
  fx.effect()->setParameter(fx.effect(), 1, 0.9f);  // host automation, refused
  EXPECT_FLOAT_EQ(fx.effect()->getParameter(fx.effect(), 1), 0.35f);
  vst2test::pump();
  clock.advance(0.4);
  vst2test::pump();
  fx.effect()->setParameter(fx.effect(), 1, 0.9f);
  EXPECT_FLOAT_EQ(fx.effect()->getParameter(fx.effect(), 1), 0.35f);
  clock.advance(0.2);  // past the time-to-live
  fx.effect()->setParameter(fx.effect(), 1, 0.9f);
  EXPECT_FLOAT_EQ(fx.effect()->getParameter(fx.effect(), 1), 0.9f);
  vst2test::pump();  // the host's change holds it now
  EXPECT_NE(fx.heard().back().opcode, audioMasterEndEdit);
  clock.advance(0.6);
  vst2test::pump();
  std::vector<std::pair<VstInt32, float>> seq;
  for (const auto& h : fx.heard()) {
    if (h.opcode != audioMasterUpdateDisplay) seq.push_back({h.opcode, h.value});
  }
  const std::vector<std::pair<VstInt32, float>> want = {
      {audioMasterBeginEdit, 0}, {audioMasterAutomate, 0.3f}, {audioMasterAutomate, 0.35f}, {audioMasterEndEdit, 0}};
  EXPECT_EQ(seq, want);
  for (const auto& h : fx.heard()) EXPECT_EQ(h.index, h.opcode == audioMasterUpdateDisplay ? 0 : 1);
  // Released by the GUI: the next tick closes a new gesture without waiting.
  fx.heard().clear();
  gui_host.set_param(2, 0.5f, 200);
  gui_host.release_param(2, 200);
  clock.advance(0.011);
  vst2test::pump();
  ASSERT_FALSE(fx.heard().empty());
  EXPECT_EQ(fx.heard().back().opcode, audioMasterEndEdit);
}

TEST(Vst2Params, AudioThreadChangesReachTheHostFromTheTimer) {
  Fx fx;
  rezi::HostDspInterface& dsp_host = *fx.dsp().get_host();
  fx.heard().clear();
  std::thread audio([&]() { dsp_host.set_param(0, 0.25f, 150); });
  audio.join();
  EXPECT_FLOAT_EQ(fx.effect()->getParameter(fx.effect(), 0), 0.25f);
  EXPECT_TRUE(fx.heard().empty());
  vst2test::pump();
  ASSERT_GE(fx.heard().size(), 2u);
  EXPECT_EQ(fx.heard()[0].opcode, audioMasterBeginEdit);
  EXPECT_EQ(fx.heard()[1].opcode, audioMasterAutomate);
  EXPECT_FLOAT_EQ(fx.heard()[1].value, 0.25f);
  // The bank copy took the value too (the slot's image after the plug-in's id).
  const std::vector<uint8_t> preset = fx.chunk(true);
  ASSERT_GT(preset.size(), 8u);
  rezi::ProgramSlot slot;
  ASSERT_EQ(slot.read_from_memory(preset.data() + 8, int64_t(preset.size()) - 8), 0);
  EXPECT_FLOAT_EQ(slot.get_param(0), 0.25f);
}

TEST(Vst2Params, HostProgramSelectionSendsNoAutomationAndBridgeProgramDoes) {
  Fx fx;
  fx.heard().clear();
  fx.call(effSetProgram, 0, 1);
  for (const auto& h : fx.heard()) EXPECT_NE(h.opcode, audioMasterAutomate);
  rezi::ProgramSlot slot = fx.plugin().use_bank()[0];
  fx.gui().get_host()->set_program(slot, 150);
  long n = 0;
  for (const auto& h : fx.heard()) n += h.opcode == audioMasterAutomate ? 1 : 0;
  EXPECT_EQ(n, 4);
}

TEST(Vst2Chunks, BankAndPresetChunksGiveANewInstanceTheSameValuesAndAudio) {
  for (bool preset : {false, true}) {
    Fx a;
    a.start();
    a.effect()->setParameter(a.effect(), 0, 0.8f);
    a.effect()->setParameter(a.effect(), 1, 0.4f);
    a.effect()->setParameter(a.effect(), 3, 1.0f);
    const std::vector<uint8_t> chunk = a.chunk(preset);
    ASSERT_FALSE(chunk.empty());
    Fx b;
    b.start();
    EXPECT_EQ(b.call(effSetChunk, preset ? 1 : 0, VstIntPtr(chunk.size()), const_cast<uint8_t*>(chunk.data())), 1);
    EXPECT_EQ(a.params(), b.params());
    std::vector<std::vector<float>> oa, ob;
    a.render(2048, 512, oa, NOTE);
    b.render(2048, 512, ob, NOTE);
    EXPECT_GT(peak(oa[0]), 0.1f);
    EXPECT_EQ(oa[0], ob[0]);
    EXPECT_EQ(b.chunk(preset), chunk);
  }
}

// A preset chunk (and the bank chunk of a product without a serializer of its own) names the
// plug-in: "ZWid" and its unique id. The same chunk under another id is refused and changes
// nothing; the bare image that earlier versions wrote is still taken. A serializer's bank chunk
// is its own image, which names the product itself.
TEST(Vst2Chunks, ChunksNameThePluginAndAnotherPluginsAreRefused) {
  {
    Fx a;
    a.start();
    const std::vector<uint8_t> bank = a.chunk(false);
    ASSERT_GT(bank.size(), 8u);
    EXPECT_NE(std::string(bank.begin(), bank.begin() + 4), "ZWid");
  }
  {
    const bool preset = true;
    Fx a;
    a.start();
    a.effect()->setParameter(a.effect(), 0, 0.8f);
    const std::vector<uint8_t> chunk = a.chunk(preset);
    ASSERT_GT(chunk.size(), 8u);
    EXPECT_EQ(std::string(chunk.begin(), chunk.begin() + 8), std::string("ZWid") + "ZTst") << preset;
    std::vector<uint8_t> other = chunk;
    other[7] = 'u';  // ZTsu
    Fx b;
    b.start();
    b.effect()->setParameter(b.effect(), 0, 0.3f);
    const std::vector<float> before = b.params();
    const std::vector<uint8_t> chunk_before = b.chunk(preset);
    EXPECT_EQ(b.call(effSetChunk, preset ? 1 : 0, VstIntPtr(other.size()), other.data()), 0) << preset;
    EXPECT_EQ(b.params(), before) << preset;
    EXPECT_EQ(b.chunk(preset), chunk_before) << preset;
    std::vector<uint8_t> bare(chunk.begin() + 8, chunk.end());
    EXPECT_EQ(b.call(effSetChunk, preset ? 1 : 0, VstIntPtr(bare.size()), bare.data()), 1) << preset;
    EXPECT_EQ(b.params(), a.params()) << preset;
    EXPECT_EQ(b.chunk(preset), chunk) << preset;
  }
}

// A bank chunk the plug-in could not write is not handed out; the next one is.
TEST(Vst2Chunks, FailedWriteGivesNoChunk) {
  Fx a;
  a.start();
  TesttoneDsp::_fail_state_write = true;
  const std::vector<uint8_t> none = a.chunk(false);
  TesttoneDsp::_fail_state_write = false;
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(a.chunk(false).empty());
}

TEST(Vst2Chunks, BadChunksAreRefusedAndChangeNothing) {
  Fx src;
  src.effect()->setParameter(src.effect(), 0, 0.9f);
  std::mt19937 rng(7);
  for (bool preset : {false, true}) {
    const std::vector<uint8_t> good = src.chunk(preset);
    std::vector<std::vector<uint8_t>> bad;
    bad.push_back(std::vector<uint8_t>(good.begin(), good.end() - 1));  // truncated
    bad.push_back(good);
    bad.back().push_back(0);  // oversized
    bad.push_back(src.chunk(!preset));  // the other kind
    std::vector<uint8_t> foreign(good.size());
    for (auto& b : foreign) b = uint8_t(rng());
    bad.push_back(foreign);
    bad.push_back(std::vector<uint8_t>(3, 0xFF));
    if (preset) {
      // A slot with more values than the DSP has parameters.
      rezi::ProgramSlot slot;
      slot.set_nbr_param(5);
      bad.emplace_back(std::size_t(slot.get_object_size()));
      slot.write_to_memory(bad.back().data());
    }
    for (std::size_t i = 0; i < bad.size(); ++i) {
      Fx fx;
      fx.effect()->setParameter(fx.effect(), 1, 0.6f);
      const std::vector<float> before = fx.params();
      const std::vector<uint8_t> chunk_before = fx.chunk(preset);
      EXPECT_EQ(fx.call(effSetChunk, preset ? 1 : 0, VstIntPtr(bad[i].size()), bad[i].data()), 0) << preset << i;
      EXPECT_EQ(fx.params(), before) << preset << i;
      EXPECT_EQ(fx.chunk(preset), chunk_before) << preset << i;
    }
  }
}

TEST(Vst2Midi, ProgramChangeReachesTheHostNextBlockAndTheBufferHolds1024) {
  Fx fx;
  fx.start(44100, 256);
  rezi::MidiMgr& mgr = *fx.plugin().use_midi_interface();
  std::vector<std::vector<float>> out;
  // Not selected by default: nothing flows.
  mgr.do_send_midi_program_change(2, 300);
  fx.render(512, 256, out);
  EXPECT_TRUE(fx.heard().empty() || fx.heard().back().opcode != audioMasterProcessEvents);
  ASSERT_EQ(fx.plugin().use_midi_dev_sel()->select_dev_out(0), 0);
  fx.heard().clear();
  EXPECT_EQ(mgr.do_send_midi_program_change(2, 300), 1);  // main thread
  fx.render(256, 256, out);
  const std::vector<vst2test::Heard> sent = fx.heard_midi();
  ASSERT_EQ(sent.size(), 1u);
  const std::vector<uint8_t> want = {0xB2, 0, 2, 0, 0xB2, 32, 0, 0, 0xC2, 44, 0, 0};
  EXPECT_EQ(sent[0].midi, want);
  EXPECT_EQ(sent[0].deltas, std::vector<VstInt32>(3, 0));
  // From the audio thread during a block: 1024 fit, the 1025th is dropped.
  fx.heard().clear();
  int accepted = 0;
  std::thread audio([&]() {
    for (int i = 0; i < 1025; ++i) accepted += mgr.do_send_midi_chn_cmd(0, 11, 7, i & 127);
  });
  audio.join();
  EXPECT_EQ(accepted, 1024);
  fx.render(256, 256, out);
  fx.render(256, 256, out);
  ASSERT_EQ(fx.heard().size(), 1u);
  EXPECT_EQ(fx.heard()[0].deltas.size(), 1024u);
}

// The render knows the plug-in's own MIDI devices by their address and calls only what they
// do around a block; a device of another kind (here one of each that counts its calls) still
// hears every block before and after, and the own output, selected again, still sends.
TEST(Vst2Midi, DevicesOtherThanThePluginsOwnHearEveryBlock) {
  Fx fx;
  fx.start(44100, 256);
  rezi::MidiMgr& mgr = *fx.plugin().use_midi_interface();
  rezi::MidiInInterface* own_in = mgr.get_input_device();
  ASSERT_NE(own_in, nullptr);
  ASSERT_EQ(mgr.get_output_device(), nullptr);
  CountingIn in;
  CountingOut out_dev;
  std::vector<std::vector<float>> out;
  mgr.set_input_device(&in);
  mgr.set_output_device(&out_dev);
  fx.render(1024, 256, out);
  EXPECT_EQ(in.pre, 4);
  EXPECT_EQ(in.post, 4);
  EXPECT_EQ(out_dev.pre, 4);
  EXPECT_EQ(out_dev.post, 4);
  // Back to the own input with the own output: a program change reaches the host.
  mgr.set_input_device(own_in);
  ASSERT_EQ(fx.plugin().use_midi_dev_sel()->select_dev_out(0), 0);
  ASSERT_NE(mgr.get_output_device(), &out_dev);
  fx.render(256, 256, out);
  fx.heard().clear();
  EXPECT_EQ(mgr.do_send_midi_program_change(0, 5), 1);
  fx.render(512, 256, out);
  EXPECT_EQ(fx.heard_midi().size(), 1u);
  EXPECT_EQ(in.pre, 4);
  EXPECT_EQ(out_dev.pre, 4);
}

// The render skips the devices when its input is the own one (or none) and there is no output,
// on a state the MIDI manager makes again at each device change: every change, either way and
// in any order, reaches the next block (a change the state missed leaves a device unheard or
// the own output unsent).
TEST(Vst2Midi, EveryDeviceChangeReachesTheNextBlock) {
  enum In { OWN_IN, NO_IN, OTHER_IN };
  enum Out { NO_OUT, OWN_OUT, OTHER_OUT };
  struct Step {
    In in;
    Out out;
  };
  // Mostly one device at a time (a change the other setter would mend otherwise goes unseen).
  const Step steps[] = {{OTHER_IN, NO_OUT},  {OWN_IN, NO_OUT},      {NO_IN, NO_OUT},     {NO_IN, OTHER_OUT},
                        {NO_IN, NO_OUT},     {NO_IN, OWN_OUT},      {OWN_IN, OWN_OUT},   {OWN_IN, NO_OUT},
                        {OWN_IN, OTHER_OUT}, {OWN_IN, OWN_OUT},     {OTHER_IN, OWN_OUT}, {OTHER_IN, OTHER_OUT},
                        {OWN_IN, NO_OUT},    {OTHER_IN, OTHER_OUT}, {OWN_IN, NO_OUT}};
  Fx fx;
  fx.start(44100, 256);
  rezi::MidiMgr& mgr = *fx.plugin().use_midi_interface();
  rezi::MidiInInterface* own_in = mgr.get_input_device();
  rezi::MidiOutInterface* own_out = &fx.plugin().use_midi_dev_comp()->use_vst_out();
  ASSERT_NE(own_in, nullptr);
  ASSERT_EQ(mgr.get_output_device(), nullptr);
  // Sending, as the selector leaves it when it picks the own output.
  ASSERT_EQ(own_out->connect(), 0);
  CountingIn in;
  CountingOut out_dev;
  std::vector<std::vector<float>> out;
  fx.render(256, 256, out);
  Step cur{OWN_IN, NO_OUT};
  int step = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "step " << step++);
    rezi::MidiInInterface* const dev_in = s.in == OWN_IN ? own_in : s.in == OTHER_IN ? &in : nullptr;
    rezi::MidiOutInterface* const dev_out = s.out == OWN_OUT ? own_out : s.out == OTHER_OUT ? &out_dev : nullptr;
    // Both changed: in either order.
    if (step % 2 == 0 && s.in != cur.in) mgr.set_input_device(dev_in);
    if (s.out != cur.out) mgr.set_output_device(dev_out);
    if (step % 2 != 0 && s.in != cur.in) mgr.set_input_device(dev_in);
    cur = s;
    const int in_pre = in.pre, out_pre = out_dev.pre;
    fx.heard().clear();
    const int sent = mgr.do_send_midi_program_change(0, 5);
    if (s.out != OTHER_OUT) {
      EXPECT_EQ(sent, s.out == OWN_OUT ? 1 : 0);
    }
    fx.render(512, 256, out);
    EXPECT_EQ(in.pre - in_pre, s.in == OTHER_IN ? 2 : 0);
    EXPECT_EQ(in.post, in.pre);
    EXPECT_EQ(out_dev.pre - out_pre, s.out == OTHER_OUT ? 2 : 0);
    EXPECT_EQ(out_dev.post, out_dev.pre);
    EXPECT_EQ(fx.heard_midi().size(), s.out == OWN_OUT ? 1u : 0u);
  }
  mgr.set_input_device(own_in);
  mgr.set_output_device(nullptr);
}

// A single device besides the plug-in's own, input or output, is enough for the block's end
// to be due: each hears the end of every block it heard the start of, in both formats (in
// the Audio Unit, the output device beside the adapter's own input).
TEST(Vst2Midi, ASingleOtherDeviceHearsTheEndOfEveryBlockInBothFormats) {
  struct Case {
    bool other_in, other_out;
  };
  for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "other input " << c.other_in << ", other output " << c.other_out);
    CountingIn in;
    CountingOut out_dev;
    std::vector<std::vector<float>> out;
    {
      Fx fx;
      fx.start(44100, 256);
      rezi::MidiMgr& mgr = *fx.plugin().use_midi_interface();
      if (c.other_in) mgr.set_input_device(&in);
      if (c.other_out) mgr.set_output_device(&out_dev);
      fx.render(1024, 256, out);
      EXPECT_EQ(in.pre, c.other_in ? 4 : 0);
      EXPECT_EQ(in.post, in.pre);
      EXPECT_EQ(out_dev.pre, c.other_out ? 4 : 0);
      EXPECT_EQ(out_dev.post, out_dev.pre);
      in.pre = in.post = out_dev.pre = out_dev.post = 0;
    }
    autest::Unit au;
    ASSERT_EQ(au.init(44100, 2, 256), 0);
    rezi::MidiMgr& au_mgr = *au.impl().use_midi_mgr();
    rezi::MidiInInterface* own_in = au_mgr.get_input_device();
    if (c.other_in) au_mgr.set_input_device(&in);
    if (c.other_out) au_mgr.set_output_device(&out_dev);
    ASSERT_EQ(au.render(1024, 256, out), 0);
    EXPECT_EQ(in.pre, c.other_in ? 4 : 0);
    EXPECT_EQ(in.post, in.pre);
    EXPECT_EQ(out_dev.pre, c.other_out ? 4 : 0);
    EXPECT_EQ(out_dev.post, out_dev.pre);
    au_mgr.set_input_device(own_in);
    au_mgr.set_output_device(nullptr);
  }
}

TEST(Vst2Midi, LearnedControllerChangesDspProgramAndGuiButNotTheHost) {
  Fx fx;
  fx.start(44100, 256);
  rezi::MidiMgr& mgr = *fx.plugin().use_midi_interface();
  mgr.associate_param(1, 7, 0);
  fx.heard().clear();
  std::vector<std::vector<float>> out;
  fx.render(256, 256, out, {{3, 0xB0, 7, 127}});
  EXPECT_NEAR(fx.effect()->getParameter(fx.effect(), 1), 1.0f, 1.0f / 64);
  ASSERT_FALSE(fx.gui().use_changes().empty());
  EXPECT_EQ(fx.gui().use_changes().back().priority, 125);
  vst2test::pump();
  for (const auto& h : fx.heard()) EXPECT_NE(h.opcode, audioMasterAutomate);
}

TEST(Vst2Render, TempoReachesTheDspOnceAndBridgesAnswer) {
  Fx fx;
  fx.start();
  std::vector<std::vector<float>> out;
  fx.render(1024, 512, out);
  fx.call(effEditIdle);  // the editor hands the tempo to the GUI, once
  EXPECT_FLOAT_EQ(fx.gui().get_tempo(), 120.0f);
  fx.render(1024, 512, out);
  fx.call(effEditIdle);
  EXPECT_EQ(fx.gui().get_nbr_tempo_calls(), 1);
  rezi::HostDspInterface& dsp_host = *fx.dsp().get_host();
  EXPECT_EQ(dsp_host.get_property("can_tempo"), 1);
  EXPECT_FALSE(dsp_host.is_output_connected(0, 2));
  EXPECT_FALSE(dsp_host.is_output_connected(1, 0));
  EXPECT_FALSE(dsp_host.is_input_connected(0, 0));
  EXPECT_TRUE(dsp_host.is_output_connected(0, 1));
  rezi::HostGuiInterface& gui_host = *fx.gui().get_host();
  EXPECT_EQ(gui_host.get_property("can_resize_window"), 0);
  EXPECT_EQ(gui_host.resize_window(300, 200), 0);
  fx.set_can_size_window(-1);
  EXPECT_EQ(gui_host.get_property("can_resize_window"), 0);
  fx.set_can_size_window(1);
  EXPECT_EQ(gui_host.get_property("can_resize_window"), 1);
  EXPECT_EQ(gui_host.get_string_property("interface_standard"), "VST 2.0");
  EXPECT_EQ(gui_host.get_plugin_dir().empty() ? std::string() : gui_host.get_plugin_dir().substr(
                gui_host.get_plugin_dir().size() - std::string("Audio/Plug-Ins/VST/Zolt Werks/Testtone").size()),
            gui_host.get_plugin_dir().empty() ? std::string() : "Audio/Plug-Ins/VST/Zolt Werks/Testtone");
  fx.set_tempo(90, false);
  rezi::TimeInfo info;
  info._tempo_flag = true;
  dsp_host.get_time_info(info);
  EXPECT_FALSE(info._tempo_flag);
  EXPECT_FALSE(info._no_info_flag);
}

// The host's tempo is read at each block: a new one reaches the DSP at the next block and the
// editor once; a time info without a valid tempo leaves both where they were.
TEST(Vst2Render, HostTempoChangesReachTheDspAtTheNextBlock) {
  struct Step {
    double host_tempo;
    bool valid;
    double dsp_tempo;
    int gui_calls;
  };
  const Step steps[] = {{120, true, 120, 1}, {90, true, 90, 2}, {90, true, 90, 2}, {60, false, 90, 2}, {75.5, true, 75.5, 3}};
  Fx fx;
  fx.start();
  std::vector<std::vector<float>> out;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.host_tempo);
    fx.set_tempo(s.host_tempo, s.valid);
    fx.render(8, 8, out);
    EXPECT_FLOAT_EQ(float(fx.dsp().get_time_unit().get_tempo()), float(s.dsp_tempo));
    fx.call(effEditIdle);
    EXPECT_EQ(fx.gui().get_nbr_tempo_calls(), s.gui_calls);
    EXPECT_FLOAT_EQ(fx.gui().get_tempo(), float(s.dsp_tempo));
  }
}

// The host's words after which a connection may have changed.
struct PinWord {
  const char* what;
  VstInt32 opcode;
  VstInt32 index;
  VstIntPtr value;
  float opt;
};
const PinWord PIN_WORDS[] = {{"output connection", effConnectOutput, 1, 0, 0},
                             {"input connection", effConnectInput, 0, 1, 0},
                             {"suspend", effMainsChanged, 0, 0, 0},
                             {"resume", effMainsChanged, 0, 1, 0},
                             {"rate", effSetSampleRate, 0, 0, 48000},
                             {"block size", effSetBlockSize, 0, 256, 0}};

// The DSP asks for the pins at every render; the host is asked once and again only after it said
// a connection may have changed.
TEST(Vst2Render, PinAnswersAreAskedAgainOnlyAfterTheHostsWordOfAChange) {
  Fx fx;
  fx.start();
  rezi::HostDspInterface& host = *fx.dsp().get_host();
  std::vector<std::vector<float>> out;
  bool connected = true;
  for (const PinWord& w : PIN_WORDS) {
    SCOPED_TRACE(w.what);
    fx.render(64, 32, out);
    EXPECT_EQ(host.is_output_connected(0, 1), connected);
    const long asked = fx.pin_queries();
    // The host changes its answer without a word: the answer it gave stands.
    connected = !connected;
    fx.set_pin_answer(true, 1, connected ? 0 : 1);
    fx.render(64, 32, out);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(host.is_output_connected(0, 1), !connected);
    EXPECT_EQ(fx.pin_queries(), asked);
    fx.call(w.opcode, w.index, w.value, nullptr, w.opt);
    EXPECT_EQ(host.is_output_connected(0, 1), connected);
    EXPECT_EQ(host.is_output_connected(0, 1), connected);
    EXPECT_EQ(fx.pin_queries(), asked + 1);
    if (w.opcode == effMainsChanged && w.value == 0) fx.call(effMainsChanged, 0, 1);
  }
  // Inputs and outputs are answered apart, and so are they asked together.
  fx.set_pin_answer(false, 1, 1);
  fx.call(effConnectInput, 1, 0);
  EXPECT_FALSE(host.is_input_connected(0, 1));
  EXPECT_EQ(host.is_output_connected(0, 1), connected);
  const unsigned out_bit = connected ? rezi::HostDspInterface::SECOND_OUT : 0u;
  EXPECT_EQ(host.get_second_channels(0), out_bit);
  // Asked together, the host hears the question again only after its word (the plug-in has no
  // input: that bit is never set, and never asked).
  {
    fx.set_pin_answer(true, 1, connected ? 1 : 0);
    const long asked = fx.pin_queries();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(host.get_second_channels(0), out_bit);
    EXPECT_EQ(fx.pin_queries(), asked);
    fx.call(effConnectOutput, 1, 1);
    const unsigned flipped = connected ? 0u : rezi::HostDspInterface::SECOND_OUT;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(host.get_second_channels(0), flipped);
    EXPECT_EQ(host.is_output_connected(0, 1), !connected);
    EXPECT_EQ(fx.pin_queries(), asked + 1);
    fx.set_pin_answer(true, 1, connected ? 0 : 1);
    fx.call(effConnectOutput, 1, 1);
    EXPECT_EQ(host.get_second_channels(0), out_bit);
  }
  // So are a pin's two channels, each asked once after the word.
  fx.set_pin_answer(true, 0, 0);
  fx.set_pin_answer(true, 1, 1);
  fx.call(effConnectOutput, 1, 0);
  const long before = fx.pin_queries();
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(host.is_output_connected(0, 0));
    EXPECT_FALSE(host.is_output_connected(0, 1));
  }
  EXPECT_EQ(fx.pin_queries(), before + 2);
}

// The DSP reads the connections at each render: a host's changed answer reaches it at the first
// render after each of the host's words that may change a connection, for either output channel
// (the plug-in has no input, never connected), and not before the word.
TEST(Vst2Render, TheDspSeesEachConnectionChangeAtTheRenderAfterTheWord) {
  using H = rezi::HostDspInterface;
  constexpr unsigned OUT0 = 8u;
  Fx fx;
  fx.start();
  TesttoneDsp& dsp = fx.dsp();
  dsp._watch_connections = true;
  std::vector<std::vector<float>> out;
  fx.render(32, 32, out);
  bool connected[2] = {true, true};
  auto seen = [&] { return (connected[0] ? OUT0 : 0u) | (connected[1] ? unsigned(H::SECOND_OUT) : 0u); };
  EXPECT_EQ(dsp._seen_connections, seen());
  for (const PinWord& w : PIN_WORDS) {
    for (int chn = 0; chn <= 1; ++chn) {
      SCOPED_TRACE(std::string(w.what) + (chn == 0 ? ", first channel" : ", second channel"));
      const unsigned before = seen();
      connected[chn] = !connected[chn];
      fx.set_pin_answer(true, chn, connected[chn] ? 0 : 1);
      fx.render(32, 32, out);
      EXPECT_EQ(dsp._seen_connections, before);
      fx.call(w.opcode, w.index, w.value, nullptr, w.opt);
      if (w.opcode == effMainsChanged && w.value == 0) {
        EXPECT_EQ(fx.dsp().get_host()->is_output_connected(0, chn), connected[chn]);
        fx.call(effMainsChanged, 0, 1);
      }
      fx.render(32, 32, out);
      EXPECT_EQ(dsp._seen_connections, seen());
    }
  }
}

// Pins and channels the plug-in does not have are not connected, whatever numbers the DSP asks
// with (in the first pins' table, past it, negative), and the host is never asked for them.
TEST(Vst2Render, ChannelsThePinsDoNotHaveAreNeverConnected) {
  const struct {
    int pin;
    int chn;
  } absent[] = {{0, 2}, {0, -1}, {1, 0}, {3, 1}, {4, 0}, {-1, 0}, {-1, 1}, {std::numeric_limits<int>::max(), 1},
                {std::numeric_limits<int>::min(), 0}, {0, std::numeric_limits<int>::min()}};
  Fx fx;
  fx.start();
  rezi::HostDspInterface& host = *fx.dsp().get_host();
  std::vector<std::vector<float>> out;
  fx.render(64, 32, out);
  ASSERT_TRUE(host.is_output_connected(0, 1));
  const long asked = fx.pin_queries();
  for (const auto& a : absent) {
    EXPECT_FALSE(host.is_output_connected(a.pin, a.chn)) << a.pin << ", " << a.chn;
    EXPECT_FALSE(host.is_input_connected(a.pin, a.chn)) << a.pin << ", " << a.chn;
    if (a.pin != 0) {
      EXPECT_EQ(host.get_second_channels(a.pin), 0u) << a.pin;
    }
  }
  EXPECT_EQ(fx.pin_queries(), asked);
  EXPECT_TRUE(host.is_output_connected(0, 0));
}

TEST(Vst2Render, NothingAllocatedOnTheAudioThread) {
  Fx fx;
  fx.start(44100, 256);
  fx.gui().reserve_changes(100000);
  fx.set_record(false);
  ASSERT_EQ(fx.plugin().use_midi_dev_sel()->select_dev_out(0), 0);
  fx.plugin().use_midi_interface()->associate_param(2, 7, 0);
  std::vector<std::vector<float>> out(2, std::vector<float>(256));
  vst2test::EventList evs(2);
  fx.plugin().update_bank_from_gui(fx.plugin().use_bank());
  fx.plugin().use_midi_interface()->do_send_midi_program_change(0, 5);
  long allocs = 0;
  std::thread audio([&]() {
    float* o[2] = {out[0].data(), out[1].data()};
    for (int b = 0; b < 400; ++b) {
      zolt::test::AllocCounter c;
      evs.set(0, b % 2 == 0 ? 0x90 : 0x80, 60, 100, b % 256);
      evs.set(1, 0xB0, 7, uint8_t(b & 127));
      evs.send(fx.effect());
      fx.effect()->setParameter(fx.effect(), 0, float(b % 100) / 100.0f);
      fx.plugin().use_midi_interface()->do_send_midi_chn_cmd(0, 11, 1, b & 127);
      fx.effect()->processReplacing(fx.effect(), nullptr, o, 256);
      allocs += c.count();
    }
  });
  audio.join();
  EXPECT_EQ(allocs, 0);
  EXPECT_GT(fx.dsp().get_nbr_bank_updates(), 0);
}

TEST(Vst2Render, BankHandOverSuspendResumeAndHiddenParameters) {
  Fx fx;
  fx.start();
  std::vector<std::vector<float>> out;
  fx.render(512, 512, out);
  const int first = fx.dsp().get_nbr_bank_updates();
  EXPECT_EQ(first, 1);  // the factory bank, once
  // Two writes before the next block: only the second arrives.
  rezi::BankManager a = fx.plugin().use_bank();
  rezi::BankManager b = fx.plugin().use_bank();
  a[0].set_name("first");
  b[0].set_name("second");
  fx.plugin().update_bank_from_gui(a);
  fx.plugin().update_bank_from_gui(b);
  fx.render(1024, 512, out);
  EXPECT_EQ(fx.dsp().get_nbr_bank_updates(), first + 1);
  EXPECT_EQ(fx.dsp().use_bank()[0].get_name(), std::string("second"));
  // Suspend and resume keep the values and the program.
  fx.call(effSetProgram, 0, 1);
  const std::vector<float> before = fx.params();
  fx.call(effMainsChanged, 0, 0);
  fx.call(effMainsChanged, 0, 1);
  EXPECT_EQ(fx.params(), before);
  EXPECT_EQ(fx.call(effGetProgram), 1);
  // Hidden parameters: the DSP and GUI change, the host hears nothing.
  fx.dsp().set_hide_parameters(true);
  fx.heard().clear();
  EXPECT_TRUE(fx.gui().get_host()->set_param(0, 0.2f, 200));
  EXPECT_FLOAT_EQ(fx.dsp().get_param_ref(0).get_val_norm(), 0.2f);
  vst2test::pump();
  for (const auto& h : fx.heard()) {
    EXPECT_TRUE(h.opcode != audioMasterAutomate && h.opcode != audioMasterBeginEdit && h.opcode != audioMasterEndEdit);
  }
}

namespace {

// A host window with the view that the editor opens in.
struct HostWindow {
  HostWindow() {
    window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 500, 320, 200), 0, 2, NO);
    view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 320, 200));
    window->contentView()->addSubview(view);
    view->release();
  }
  ~HostWindow() {
    window->release();
    pool->drain();
  }
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  NSWindow* window = nullptr;
  NSView* view = nullptr;
};

// The test product's GUI that fails where it is told to, and tells whether it was still open
// when it went.
class FailingGui : public TesttoneGui {
public:
  bool throw_open = false;
  mutable bool throw_size = false;
  bool* open_at_destruction = nullptr;
  ~FailingGui() override {
    if (open_at_destruction != nullptr) *open_at_destruction = is_open();
  }
  int open_status = 0;
  int open(void* parent) override {
    if (throw_open) throw std::runtime_error("no window");
    return open_status != 0 ? open_status : TesttoneGui::open(parent);
  }
  void get_max_window_size(int& w, int& h) const override {
    if (throw_size) throw std::runtime_error("no size");
    TesttoneGui::get_max_window_size(w, h);
  }
};

}  // namespace

TEST(Vst2Editor, RectOpenIdleAndCloseOnTheHostsView) {
  TestClock clock;
  Fx fx;
  fx.start();
  rezi::Vst2CocoaEditor& ed = *fx.plugin().get_editor();
  EXPECT_EQ(ed.get_win()->get_size(), direzi::Coord2D(100, 100));  // until the GUI sizes it
  ERect* rect = nullptr;
  ASSERT_EQ(fx.call(effEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->top, 0);
  EXPECT_EQ(rect->left, 0);
  EXPECT_EQ(rect->bottom, 200);
  EXPECT_EQ(rect->right, 320);
  // A tempo that comes while the editor is closed reaches the GUI when it opens.
  std::vector<std::vector<float>> out;
  fx.render(512, 512, out);
  EXPECT_EQ(fx.gui().get_nbr_tempo_calls(), 0);
  HostWindow host;
  EXPECT_EQ(fx.call(effEditOpen, 0, 0, host.view), 1);
  EXPECT_FLOAT_EQ(fx.gui().get_tempo(), 120.0f);
  EXPECT_TRUE(fx.gui().is_open());
  EXPECT_TRUE(ed.isOpen());
  EXPECT_TRUE(ed.is_timer_installed());
  EXPECT_EQ(host.view->zw_subviews().size(), 1u);  // the toolkit window's view
  // While open the editor's own timer brings the next tempo, without a host idle call.
  fx.set_tempo(90);
  fx.render(512, 512, out);
  clock.advance(0.02);
  vst2test::pump();
  EXPECT_FLOAT_EQ(fx.gui().get_tempo(), 90.0f);
  // A host that resizes plug-in windows gets the GUI's current size, and a resize request
  // reaches the host and the toolkit window; a refused one changes nothing.
  fx.set_can_size_window(1);
  EXPECT_EQ(fx.gui().get_host()->resize_window(300, 150), 0);
  EXPECT_EQ(ed.get_win()->get_size(), direzi::Coord2D(300, 150));
  EXPECT_EQ(fx.heard().back().opcode, audioMasterSizeWindow);
  ASSERT_EQ(fx.call(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right, 320);  // the test product's GUI keeps one size
  fx.call(effEditClose);
  EXPECT_FALSE(fx.gui().is_open());
  EXPECT_FALSE(ed.isOpen());
  EXPECT_FALSE(ed.is_timer_installed());
  EXPECT_TRUE(host.view->zw_subviews().empty());
  // Closing again, or without an open, only closes the GUI.
  fx.call(effEditClose);
  EXPECT_FALSE(ed.is_timer_installed());
  // The Cocoa class of the editor object fires the editor's idle.
  Class cls = objc_getClass("Vst2CocoaEditorObj");
  ASSERT_EQ(cls, rezi::vst2_cocoa_editor_obj_class());
  id obj = class_createInstance(cls, 0);
  SEL init_sel = sel_registerName("initWithEditor:");
  reinterpret_cast<id (*)(id, SEL, rezi::Vst2CocoaEditor*)>(class_getMethodImplementation(cls, init_sel))(obj, init_sel, &ed);
  fx.set_tempo(100);
  fx.render(512, 512, out);
  SEL fire = sel_registerName("fire");
  reinterpret_cast<void (*)(id, SEL)>(class_getMethodImplementation(cls, fire))(obj, fire);
  EXPECT_FLOAT_EQ(fx.gui().get_tempo(), 100.0f);
  object_dispose(obj);
}

TEST(Vst2Editor, FailingGuiAnswersFalseAndLeavesNothingRunning) {
  AudioEffectX fx(nullptr, 1, 1);
  FailingGui gui;
  auto* ed = new rezi::Vst2CocoaEditor(&fx, gui);  // the effect owns it
  EXPECT_EQ(fx.getEditor(), ed);
  EXPECT_NE(fx.getAeffect()->flags & effFlagsHasEditor, 0);
  HostWindow host;
  gui.throw_open = true;
  EXPECT_EQ(fx.dispatcher(effEditOpen, 0, 0, host.view, 0), 0);
  EXPECT_FALSE(ed->isOpen());
  EXPECT_FALSE(ed->is_timer_installed());
  gui.throw_open = false;
  gui.open_status = -1;  // a window that refuses to open, without a throw
  EXPECT_EQ(fx.dispatcher(effEditOpen, 0, 0, host.view, 0), 0);
  EXPECT_FALSE(ed->isOpen());
  EXPECT_FALSE(ed->is_timer_installed());
  gui.open_status = 0;
  EXPECT_EQ(fx.dispatcher(effEditOpen, 0, 0, host.view, 0), 1);
  EXPECT_TRUE(ed->is_timer_installed());
  fx.dispatcher(effEditClose, 0, 0, nullptr, 0);
  gui.throw_size = true;
  ERect before{};
  ERect* rect = &before;
  EXPECT_EQ(fx.dispatcher(effEditGetRect, 0, 0, &rect, 0), 0);
  EXPECT_EQ(rect, nullptr);
}

TEST(Vst2Editor, PluginClosedWithItsEditorOpenClosesTheEditorFirst) {
  bool open_at_destruction = true;
  {
    autest::make_test_bundle();
    rezi::BankManager bank = Fx().plugin().use_bank();
    auto* dsp = new TesttoneDsp;
    auto* gui = new FailingGui;
    gui->open_at_destruction = &open_at_destruction;
    auto* plugin = new rezi::Vst2CocoaPlugin(nullptr, dsp, gui, dsp, bank, 1);
    auto* host_dsp = new rezi::HostDspVst2Cocoa;
    auto* host_gui = new rezi::HostGuiVst2Cocoa;
    host_dsp->set_plugin(*plugin);
    dsp->set_host(*host_dsp);
    host_gui->set_plugin(*plugin);
    gui->set_host(*host_gui);
    dsp->set_gui(*gui);
    gui->set_dsp(*dsp);
    plugin->init();
    HostWindow host;
    AEffect* e = plugin->getAeffect();
    ASSERT_EQ(e->dispatcher(e, effEditOpen, 0, 0, host.view, 0), 1);
    ASSERT_TRUE(gui->is_open());
    e->dispatcher(e, effClose, 0, 0, nullptr, 0);  // deletes the plug-in
    EXPECT_TRUE(host.view->zw_subviews().empty());
  }
  EXPECT_FALSE(open_at_destruction);
}
