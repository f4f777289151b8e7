// The audio thread renders with MIDI in and out, learned controllers and host automation while
// the main thread runs the plug-in timer, hands banks over, takes chunks and sends MIDI.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Vst2TestFixture.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/ProgramSlot.h"
#include "support/LockstepFeeder.h"

TEST(Vst2Threads, AudioAndMainThreadsAtOnce) {
  vst2test::Fx fx;
  fx.start(44100, 128);
  fx.set_record(false);
  fx.gui().reserve_changes(1 << 20);
  rezi::MidiMgr& mgr = *fx.plugin().use_midi_interface();
  mgr.associate_param(2, 7, 0);
  ASSERT_EQ(fx.plugin().use_midi_dev_sel()->select_dev_out(0), 0);
  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0};
  std::thread audio([&]() {
    std::vector<float> l(128), r(128);
    float* out[2] = {l.data(), r.data()};
    vst2test::EventList evs(2);
    for (long b = 0; !stop.load() || b < 2000; ++b) {
      evs.set(0, b % 2 == 0 ? 0x90 : 0x80, 60, 100, VstInt32(b % 128));
      evs.set(1, 0xB0, 7, uint8_t(b & 127));
      evs.send(fx.effect());
      fx.effect()->setParameter(fx.effect(), b % 2, float(b % 100) / 100.0f);
      mgr.do_send_midi_chn_cmd(0, 11, 1, int(b & 127));
      fx.effect()->processReplacing(fx.effect(), nullptr, out, 128);
      blocks.store(b + 1);
    }
  });
  for (int i = 0; i < 2000 || blocks.load() < 2000; ++i) {
    vst2test::pump();
    if (i % 50 == 0) fx.plugin().update_bank_from_gui(fx.plugin().use_bank());
    void* data = nullptr;
    if (i % 20 == 0) {
      EXPECT_GT(fx.effect()->dispatcher(fx.effect(), effGetChunk, 1, 0, &data, 0), 0);
    }
    mgr.do_send_midi_program_change(1, i);
    std::this_thread::yield();
  }
  stop.store(true);
  audio.join();
  EXPECT_GE(blocks.load(), 2000);
}

// Automation from another thread goes into the program that was current when it came, though
// the host selects other programs before the timer writes it into the bank copy.
TEST(Vst2Threads, AutomationFromAnotherThreadLandsInItsOwnProgram) {
  vst2test::Fx fx;
  AEffect* e = fx.effect();
  fx.call(effSetProgram, 0, 1);
  const float other = e->getParameter(e, 0);
  fx.call(effSetProgram, 0, 0);
  const float own = e->getParameter(e, 0);
  ASSERT_NE(own, 0.9f);
  ASSERT_NE(other, 0.9f);
  std::thread host([&]() { e->setParameter(e, 0, 0.9f); });
  host.join();
  fx.call(effSetProgram, 0, 1);
  for (int i = 0; i < 5; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    vst2test::pump();  // the timer writes the bank copy
  }
  EXPECT_FLOAT_EQ(e->getParameter(e, 0), other);
  fx.call(effSetProgram, 0, 0);
  EXPECT_FLOAT_EQ(e->getParameter(e, 0), 0.9f);
  fx.call(effSetProgram, 0, 1);
  EXPECT_FLOAT_EQ(e->getParameter(e, 0), other);
  // The program change sent from another thread writes the values into its own program too.
  fx.call(effSetProgram, 0, 0);
  rezi::ProgramSlot slot = fx.plugin().use_bank()[1];
  std::thread bridge([&]() { fx.plugin().set_program_pi_and_host(slot, 150, true, false); });
  bridge.join();
  fx.call(effSetProgram, 0, 1);
  for (int i = 0; i < 5; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    vst2test::pump();
  }
  fx.call(effSetProgram, 0, 0);
  EXPECT_FLOAT_EQ(e->getParameter(e, 0), other);
}

// A host automating from its audio thread: the editor hears of the values on the main thread,
// at the timer's next pass, never on the calling thread (editors write their controls
// directly). A whole program set from another thread arrives the same way.
TEST(Vst2Threads, AutomationFromAnotherThreadReachesTheEditorOnTheMainThread) {
  vst2test::Fx fx;
  AEffect* e = fx.effect();
  fx.gui().reserve_changes(1024);
  const std::size_t before = fx.gui().use_changes().size();
  std::thread host([&]() {
    e->setParameter(e, 0, 0.9f);
    e->setParameter(e, 1, 0.2f);
  });
  host.join();
  EXPECT_EQ(fx.gui().use_changes().size(), before) << "the editor was called from the host's thread";
  EXPECT_FLOAT_EQ(e->getParameter(e, 0), 0.9f) << "the DSP has the value at once";
  for (int i = 0; i < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    vst2test::pump();
  }
  const auto& ch = fx.gui().use_changes();
  ASSERT_GE(ch.size(), before + 2);
  bool seen_0 = false;
  bool seen_1 = false;
  for (std::size_t i = before; i < ch.size(); ++i) {
    if (ch[i].index == 0) seen_0 = ch[i].value == 0.9f && ch[i].priority == rezi::Vst2Plugin::PRIO_HOST;
    if (ch[i].index == 1) seen_1 = ch[i].value == 0.2f && ch[i].priority == rezi::Vst2Plugin::PRIO_HOST;
  }
  EXPECT_TRUE(seen_0);
  EXPECT_TRUE(seen_1);

  const std::size_t mid = fx.gui().use_changes().size();
  rezi::ProgramSlot slot = fx.plugin().use_bank()[1];
  std::thread bridge([&]() { fx.plugin().set_program_pi_and_host(slot, 150, true, false); });
  bridge.join();
  EXPECT_EQ(fx.gui().use_changes().size(), mid);
  for (int i = 0; i < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    vst2test::pump();
  }
  EXPECT_GE(fx.gui().use_changes().size(), mid + std::size_t(slot.get_nbr_param()));
}

// A thread that sends the host a parameter's notice each time the main thread's timer hands the
// host one: the timer's pass takes what was queued and returns, so the main thread is never
// held in it.
TEST(Vst2Threads, ATimerPassEndsThoughAThreadKeepsQueueing) {
  vst2test::Fx fx;
  fx.set_record(false);
  rezi::HostDspInterface& dsp_host = *fx.dsp().get_host();
  zolt::test::LockstepFeeder feed(16384, [&](long i) { dsp_host.set_param_host_only(0, float(i % 2), 99); });
  fx.set_on_automate([&](VstInt32 index, float) {
    if (index == 0) feed.took_one();
  });
  feed.start();
  std::this_thread::sleep_for(std::chrono::milliseconds(15));  // the timer is due
  vst2test::pump();
  feed.stop();
  fx.set_on_automate(nullptr);
  EXPECT_GT(feed.taken(), 0) << "the pass took nothing";
  EXPECT_LT(feed.taken(), feed.limit() / 4) << "the pass followed the host thread to its end";
}
