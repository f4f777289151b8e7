// The audio thread taking banks from the host's buffer (and reading its bank as the keyboard
// morph does) while the main thread hands new banks in, saves and restores the state. Each save
// holds the bank handed over just before it, whether the audio thread has taken it yet or not.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "../../../lib/rezi/RecordingHost.h"
#include "basic/LockFreeBuffer.h"
#include "grindace/GrindaceDsp.h"
#include "grindace/StateChunk.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

TEST(BankHandOverRace, TakesWhileSavingAndRestoring) {
  sys::VarMac::use_instance().set_plugin_path(GRINDACE_BANK_FOLDER);
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
  auto* host = new zolt::test::RecordingHost;
  GrindaceDsp dsp;
  dsp.set_host(*host);  // owned by the DSP object
  host->dsp = &dsp;
  ASSERT_EQ(dsp.init(), 0);
  dsp.set_sample_freq(44100);
  dsp.set_default_state();

  rezi::BankManager edit = dsp.use_bank();  // before the audio thread takes any bank
  basic::LockFreeBuffer<rezi::BankManager> buffer;
  std::atomic<bool> done{false};
  std::atomic<long> takes{0};
  std::thread audio([&] {
    float sum = 0;
    while (!done.load(std::memory_order_acquire)) {
      dsp.update_bank(buffer);
      const rezi::BankManager& bank = dsp.use_bank();
      for (int p = 0; p < bank.get_nbr_prog(); ++p) sum += bank[p].get_param(2);
      takes.fetch_add(1, std::memory_order_relaxed);
    }
    EXPECT_GE(sum, 0.0f);
  });

  // The rounds race the audio thread only once it runs: on a loaded machine (or optimised) they
  // could all be over before it is first scheduled.
  while (takes.load(std::memory_order_relaxed) == 0) std::this_thread::yield();
  std::vector<std::uint8_t> img(std::size_t(dsp.get_object_size()));
  for (int round = 0; round < 200; ++round) {
    const float v = float(round % 10) / 10;
    for (int p = 0; p < 12; ++p) edit[p].set_param(2, v);
    // As the adapter hands a bank over on the main thread.
    buffer.write(edit);
    dsp.bank_handed_over(edit);
    ASSERT_EQ(dsp.write_to_memory(img.data()), 0);
    GrindaceStateData saved;
    ASSERT_EQ(GrindaceStateCodec::read_state(img.data(), long(img.size()), saved), 0);
    ASSERT_EQ(saved._bank[7].get_param(2), v) << round;
    if (round % 20 == 0) {
      ASSERT_EQ(dsp.read_from_memory(img.data(), std::int64_t(img.size())), 0);
      host->banks.clear();
    }
  }
  done.store(true, std::memory_order_release);
  audio.join();
  EXPECT_GT(takes.load(), 0);
  dsp.restore();
}
