// Detaching the scopes from a parameter that the audio thread ticks: once unselect returns, no
// tick feeds the section's probes any more, so the section may go at once. It is freed right
// after each unselect while the ticks go on, so that a late feed shows under the address
// sanitizer or ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include <GuiOscilloMgr.h>

#include "../../../FbtTestDsp.h"
#include "rezi/ModChannel.h"
#include "rezi/ModSrc.h"
#include "synquell/FullFbtParam.h"
#include "synquell/ParamVoice.h"

namespace {

TEST(StdScopeDetach, UnselectWaitsOutATickAndTheSectionMayGoAtOnce) {
  FbtTestDsp dsp;
  rezi::ModChannel trig_chn;
  rezi::ModSrc trig_src;
  trig_chn.set_src(trig_src);
  trig_chn.reserve_nbr_dest(4);
  NotifyCounter owner;
  auto* main = new ParamOscBal;
  main->init(0.0, 7);
  dsp.get_time_unit().set_tempo(120);
  FullFbtParam<ParModAdditive<1, 1>> param;
  setup_fbt(param, dsp, FullFbtParamBase::ParamSPtr(main), trig_chn, owner, 44100, 0.0);
  param.use_lfo_wrapper()._amt_ptr->set_val(1.0);  // an LFO that moves the trace

  std::atomic<bool> run{true};
  std::atomic<long> ticks{0};
  std::thread audio([&] {
    while (run.load(std::memory_order_relaxed)) {
      param.tick(64);
      ticks.fetch_add(1, std::memory_order_release);
    }
  });
  for (int i = 0; i < 1000; ++i) {
    auto scope = std::make_unique<GuiOscilloMgr>();
    scope->select(&param);
    // A few ticks with the probes attached, so that the removal meets ticks in progress.
    const long start = ticks.load(std::memory_order_acquire);
    while (ticks.load(std::memory_order_acquire) < start + 2) std::this_thread::yield();
    scope->unselect(&param);
    ASSERT_EQ(param.use_main_probe(), nullptr);
    ASSERT_EQ(param.use_lfo_wrapper().use_probe(), nullptr);
    ASSERT_EQ(param.use_adsr_wrapper().use_probe(), nullptr);
    scope.reset();  // freed while the audio thread keeps ticking
  }
  run.store(false, std::memory_order_relaxed);
  audio.join();
  EXPECT_GT(ticks.load(), 2000);
}

}  // namespace
