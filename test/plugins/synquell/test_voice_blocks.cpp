#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "SynthTestBench.h"
#include "synquell/CpuOpt.h"
#include "synquell/ParamOsc.h"
#include "synquell/NoiseMgrInterface.h"
#include "synquell/OscCompressor.h"
#include "synquell/OscNoise.h"
#include "synquell/OscSub.h"
#include "synquell/VoiceMixer.h"

using namespace synthtest;

namespace {

// Fills the shared noise rows with fixed white noise, once per block as the core does.
struct NoiseRows : NoiseMgrInterface {
  BusArr& bus;
  int calls[2] = {0, 0};
  explicit NoiseRows(BusArr& b) : bus(b) {}
  void do_prepare_noise_buf(int chn, long n) override {
    const auto w = dsptest::noise(n, unsigned(1 + chn + 7 * calls[chn]));
    for (long i = 0; i < n; ++i) bus[7 + chn][i] = w[size_t(i)];
    ++calls[chn];
  }
};

void clear_rows(BusArr& bus) {
  for (int r = 0; r < 13; ++r) {
    for (int i = 0; i < 128; ++i) bus[r][i] = 0;
  }
}

}  // namespace

TEST(OscSub, ShaperDriveAndPitch) {
  auto bus = make_bus_arr();
  clear_rows(*bus);
  OscSub sub;  // the first one builds the shared table
  EXPECT_EQ(OscSub::shape(-4.5f), float(std::tanh(-4.0)));
  EXPECT_EQ(OscSub::shape(-100.0f), float(std::tanh(-4.0)));
  EXPECT_EQ(OscSub::shape(4.0f), float(std::tanh(4.0)));
  EXPECT_EQ(OscSub::shape(50.0f), float(std::tanh(4.0)));
  // Exact at the knots, a cubic between them.
  for (int k = -4; k < 4; ++k) EXPECT_NEAR(OscSub::shape(float(k)), std::tanh(k), 1e-5) << k;
  for (float x = -3.99f; x < 3.99f; x += 0.01f) ASSERT_NEAR(OscSub::shape(x), std::tanh(x), 1e-2) << x;
  sub.set_buffers(*bus);
  sub.set_sample_freq(44100);
  sub.clear_buffers();
  EXPECT_FLOAT_EQ(sub.get_drive(), 1.0f);
  EXPECT_FLOAT_EQ(sub.get_compensation(), 0.5f);
  sub.set_osc_freq(440);
  std::vector<float> out;
  for (int b = 0; b < 200; ++b) {
    sub.generate_sound(64, false);
    for (int i = 0; i < 64; ++i) out.push_back((*bus)[2][i]);
  }
  EXPECT_NEAR(cents(freq_of(out, 0, long(out.size()), 44100), 440), 0, 0.5);
  // Brighter: a harder drive and a lower compensation.
  sub.set_brightness(0.5f);
  sub.generate_sound(64, false);
  EXPECT_FLOAT_EQ(sub.get_drive(), 0.25f * 8 + 0.75f);
  EXPECT_FLOAT_EQ(sub.get_compensation(), 0.5f);

  // Mixed into path 0 with its gain ramped from the previous one.
  float* const row_0 = &(*bus)[0][0];
  const float* const row_sub = &(*bus)[2][0];
  for (int i = 0; i < 128; ++i) row_0[i] = 0;
  sub.set_amp(0);
  sub.mix_sub_into_osc_1(row_0, row_sub, 64);  // from 1 to 0
  EXPECT_NE(row_0[1], 0.0f);
  for (int i = 0; i < 128; ++i) row_0[i] = 0;
  sub.mix_sub_into_osc_1(row_0, row_sub, 64);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(row_0[i], 0.0f);
}

// The four-at-a-time shaper of a block gives each value as the single-value shaper does: inside
// every segment, on the knots, at both held ends (near them, where the four-lane form clamps,
// and far beyond), and for block lengths with a tail of 1 to 3.
TEST(OscSub, BlockShaperMatchesTheSingleValueShaper) {
  OscSub sub;  // builds the shared table
  std::vector<float> x;
  for (float v = -6.0f; v <= 6.0f; v += 0.0137f) x.push_back(v);
  for (int k = -5; k <= 5; ++k) {
    x.push_back(float(k));
    x.push_back(std::nextafter(float(k), -10.0f));
    x.push_back(std::nextafter(float(k), 10.0f));
  }
  x.insert(x.end(), {-100.0f, 28.6f, 100.0f, -0.0f, 0.0f, 4.5f, std::nextafter(4.5f, 0.0f), std::nextafter(4.5f, 9.0f),
                     -5.5f, 1e9f, -1e9f});
  for (long len : {long(x.size()), 1L, 2L, 3L, 5L, 6L, 7L}) {
    std::vector<float> y(size_t(len), -9.0f);
    OscSub::shape_block(y.data(), x.data(), len);
    for (long i = 0; i < len; ++i) ASSERT_EQ(y[size_t(i)], OscSub::shape(x[size_t(i)])) << x[size_t(i)] << " len " << len;
  }
}

// One to four sub oscillators rendered side by side give each one's own sound, bit for bit, as
// generate_sound gives it alone: other pitches, brightness moving from block to block, the
// follower on and off, block lengths with a tail.
TEST(OscSub, SideBySideRendersEachAsAlone) {
  const float freq_arr[4] = {55, 440, 1234.5f, 3000};
  for (int nbr = 1; nbr <= 4; ++nbr) {
    auto side_bus = make_bus_arr();
    auto alone_bus = make_bus_arr();
    clear_rows(*side_bus);
    clear_rows(*alone_bus);
    const auto path = dsptest::make_sine(220, 44100, 128, 0.8);
    for (int i = 0; i < 128; ++i) (*side_bus)[0][i] = (*alone_bus)[0][i] = path[size_t(i)];
    OscSub side[4];
    OscSub alone[4];
    for (int k = 0; k < nbr; ++k) {
      for (OscSub* o : {&side[k], &alone[k]}) {
        o->set_sample_freq(44100);
        o->clear_buffers();
        o->set_osc_freq(freq_arr[k]);
      }
      side[k].set_buffers(*side_bus);
      alone[k].set_buffers(*alone_bus);
    }
    std::vector<float> side_out[4];
    std::vector<float> alone_out[4];
    int blk = 0;
    for (long len : {64L, 64L, 7L, 128L, 1L, 61L, 64L}) {
      OscSub* sub[4] = {&side[0], &side[1], &side[2], &side[3]};
      alignas(16) float rows[4][128];
      float* out[4] = {rows[0], rows[1], rows[2], rows[3]};
      for (int k = 0; k < nbr; ++k) {
        const float bright = float((blk + k) % 3) * 0.3f;
        const bool follow = ((blk + k) % 2) == 0;
        side[k].set_brightness(bright);
        alone[k].set_brightness(bright);
        side[k].prepare_sound(len, follow);
        alone[k].generate_sound(len, follow);
        alone_out[k].insert(alone_out[k].end(), &(*alone_bus)[2][0], &(*alone_bus)[2][0] + len);
      }
      for (int k = nbr; k < 4; ++k) std::fill(rows[k], rows[k] + 128, 7.0f);
      OscSub::render_sound(sub, nbr, out, len);
      for (int k = nbr; k < 4; ++k) {
        ASSERT_EQ(std::count(rows[k], rows[k] + 128, 7.0f), 128) << "row " << k << " of no oscillator written";
      }
      for (int k = 0; k < nbr; ++k) side_out[k].insert(side_out[k].end(), rows[k], rows[k] + len);
      ++blk;
    }
    for (int k = 0; k < nbr; ++k) {
      ASSERT_EQ(side_out[k], alone_out[k]) << nbr << " side by side, oscillator " << k;
      EXPECT_EQ(side[k].get_drive(), alone[k].get_drive());
      EXPECT_GT(dsptest::rms(side_out[k].data(), long(side_out[k].size())), 0.05);
    }
  }
}

// The follower's filter takes its settings at once but is designed only when it filters: a sub
// whose settings came one after another through blocks that did not follow filters the path, and
// sounds, bit for bit as one whose filter was designed at each setting (looked at each time).
TEST(OscSub, FollowerFilterTakesTheSettingsMadeWhileItRested) {
  struct Change {
    const char* what;
    void (*apply)(OscSub&);
  };
  const Change changes[] = {
      {"cutoff 900 Hz", [](OscSub& o) { o.set_filter_freq(900); }},
      {"low pass", [](OscSub& o) { o.set_filter_type(dsp::Filter2p::Type_LP); }},
      {"cutoff 2.5 kHz", [](OscSub& o) { o.set_filter_freq(2500); }},
      {"rate 96 kHz", [](OscSub& o) { o.set_sample_freq(96000); }},
      {"band pass, cutoff 300 Hz", [](OscSub& o) {
         o.set_filter_type(dsp::Filter2p::Type_BP);
         o.set_filter_freq(300);
       }},
      {"cutoff as it was", [](OscSub& o) { o.set_filter_freq(300); }},
      {"rate 44.1 kHz, high pass", [](OscSub& o) {
         o.set_sample_freq(44100);
         o.set_filter_type(dsp::Filter2p::Type_HP);
       }},
  };
  auto lazy_bus = make_bus_arr();
  auto eager_bus = make_bus_arr();
  clear_rows(*lazy_bus);
  clear_rows(*eager_bus);
  OscSub lazy;
  OscSub eager;
  for (OscSub* o : {&lazy, &eager}) {
    o->set_sample_freq(44100);
    o->clear_buffers();
    o->set_osc_freq(110);
    o->set_filter_freq(5000);
  }
  lazy.set_buffers(*lazy_bus);
  eager.set_buffers(*eager_bus);
  (void)eager.use_filter();
  const auto path = dsptest::noise(128, 17);
  // Each change made in one or two blocks that do not follow, then a block that follows.
  const long lens[] = {64, 7, 128, 1, 61, 64, 33};
  int blk = 0;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    for (OscSub* o : {&lazy, &eager}) {
      c.apply(*o);
      o->set_brightness(0);
    }
    (void)eager.use_filter();
    for (int rest = 0; rest <= blk % 2; ++rest) {
      lazy.generate_sound(16, true);
      eager.generate_sound(16, true);
    }
    const long len = lens[blk % 7];
    for (BusArr* bus : {lazy_bus.get(), eager_bus.get()}) {
      for (long i = 0; i < len; ++i) (*bus)[0][i] = float(path[size_t(i)]);
    }
    lazy.set_brightness(0.6f);
    eager.set_brightness(0.6f);
    alignas(16) float lazy_flt[128];
    alignas(16) float eager_flt[128];
    lazy.prepare_sound(len, true, &(*lazy_bus)[0][0], lazy_flt);
    eager.prepare_sound(len, true, &(*eager_bus)[0][0], eager_flt);
    ASSERT_EQ(std::memcmp(lazy_flt, eager_flt, sizeof(float) * size_t(len)), 0);
    EXPECT_GT(dsptest::rms(lazy_flt, len), 1e-3);
    EXPECT_EQ(lazy.get_drive(), eager.get_drive());
    OscSub* one_lazy[1] = {&lazy};
    OscSub* one_eager[1] = {&eager};
    float* lazy_out[1] = {&(*lazy_bus)[2][0]};
    float* eager_out[1] = {&(*eager_bus)[2][0]};
    OscSub::render_sound(one_lazy, 1, lazy_out, len);
    OscSub::render_sound(one_eager, 1, eager_out, len);
    ASSERT_EQ(std::memcmp(lazy_out[0], eager_out[0], sizeof(float) * size_t(len)), 0);
    ++blk;
  }
}

TEST(OscNoise, ColourBalanceAndStereo) {
  auto bus = make_bus_arr();
  NoiseRows rows(*bus);
  OscNoise noise;
  noise.init(*bus, rows);
  noise.set_sample_freq(44100);
  noise.set_color(0);
  EXPECT_FLOAT_EQ(noise.get_cutoff(), 640.0f);
  EXPECT_FLOAT_EQ(noise.get_color_gain(), 1.0f);
  noise.set_color(-0.5f);
  EXPECT_FLOAT_EQ(noise.get_color_gain(), 3.0f);
  noise.set_color(0);

  struct Case {
    float bal;
    bool stereo;
  };
  for (const Case c : {Case{-1, false}, Case{1, false}, Case{0, false}, Case{0, true}}) {
    SCOPED_TRACE(testing::Message() << c.bal << " " << c.stereo);
    noise.set_volume(0.5f);
    noise.set_balance(c.bal);
    noise.set_stereo(c.stereo);
    noise.clear_buffers();
    double e0 = 0;
    double e1 = 0;
    double diff = 0;
    for (int b = 0; b < 20; ++b) {
      clear_rows(*bus);
      rows.calls[0] = rows.calls[1] = 0;
      noise.filter_block(64);
      e0 += dsptest::rms(&(*bus)[0][0], 64);
      e1 += dsptest::rms(&(*bus)[1][0], 64);
      for (int i = 0; i < 64; ++i) diff += std::fabs((*bus)[0][i] - (*bus)[1][i]);
      EXPECT_EQ(rows.calls[1], c.stereo ? 1 : 0);
    }
    if (c.bal < 0) {
      EXPECT_GT(e0, 0.1);
      EXPECT_EQ(e1, 0);
    } else if (c.bal > 0) {
      EXPECT_EQ(e0, 0);
      EXPECT_GT(e1, 0.1);
    } else if (!c.stereo) {
      EXPECT_EQ(diff, 0);  // both paths get the same filtered noise
    } else {
      EXPECT_GT(diff, 0.1);
    }
  }
  // No noise asked for: nothing is generated or filtered.
  noise.set_volume(0);
  noise.kill_ramps();
  rows.calls[0] = 0;
  noise.filter_block(64);
  EXPECT_EQ(rows.calls[0], 0);
}

TEST(OscCompressor, DcRemovalAndAutomaticGain) {
  OscCompressor comp;
  comp.set_sample_freq(44100);
  std::int32_t in[64];
  float out[64];
  // A step to 16384 jumps to 1.0 and decays through the 30 Hz high-pass.
  for (auto& v : in) v = 16384;
  comp.process_block(out, in, 64);
  EXPECT_NEAR(out[0], 1.0, 0.01);
  for (int b = 0; b < 100; ++b) comp.process_block(out, in, 64);
  EXPECT_LT(std::fabs(out[63]), 0.05);

  // In place.
  float buf[64];
  std::int32_t iv = 8192;
  for (float& f : buf) std::memcpy(&f, &iv, sizeof(iv));
  OscCompressor comp_ip;
  comp_ip.set_sample_freq(44100);
  comp_ip.process_block(buf, reinterpret_cast<std::int32_t*>(buf), 64);
  EXPECT_NEAR(buf[0], 0.5, 0.01);

  // Quiet blocks are raised, loud ones lowered; the output stays within +-2.
  for (const double amp : {0.05, 0.9}) {
    OscCompressor agc;
    agc.set_sample_freq(44100);
    agc.set_autogain(1);
    float peak = 0;
    for (int b = 0; b < 50; ++b) {
      for (int i = 0; i < 64; ++i) in[i] = std::int32_t(32767 * amp * std::sin(0.2 * (b * 64 + i)));
      agc.process_block(out, in, 64);
      for (float v : out) peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LE(peak, 2.0f);
    if (amp < 0.5) {
      EXPECT_GT(agc.get_gain(), 1.0f);
    } else {
      EXPECT_LT(agc.get_gain(), 1.0f);
    }
  }
  comp.set_autogain(0.0005f);
  EXPECT_EQ(comp.get_gain(), 1.0f);
}

TEST(VoiceMixer, LazyClearsRingModulationAndOffsets) {
  auto bus = make_bus_arr();
  rezi::test::StubDsp dsp;
  VoiceMixer mixer(dsp, *bus);
  constexpr float beg = 4.99999986e-10f;
  constexpr float mid = 1.00000001e-10f;

  // Silent block: zeros but the two offsets.
  for (int r = 3; r <= 6; ++r) {
    for (int i = 0; i < 128; ++i) (*bus)[r][i] = 7;
  }
  mixer.process_block_start(6);
  EXPECT_EQ(mixer.get_clean_len(), 8);
  mixer.process_block_end();
  for (int r = 3; r <= 6; ++r) {
    for (int i = 0; i < 6; ++i) EXPECT_EQ((*bus)[r][i], i == 0 ? beg : (i == 3 ? -mid : 0.0f)) << r << " " << i;
  }
  EXPECT_EQ((*bus)[3][8], 7.0f);  // beyond the cleared length

  // Two voices with sub signals a and b: the ring-modulation row is -a.b.
  mixer.process_block_start(64);
  const float a = 0.3f;
  const float b = -0.6f;
  for (float g : {a, b}) {
    for (int i = 0; i < 64; ++i) {
      (*bus)[5][i] += g;
      (*bus)[6][i] *= 1 + g;
    }
    mixer.process_block_voice();
  }
  mixer.process_block_end();
  EXPECT_NEAR((*bus)[6][10], -a * b, 1e-6);
  EXPECT_NEAR((*bus)[5][10], a + b, 1e-6);
  EXPECT_EQ(mixer.get_clean_len(), 0);

  // One voice: the ring-modulation row is zero but for rounding and the offsets.
  mixer.process_block_start(1);
  (*bus)[5][0] += a;
  (*bus)[6][0] *= 1 + a;
  mixer.process_block_voice();
  const float before = (*bus)[3][0];
  mixer.process_block_end();
  EXPECT_NEAR((*bus)[6][0], 0, 1e-7);
  EXPECT_FLOAT_EQ((*bus)[3][0] - before, beg - mid);
}

TEST(OscWrapperMulti, SamplesPitchesAndSyncPosition) {
  Rig rig;
  OscWrapperMulti& osc = rig.core.use_voice(0).use_osc(0);
  alignas(16) float out[64];
  for (float& v : out) v = 1;
  EXPECT_FALSE(osc.process_block(out, 64));
  for (float v : out) EXPECT_EQ(v, 0.0f);

  // Rates that are no positive number never reach the pitch computation.
  TestSample sample(TestSample::sine_wave());
  for (const float bad : {0.0f, -44100.0f, NAN, INFINITY}) {
    EXPECT_FALSE(osc.set_sample_data(sample.use_sample_data(), bad)) << bad;
    EXPECT_FALSE(osc.has_sample());
  }
  EXPECT_FALSE(osc.set_sample_data(SplData(), 44100));
  EXPECT_FALSE(rig.core.set_sample_data(0, SplData(), 44100));
  EXPECT_FALSE(rig.core.set_sample_data(2, sample));
  ASSERT_TRUE(osc.set_sample_data(sample));
  EXPECT_TRUE(osc.process_block(out, 64));

  // Sync mode: the slave transposition plays the sample an octave up at every note.
  const auto settle = [&] {
    for (int b = 0; b < 100; ++b) osc.process_block(out, 64);  // the copies' inertia
  };
  rig.set(1 + 28, 12);
  settle();
  for (const float note : {48.0f, 72.0f}) {
    osc.set_keyboard_pitch(note);
    osc.process_block(out, 64);
    const auto& head = osc.use_step_engine().use_engine().use_osc();
    EXPECT_EQ(head.get_pitch(), 65536 + osc.get_sample_rate_pitch());
  }
  // Each link moved alone: the pitch link takes the slave along with the note (two octaves
  // from 48 to 72), the speed link the sync speed.
  rig.set(1 + 70, 0.5);
  settle();
  std::int64_t head_pitch[2];
  std::int64_t speed[2];
  const auto play_both = [&] {
    for (int k = 0; k < 2; ++k) {
      osc.set_keyboard_pitch(k == 0 ? 48.0f : 72.0f);
      osc.process_block(out, 64);
      head_pitch[k] = osc.use_step_engine().use_engine().use_osc().get_pitch();
      speed[k] = osc.get_sync_speed();
    }
  };
  rig.set(1 + 84, 1);
  settle();
  play_both();
  EXPECT_EQ(head_pitch[1] - head_pitch[0], 2 * 65536);
  EXPECT_EQ(speed[1], speed[0]);
  rig.set(1 + 98, 1);
  settle();
  play_both();
  EXPECT_GT(speed[1], speed[0]);
  for (const int index : {1 + 84, 1 + 98, 1 + 70}) rig.set(index, 0);
  settle();

  // The master pitch stays below the reference pitch of half the rate.
  osc.set_keyboard_pitch(160);
  EXPECT_EQ(osc.use_step_engine().use_engine().get_master_pitch(), osc.get_max_master_pitch());
  EXPECT_LT(osc.get_master_pitch(), 160 * 5462);

  // A negative sync speed moves the sync position backwards and wraps it into the sample.
  osc.set_keyboard_pitch(60);
  rig.set(1 + 70, -0.5);
  std::int64_t prev = -1;
  int wraps = 0;
  for (int b = 0; b < 200; ++b) {
    osc.process_block(out, 64);
    const std::int64_t p = osc.get_sync_pos();
    ASSERT_GE(p, 0);
    ASSERT_LT(p >> 32, SPL_LEN);
    if (prev >= 0 && p > prev) ++wraps;
    prev = p;
  }
  EXPECT_LT(osc.get_sync_speed(), 0);
  EXPECT_GE(wraps, 1);
  rig.set(1 + 70, 0);
  settle();
  const std::int64_t fixed = osc.get_sync_pos();
  osc.process_block(out, 64);
  EXPECT_EQ(osc.get_sync_pos(), fixed);
  osc.remove_sample_data();
  EXPECT_FALSE(osc.process_block(out, 64));
}

// The index of the first parameter of that name (oscillator 1's for the oscillators').
int param_index(Rig& rig, const char* name) {
  char txt[64];
  for (int i = 0; i < rig.dsp.get_nbr_param(); ++i) {
    rig.dsp.get_param_ref(i).get_name(txt, sizeof(txt));
    if (std::strstr(txt, name) != nullptr) return i;
  }
  ADD_FAILURE() << name;
  return 0;
}

// A4 on oscillator 1 in each playback mode and sync style, through a run of rate and
// oversampling changes: the note held across each rate change and the note played again after
// each change sound at 440 Hz, measured by zero crossings of the render.
TEST(OscWrapperMulti, EveryStylePlaysA4At440AfterRateAndOversamplingChanges) {
  const struct {
    const char* _name;
    int _mode;
    int _style;
  } style_arr[] = {{"Normal", ParamOscPbkMode::NORMAL, ParamOscSyncStyle::STEP},
                   {"Sync Fade", ParamOscPbkMode::SYNC, ParamOscSyncStyle::FADE},
                   {"Sync Step", ParamOscPbkMode::SYNC, ParamOscSyncStyle::STEP}};
  const struct {
    float _fs;
    int _ovrspl;
  } change_arr[] = {{44100, 2}, {96000, 2}, {96000, 1}, {48000, 1}, {192000, 1}, {44100, 1}};
  for (const auto& st : style_arr) {
    SCOPED_TRACE(st._name);
    Rig rig;
    TestSample sample(TestSample::sine_wave());
    rig.core.set_sample_data(0, sample);
    rig.set(390 + 10, 256);
    rig.set(234, 20000);
    rig.param(param_index(rig, "Playback mode")).set_val(st._mode);
    rig.param(param_index(rig, "Sync Style")).set_val(st._style);
    float fs = 44100;
    const auto pitch_error = [&](const char* what) {
      const long len = long(fs * 0.3f);
      const auto x = rig.render(len);
      const double f = freq_of(x, len / 3, len - len / 3, fs);
      EXPECT_GT(dsptest::rms(x.data() + len / 3, len - len / 3), 0.01) << what;
      return std::fabs(cents(f, 440));
    };
    rig.render(SUB_BLOCK);
    rig.note_on(69);
    EXPECT_LT(pitch_error("first note"), 2.0);
    for (const auto& c : change_arr) {
      SCOPED_TRACE(testing::Message() << c._fs << " Hz, oversampling " << c._ovrspl);
      if (c._ovrspl != rig.core.get_ovrspl()) {
        rig.core.set_ovrspl(c._ovrspl);  // ends the notes
      }
      if (c._fs != fs) {
        fs = c._fs;
        rig.core.set_sample_freq(fs);
        if (rig.count_active() > 0) {
          EXPECT_LT(pitch_error("held note"), 2.0);
        }
      }
      rig.note_off(69);
      rig.render(long(fs * 0.1f));
      rig.note_on(69);
      EXPECT_LT(pitch_error("note played again"), 2.0);
    }
  }
}

TEST(Voice, NoiseAndSubWithoutSamplesBalanceAndLifetime) {
  Rig rig;
  rig.set(390 + 10, 256);
  rig.set(319, 1);  // noise
  rig.set(277, 1);  // sub
  rig.render(SUB_BLOCK);
  rig.note_on(69);
  const auto x = rig.render(4096);
  EXPECT_GT(dsptest::rms(x.data() + 1024, 3072), 0.01);
  Voice& v = rig.core.use_voice(0);
  EXPECT_NEAR(v.use_sub().get_osc_freq(), 440, 440 * 0.0035);
  EXPECT_GE(v.do_evaluate_activity(), 0.5f);
  rig.note_off(69);
  EXPECT_LE(v.do_evaluate_activity(), 0.5f);
  EXPECT_TRUE(v.is_active());
  rig.render(256);
  EXPECT_FALSE(v.is_active());
  EXPECT_EQ(v.get_group_id(), -1);
  EXPECT_EQ(v.get_note_id(), -1);

  // Filter types outside the table fall back to low pass.
  v.set_filter_type(2);
  EXPECT_EQ(v.use_filter(1).get_type(), dsp::Filter2p::Type_BP);
  for (const int bad : {3, -1, 1000}) {
    v.set_filter_type(bad);
    EXPECT_EQ(v.use_filter(0).get_type(), dsp::Filter2p::Type_LP);
    v.set_sub_filter_type(bad);
    EXPECT_EQ(v.use_sub().get_filter_type(), dsp::Filter2p::Type_LP);
  }
}

TEST(Voice, BalanceSendsOscillatorOneToPathTwo) {
  for (const double bal : {1.0, -1.0, 0.0}) {
    SCOPED_TRACE(bal);
    Rig rig;
    TestSample sample(TestSample::sine_wave());
    rig.core.set_sample_data(0, sample);
    rig.set(390 + 10, 256);
    rig.set(234, 20000);
    rig.set(376, bal);
    rig.render(SUB_BLOCK);
    rig.note_on(69);
    const auto p0 = rig.render(8192, 3);
    rig.note_off(69);
    rig.render(1024);
    rig.note_on(69);
    const auto p1 = rig.render(8192, 4);
    const double r0 = dsptest::rms(p0.data() + 2048, 6144);
    const double r1 = dsptest::rms(p1.data() + 2048, 6144);
    if (bal > 0) {
      EXPECT_LT(r0, 1e-6);
      EXPECT_GT(r1, 0.05);
    } else {
      EXPECT_GT(r0, 0.05);
      EXPECT_LT(r1, 1e-6);  // oscillator 2 (silent) alone on path 2, or balance centre
    }
  }
}

// The balance turned while a note sounds: the oscillator moves from path 1 to path 2 and back,
// through the centre, where the matrix leaves the identity and comes back to it. The first block
// after each turn already crosses over (the matrix ramps within it), then the level settles on
// the other path.
TEST(Voice, BalanceTurnedDuringANote) {
  Rig rig;
  TestSample sample(TestSample::sine_wave());
  rig.core.set_sample_data(0, sample);
  rig.set(390 + 10, 256);
  rig.set(234, 20000);
  rig.render(SUB_BLOCK);
  rig.note_on(69);
  struct Paths {
    double first_2;  // path 2's RMS over the first block after the turn
    double settled_1, settled_2;  // each path's over the last 4096 of 8192 frames
  };
  const auto turn = [&rig](double bal) {
    rig.set(376, bal);
    std::vector<float> row_1;
    std::vector<float> row_2;
    for (long done = 0; done < 8192; done += SUB_BLOCK) {
      rig.core.process_block(SUB_BLOCK);
      row_1.insert(row_1.end(), &(*rig.bus)[3][0], &(*rig.bus)[3][0] + SUB_BLOCK);
      row_2.insert(row_2.end(), &(*rig.bus)[4][0], &(*rig.bus)[4][0] + SUB_BLOCK);
    }
    return Paths{dsptest::rms(row_2.data(), SUB_BLOCK), dsptest::rms(row_1.data() + 4096, 4096),
                 dsptest::rms(row_2.data() + 4096, 4096)};
  };
  const Paths centre = turn(0.0);
  EXPECT_GT(centre.settled_1, 0.05);
  EXPECT_LT(centre.settled_2, 1e-6);
  const Paths right = turn(1.0);
  EXPECT_GT(right.first_2, 1e-3 * centre.settled_1);
  // Well down, not silent: the path's filter tail and the balance's glide.
  EXPECT_LT(right.settled_1, 0.2 * centre.settled_1);
  EXPECT_NEAR(right.settled_2, centre.settled_1, 0.1 * centre.settled_1);
  const Paths back = turn(0.0);
  EXPECT_GT(back.first_2, 1e-3 * centre.settled_1);
  EXPECT_NEAR(back.settled_1, centre.settled_1, 0.1 * centre.settled_1);
  EXPECT_LT(back.settled_2, 0.2 * centre.settled_1);
}

TEST(SynthCore, SilentBlocksAndSharedNoise) {
  Rig rig;
  rig.core.reset_generated_sound_flag();
  rig.core.process_block(64);
  EXPECT_FALSE(rig.core.has_generated_sound());
  for (int r = 3; r <= 6; ++r) {
    for (int i = 0; i < 64; ++i) {
      EXPECT_EQ((*rig.bus)[r][i], i == 0 ? 4.99999986e-10f : (i == 32 ? -1.00000001e-10f : 0.0f));
    }
  }
  NoiseMgrInterface& mgr = rig.core;
  rig.core.reset_noise_buffers();
  mgr.prepare_noise_buf(0, 64);
  mgr.prepare_noise_buf(1, 64);
  const float first = (*rig.bus)[7][5];
  EXPECT_NE(first, (*rig.bus)[8][5]);
  mgr.prepare_noise_buf(0, 64);  // a later voice reads the same noise
  EXPECT_EQ((*rig.bus)[7][5], first);
  mgr.prepare_noise_buf(5, 64);  // no such channel

  // clear_buffers stops every voice at once and keeps the polyphony.
  rig.note_on(60);
  rig.note_on(64);
  rig.render(256);
  EXPECT_EQ(rig.count_active(), 2);
  rig.core.clear_buffers();
  EXPECT_EQ(rig.count_active(), 0);
  EXPECT_EQ(rig.core.get_polyphony(), 8);
}

namespace {

// Counts the calls of one routine of the instrument's kernel table while it lives, passing
// them on to the routine it replaced.
template <class F>
struct KernelSpyOf;
template <class R, class... A>
struct KernelSpyOf<R (*)(A...)> {
  template <auto* SLOT>
  struct On {
    static inline R (*orig)(A...) = nullptr;
    static inline int calls = 0;
    static R call(A... a) {
      ++calls;
      return orig(a...);
    }
    On() {
      orig = *SLOT;
      calls = 0;
      *SLOT = &call;
    }
    ~On() { *SLOT = orig; }
  };
};
template <auto* SLOT>
using KernelSpy = typename KernelSpyOf<std::remove_pointer_t<decltype(SLOT)>>::template On<SLOT>;

}  // namespace

// The voices, their noise and sub oscillators and the voice mixer mix through the one routine
// table that the processor chose for the instrument, as the mix stage does.
TEST(SynthCore, MixesThroughTheInstrumentsKernelTable) {
  Rig rig;
  rig.set(319, 1);  // noise
  rig.set(277, 1);  // sub
  KernelSpy<&CpuOpt::mix_2_2> voice_mix;
  KernelSpy<&CpuOpt::mix_1_1_vlrauto> osc_mix;
  KernelSpy<&CpuOpt::fill> mixer_fill;
  rig.note_on(60);
  rig.render(256);
  const std::vector<float> x = rig.render(1024);
  EXPECT_GT(voice_mix.calls, 0);
  EXPECT_GT(osc_mix.calls, 0);
  EXPECT_GT(mixer_fill.calls, 0);
  EXPECT_GT(dsptest::rms(x.data(), long(x.size())), 0.01);
}

// The cutoff keeps the filters' designs while its value rests: every other input must redesign
// where it is set. After each change and a cutoff update at the same value, the two path
// filters and the sub oscillator's filter hold what a filter designed afresh holds.
TEST(Voice, FiltersFollowEveryInputWhileTheCutoffRests) {
  Rig rig;
  Voice& v = rig.core.use_voice(0);
  const auto same_as_fresh = [](const dsp::Filter2p& f) {
    dsp::Filter2p fresh;
    fresh.set_type(f.get_type());
    fresh.set_shape_a(f.get_shape_a());
    fresh.set_shape_b(f.get_shape_b());
    fresh.set_sample_freq(f.use_filter().get_sample_freq());
    fresh.set_freq(f.use_filter().get_freq());
    fresh.update_eq();
    return std::memcmp(fresh.use_filter().use_z_eq_b(), f.use_filter().use_z_eq_b(), 3 * sizeof(float)) == 0
           && std::memcmp(fresh.use_filter().use_z_eq_a(), f.use_filter().use_z_eq_a(), 3 * sizeof(float)) == 0;
  };
  struct Step {
    const char* what;
    void (*change)(Voice&);
  };
  const Step steps[] = {
      {"rate 96 kHz", [](Voice& x) { x.set_sample_freq(96000); }},
      {"type band pass", [](Voice& x) { x.set_filter_type(2); }},
      {"sub type high pass", [](Voice& x) { x.set_sub_filter_type(1); }},
      {"rate 22.05 kHz", [](Voice& x) { x.set_sample_freq(22050); }},
      {"resonance", [](Voice& x) { x.update_filter_reso(); }},
      {"type low pass", [](Voice& x) { x.set_filter_type(0); }},
  };
  v.update_filter_cutoff();
  const float f0 = v.use_filter(0).use_filter().get_freq();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change(v);
    v.update_filter_cutoff();
    EXPECT_EQ(v.use_filter(0).use_filter().get_freq(), f0);
    EXPECT_TRUE(same_as_fresh(v.use_filter(0)));
    EXPECT_TRUE(same_as_fresh(v.use_filter(1)));
    EXPECT_TRUE(same_as_fresh(v.use_sub().use_filter()));
    EXPECT_EQ(std::memcmp(v.use_filter(0).use_filter().use_z_eq_a(), v.use_filter(1).use_filter().use_z_eq_a(),
                          3 * sizeof(float)),
              0);
  }
}
