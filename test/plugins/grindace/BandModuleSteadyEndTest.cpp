#include "grindace/BandModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "BandModuleRig.h"
#include "lib/dsp/SignalMeasure.h"

namespace {

// Parameter indices inside one band's block (the dynamics stage registers the first two).
enum SteadyParam { S_CHAR = 0, S_BODY, S_AMOUNT, S_PAN = 10, S_VOL, S_DRYWET };

using SteadyBufs = grtest::BandBufs;
using grtest::same_floats;

struct SteadyBand : grtest::RigBand {
  SteadyBand(WorkBufArray& bufs, int index) : RigBand(bufs, index) { band.set_rms_flag(true); }
  void set(int index, double val) { plugin.use_param(index).set_val(val); }
};

}  // namespace

// A band alone (process_block_stereo, whose steady gains, limiter and mix run as one pass)
// against the same band through its three steps (begin_block_stereo, the distortion stage,
// end_block_stereo, each pass of its own), bit for bit: the dry buffers it writes, the wet ones
// it leaves and its three meters. Noise loud enough for the limiter with a quiet stretch, a gain,
// pan and dry/wet mix off their neutral values and moved while running (their ramps, where the
// one pass is not taken), blocks of every remainder of four, and stretches where the band runs
// beside a second band as a pair (its limiter's followers then held in the pair's lanes, until a
// block alone takes them back).
TEST(BandModuleSteadyEndTest, ABandAloneIsItsThreeStepsBitForBit) {
  struct Setting {
    double character;
    double body;
    double vol;
    double pan;
    double drywet;
    float master;
  };
  const Setting settings[] = {{0.5, 0.6, 0.8, 0.3, 0.7, 1.0f}, {0.2, 0.05, 1.0, -0.6, 0.4, 0.8f},
                              {0.9, 0.9, 0.6, 0.0, 1.0, 1.0f}};
  constexpr long len = 20000;
  std::vector<float> x[4];
  for (int ch = 0; ch < 4; ++ch) {
    x[ch] = dsptest::noise(len, 41 + unsigned(ch));
    for (long i = 0; i < len; ++i) {
      const long at = (i + 1700 * ch) % len;
      x[ch][std::size_t(i)] *= (ch == 1 && at > 5000 && at < 6500) ? 0 : 6 * std::pow(10.0f, -3.0f + 3.0f * float(at) / len);
    }
  }
  const long len_arr[] = {1, 7, 128, 2, 13, 64, 3, 101, 4, 33, 5, 128, 8, 6, 16, 120};
  for (const Setting& st : settings) {
    SCOPED_TRACE(testing::Message() << "shape " << st.character << " body " << st.body);
    auto shared = std::make_unique<SteadyBufs>();
    auto own = std::make_unique<SteadyBufs>();
    SteadyBand a(shared->arr, 0);
    SteadyBand beside(shared->arr, 1);
    SteadyBand ref(own->arr, 0);
    for (SteadyBand* b : {&a, &ref}) {
      b->set(S_CHAR, st.character);
      b->set(S_BODY, st.body);
      b->set(S_VOL, st.vol);
      b->set(S_PAN, st.pan);
      b->set(S_DRYWET, st.drywet);
      b->band.notify_master_vol(st.master);
    }
    beside.set(S_VOL, 0.7);
    beside.band.notify_master_vol(1);
    WorkBufArray& s = shared->arr;
    WorkBufArray& o = own->arr;
    bool paired = false;
    bool limited = false;
    long pos = 0;
    for (int round = 0; pos < len; ++round) {
      const long n = std::min(len_arr[round % std::size(len_arr)], len - pos);
      if (round % 40 == 20 && round <= 140) {
        // A new gain, then a new mix, each on its own: its ramp runs, then the steady pass again.
        const bool vol = (round % 80 == 20);
        const bool away = (round <= 60);
        for (SteadyBand* b : {&a, &ref}) {
          if (vol) {
            b->set(S_VOL, away ? 0.5 * st.vol : st.vol);
          } else {
            b->set(S_DRYWET, away ? 0.5 * st.drywet : st.drywet);
          }
        }
      }
      for (long i = 0; i < n; ++i) {
        const std::size_t k = std::size_t(pos + i);
        for (WorkBufArray* w : {&s, &o}) {
          (*w)[0][std::size_t(i)] = (*w)[14][std::size_t(i)] = x[0][k];
          (*w)[1][std::size_t(i)] = (*w)[15][std::size_t(i)] = x[1][k];
          (*w)[2][std::size_t(i)] = x[1][k] * 0.5f;
          (*w)[3][std::size_t(i)] = x[0][k] * 0.25f;
        }
        s[16][std::size_t(i)] = s[4][std::size_t(i)] = x[2][k];
        s[17][std::size_t(i)] = s[5][std::size_t(i)] = x[3][k];
      }
      a.band.tick(n);
      beside.band.tick(n);
      ref.band.tick(n);
      const bool pair = (round % 9 == 4 || round % 9 == 5);
      paired = paired || pair;
      if (pair) {
        ASSERT_TRUE(BandModule::can_pair(a.band, beside.band, n));
        a.band.gate_block_stereo(&s[14][0], &s[15][0], &s[0][0], &s[1][0], n);
        beside.band.gate_block_stereo(&s[16][0], &s[17][0], &s[0][0], &s[1][0], n);
        BandModule::begin_dyn_stereo_pair(a.band, &s[14][0], &s[15][0], beside.band, &s[16][0], &s[17][0], n);
        BandModule::process_disto_stereo_pair(a.band, &s[14][0], &s[15][0], beside.band, &s[16][0], &s[17][0], n);
        BandModule::end_block_stereo_pair(a.band, &s[14][0], &s[15][0], beside.band, &s[16][0], &s[17][0], n);
      } else {
        a.band.process_block_stereo(n);
      }
      ref.band.begin_block_stereo(&o[14][0], &o[15][0], &o[0][0], &o[1][0], n);
      ref.band.use_disto().process_block_stereo(&o[14][0], &o[15][0], n);
      ref.band.end_block_stereo(&o[2][0], &o[3][0], &o[14][0], &o[15][0], n);
      for (int c = 0; c < 2; ++c) {
        ASSERT_TRUE(same_floats(&s[2 + c][0], &o[2 + c][0], n)) << "dry " << c << " at " << pos << " of " << n;
        ASSERT_TRUE(same_floats(&s[14 + c][0], &o[14 + c][0], n)) << "wet " << c << " at " << pos << " of " << n;
        for (long i = 0; i < n; ++i) limited = limited || o[10 + c][std::size_t(i)] != 1.0f;
      }
      ASSERT_EQ(a.band.use_rms_level()->get_cur_level(), ref.band.use_rms_level()->get_cur_level()) << pos;
      ASSERT_EQ(a.band.use_rms_dynamic()->get_cur_level(), ref.band.use_rms_dynamic()->get_cur_level()) << pos;
      ASSERT_EQ(a.band.use_rms_limiter()->get_cur_level(), ref.band.use_rms_limiter()->get_cur_level()) << pos;
      pos += n;
    }
    EXPECT_TRUE(paired);
    EXPECT_TRUE(limited);
  }
}
