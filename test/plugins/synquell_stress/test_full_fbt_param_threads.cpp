#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "../synquell/FbtTestDsp.h"
#include "rezi/ModChannel.h"
#include "rezi/NotificationFlag.h"
#include "rezi/ParamWake.h"
#include "rezi/ProgramSlot.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/FullFbtParam.h"
#include "synquell/ParamPhantom.h"
#include "synquell/ParamVoice.h"

// A modulated parameter on the instrument's registry, its owner a plain flag.
struct Modulated {
  FbtTestDsp dsp;
  rezi::ModChannel trig;
  ParamOscSpread* spread = new ParamOscSpread;
  FullFbtParam<ParModAdditive<1, 1>> p;
  rezi::NotificationFlag owner;

  Modulated() {
    spread->init(0, 0);
    setup_fbt(p, dsp, FullFbtParamBase::ParamSPtr(spread), trig, owner, 44100, 0);
  }
};

// Host automation changes the main parameter on the main thread while the audio thread ticks
// the modulated parameter and a voice's copy of it.
TEST(FullFbtParamThreads, MainParameterChangesCrossToTheAudioThread) {
  Modulated m;
  FbtTestDsp& dsp = m.dsp;
  ParamOscSpread* spread = m.spread;
  FullFbtParam<ParModAdditive<1, 1>>& p = m.p;
  rezi::NotificationFlag& owner = m.owner;
  p.use_lfo_wrapper()._amt_ptr->set_val(0.2);
  ParamPhantomAdditive<1, 1> voice;
  voice.set_master_param(p, dsp.get_time_unit());
  rezi::NotificationFlag voice_flag;
  voice.set_notified(&voice_flag);
  voice.set_sample_freq(44100);
  voice.update_lfo();

  std::atomic<bool> done{false};
  std::thread audio([&] {
    while (!done.load(std::memory_order_acquire)) {
      p.tick(64);
      voice.tick(64);
      owner.reset();
      voice_flag.reset();
    }
  });
  for (int i = 0; i < 20000; ++i) spread->set_val_norm(float(i % 101) / 100);
  spread->set_val_norm(0.5f);
  done.store(true, std::memory_order_release);
  audio.join();

  p.use_lfo_wrapper()._amt_ptr->set_val(0);
  for (int i = 0; i < 10; ++i) p.tick(64);
  EXPECT_DOUBLE_EQ(p.get_real_val(), double(spread->denormalize_val(0.5f)));
}

// The audio thread ticks the parameter in a group with a wake, which skips it while it rests;
// the main thread changes its value, asks for an LFO phase and attaches a probe, each time
// waiting for the audio thread to take it. A change that did not wake the group would never
// be taken.
TEST(FullFbtParamThreads, ChangesFromTheMainThreadWakeARestingGroup) {
  Modulated m;
  FullFbtParam<ParModAdditive<1, 1>>& p = m.p;
  rezi::ParamWake wake;
  p.set_wake(&wake);
  struct Probe : rezi::ModProbeInterface {
    std::atomic<int> ticks{0};
    void tick(int, float, float) override { ticks.fetch_add(1, std::memory_order_relaxed); }
  } probe;

  std::atomic<bool> done{false};
  std::thread audio([&] {
    while (!done.load(std::memory_order_acquire)) {
      if (wake.begin_pass(1) != 0) wake.end_pass(p.tick_woken(64) ? 1 : 0);
      m.owner.reset();
    }
  });
  auto taken = [](auto cond) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::yield();
    }
    return true;
  };
  // The first change the audio thread did not take, if any: the audio thread is joined first.
  const std::string missed = [&]() -> std::string {
    for (int i = 0; i < 2000; ++i) {
      const float v = float(i % 97) / 96;
      m.spread->set_val_norm(v);
      const double want = m.spread->denormalize_val(v);
      if (!taken([&] { return p.get_real_val() == want; })) return "value " + std::to_string(i);
      if (i % 10 == 0) {
        p.set_phase(float(i % 7) / 7);
        float phase = 0;
        if (!taken([&] { return !p.get_pending_phase(phase); })) return "phase " + std::to_string(i);
      }
      if (i % 100 == 0) {
        probe.ticks.store(0);
        p.set_main_probe(probe);
        const bool fed = taken([&] { return probe.ticks.load() > 0; });
        p.remove_main_probe();
        if (!fed) return "probe " + std::to_string(i);
      }
    }
    return "";
  }();
  done.store(true, std::memory_order_release);
  audio.join();
  EXPECT_EQ(missed, "");
}

// The synth core reads the LFO and envelope change flags on another thread than the audio
// thread that raises and takes them.
TEST(FullFbtParamThreads, ChangeFlagsAreReadWhileTheAudioThreadTicks) {
  Modulated m;
  FullFbtParam<ParModAdditive<1, 1>>& p = m.p;

  std::atomic<bool> done{false};
  std::thread audio([&] {
    while (!done.load(std::memory_order_acquire)) {
      p.tick(64);
      m.owner.reset();
    }
  });
  int seen = 0;
  for (int i = 0; i < 20000; ++i) {
    p.use_adsr_wrapper()._atk_ptr->set_val(double(i % 8));
    p.use_lfo_wrapper()._per_ptr->set_val(double(1 + i % 4));
    seen += int(p.is_lfo_changed()) + int(p.is_adsr_changed());
  }
  done.store(true, std::memory_order_release);
  audio.join();
  RecordProperty("flags_seen_up", seen);

  p.tick(64);
  EXPECT_FALSE(p.is_lfo_changed());
  EXPECT_FALSE(p.is_adsr_changed());
}

// A MIDI program change names the program on the audio thread while the host reads the name on
// its main thread: every read is one whole name that was set, never a mix of two.
TEST(FBTessalyDspThreads, ProgramNameSetOnTheAudioThreadReadsWholeOnTheMainThread) {
  FBTessalyDsp dsp;
  const std::string names[2] = {"Warm pad", std::string(64, 'x')};
  dsp.set_program_name(names[0]);
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    for (int n = 0; !stop.load(std::memory_order_acquire); ++n) dsp.set_program_name(names[n & 1]);
  });
  int seen[2] = {0, 0};
  for (int n = 0; n < 20000; ++n) {
    const std::string got = dsp.get_program_name();
    ASSERT_TRUE(got == names[0] || got == names[1]) << got;
    ++seen[got == names[1]];
  }
  stop.store(true, std::memory_order_release);
  audio.join();
  EXPECT_GT(seen[0] + seen[1], 0);
  // A name longer than a program slot holds is cut to its 64 characters.
  dsp.set_program_name(std::string(70, 'y'));
  EXPECT_EQ(dsp.get_program_name(), std::string(64, 'y'));
}

// A MIDI program change applies a program on the audio thread while the host saves its state
// on the main thread: reading the current program and applying one share nothing.
TEST(FBTessalyDspThreads, ProgramsAppliedOnTheAudioThreadWhileTheHostReadsOne) {
  FBTessalyDsp dsp;
  ASSERT_EQ(dsp.init_parameters(false), 0);
  rezi::ProgramSlot progs[2];
  for (int k = 0; k < 2; ++k) {
    dsp.get_param_ref(300).set_val_norm(k == 0 ? 0.25f : 0.75f);
    dsp.do_get_program(progs[k]);
  }
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    for (int n = 0; !stop.load(std::memory_order_acquire); ++n) dsp.do_set_program(progs[n & 1]);
  });
  rezi::ProgramSlot read;
  for (int n = 0; n < 300; ++n) {
    dsp.do_get_program(read);
    const float v = read.get_param(300);
    ASSERT_TRUE(v == 0.25f || v == 0.75f) << v;
  }
  stop.store(true, std::memory_order_release);
  audio.join();
}
