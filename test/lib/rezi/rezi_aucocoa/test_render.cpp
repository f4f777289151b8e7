#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <thread>

#include "AUTestFixture.h"
#include "../midi/MidiFixtures.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/HostDspInterface.h"
#include "rezi/PluginCmdInterface.h"
#include "rezi/ProgramSlot.h"
#include "rezi/rezi_aucocoa/AUMidiIn.h"
#include "support/AllocCounter.h"
#include "test_product/NullPluginCmd.h"

using autest::first_above;
using autest::rms;
using autest::Unit;
using rezi_test::Call;
using rezi_test::Recorder;

namespace {

void square(Unit& u) { ASSERT_EQ(AudioUnitSetParameter(u.au(), 3, kAudioUnitScope_Global, 0, 1.0f, 0), 0); }

}  // namespace

TEST(AURender, NotesGateTheToneAtTheirFrame) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  square(u);
  std::vector<std::vector<float>> out;
  ASSERT_EQ(u.render(4096, 512, out, {{700, 0x90, 60, 100}, {3001, 0x80, 60, 0}}), 0);
  for (const auto& ch : out) {
    EXPECT_EQ(first_above(ch, 1e-4f), 700);
    EXPECT_EQ(rms(ch, 0, 700), 0.0);
    EXPECT_GT(rms(ch, 700, 3001), 0.1);
    EXPECT_EQ(rms(ch, 3001, 4096), 0.0);
  }
}

TEST(AURender, OffsetPastTheBlockIsClampedIntoIt) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  square(u);
  MusicDeviceMIDIEvent(u.au(), 0x90, 60, 100, 5000);
  std::vector<std::vector<float>> out;
  ASSERT_EQ(u.render(512, 512, out), 0);
  EXPECT_EQ(first_above(out[0], 1e-4f), 511);
}

TEST(AURender, FrameCountAboveTheMaximumIsRefused) {
  Unit u;
  ASSERT_EQ(u.init(44100, 2, 256), 0);
  std::vector<std::vector<float>> out;
  EXPECT_EQ(u.render(512, 512, out), kAudioUnitErr_TooManyFramesToProcess);
  EXPECT_EQ(u.render(256, 256, out), 0);
}

TEST(AURender, MonoOutputAndHostTempo) {
  Unit u;
  ASSERT_EQ(u.init(44100, 1), 0);
  square(u);
  u.set_tempo(140);
  std::vector<std::vector<float>> out;
  ASSERT_EQ(u.render(1024, 512, out, {{0, 0x90, 60, 100}}), 0);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_GT(rms(out[0], 0, 1024), 0.1);
  EXPECT_FLOAT_EQ(u.gui().get_tempo(), 140.0f);
  EXPECT_EQ(u.gui().get_nbr_tempo_calls(), 1);  // two blocks, one tempo
  u.set_tempo(90);
  ASSERT_EQ(u.render(512, 512, out), 0);
  EXPECT_FLOAT_EQ(u.gui().get_tempo(), 90.0f);
  EXPECT_EQ(u.gui().get_nbr_tempo_calls(), 2);
}

// A host tempo that is not a positive number, or the one already passed on (also as a new figure
// that rounds to it), is not passed on; the next positive change is.
TEST(AURender, OnlyAChangedPositiveHostTempoIsPassedOn) {
  struct Step {
    double host;
    float heard;
    int nbr_calls;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Step steps[] = {{140, 140, 1}, {std::nan(""), 140, 1}, {inf, 140, 1}, {-inf, 140, 1}, {-5, 140, 1},
                        {0, 140, 1},   {1e300, 140, 1},       {140, 140, 1}, {90, 90, 2},
                        {90 + 1e-9, 90, 2}, {90, 90, 2}, {-5, 90, 2}, {-5, 90, 2}, {90, 90, 2}, {0, 90, 2},
                        {140, 140, 3}};
  Unit u;
  ASSERT_EQ(u.init(), 0);
  std::vector<std::vector<float>> out;
  for (const Step& s : steps) {
    u.set_tempo(s.host);
    ASSERT_EQ(u.render(64, 64, out), 0);
    autest::pump();  // the editor hears of a tempo on the main thread
    EXPECT_FLOAT_EQ(u.gui().get_tempo(), s.heard) << s.host;
    EXPECT_EQ(u.gui().get_nbr_tempo_calls(), s.nbr_calls) << s.host;
  }
}

// The render reads the host's tempo on the audio thread; the editor, whose controls belong to
// the main thread, hears of it there, once, at the next pass of the main loop.
TEST(AURender, HostTempoReachesTheEditorOnTheMainThread) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  u.set_tempo(140);
  std::vector<std::vector<float>> out;
  std::thread audio([&]() { u.render(1024, 512, out, {}, false); });
  audio.join();
  EXPECT_EQ(u.gui().get_nbr_tempo_calls(), 0);
  autest::pump();
  EXPECT_EQ(u.gui().get_nbr_tempo_calls(), 1);
  EXPECT_FLOAT_EQ(u.gui().get_tempo(), 140.0f);
  autest::pump();
  EXPECT_EQ(u.gui().get_nbr_tempo_calls(), 1);
}

TEST(AURender, WithoutTempoCallbackNoTempoIsPassedOn) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  HostCallbackInfo none{};
  ASSERT_EQ(AudioUnitSetProperty(u.au(), kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, &none, sizeof(none)), 0);
  std::vector<std::vector<float>> out;
  ASSERT_EQ(u.render(1024, 512, out), 0);
  EXPECT_EQ(u.gui().get_nbr_tempo_calls(), 0);
}

// The render asks the host's callbacks as they are at that call: callbacks taken away, set
// again or replaced between renders are followed from the next render.
TEST(AURender, HostCallbacksChangedBetweenRendersAreFollowedAtTheNextRender) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  std::vector<std::vector<float>> out;
  u.set_tempo(140);
  ASSERT_EQ(u.render(512, 512, out), 0);
  autest::pump();
  EXPECT_FLOAT_EQ(u.gui().get_tempo(), 140.0f);
  const auto set_callbacks = [&](const HostCallbackInfo& cb) {
    ASSERT_EQ(AudioUnitSetProperty(u.au(), kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, &cb,
                                   sizeof(cb)),
              0);
  };
  set_callbacks(HostCallbackInfo{});
  u.set_tempo(90);
  ASSERT_EQ(u.render(512, 512, out), 0);
  autest::pump();
  EXPECT_EQ(u.gui().get_nbr_tempo_calls(), 1);
  static double other_tempo = 0;
  HostCallbackInfo other{};
  other.beatAndTempoProc = [](void*, Float64*, Float64* tempo) -> OSStatus {
    *tempo = other_tempo;
    return 0;
  };
  for (const double bpm : {100.0, 75.5}) {
    other_tempo = bpm;
    set_callbacks(other);
    ASSERT_EQ(u.render(512, 512, out), 0);
    autest::pump();
    EXPECT_FLOAT_EQ(u.gui().get_tempo(), float(bpm));
  }
  HostCallbackInfo failing{};
  failing.beatAndTempoProc = [](void*, Float64*, Float64* tempo) -> OSStatus {
    *tempo = 60;
    return -1;
  };
  set_callbacks(failing);
  ASSERT_EQ(u.render(512, 512, out), 0);
  autest::pump();
  EXPECT_FLOAT_EQ(u.gui().get_tempo(), 75.5f);
}

// The render calls the host's beat-and-tempo call once a block, with the user data of the same
// set: a set with another user data alone, with no call, or with the call again is followed
// from the next block, and a host counting its calls sees one a block throughout.
TEST(AURender, TheTempoCallIsMadeOnceABlockWithTheUserDataOfItsSet) {
  struct Counter {
    double bpm = 0;
    int calls = 0;
  };
  const HostCallback_GetBeatAndTempo proc = [](void* user, Float64*, Float64* tempo) -> OSStatus {
    Counter& c = *static_cast<Counter*>(user);
    ++c.calls;
    *tempo = c.bpm;
    return 0;
  };
  Unit u;
  ASSERT_EQ(u.init(), 0);
  Counter a{100}, b{80};
  const auto set_callbacks = [&](void* user, HostCallback_GetBeatAndTempo call) {
    HostCallbackInfo cb{};
    cb.hostUserData = user;
    cb.beatAndTempoProc = call;
    ASSERT_EQ(AudioUnitSetProperty(u.au(), kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, &cb,
                                   sizeof(cb)),
              0);
  };
  std::vector<std::vector<float>> out;
  struct Step {
    Counter* user;
    bool with_call;
    int a_calls, b_calls;  // after four blocks
    float tempo;           // the tempo the editor has heard of last
  };
  const Step steps[] = {
      {&a, true, 4, 0, 100.0f}, {&b, true, 4, 4, 80.0f},  {&a, false, 4, 4, 80.0f},
      {&b, false, 4, 4, 80.0f}, {&a, true, 8, 4, 100.0f}, {&a, true, 12, 4, 100.0f},
  };
  for (const Step& step : steps) {
    set_callbacks(step.user, step.with_call ? proc : nullptr);
    ASSERT_EQ(u.render(256, 64, out), 0);
    autest::pump();
    EXPECT_EQ(a.calls, step.a_calls);
    EXPECT_EQ(b.calls, step.b_calls);
    EXPECT_FLOAT_EQ(u.gui().get_tempo(), step.tempo);
  }
}

// A MIDI device besides the adapter's own hears a block's end only where it heard its start:
// one selected while a block renders (here from the host's tempo call, which comes between the
// two) is not called at that block's end, after a block that another device saw through, nor
// after one that failed (the host's call throws) with another device in it; from the next block
// on, it hears both.
TEST(AURender, AnotherMidiDeviceHearsTheEndOnlyOfBlocksItHeardTheStartOf) {
  struct CountingIn : rezi::MidiInCcMixin {
    int pre = 0;
    int post = 0;
    int connect() override { return 0; }
    int disconnect() override { return 0; }
    void process_pre() override { ++pre; }
    void process_post() override { ++post; }

  protected:
    void do_reset_time_stamp(long) override {}
    void control_change_2_param(long, int) override {}
  };
  struct Host {
    rezi::MidiMgr* mgr = nullptr;
    rezi::MidiInInterface* select = nullptr;  // selected within the next block
    bool fail = false;                        // the next block's tempo call throws
  };
  const auto tempo = [](void* user, Float64*, Float64* bpm) -> OSStatus {
    Host& h = *static_cast<Host*>(user);
    *bpm = 120;
    if (h.select != nullptr) {
      h.mgr->set_input_device(h.select);
      h.select = nullptr;
    }
    if (h.fail) {
      h.fail = false;
      throw std::runtime_error("the host's tempo call failed");
    }
    return 0;
  };
  for (const bool first_fails : {false, true}) {
    SCOPED_TRACE(first_fails ? "the first block fails" : "the first block renders");
    Unit u;
    ASSERT_EQ(u.init(), 0);
    rezi::MidiMgr& mgr = *u.impl().use_midi_mgr();
    rezi::MidiInInterface* const own_in = mgr.get_input_device();
    ASSERT_NE(own_in, nullptr);
    Host host{&mgr};
    HostCallbackInfo cb{};
    cb.hostUserData = &host;
    cb.beatAndTempoProc = tempo;
    ASSERT_EQ(AudioUnitSetProperty(u.au(), kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, &cb,
                                   sizeof(cb)),
              0);
    CountingIn other, late;
    std::vector<std::vector<float>> out;
    mgr.set_input_device(&other);
    host.fail = first_fails;
    ASSERT_EQ(u.render(256, 256, out), 0);
    EXPECT_EQ(other.pre, 1);
    EXPECT_EQ(other.post, first_fails ? 0 : 1);
    mgr.set_input_device(own_in);
    host.select = &late;
    ASSERT_EQ(u.render(256, 256, out), 0);
    EXPECT_EQ(mgr.get_input_device(), &late);
    EXPECT_EQ(late.pre, 0);
    EXPECT_EQ(late.post, 0);
    ASSERT_EQ(u.render(512, 256, out), 0);
    EXPECT_EQ(late.pre, 2);
    EXPECT_EQ(late.post, 2);
    EXPECT_EQ(other.pre, 1);
    mgr.set_input_device(own_in);
  }
}

TEST(AURender, BankHandOverTakesTheLatestPublication) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  std::vector<UInt32> props;
  AudioUnitPropertyListenerProc proc = [](void* user, AudioUnit, AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement) {
    static_cast<std::vector<UInt32>*>(user)->push_back(id);
  };
  AudioUnitAddPropertyListener(u.au(), kAudioUnitProperty_CurrentPreset, proc, &props);
  AudioUnitAddPropertyListener(u.au(), kAudioUnitProperty_PresentPreset, proc, &props);
  std::vector<std::vector<float>> out;
  ASSERT_EQ(u.render(1024, 512, out), 0);
  EXPECT_EQ(u.dsp().get_nbr_bank_updates(), 1);  // the factory bank, once
  EXPECT_EQ(u.dsp().use_bank().get_nbr_prog(), 2);
  rezi::BankManager three(3);
  rezi::BankManager four(4);
  u.impl().update_bank_from_gui(three);
  u.impl().update_bank_from_gui(four);
  EXPECT_EQ(props, (std::vector<UInt32>{28, 36, 28, 36}));
  ASSERT_EQ(u.render(1024, 512, out), 0);
  EXPECT_EQ(u.dsp().get_nbr_bank_updates(), 2);
  EXPECT_EQ(u.dsp().use_bank().get_nbr_prog(), 4);
}

namespace {

struct MidiInRig {
  MidiInRig() {
    mgr.connect_obj(client, dsp, dispatcher, cmd);
    in.set_midi_mgr(mgr);
    in.init();
    in.connect();
  }
  Recorder client;
  TesttoneDsp dsp;
  rezi::MidiDevSelDispatcher dispatcher;
  NullPluginCmd cmd;
  rezi::MidiMgr mgr;
  rezi::AUMidiIn in;
};

}  // namespace

TEST(AUMidiIn, RingHolds3999Events) {
  MidiInRig rig;
  for (int i = 0; i < 4000; ++i) rig.in.push_back_midi_event(0xD0, 10, 0, 0);
  rig.in.process_pre();
  EXPECT_EQ(rig.client.only("cmd").size(), 3999u);
}

// The host's bytes as the component's MIDI call hands them over, and what the client gets.
TEST(AUMidiIn, HostBytesAreDecodedAsCompleteChannelMessages) {
  struct Case {
    int status, d1, d2;
    std::vector<Call> want;
  };
  const std::vector<Case> cases = {
      {0x90, 60, 100, {{"on", 0, 60, 0, 100, 60.0f}, {"cmd", 0, 9, 60, 100}}},
      {0x91, 60, 0, {{"off", 1, 60}, {"cmd", 1, 9, 60, 0}}},           // note on, velocity 0
      {0x92, 60, 0x80, {{"off", 2, 60}, {"cmd", 2, 9, 60, 0}}},        // velocity masked to 0
      {0x93, 0xBC, 0xC0, {{"on", 3, 60, 0, 64, 60.0f}, {"cmd", 3, 9, 60, 64}}},
      {0xE1, 0, 64, {{"bend", 1}, {"cmd", 1, 14, 0, 64}}},
      {0xC4, 5, 0, {{"prog", 4, 5}, {"cmd", 4, 12, 5, 0}}},
      {0x45, 1, 2, {}},  // a data byte where the status belongs: no message at all
      {0x00, 0, 0, {}},
      {0x7F, 127, 127, {}},
      {0xF8, 0, 0, {}},  // clock: not a channel message
      {0xF0, 1, 2, {}},
  };
  for (const Case& c : cases) {
    MidiInRig rig;
    rig.in.push_back_midi_event(c.status, c.d1, c.d2, 0);
    rig.in.process_pre();
    EXPECT_EQ(rig.client.calls, c.want) << std::hex << "status 0x" << c.status;
  }
}

TEST(AUMidiIn, InactiveSelectorDropsEvents) {
  MidiInRig rig;
  rezi::AUMidiDevSelComp sel;
  sel.set_midi_mgr(rig.mgr);
  sel.init();
  sel.push_back_midi_event(0x90, 60, 100, 0);  // inactive: lost
  sel.use_midi_in().connect();
  sel.process_pre();
  EXPECT_TRUE(rig.client.only("on").empty());
  sel.push_back_midi_event(0x90, 60, 100, 0);
  sel.process_pre();
  EXPECT_EQ(rig.client.only("on").size(), 1u);
}

TEST(AURender, BoundControllerOnTheAudioThreadReachesGuiAndHostOnTheMainThread) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  ASSERT_EQ(u.impl().use_midi_mgr()->associate_param(0, 7, 0), 0);
  const std::size_t gui_before = u.gui().use_changes().size();
  std::vector<std::vector<float>> out;
  std::thread audio([&]() { u.render(512, 512, out, {{10, 0xB0, 7, 127}}, false); });
  audio.join();
  EXPECT_NEAR(u.dsp().get_param_ref(0).get_val_norm(), 16256.0 / 16383.0, 1e-4);  // the DSP has it at once
  EXPECT_EQ(u.gui().use_changes().size(), gui_before);
  EXPECT_TRUE(u.heard().empty());
  autest::pump();
  ASSERT_EQ(u.gui().use_changes().size(), gui_before + 1);
  EXPECT_EQ(u.gui().use_changes().back().priority, 125);
  ASSERT_GE(u.heard().size(), 2u);
  EXPECT_EQ(u.heard()[0].type, UInt32(kAudioUnitEvent_BeginParameterChangeGesture));
  EXPECT_EQ(u.heard()[1].type, UInt32(kAudioUnitEvent_ParameterValueChange));
}

namespace {

// The instance's announcements of a preset change.
const std::vector<AudioUnitPropertyID> PRESET_CHANGE = {kAudioUnitProperty_CurrentPreset,
                                                        kAudioUnitProperty_PresentPreset};

void listen_to_presets(Unit& u, std::vector<AudioUnitPropertyID>& props) {
  auto listen = [](void* user, AudioUnit, AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement) {
    static_cast<std::vector<AudioUnitPropertyID>*>(user)->push_back(id);
  };
  for (AudioUnitPropertyID id : PRESET_CHANGE) {
    ASSERT_EQ(AudioUnitAddPropertyListener(u.au(), id, listen, &props), 0);
  }
}

}  // namespace

// A program the DSP sets while rendering reaches the DSP at once; the GUI and the preset-change
// announcements follow on the main thread. A program change is no automation: the host hears no
// parameter event of it.
TEST(AURender, ProgramSetOnTheAudioThreadIsAnnouncedOnTheMainThread) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  std::vector<AudioUnitPropertyID> props;
  listen_to_presets(u, props);
  rezi::ProgramSlot slot;
  slot.set_nbr_param(4);
  for (int i = 0; i < 4; ++i) slot.set_param(i, autest::FACTORY[1][i]);
  slot.set_name("From MIDI");
  std::thread audio([&]() { u.dsp().get_host()->set_program(slot, 200); });
  audio.join();
  EXPECT_FLOAT_EQ(u.dsp().get_param_ref(3).get_val_norm(), autest::FACTORY[1][3]);
  EXPECT_TRUE(props.empty());
  EXPECT_TRUE(u.heard().empty());
  autest::pump();
  EXPECT_EQ(props, PRESET_CHANGE);
  EXPECT_TRUE(u.heard().empty());
}

// A product of more parameters than the deferred queue's first size: a program set on the audio
// thread reaches the GUI whole, and its preset change is announced (to the host, only that).
TEST(AURender, ProgramOfManyParametersSetOnTheAudioThreadIsAnnouncedWhole) {
  const TesttoneDsp::ExtraParams extra(1212);
  Unit u;
  ASSERT_EQ(u.init(), 0);
  const int n = u.dsp().get_nbr_param();
  ASSERT_EQ(n, 1216);
  std::vector<AudioUnitPropertyID> props;
  listen_to_presets(u, props);
  rezi::ProgramSlot slot;
  slot.set_nbr_param(n);
  for (int i = 0; i < n; ++i) slot.set_param(i, float(i % 7) / 7.0f);
  slot.set_name("Large");
  const std::size_t gui_before = u.gui().use_changes().size();
  std::thread audio([&]() { u.dsp().get_host()->set_program(slot, 200); });
  audio.join();
  autest::pump();
  std::set<AudioUnitParameterID> changed;
  for (const autest::Heard& h : u.heard()) {
    if (h.type == kAudioUnitEvent_ParameterValueChange) changed.insert(h.id);
  }
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(u.gui().use_changes().size() - gui_before, std::size_t(n));
  EXPECT_EQ(props, PRESET_CHANGE);
  // More programs than the queue holds before the idle timer runs: notices are lost, the
  // preset change is not.
  props.clear();
  std::thread burst([&]() {
    for (int k = 0; k < 4; ++k) u.dsp().get_host()->set_program(slot, 200);
  });
  burst.join();
  autest::pump();
  EXPECT_EQ(props, PRESET_CHANGE);
}

TEST(AURender, LongRenderAllocatesNothing) {
  Unit u;
  ASSERT_EQ(u.init(48000, 2, 256), 0);
  square(u);
  std::vector<float> l(256), r(256);
  std::vector<UInt8> mem(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer));
  AudioBufferList* list = reinterpret_cast<AudioBufferList*>(mem.data());
  auto block = [&](int i) {
    if (i % 7 == 0) MusicDeviceMIDIEvent(u.au(), 0x90, UInt32(60 + i % 12), 100, UInt32(i % 256));
    if (i % 7 == 3) MusicDeviceMIDIEvent(u.au(), 0x80, UInt32(60 + (i - 3) % 12), 0, UInt32(i % 200));
    if (i % 11 == 5) AudioUnitSetParameter(u.au(), 0, kAudioUnitScope_Global, 0, float(i % 10) / 10.0f, 0);
    list->mNumberBuffers = 2;
    list->mBuffers[0] = {1, 256 * 4, l.data()};
    list->mBuffers[1] = {1, 256 * 4, r.data()};
    AudioUnitRenderActionFlags flags = 0;
    AudioTimeStamp ts{};
    return AudioUnitRender(u.au(), &flags, &ts, 0, 256, list);
  };
  {
    zolt::test::AllocCounter count;  // this thread renders the first block
    ASSERT_EQ(block(1), 0);          // which takes over the factory bank
    EXPECT_EQ(count.count(), 0);
  }
  autest::pump();
  u.impl().use_midi_mgr()->associate_param(1, 74, 0);
  // The host's render thread: MIDI, automation and a bound controller arrive on it too.
  int64_t nbr_alloc = -1;
  int nbr_failed = 0;
  double energy = 0;
  std::thread audio([&]() {
    zolt::test::AllocCounter count;
    for (int i = 2; i < 4000; ++i) {
      if (i % 13 == 0) MusicDeviceMIDIEvent(u.au(), 0xB0, 74, UInt32(i % 128), 3);
      nbr_failed += block(i) != 0;
      energy += rms(l, 0, 256);
    }
    nbr_alloc = count.count();
  });
  audio.join();
  EXPECT_EQ(nbr_failed, 0);
  EXPECT_EQ(nbr_alloc, 0);
  EXPECT_GT(energy, 1.0);
}

// The component's MIDI handler joins the message's upper nibble with the channel taken modulo
// 16: a channel out of range never turns a note into another message. Status 0x90 on channel
// 3 is queued as 0x93 with its data bytes (velocity 0 is a note off) and its frame offset.
TEST(AURender, MidiStatusJoinsTheChannelMaskedToItsFourBits) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  square(u);
  std::vector<std::vector<float>> out;
  ASSERT_EQ(u.dev().HandleMidiEvent(0x90, 3, 60, 100, 17), 0);
  ASSERT_EQ(u.render(64, 64, out), 0);
  EXPECT_EQ(u.dsp().get_nbr_held_notes(), 1);
  for (const auto& ch : out) EXPECT_EQ(first_above(ch, 1e-4f), 17);
  ASSERT_EQ(u.dev().HandleMidiEvent(0x90, 3, 60, 0, 0), 0);
  ASSERT_EQ(u.render(64, 64, out), 0);
  EXPECT_EQ(u.dsp().get_nbr_held_notes(), 0);
  ASSERT_EQ(u.dev().HandleMidiEvent(0x90, 0x23, 60, 100, 5), 0);
  ASSERT_EQ(u.render(64, 64, out), 0);
  EXPECT_EQ(u.dsp().get_nbr_held_notes(), 1);
  ASSERT_EQ(u.dev().HandleMidiEvent(0x80, 0x13, 60, 0, 0), 0);
  ASSERT_EQ(u.render(64, 64, out), 0);
  EXPECT_EQ(u.dsp().get_nbr_held_notes(), 0);
}
