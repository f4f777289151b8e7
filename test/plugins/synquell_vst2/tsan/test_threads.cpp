// The instrument's VST 2 plug-in on three threads at once: the audio thread renders with MIDI in
// and out and host automation; the main thread runs the plug-in's 10 ms timer and the editor's
// timer, opens and closes the editor, edits parameters as the GUI does, takes chunks and hands a
// bank over.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "SynquellVst2World.h"
#include "platform/cocoa/NSView.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MidiMgr.h"

TEST(SynquellVst2Threads, AudioGuiAndTimerThreadsAtOnce) {
  vst2test::Instance fx(synqvst::entry);
  ASSERT_NE(fx.effect(), nullptr);
  fx.start(44100, 128);
  fx.set_record(false);
  rezi::MidiMgr& mgr = *fx.plugin().use_midi_interface();
  mgr.associate_param(630, 7, 0);
  ASSERT_EQ(fx.plugin().use_midi_dev_sel()->select_dev_out(0), 0);
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  NSView* host_view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 1000, 700));
  rezi::HostGuiInterface& gui_host = *fx.plugin().use_gui()->get_host();
  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0};
  std::thread audio([&]() {
    std::vector<float> l(128), r(128);
    float* out[2] = {l.data(), r.data()};
    vst2test::EventList evs(2);
    for (long b = 0; !stop.load() || b < 600; ++b) {
      evs.set(0, b % 2 == 0 ? 0x90 : 0x80, uint8_t(48 + b % 24), 100, VstInt32(b % 128));
      evs.set(1, 0xB0, 7, uint8_t(b & 127));
      evs.send(fx.effect());
      fx.effect()->setParameter(fx.effect(), 234 + int(b % 20), float(b % 100) / 100.0f);
      mgr.do_send_midi_chn_cmd(0, 11, 1, int(b & 127));
      fx.effect()->processReplacing(fx.effect(), nullptr, out, 128);
      blocks.store(b + 1);
    }
  });
  for (int i = 0; i < 600 || blocks.load() < 600; ++i) {
    vst2test::pump();
    if (i % 100 == 0) fx.call(effEditOpen, 0, 0, host_view);
    if (i % 100 == 50) fx.call(effEditClose);
    fx.call(effEditIdle);
    gui_host.set_param(300 + i % 10, float(i % 50) / 50.0f, 200);
    if (i % 50 == 0) fx.plugin().update_bank_from_gui(fx.plugin().use_bank());
    if (i % 40 == 0) {
      void* data = nullptr;
      EXPECT_GT(fx.call(effGetChunk, 1, 0, &data), 0);
    }
    mgr.do_send_midi_program_change(1, i % 128);
    std::this_thread::yield();
  }
  stop.store(true);
  audio.join();
  fx.call(effEditClose);
  host_view->release();
  pool->drain();
  EXPECT_GE(blocks.load(), 600);
}

// A host restores and saves the whole state on the main thread while the audio thread plays
// keys 12 to 23, each of which morphs to a program of the bank: no bank is swapped or freed
// under the audio thread, and the saves read no bank that it is swapping in. Before every third
// save the host renames the current program: the save holds that name in its bank too, whether
// the audio thread has taken the renamed bank yet or not.
TEST(SynquellVst2Threads, StatesRestoredAndSavedWhileKeysMorph) {
  vst2test::Instance fx(synqvst::entry);
  ASSERT_NE(fx.effect(), nullptr);
  fx.start(44100, 64);
  fx.set_record(false);
  const std::vector<uint8_t> state = fx.chunk(false);
  ASSERT_FALSE(state.empty());
  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0};
  std::thread audio([&]() {
    std::vector<float> l(64), r(64);
    float* out[2] = {l.data(), r.data()};
    vst2test::EventList evs(2);
    for (long b = 0; !stop.load(); ++b) {
      evs.set(0, 0x90, uint8_t(12 + b % 12), 100, 0);
      evs.set(1, 0x80, uint8_t(12 + (b + 6) % 12), 0, 32);
      evs.send(fx.effect());
      fx.effect()->processReplacing(fx.effect(), nullptr, out, 64);
      blocks.store(b + 1);
    }
  });
  int refused = 0;
  for (int i = 0; i < 300; ++i) {
    std::vector<uint8_t> bytes = state;
    refused += fx.call(effSetChunk, 0, VstIntPtr(bytes.size()), bytes.data()) != 1;
    if (i % 3 != 0) {
      void* data = nullptr;
      EXPECT_GT(fx.call(effGetChunk, 0, 0, &data), 0);
    } else {
      char name[kVstMaxProgNameLen + 1] = {};
      std::snprintf(name, sizeof(name), "Race %d", i);
      fx.call(effSetProgramName, 0, 0, name);
      // Twice: the current program's name and the bank's.
      const std::vector<uint8_t> saved = fx.chunk(false);
      const std::string needle = std::string(name) + '\0';
      int found = 0;
      for (auto at = saved.begin(); (at = std::search(at, saved.end(), needle.begin(), needle.end())) != saved.end(); ++at) ++found;
      ASSERT_EQ(found, 2) << name;
    }
    if (i % 10 == 0) vst2test::pump();
  }
  while (blocks.load() < 100) std::this_thread::yield();
  stop.store(true);
  audio.join();
  EXPECT_EQ(refused, 0);
}

// The host automates band, effect and tempo parameters on its own thread while the audio thread
// renders notes: the units' change flags and the tempo are shared without a race. Without the
// host's tempo the tempo parameter sets the tempo that the audio thread's time conversions read.
class SynquellVst2HostAutomation : public testing::TestWithParam<bool> {};

TEST_P(SynquellVst2HostAutomation, WhileTheAudioThreadRenders) {
  const bool host_tempo = GetParam();
  vst2test::Instance fx(synqvst::entry);
  ASSERT_NE(fx.effect(), nullptr);
  fx.set_tempo(120, host_tempo);
  fx.start(44100, 128);
  fx.set_record(false);
  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0};
  std::thread audio([&]() {
    std::vector<float> l(128), r(128);
    float* out[2] = {l.data(), r.data()};
    vst2test::EventList evs(1);
    for (long b = 0; !stop.load() || b < 400; ++b) {
      evs.set(0, b % 2 == 0 ? 0x90 : 0x80, uint8_t(48 + b % 24), 100, VstInt32(b % 128));
      evs.send(fx.effect());
      fx.effect()->processReplacing(fx.effect(), nullptr, out, 128);
      blocks.store(b + 1);
    }
  });
  // Per band: delay, distortion level, dry/wet, gain and pan; then master volume, limiter and
  // tempo, and the amplifier's LFO period and decay time, which the audio thread converts from
  // beats with the tempo.
  std::vector<int> params;
  for (int b = 0; b < 4; ++b) {
    for (int offset : {0, 71, 99, 113, 127}) params.push_back(652 + 141 * b + offset);
  }
  for (int p : {630, 631, 0, 391, 399}) params.push_back(p);
  for (int i = 0; i < 4000 || blocks.load() < 400; ++i) {
    fx.effect()->setParameter(fx.effect(), params[std::size_t(i) % params.size()], float(i % 97) / 96.0f);
    if (i % 64 == 0) std::this_thread::yield();
  }
  stop.store(true);
  audio.join();
  EXPECT_GE(blocks.load(), 400);
}

INSTANTIATE_TEST_SUITE_P(Tempo, SynquellVst2HostAutomation, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "FromTheHost" : "OfItsOwn"; });
