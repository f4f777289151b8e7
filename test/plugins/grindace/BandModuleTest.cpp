// One band channel with the DSP object's work buffers: the fade-in after the first master
// volume, band gain and pan (also on mid and side), the dry/wet law, ramps that continue from
// where they are, switch and type rounding, the 4x path against aliasing, and a band not heard.
#include "grindace/BandModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../../lib/rezi/mod/StubDsp.h"
#include "grindace/DistTypeMap.h"
#include "lib/dsp/SignalMeasure.h"

namespace {

// Parameter indices inside one band's block (the dynamics stage registers the first two).
enum BandParam {
  P_AMOUNT = 2, P_TYPE, P_BIAS, P_MODIFIER, P_GATE_THR, P_GATE_ATK, P_GATE_RLS, P_GATE_AMOUNT,
  P_PAN, P_VOL, P_DRYWET, P_MS, P_SOLO, P_MUTE, P_RESERVED, P_NBR
};

struct alignas(64) AlignedBufs {
  WorkBufArray arr;
};

class BandRig {
public:
  explicit BandRig(float fs = 44100) {
    EXPECT_EQ(band.init(plugin, nullptr, bufs->arr, 0), 0);
    band.set_sample_freq(fs);
    band.notify_band_cutoff(5, 0.475f * fs);
    band.set_default_state();
  }
  void set(int index, double val) { plugin.use_param(index).set_val(val); }
  // Runs l/r (dry and wet the same signal unless dry_* given) in sub-blocks of blk samples.
  void run(std::vector<float>& l, std::vector<float>& r, long blk = 128, const std::vector<float>* dry_l = nullptr,
           const std::vector<float>* dry_r = nullptr) {
    WorkBufArray& b = bufs->arr;
    for (long pos = 0; pos < long(l.size()); pos += blk) {
      const long n = std::min(blk, long(l.size()) - pos);
      for (long i = 0; i < n; ++i) {
        b[14][i] = l[size_t(pos + i)];
        b[15][i] = r[size_t(pos + i)];
        b[2][i] = dry_l != nullptr ? (*dry_l)[size_t(pos + i)] : l[size_t(pos + i)];
        b[3][i] = dry_r != nullptr ? (*dry_r)[size_t(pos + i)] : r[size_t(pos + i)];
        b[0][i] = b[14][i];
        b[1][i] = b[15][i];
      }
      band.tick(n);
      band.process_block_stereo(n);
      for (long i = 0; i < n; ++i) {
        l[size_t(pos + i)] = b[2][i];
        r[size_t(pos + i)] = b[3][i];
      }
    }
  }
  void run_mono(std::vector<float>& x) {
    WorkBufArray& b = bufs->arr;
    for (long pos = 0; pos < long(x.size()); pos += 128) {
      const long n = std::min(128L, long(x.size()) - pos);
      for (long i = 0; i < n; ++i) b[14][i] = b[2][i] = b[0][i] = x[size_t(pos + i)];
      band.tick(n);
      band.process_block_mono(&b[2][0], &b[14][0], &b[0][0], n);
      for (long i = 0; i < n; ++i) x[size_t(pos + i)] = b[2][i];
    }
  }
  // Lets the ramps and the distortion controls settle on the current settings.
  void settle() {
    std::vector<float> z(8192, 0.0f), z2(8192, 0.0f);
    run(z, z2);
  }

  rezi::test::StubDsp plugin;
  std::unique_ptr<AlignedBufs> bufs = std::make_unique<AlignedBufs>();
  BandModule band;
};

double amp_at(const std::vector<float>& x, long from, double f, double fs = 44100) {
  return dsptest::tone_amp(x.data() + from, long(x.size()) - from, f, fs);
}

TEST(BandModuleTest, RegistersItsSeventeenParameters) {
  BandRig rig;
  EXPECT_EQ(rig.plugin.get_next_param_id(), int(P_NBR));
  char name[64];
  rig.plugin.use_param(P_VOL).get_name(name, sizeof(name));
  EXPECT_STREQ(name, "B1 Volume");
  rig.plugin.use_param(P_GATE_ATK).get_name(name, sizeof(name));
  EXPECT_STREQ(name, "B1 Gate Atk Time");
  // Default state: the gate amount at 1, the rest at the values of init.
  EXPECT_DOUBLE_EQ(rig.plugin.use_param(P_GATE_AMOUNT).get_val(), 1.0);
  EXPECT_DOUBLE_EQ(rig.plugin.use_param(P_DRYWET).get_val(), 1.0);
}

TEST(BandModuleTest, SilentUntilTheMasterVolumeThenFadesInOver256Samples) {
  BandRig rig;
  std::vector<float> l(512, 0.25f), r(512, 0.25f);
  rig.run(l, r);
  for (float v : l) ASSERT_EQ(v, 0.0f);
  rig.band.notify_master_vol(1);
  std::vector<float> l2(384, 0.25f), r2(384, 0.25f);
  rig.run(l2, r2, 100);
  // Dry/wet 1: the wet gain rises from 0 to 1 over 256 samples, linearly.
  for (long i : {0L, 64L, 150L, 255L}) EXPECT_NEAR(l2[size_t(i)], 0.25 * double(i) / 256, 2e-4) << i;
  for (long i : {256L, 300L, 383L}) EXPECT_NEAR(l2[size_t(i)], 0.25, 2e-4) << i;
}

TEST(BandModuleTest, PanAndMidSideGains) {
  struct Case {
    double pan;
    bool ms;
    double gl, gr;  // gains of the left and right sines (mid/side: of the mid)
  };
  const double vol = 0.5;
  for (const Case& c : {Case{0, false, vol, vol}, Case{-1, false, vol, 0}, Case{1, false, 0, vol},
                        Case{-0.5, false, vol, 0.5 * vol}, Case{-1, true, vol, vol}}) {
    BandRig rig;
    rig.set(P_VOL, vol);
    rig.set(P_PAN, c.pan);
    rig.set(P_MS, c.ms ? 1 : 0);
    rig.band.notify_master_vol(1);
    rig.settle();
    const long n = 4096;
    std::vector<float> l = dsptest::make_sine(1000, 44100, n, 0.2), r = dsptest::make_sine(3000, 44100, n, 0.2);
    rig.run(l, r);
    if (!c.ms) {
      EXPECT_NEAR(amp_at(l, 0, 1000), 0.2 * c.gl, 1e-3) << c.pan;
      EXPECT_NEAR(amp_at(r, 0, 3000), 0.2 * c.gr, 1e-3) << c.pan;
    } else {
      // Only the mid (l + r) / 2 is kept, on both sides.
      for (const auto* x : {&l, &r}) {
        EXPECT_NEAR(amp_at(*x, 0, 1000), 0.1 * c.gl, 1e-3);
        EXPECT_NEAR(amp_at(*x, 0, 3000), 0.1 * c.gl, 1e-3);
      }
    }
  }
}

TEST(BandModuleTest, MonoIgnoresThePan) {
  BandRig rig;
  rig.set(P_PAN, 1);
  rig.set(P_VOL, 0.5);
  rig.band.notify_master_vol(1);
  std::vector<float> z(4096, 0);
  rig.run_mono(z);
  std::vector<float> x = dsptest::make_sine(1000, 44100, 4096, 0.2);
  rig.run_mono(x);
  EXPECT_NEAR(amp_at(x, 0, 1000), 0.1, 1e-3);
}

TEST(BandModuleTest, DryWetLawAndMasterVolume) {
  const double m = 0.5;
  for (double w : {0.0, 0.25, 0.5, 1.0}) {
    BandRig rig;
    rig.set(P_DRYWET, w);
    rig.band.notify_master_vol(float(m));
    rig.settle();
    const long n = 4096;
    // The wet path carries 1 kHz, the dry one 3 kHz.
    std::vector<float> l = dsptest::make_sine(1000, 44100, n, 0.2), r = l;
    const std::vector<float> dry = dsptest::make_sine(3000, 44100, n, 0.2);
    rig.run(l, r, 128, &dry, &dry);
    const double g = w * w * (3 - 2 * w);
    EXPECT_NEAR(amp_at(l, 0, 1000), 0.2 * g * m, 1e-3) << w;
    EXPECT_NEAR(amp_at(l, 0, 3000), 0.2 * (1 - g) * m, 1e-3) << w;
  }
}

TEST(BandModuleTest, AVolumeChangeMidRampContinuesWithoutAJump) {
  BandRig rig;
  rig.band.notify_master_vol(1);
  rig.settle();
  rig.set(P_VOL, 0.0);
  std::vector<float> l(100, 1.0f), r(100, 1.0f);
  rig.run(l, r, 100);  // 100 samples into the fall to 0
  rig.set(P_VOL, 1.0);
  std::vector<float> l2(400, 1.0f), r2(400, 1.0f);
  rig.run(l2, r2, 50);  // the ramp ends inside a block
  EXPECT_NEAR(l2[0], l[99], 2.0 / 256);
  double max_step = 0;
  for (size_t i = 1; i < l2.size(); ++i) max_step = std::max(max_step, std::fabs(double(l2[i]) - l2[i - 1]));
  EXPECT_LT(max_step, 1.5 / 256);
  EXPECT_NEAR(l2[256], 1.0, 1e-5);
  EXPECT_EQ(l2[256], l2[399]);  // past the ramp: the target exactly
}

TEST(BandModuleTest, SwitchesAndTypeSlotsRoundHalvesUp) {
  struct Case {
    double val;
    bool on;
    int slot;
  };
  for (const Case& c : {Case{0.4, false, 0}, Case{0.5, true, 1}, Case{2.4, true, 2}, Case{2.5, true, 3}}) {
    BandRig rig;
    rig.set(P_SOLO, std::min(c.val, 1.0));
    rig.set(P_MUTE, std::min(c.val, 1.0));
    rig.set(P_TYPE, c.val);
    rig.band.tick(1);
    EXPECT_EQ(rig.band.get_solo_flag(), c.on) << c.val;
    EXPECT_EQ(rig.band.get_mute_flag(), c.on) << c.val;
    EXPECT_EQ(rig.band.use_disto().get_dist_type(), DistTypeMap::convert_slot_to_type(c.slot)) << c.val;
  }
}

TEST(BandModuleTest, OversamplingKeepsTheCubicProductFromFolding) {
  // A 9 kHz sine through "Cubic" makes 27 kHz, which folds to 17.1 kHz at the base rate.
  double folded[2];
  for (int ovr = 0; ovr < 2; ++ovr) {
    BandRig rig;
    rig.set(P_TYPE, 16);
    rig.band.notify_oversampling(ovr != 0);
    rig.band.notify_master_vol(1);
    rig.settle();
    std::vector<float> l = dsptest::make_sine(9000, 44100, 8192, 0.5), r = l;
    rig.run(l, r);
    EXPECT_GT(amp_at(l, 4096, 9000), 0.05) << ovr;
    folded[ovr] = amp_at(l, 4096, 17100);
  }
  EXPECT_GT(folded[0], 1e-3);
  EXPECT_LE(dsptest::to_db(folded[1] / folded[0]), -40.0);
}

TEST(BandModuleTest, ABandNotHeardOnlyLetsItsMetersFall) {
  BandRig rig;
  rig.band.set_rms_flag(true);
  rig.band.notify_master_vol(1);
  rig.settle();
  std::vector<float> l = dsptest::make_sine(1000, 44100, 4096, 0.5), r = l;
  rig.run(l, r);
  const float lvl = rig.band.use_rms_level()->get_cur_level();
  EXPECT_GT(lvl, 0.1f);
  WorkBufArray& b = rig.bufs->arr;
  b[2][0] = 0.75f;
  for (int k = 0; k < 100; ++k) rig.band.process_block_bypass(128);
  EXPECT_LT(rig.band.use_rms_level()->get_cur_level(), lvl * 0.1f);
  EXPECT_EQ(b[2][0], 0.75f);  // no buffer touched
}

}  // namespace
