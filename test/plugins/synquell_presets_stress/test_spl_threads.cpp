// The sample machinery across its threads: editor requests and the idle-timer loads on the
// main thread, program samples, bank changes and program reads from a host thread, the block-start
// processing on the audio thread. Checked under ThreadSanitizer.

#include "../synquell_presets/SplTestFiles.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FbtPresetCodec.h"
#include "synquell/SampleBanker.h"
#include "synquell/SampleLoadObj.h"
#include "synquell/SplDsp.h"
#include "synquell/TotalSampleObject.h"
#include "sys/sys_mac/FileOp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class CountingVoices : public SplVoiceOscInterface {
public:
  std::atomic<int> attached{0};
  long long sum = 0;  // audio thread only

protected:
  void do_set_osc_sample_data(int, const SampleLoadObj& obj) override {
    // Reads the tables the main thread wrote.
    const FbtSampleData& d = obj.use_sample_data();
    for (std::int64_t i = 0; i < d.get_len(0); i += 97) {
      sum += d.use_table(0)[i];
    }
    attached.fetch_add(1, std::memory_order_relaxed);
  }
  void do_clear_osc_sample_data(int) override {}
};

rezi::ProgramSlot make_prog(long key, const std::string& path) {
  FbtPreset p;
  FbtPresetSampleSet s;
  s.set_activity(true);
  s.set_id(key);
  s.set_name(path.c_str());
  p.set_spl_set(0, s);
  FbtPresetCodec codec;
  rezi::ProgramSlot slot;
  codec.fbt_preset_to_program_slot(p, slot);
  return slot;
}

}  // namespace

// Oscillators change their samples all the time while programs and banks arrive from a host
// thread and the loader runs on the main thread: every sample handed to the voices is one the
// loader still holds.
TEST(SplThreads, RequestsLoadsAndBankChangesAcrossThreads) {
  using namespace spl_test;
  const std::string dir = zolt::test::make_temp_dir("threads");
  std::vector<std::string> paths;
  for (int i = 0; i < 4; ++i) {
    const std::string p = dir + "/s" + std::to_string(i) + ".wav";
    write_sound(p, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, make_sines(3000 + 500 * i, 1, 5 + i));
    paths.push_back(sys::FileOp::conv_path_sys_to_port(p));
  }
  CountingVoices voices;
  SplChain chain(voices);
  SampleBanker& banker = chain.banker;
  SplDsp& spl_dsp = chain.spl_dsp;
  FBTessalyBkg& bkg = chain.bkg;

  std::vector<long> keys;
  for (const std::string& p : paths) {
    keys.push_back(bkg.make_key(p.c_str(), 0));
  }
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    while (!stop.load(std::memory_order_acquire)) {
      spl_dsp.check_events();
      std::this_thread::yield();
    }
  });
  std::thread host([&] {
    SplDsp::OscSampleInfo info;
    for (int n = 0; n < 200; ++n) {
      spl_dsp.get_osc_sample_info(info);  // as a program store reads the samples
      spl_dsp.queue_program_sample(1, keys[std::size_t(n % 4)], paths[std::size_t(n % 4)].c_str());
      if (n % 20 == 0) {
        rezi::BankManager bank(12);
        bank.store(0, make_prog(keys[std::size_t((n / 20) % 4)], paths[std::size_t((n / 20) % 4)]));
        banker.reports_new_bank(bank);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  for (int n = 0; n < 300; ++n) {
    spl_dsp.set_sample(0, keys[std::size_t(n % 3)], paths[std::size_t(n % 3)].c_str());
    bkg.process();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  host.join();
  // A request that met a full ring is dropped: the last one is sent again once the rings calm.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  spl_dsp.set_sample(0, keys[2], paths[2].c_str());
  for (int n = 0; n < 50; ++n) {
    bkg.process();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  stop.store(true, std::memory_order_release);
  audio.join();
  for (int n = 0; n < 4; ++n) {
    spl_dsp.check_events();
    bkg.process();
  }
  spl_dsp.check_events();
  EXPECT_GT(voices.attached.load(), 0);
  EXPECT_EQ(spl_dsp.get_sample_status(keys[2]), SplStatus_AVAILABLE);
}
