// The mix stage and the effect bound to the instrument's parameters: registration order and
// names, and host changes reaching the signal through the modulated parameters.

#include "FbtTestDsp.h"
#include "lib/dsp/SignalMeasure.h"
#include "plugins/synquell/BandTestBench.h"
#include "rezi/FreqUnit.h"
#include "rezi/ModChannel.h"
#include "rezi/ModSrc.h"
#include "support/AllocCounter.h"
#include "synquell/Effect.h"
#include "synquell/MixStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr float FS = 44100;

struct BoundRig {
  FbtTestDsp _dsp;
  rezi::ModChannel _trig;
  rezi::ModSrc _trig_src;
  rezi::FreqUnit _freq_unit;
  BandTestBench _b;
  MixStage _mix{_b._bus};
  std::unique_ptr<Effect> _fx;

  BoundRig() {
    _trig.set_src(_trig_src);
    _fx = std::make_unique<Effect>(_b._bus, _dsp.get_time_unit());
    _mix.init(_dsp, _trig);
    _fx->init(_dsp, _trig, _freq_unit);
    _mix.set_sample_freq(FS);
    _fx->set_sample_freq(FS);
    _mix.set_default_state();
    _fx->set_default_state();
    _mix.clear_buffers();
    _fx->clear_buffers();
  }
  std::string name(int index) {
    char txt[64];
    _dsp.get_param_ref(index).get_name(txt, sizeof(txt));
    return txt;
  }
  void run(int blocks) {
    for (int i = 0; i < blocks; ++i) {
      _mix.process_block_pre(64);
      _mix.process_block(64);
      _fx->process_block_stereo(64);
    }
  }
};

TEST(ParamLayout, RegistrationOrderAndNames) {
  BoundRig r;
  EXPECT_EQ(r._dsp.get_nbr_param(), 810);  // host indices 406 to 1215 in the instrument
  EXPECT_EQ(r.name(0), "Mix Bus1-B1");
  EXPECT_EQ(r.name(14 * 14), "Mix RM-B3");
  const struct {
    int _index;
    const char* _name;
  } fixed_arr[] = {{224, "Master Vol"},   {225, "Limiter Amount"}, {226, "Dly Lnk"},
                   {227, "Frq Lnk"},      {228, "Frq Lnk Mode"},   {229, "Frq Lnk Rat"},
                   {243, "Band 12-34"},   {244, "Band 1-2"},       {245, "Band 3-4"}};
  for (const auto& f : fixed_arr) {
    EXPECT_EQ(r.name(f._index), f._name) << f._index;
  }
  const struct {
    int _offset;
    const char* _suffix;
  } band_arr[] = {{0, " Dly"},        {14, " Flt Type"},  {15, " Flt Frq"}, {29, " Flt Fat"},
                  {43, " Flt Res"},   {57, " Dist Type"}, {71, " Dist Lvl"}, {85, " Dist Fat"},
                  {99, " Dry/Wet"},   {113, " Gain"},     {127, " Pan"}};
  for (int b = 0; b < 4; ++b) {
    for (const auto& p : band_arr) {
      char expect[32];
      std::snprintf(expect, sizeof(expect), "B%d%s", b + 1, p._suffix);
      EXPECT_EQ(r.name(246 + 141 * b + p._offset), expect);
    }
  }
}

// A host change of band 1's cutoff reaches its filter along the 0.05 s smoothing; the master
// volume is taken without smoothing and faded over 256 samples.
TEST(ParamLayout, HostChangesReachTheStages) {
  BoundRig r;
  r.run(8);
  auto& cutoff = r._dsp.get_param_ref(246 + 15);
  cutoff.set_val_norm(cutoff.normalize_val(1000));
  auto& d = r._fx->use_band(0).use_filter().use_filter();
  r.run(1);
  const float f1 = d.use_module(d.get_active_index()).get_freq();
  EXPECT_GT(f1, 1000.0f);
  EXPECT_LT(f1, 20480.0f);
  r.run(int(0.06 * FS / 64));
  EXPECT_NEAR(d.use_module(d.get_active_index()).get_freq(), 1000.0f, 0.5f);
  EXPECT_NEAR(r._fx->use_band(0).get_cur_freq_val(), 1000.0f, 0.5f);
  // Master volume to 0 dB: a band input of 1 comes out at band 1's left level 1.4.
  auto& vol = r._dsp.get_param_ref(224);
  vol.set_val(1.0);
  for (int k = 0; k < 4; ++k) {
    r._fx->use_band(k).use_stereo_level().set_gain_val(k == 2 ? 1.0f : 0.0f);
  }
  const auto tone = dsptest::make_sine(FS / 64, FS, 64, 0.5);  // one period per block
  for (int i = 0; i < 200; ++i) {
    std::copy(tone.begin(), tone.end(), r._b.buf(9));
    r._fx->process_block_stereo(64);
  }
  // Band 3 alone, centred at gain 1, master at 1: the tone passes at its level, less the
  // default filter's fatness compensation of 100^(-1/32) (resonance 0.25, fatness 0.5).
  EXPECT_NEAR(dsptest::tone_amp(r._b.buf(0), 64, FS / 64, FS), 0.5 * std::pow(100.0, -1.0 / 32), 0.01);
  // Serial switches and the distortion type set through the host road.
  r._dsp.get_param_ref(244).set_val_norm(1.0f);
  r.run(1);
  EXPECT_EQ(r._fx->use_path_stage().use_band_connection(1)._serial_in, 11);
}

TEST(ParamLayout, NoAllocationWhileBoundParametersMove) {
  BoundRig r;
  r.run(4);
  zolt::test::AllocCounter c;
  for (int blk = 0; blk < 200; ++blk) {
    if (blk % 20 == 0) {
      for (int b = 0; b < 4; ++b) {
        const int base = 246 + 141 * b;
        r._dsp.get_param_ref(base + 0).set_val_norm(float(blk % 60) / 60);
        r._dsp.get_param_ref(base + 14).set_val_norm(float((blk / 20 + b) % 30) / 29);
        r._dsp.get_param_ref(base + 71).set_val_norm(0.5f);
        r._dsp.get_param_ref(base + 99).set_val_norm(float(blk % 40) / 40);
      }
      r._dsp.get_param_ref(14 * (blk / 20 % 16)).set_val_norm(0.9f);
    }
    r.run(1);
  }
  EXPECT_EQ(c.count(), 0);
}

}  // namespace
