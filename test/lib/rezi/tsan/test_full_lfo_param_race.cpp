// An LFO-modulated parameter set from the main thread while the audio thread ticks it: only the
// target and the pending flags cross, and the ticked value ends at the last target.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "lib/rezi/mod/ModTestParam.h"
#include "lib/rezi/mod/StubDsp.h"
#include "rezi/FullLfoParam.h"

namespace {

struct Plain {
  double operator()(double base, double offset) const { return base + offset; }
};

TEST(FullLfoParamRace, SettersOnAnotherThreadReachTheTick) {
  rezi::test::StubDsp dsp;
  auto* main_ptr = new rezi::test::ModTestParam;
  main_ptr->init(0.0, 0, "Race");
  rezi::FullLfoParam<Plain> lfo;
  rezi::NotificationFlag owner;
  lfo.init(rezi::PluginInternal::ParamSPtr(main_ptr), dsp, 100);
  lfo.set_notified(&owner);
  lfo.set_sample_freq(44100);
  lfo.set_inertia_time(0.01f);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    while (!done.load(std::memory_order_acquire)) {
      lfo.tick(64);
      owner.reset();
    }
  });
  for (int i = 1; i <= 2000; ++i) {
    main_ptr->set_val(double(i % 10));
    lfo.use_depth().set_val((i % 3) == 0 ? 0.5 : 0.0);
    lfo.set_phase(0.25f);
  }
  main_ptr->set_val(7.0);
  lfo.use_depth().set_val(0.0);
  done.store(true, std::memory_order_release);
  audio.join();
  for (int i = 0; i < 20; ++i) lfo.tick(64);
  EXPECT_EQ(lfo.get_val(), 7.0);
}

}  // namespace
