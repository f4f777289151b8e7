// A noise waveform's ticks between its draws, against ticks that work the value out each time.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>

#include "ModTestParam.h"
#include "StubDsp.h"
#include "rezi/FullLfoParam.h"

namespace rezi::test {
namespace {

// The swing added to the base, so that a base moving under a standing noise shows.
struct Added {
  double operator()(double base, double offset) const { return base + offset; }
};

struct NoiseRig {
  StubDsp dsp;
  ModTestParam* main_ptr = new ModTestParam;
  FullLfoParam<Added> lfo;

  NoiseRig() {
    main_ptr->init(0.5, 3, "Test");
    lfo.init(PluginInternal::ParamSPtr(main_ptr), dsp, 100);
    lfo.set_sample_freq(44100);
  }
};

// A rig whose ticks after each change's know nothing is pending (tick_quiet_unraised) gives,
// tick by tick, what one gives whose every tick first takes a change of nothing (its depth's
// notice) and so works the value out: the three noises standing between draws while their base
// glides, jumps, is cleared, their phase and tempo changed, and a sine after them.
TEST(FullLfoParamNoise, ANoiseBetweenItsDrawsGivesWhatAnUpdateAtEachTickGives) {
  NoiseRig plain;
  NoiseRig general;
  const auto both = [&](const std::function<void(NoiseRig&)>& f) {
    f(plain);
    f(general);
  };
  struct Step {
    const char* what;
    std::function<void(NoiseRig&)> change;
    int ticks;
  };
  const Step steps[] = {
      {"a random wave", [](NoiseRig& r) {
         r.lfo.use_depth().set_val(0.4);
         r.lfo.use_wf().set_val(7);
       }, 800},
      {"its base gliding", [](NoiseRig& r) {
         r.lfo.set_inertia_time(0.05f);
         r.main_ptr->set_val(0.2);
       }, 20},
      {"a brown noise", [](NoiseRig& r) { r.lfo.use_wf().set_val(8); }, 40},
      {"its base gliding", [](NoiseRig& r) { r.main_ptr->set_val(0.7); }, 20},
      {"a red noise", [](NoiseRig& r) { r.lfo.use_wf().set_val(9); }, 40},
      {"its base jumping", [](NoiseRig& r) {
         r.lfo.set_inertia_time(0);
         r.main_ptr->set_val(0.1);
       }, 8},
      {"a phase asked for", [](NoiseRig& r) { r.lfo.set_phase(0.5f); }, 8},
      {"the tempo", [](NoiseRig& r) {
         r.dsp.set_tempo(97);
         r.dsp.update_tempo_lfos();
       }, 8},
      {"a random wave again", [](NoiseRig& r) { r.lfo.use_wf().set_val(7); }, 400},
      {"a clear", [](NoiseRig& r) { r.lfo.clear_buffers(); }, 8},
      {"its base jumping", [](NoiseRig& r) { r.main_ptr->set_val(0.9); }, 8},
      {"a sine, which moves at every tick", [](NoiseRig& r) { r.lfo.use_wf().set_val(0); }, 8},
  };
  int standing = 0;  // ticks at which the noise stood and its base moved
  int drawn = 0;     // ticks at which a random wave drew
  for (const Step& s : steps) {
    both(s.change);
    for (int i = 0; i < s.ticks; ++i) {
      const float wave_before = plain.lfo.use_lfo().get_val();
      const double base_before = plain.lfo.use_smoother()._cur;
      general.lfo.notify(general.lfo.use_depth());
      // The change taken at the first tick, the plain rig's others know nothing is pending.
      if (i == 0) {
        plain.lfo.tick(64);
      } else {
        plain.lfo.tick_quiet_unraised(64);
      }
      general.lfo.tick(64);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(plain.lfo.get_val()), std::bit_cast<std::uint64_t>(general.lfo.get_val()))
          << s.what << ", tick " << i;
      ASSERT_EQ(plain.lfo.get_offset(), general.lfo.get_offset()) << s.what << ", tick " << i;
      ASSERT_EQ(plain.lfo.use_lfo()._pos, general.lfo.use_lfo()._pos) << s.what << ", tick " << i;
      ASSERT_EQ(plain.lfo.use_lfo()._val_2, general.lfo.use_lfo()._val_2) << s.what << ", tick " << i;
      const bool stood = plain.lfo.use_lfo().get_val() == wave_before;
      if (stood && plain.lfo.use_smoother()._cur != base_before) ++standing;
      if (!stood && plain.lfo.use_lfo()._type == 7) ++drawn;
    }
  }
  EXPECT_GT(standing, 20);
  EXPECT_GE(drawn, 3);
}

}  // namespace
}  // namespace rezi::test
