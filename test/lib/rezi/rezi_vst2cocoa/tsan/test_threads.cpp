// The audio thread renders with MIDI in and out, learned controllers and host automation while
// the main thread runs the plug-in timer, hands banks over, takes chunks and sends MIDI.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Vst2TestFixture.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MidiMgr.h"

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
