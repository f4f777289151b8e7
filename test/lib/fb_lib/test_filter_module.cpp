// The 30 filter types measured on rendered sines, the breeds' particular laws, the limits that
// keep every rate and frequency stable, and the dual module's cross-fade.

#include "fb_lib/DualFilterModule.h"
#include "fb_lib/FilterBreedBiquad.h"
#include "fb_lib/FilterBreedComb.h"
#include "fb_lib/FilterBreedSvf.h"
#include "fb_lib/FilterModule.h"
#include "fb_lib/GainSmoother.h"
#include "lib/dsp/SignalMeasure.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>

#include "dsp/BasicMixing.h"
#include "dsp/BiquadS.h"
#include "dsp/BiquadTpt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <random>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

using dsptest::make_sine;
using dsptest::to_db;
using dsptest::tone_amp;
using fb_lib::DualFilterModule;
using fb_lib::FilterModule;

constexpr double FS = 44100;

// Renders a sine of amplitude amp through the module in blocks of 64 and returns the level of
// that frequency in the output's last half second, in dB relative to the input.
double response_db(FilterModule& m, double f, double amp = 0.25, long len = 44100) {
  m.clear_buffers();
  const auto in = make_sine(f, m.get_sample_freq(), len, amp);
  std::vector<float> out(in.size());
  for (long pos = 0; pos < len; pos += 64) {
    const long n = std::min(64L, len - pos);
    m.process_block(out.data() + pos, in.data() + pos, n);
  }
  const long win = len / 2;
  return to_db(tone_amp(out.data() + len - win, win, f, m.get_sample_freq()) / amp);
}

struct Point {
  double _freq;
  double _min_db;
  double _max_db;
};

struct TypeCase {
  int _type;
  float _reso;
  float _fatness;
  std::initializer_list<Point> _points;
};

// Cutoff 1000 Hz at 44.1 kHz.
const TypeCase TYPE_CASE_ARR[] = {
  // Low-pass: flat below, falling by the order above.
  {0, 0, 1, {{100, -1, 1}, {1000, -8, 0}, {8000, -60, -25}}},
  {1, 0, 1, {{100, -1, 1}, {8000, -100, -50}}},
  {2, 0, 1, {{100, -1, 1}, {8000, -140, -75}}},
  {3, 0, 0, {{50, -0.5, 0.5}, {1000, -4, -2}, {10000, -22, -18}}},
  {4, 0, 1, {{100, -0.5, 0.5}, {1000, -3.5, -2.5}, {10000, -50, -38}}},
  {5, 0, 1, {{100, -0.5, 0.5}, {1000, -3.5, -2.5}, {10000, -100, -75}}},
  {6, 0, 1, {{100, -0.5, 0.5}, {1000, -3.5, -2.5}, {5000, -100, -75}}},
  // High-pass: the mirror image.
  {7, 0, 1, {{8000, -1.5, 1.5}, {100, -60, -30}}},
  {8, 0, 1, {{8000, -1.5, 1.5}, {100, -100, -60}}},
  {9, 0, 1, {{8000, -1.5, 1.5}, {200, -140, -70}}},
  {10, 0, 0, {{15000, -0.5, 0.5}, {1000, -4, -2}, {100, -22, -18}}},
  {11, 0, 1, {{10000, -0.5, 0.5}, {1000, -3.5, -2.5}, {100, -50, -35}}},
  {12, 0, 1, {{10000, -0.5, 0.5}, {1000, -3.5, -2.5}, {100, -100, -70}}},
  {13, 0, 1, {{10000, -0.5, 0.5}, {1000, -3.5, -2.5}, {200, -100, -70}}},
  // Band-pass at resonance 0.75: a narrow band at the cutoff.
  {14, 0.75f, 1, {{1000, 6, 18}, {100, -30, -12}, {10000, -30, -12}}},
  {15, 0.75f, 1, {{1000, 16, 30}, {100, -45, -25}, {10000, -45, -25}}},
  {16, 0.75f, 1, {{1000, 16, 30}, {100, -45, -25}, {10000, -45, -25}}},
  {17, 0.75f, 0, {{1000, 9, 13}, {100, -35, -15}, {10000, -35, -15}}},
  {18, 0.75f, 0, {{1000, 9, 13}, {100, -80, -40}, {10000, -80, -40}}},
  {19, 0.75f, 0, {{1000, 9, 13}, {100, -130, -60}, {10000, -130, -60}}},
  // Peak at resonance 0.5: a boost at the cutoff, unity away from it.
  {20, 0.5f, 1, {{1000, 8, 18}, {50, -1, 1}, {15000, -2, 2}}},
  {21, 0.5f, 1, {{1000, 16, 32}, {50, -1, 1}, {15000, -3, 3}}},
  {22, 0.5f, 1, {{1000, 19.5, 20.5}, {50, -0.5, 0.5}, {15000, -0.5, 0.5}}},
  {23, 0.5f, 1, {{1000, 19.5, 20.5}, {50, -0.5, 0.5}, {15000, -0.5, 0.5}}},
  // Notch: a hole at the cutoff.
  {24, 0, 1, {{1000, -200, -30}, {50, -1, 1}, {15000, -2, 2}}},
  {25, 0, 1, {{1000, -200, -30}, {50, -0.5, 0.5}, {15000, -0.5, 0.5}}},
  // Ladder: four poles, -12 dB at the cutoff.
  {26, 0, 1, {{50, -0.5, 0.5}, {1000, -13, -11}, {10000, -100, -70}}},
  // Combs at resonance 0.7, fatness 0: peaks on the harmonics (+) or odd harmonics (-).
  {27, 0.7f, 0, {{1000, 15, 25}, {2000, 15, 25}, {1500, -30, -12}}},
  {28, 0.7f, 0, {{1000, 15, 25}, {3000, 15, 25}, {2000, -30, -12}}},
  // Ring modulator at colour 1: the input frequency disappears.
  {29, 0, 1, {{300, -200, -40}}},
};

TEST(FilterModule, EachTypeRespondsAsItsShape) {
  for (const auto& c : TYPE_CASE_ARR) {
    FilterModule m;
    m.set_type(c._type);
    m.set_freq(1000);
    m.set_reso(c._reso);
    m.set_fatness(c._fatness);
    for (const auto& p : c._points) {
      const double db = response_db(m, p._freq);
      EXPECT_GE(db, p._min_db) << FilterModule::_type_name_arr[c._type] << " at " << p._freq;
      EXPECT_LE(db, p._max_db) << FilterModule::_type_name_arr[c._type] << " at " << p._freq;
    }
  }
}

TEST(FilterModule, RingModulatorMovesTheToneToSumAndDifference) {
  FilterModule m;
  m.set_type(fb_lib::FilterType_RING_MOD);
  m.set_freq(1000);
  m.set_fatness(1);
  m.clear_buffers();
  const auto in = make_sine(300, FS, 22050);
  std::vector<float> out(in.size());
  m.process_block(out.data(), in.data(), long(in.size()));
  EXPECT_NEAR(tone_amp(out.data(), 22050, 700, FS), 0.5, 0.01);
  EXPECT_NEAR(tone_amp(out.data(), 22050, 1300, FS), 0.5, 0.01);
  // Colour 0 leaves the signal untouched once the colour glide is over.
  m.set_fatness(0);
  m.clear_buffers();
  m.process_block(out.data(), in.data(), long(in.size()));
  for (size_t i = 0; i < in.size(); ++i) {
    ASSERT_EQ(out[i], in[i]) << i;
  }
}

TEST(FilterModule, FreshModuleAndLabels) {
  FilterModule m;
  EXPECT_EQ(m.get_type(), fb_lib::FilterType_LP_STD_12);
  EXPECT_EQ(m.get_breed(), FilterModule::FilterBreed_BIQUAD);
  EXPECT_EQ(m.get_freq(), 2000);
  EXPECT_EQ(m.get_reso(), 0);
  EXPECT_EQ(m.get_fatness(), 1);
  EXPECT_EQ(m.get_sample_freq(), 44100);
  char txt[16];
  const struct {
    int _type;
    const char* _label;
    bool _reso;
  } label_arr[] = {{4, "Fatness", true}, {3, "ShLvl", false}, {0, "Fatness", true},
                   {26, "Fatness", true}, {27, "Fatness", true}, {29, "Color", false}};
  for (const auto& l : label_arr) {
    m.set_type(l._type);
    m.get_aux_label(txt, sizeof(txt));
    EXPECT_STREQ(txt, l._label);
    EXPECT_EQ(m.use_breed()->do_is_using_reso(), l._reso);
  }
  m.set_type(25);
  EXPECT_FALSE(m.use_breed()->do_is_using_aux());  // notch
  m.get_aux_label(txt, 4);
  EXPECT_STREQ(txt, "Fat");
}

TEST(FilterModule, TypeOutsideTheTableIsRefused) {
  FilterModule m;
  m.set_type(fb_lib::FilterType_COMB_NEG);
  for (int bad : {-1, 30, 1000}) {
    m.set_type(bad);
    EXPECT_EQ(m.get_type(), fb_lib::FilterType_COMB_NEG);
    EXPECT_EQ(m.get_breed(), FilterModule::FilterBreed_COMB);
    EXPECT_EQ(m.get_filter_breed_from_filter_type(bad), -1);
  }
  EXPECT_EQ(m.get_filter_breed_from_filter_type(29), FilterModule::FilterBreed_RING_MOD);
}

// At every rate the frequency handed to the breed stays below 0.49 fs and within 20..20480 Hz,
// and every type renders a bounded signal at the top of the cutoff range.
TEST(FilterModule, EveryTypeStableAtTheTopOfTheRangeAtEveryRate) {
  for (float fs : {8000.0f, 22050.0f, 32000.0f, 44100.0f, 96000.0f}) {
    for (int t = 0; t < fb_lib::FilterType_NBR_ELT; ++t) {
      FilterModule m;
      m.set_sample_freq(fs);
      m.set_type(t);
      m.set_freq(20480);
      m.set_reso(1);
      m.set_fatness(1);
      EXPECT_LT(m.get_limited_freq(), 0.49f * fs + 0.01f);
      EXPECT_LE(m.get_limited_freq(), 20480.0f);
      m.clear_buffers();
      const auto in = dsptest::noise(8192, unsigned(t + 1));
      std::vector<float> out(in.size());
      for (long pos = 0; pos < 8192; pos += 64) {
        m.process_block(out.data() + pos, in.data() + pos, 64);
      }
      float peak = 0;
      for (float x : out) {
        ASSERT_TRUE(std::isfinite(x)) << FilterModule::_type_name_arr[t] << " at " << fs;
        peak = std::max(peak, std::fabs(x));
      }
      EXPECT_LT(peak, 1e4f) << FilterModule::_type_name_arr[t] << " at " << fs;
    }
  }
  FilterModule m;
  for (float f : {0.0f, 5.0f, -100.0f, NAN}) {
    m.set_freq(f);
    EXPECT_EQ(m.get_limited_freq(), 20.0f);
  }
}

// A bright saw of peak 0.9 at 110 Hz, the same at every call with the same phase.
struct Saw {
  double _phase = 0;
  void render(float* buf, long n, float fs) {
    for (long i = 0; i < n; ++i) {
      _phase += 110.0 / double(fs);
      _phase -= std::floor(_phase);
      buf[i] = float(1.8 * _phase - 0.9);
    }
  }
};

// Automation as a host may send it, in blocks of 64: every third block the resonance, cutoff
// and fatness jump, among them resonance 0.7 to 0.1 at the top of the range, resonance 1 to 0
// and cutoff 20 Hz to the top and back at full resonance. Then the settings hold, and the
// filter must play as a fresh one does.
TEST(FilterModule, EveryTypeStaysBoundedWhenResonanceAndCutoffJump) {
  for (float fs : {44100.0f, 48000.0f, 192000.0f}) {
    for (int t = 0; t < fb_lib::FilterType_NBR_ELT; ++t) {
      SCOPED_TRACE(testing::Message() << FilterModule::_type_name_arr[t] << " at " << fs);
      FilterModule m;
      FilterModule fresh;
      for (FilterModule* x : {&m, &fresh}) {
        x->set_sample_freq(fs);
        x->set_type(t);
        x->set_freq(20480);
        x->set_reso(0.7f);
        x->set_fatness(1);
        x->clear_buffers();
      }
      std::mt19937 rng(unsigned(t + 1));
      auto u = [&rng] { return float(rng() % 10001) / 10000.0f; };
      Saw saw;
      std::vector<float> buf(64);
      float peak = 0;
      bool finite = true;
      for (long k = 0; k < 3 * long(fs) / 64; ++k) {
        if (k % 3 == 0) {
          const bool odd = (k / 3) % 2 != 0;
          float r = u();
          float f = 20.0f * std::pow(1024.0f, u());
          switch (rng() % 6) {
            case 0: r = odd ? 0.1f : 0.7f; f = 20480; break;
            case 1: r = odd ? 0.0f : 1.0f; break;
            case 2: r = 1; f = odd ? 20.0f : 20480.0f; break;
            case 3: f = odd ? 20.0f : 20480.0f; break;
            default: break;
          }
          m.set_reso(r);
          m.set_freq(f);
          m.set_fatness(u());
          m.update_filter();
        }
        saw.render(buf.data(), 64, fs);
        m.process_block(buf.data(), buf.data(), 64);
        for (float x : buf) {
          finite = finite && std::isfinite(x);
          peak = std::max(peak, std::fabs(x));
        }
      }
      EXPECT_TRUE(finite);
      // The band-pass "STD" types may raise their band by up to 60 dB (their fatness law),
      // which the saw's fundamental meets at about 570; every other type stays within a few
      // times its resonant peak.
      const bool bp_std = (t >= fb_lib::FilterType_BP_STD_6 && t <= fb_lib::FilterType_BP_STD_18);
      EXPECT_LT(peak, bp_std ? 2000.0f : 64.0f);
      for (FilterModule* x : {&m, &fresh}) {
        x->set_freq(2000);
        x->set_reso(0.3f);
        x->set_fatness(1);
        x->update_filter();
      }
      fresh.clear_buffers();
      std::vector<float> ref(64);
      double diff = 0;
      double level = 0;
      for (long pos = 0; pos < long(fs); pos += 64) {
        saw.render(buf.data(), 64, fs);
        ref = buf;
        m.process_block(buf.data(), buf.data(), 64);
        fresh.process_block(ref.data(), ref.data(), 64);
        if (pos >= long(fs) / 2) {
          for (int i = 0; i < 64; ++i) {
            diff += double(buf[size_t(i)] - ref[size_t(i)]) * double(buf[size_t(i)] - ref[size_t(i)]);
            level += double(ref[size_t(i)]) * double(ref[size_t(i)]);
          }
        }
      }
      // The ring modulator keeps no signal history, only its carrier's phase.
      if (t != fb_lib::FilterType_RING_MOD) {
        EXPECT_LT(std::sqrt(diff / std::max(level, 1e-30)), 1e-2);
      }
    }
  }
}

TEST(FilterBreedComb, FrequencyKeptAtOrAbove20HzAndFeedbackLaw) {
  fb_lib::FilterBreedComb c;
  const struct {
    int _pol;
    float _freq;
    float _reso;
    float _comb_freq;
    float _fb;
  } case_arr[] = {
    {0, 5, 1, 20, 0.999f},        {0, -3, 0, 20, 0},         {1, 100, 1, 200, -0.999f},
    {0, 20000, 0, 11025, 0},      {1, 8000, 0, 11025, 0},    {0, 1000, 0, 1000, 0},
  };
  for (const auto& k : case_arr) {
    c.set_polarity(fb_lib::FilterBreedComb::Polarity(k._pol));
    c.do_set_freq(k._freq);
    c.do_set_reso(k._reso);
    c.do_update_filter();
    EXPECT_EQ(c.get_comb_freq(), k._comb_freq) << k._freq;
    EXPECT_NEAR(c.get_feedback(), k._fb, 1e-6f) << k._freq;
  }
  // The buffer sizes for 20 Hz.
  for (const auto& [fs, len] : {std::pair{44100.0f, 4096L}, {48000.0f, 4096L}, {96000.0f, 8192L},
                                {192000.0f, 16384L}}) {
    c.do_set_sample_freq(fs);
    EXPECT_EQ(c.get_buf_len(), len) << fs;
  }
  // A comb at resonance 0 passes the input (after the 10 Hz blocker).
  FilterModule m;
  m.set_type(fb_lib::FilterType_COMB_POS);
  m.set_freq(1000);
  m.set_reso(0);
  EXPECT_NEAR(response_db(m, 440), 0.0, 0.05);
}

TEST(FilterBreedBiquad, ResonantLowPassAndFatnessGain) {
  FilterModule m;
  m.set_type(fb_lib::FilterType_LP_STD_36);
  m.set_freq(1000);
  const double flat = response_db(m, 1000, 0.001);
  m.set_reso(1);
  const double res = response_db(m, 1000, 0.001);
  EXPECT_NEAR(res - flat, 40, 1.5);
  m.set_fatness(0);
  EXPECT_NEAR(response_db(m, 1000, 0.001) - res, -10, 0.1);
  EXPECT_NEAR(response_db(m, 50, 0.001), -10, 0.2);  // the whole output is lowered
}

TEST(FilterBreedBiquad, StageCountsOfPeakAndNotch) {
  fb_lib::FilterBreedBiquad b;
  b.set_shape(fb_lib::FilterShape_PEAK);
  b.set_nbr_stages(3);
  b.do_update_filter();
  EXPECT_EQ(b.get_nbr_stages(), 2);
  b.set_shape(fb_lib::FilterShape_NOTCH);
  b.set_nbr_stages(2);
  b.do_update_filter();
  EXPECT_EQ(b.get_nbr_stages(), 1);
}

// The gain glides over 220.5 samples whatever the rate, and a clear ends a glide.
TEST(FilterBreedBiquad, FatnessStepGlidesOver220SamplesAtAnyRate) {
  for (float fs : {44100.0f, 96000.0f}) {
    fb_lib::FilterBreedBiquad b;
    b.do_set_sample_freq(fs);
    b.do_set_freq(5000);
    b.do_set_reso(1);
    b.do_set_aux(1);
    b.do_update_filter();
    b.do_clear_buffers();
    std::vector<float> dc(65536, 1.0f);
    std::vector<float> out(dc.size());
    b.do_process_block(out.data(), dc.data(), 65536);  // settled at DC gain 1
    b.do_set_aux(0);
    b.do_update_filter();
    for (long i = 0; i < 400; ++i) {
      b.do_process_block(out.data() + i, dc.data() + i, 1);
    }
    const float target = float(std::pow(100.0, -0.25));
    long reached = -1;
    for (long i = 0; i < 400 && reached < 0; ++i) {
      if (std::fabs(out[size_t(i)] - target) < 1e-4f) {
        reached = i;
      }
    }
    EXPECT_GE(reached, 218) << fs;
    EXPECT_LE(reached, 222) << fs;
    EXPECT_NEAR(out[110], (1 + target) / 2, 0.01) << fs;  // linear
    b.do_set_aux(1);
    b.do_update_filter();
    b.do_clear_buffers();
    b.do_process_block(out.data(), dc.data(), 1);
    EXPECT_EQ(b.get_gain_target(), 1.0f);
  }
}

TEST(FilterBreedSvf, InputClippedAndStageResonances) {
  FilterModule m;
  m.set_type(fb_lib::FilterType_LP_SVF_12);
  m.set_freq(1000);
  // A sine of peak 2 is clipped to 1 before filtering: its fundamental rises by less than 6 dB.
  const double small = response_db(m, 100, 0.5);
  const double big = response_db(m, 100, 2.0);
  EXPECT_NEAR(small, 0, 0.5);
  EXPECT_LT(big, -1.0);
  fb_lib::FilterBreedSvf s;
  s.set_shape(fb_lib::FilterShape_NOTCH);
  s.do_set_reso(0.8f);
  s.do_update_filter();
  EXPECT_FLOAT_EQ(s.get_stage_reso(0), 0.6f);
  s.set_shape(fb_lib::FilterShape_LP);
  s.do_update_filter();
  EXPECT_FLOAT_EQ(s.get_stage_reso(0), 0.8f);
  EXPECT_FLOAT_EQ(s.get_stage_reso(1), 0.5f);
  s.set_shape(fb_lib::FilterShape_BP);
  s.set_nbr_stages(2);
  s.do_update_filter();
  EXPECT_EQ(s.get_nbr_stages(), 2);
}

// A stage keeps its resonance's term between updates: through a row of rate, cutoff and
// resonance changes (the resonance changed alone, back to an earlier value, to 0, to a NaN and
// away from it), the stage kept all along renders from clear state what a fresh stage set to
// the same values renders, bit for bit.
TEST(FilterSvf, AKeptStageFollowsEachChangeAsAFreshOne) {
  using Stage = fb_lib::FilterBreedSvf::Stage;
  struct Step {
    float fs, freq, reso;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Step steps[] = {{44100, 1000, 0.3f},  {44100, 2500, 0.3f}, {44100, 2500, 0.7f}, {44100, 2500, 0.3f},
                        {96000, 2500, 0.3f},  {96000, 300, 0.0f},  {96000, 300, 1.0f},  {48000, 8000, 1.0f},
                        {48000, 8000, nan},   {48000, 8000, 0.5f}, {48000, 150, 0.5f},  {44100, 150, 0.95f}};
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<float> in(256);
  for (float& x : in) x = u(rng);
  Stage kept;
  int k = 0;
  for (const Step& st : steps) {
    Stage fresh;
    for (Stage* f : {&kept, &fresh}) {
      f->set_sample_freq(st.fs);
      f->set_freq(st.freq);
      f->set_reso(st.reso);
      f->update_filter();
      f->clear_buffers();
    }
    for (auto out : {Stage::Output_LP, Stage::Output_BP, Stage::Output_PEAK}) {
      std::vector<float> a = in;
      std::vector<float> b = in;
      kept.process_block(a.data(), long(a.size()), out);
      fresh.process_block(b.data(), long(b.size()), out);
      kept.clear_buffers();
      fresh.clear_buffers();
      EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float))) << "step " << k << ", output " << out;
    }
    ++k;
  }
}

// Renders nbr_lanes modules (up to eight) of one type side by side through
// Breed::process_block_lanes (the lanes' buffers in place) and each one alone on a copy, block
// after block of the given lengths, `setup(module, lane, round)` setting both before each
// block; expects the same bits and every lane audible.
// Lanes 2 and 3 take type_hi when it is given.
constexpr int MAX_LANES = 8;
template <class Breed, class Prepare, class Setup>
void expect_lanes_match_alone(int type, int nbr_lanes, std::vector<float> (&lane_out)[MAX_LANES],
                              const std::vector<long>& lens, Prepare prepare, Setup setup, int type_hi = -1) {
  FilterModule lane[MAX_LANES];
  FilterModule alone[MAX_LANES];
  std::vector<float> alone_out[MAX_LANES];
  for (int k = 0; k < nbr_lanes; ++k) {
    for (FilterModule* m : {&lane[k], &alone[k]}) {
      m->set_sample_freq(float(FS));
      m->set_type((k >= 2 && type_hi >= 0) ? type_hi : type);
    }
    alone_out[k] = lane_out[k];
  }
  long pos = 0;
  int round = 0;
  for (long len : lens) {
    Breed* b[MAX_LANES];
    float* buf[MAX_LANES];
    for (int k = 0; k < nbr_lanes; ++k) {
      for (FilterModule* m : {&lane[k], &alone[k]}) setup(*m, k, round);
      alone[k].process_block(alone_out[k].data() + pos, alone_out[k].data() + pos, len);
      b[k] = prepare(lane[k]);
      ASSERT_NE(b[k], nullptr);
      buf[k] = lane_out[k].data() + pos;
    }
    Breed::process_block_lanes(b, nbr_lanes, buf, len);
    pos += len;
    ++round;
  }
  for (int k = 0; k < nbr_lanes; ++k) {
    ASSERT_EQ(0, std::memcmp(lane_out[k].data(), alone_out[k].data(), lane_out[k].size() * sizeof(float)))
        << FilterModule::_type_name_arr[type] << ", " << nbr_lanes << " lanes, lane " << k;
    EXPECT_GT(dsptest::rms(lane_out[k].data(), 1000), 1e-3);
  }
}

// Whether eight breeds of the "SVF" type go side by side.
bool svf_type_goes_eight_lanes(int type) {
  FilterModule probe[8];
  const fb_lib::FilterBreedSvf* pb[8];
  for (int k = 0; k < 8; ++k) {
    probe[k].set_type(type);
    pb[k] = probe[k].prepare_svf_breed();
  }
  return fb_lib::FilterBreedSvf::can_process_lanes(pb, 8);
}

// Breeds of one "SVF" type side by side as lanes give each one's own render bit for bit: every
// SVF type, one to four lanes with their own cutoffs and resonances changing between blocks
// (and eight, as the four bands of two routing pairs, for the types of two or three stages),
// odd block lengths, inputs past the clip, a loop near the top of the range pushed past the
// state limit (in each vector of four), and a NaN in one lane that stays there (a stereo
// pair's cascades overlapping their stages in time included).
TEST(FilterBreedSvf, LanesMatchEachBreedAloneBitForBit) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-3.0f, 3.0f);
  FilterModule::init_tables();
  int nbr_eight = 0;
  for (int type = 0; type < fb_lib::FilterType_NBR_ELT; ++type) {
    if (FilterModule::_filter_type_to_breed[type] != FilterModule::FilterBreed_SVF) continue;
    for (int nbr_lanes : {1, 2, 3, 4, 8}) {
      if (nbr_lanes == 8) {
        if (!svf_type_goes_eight_lanes(type)) continue;
        ++nbr_eight;
      }
      // The lane whose NaN must stay its own.
      const int nan_lane = (nbr_lanes == 2) ? 1 : (nbr_lanes == 8) ? 6 : 2;
      std::vector<float> out[MAX_LANES];
      for (int k = 0; k < nbr_lanes; ++k) {
        out[k].resize(2000);
        for (float& x : out[k]) x = u(rng);
        if (k == nan_lane) out[k][1500] = std::numeric_limits<float>::quiet_NaN();
      }
      expect_lanes_match_alone<fb_lib::FilterBreedSvf>(
          type, nbr_lanes, out, {64L, 67L, 1L, 2L, 3L, 128L, 61L, 500L, 1174L},
          [](FilterModule& m) { return m.prepare_svf_breed(); },
          [](FilterModule& m, int k, int round) {
            const bool top = (k % 4 == 1);
            m.set_freq(top ? 20000.0f : 200.0f * float((k % 4 + 1) * (round + 1)) * (k < 4 ? 1.0f : 1.125f));
            // Each lane's gain glides while these change, then holds through the last block.
            const int r = std::min(round, 7);
            m.set_reso(top ? 1.0f : 0.3f * float((k + r) % 4));
            m.set_fatness(0.25f * float((r + k) % 4));
            m.update_filter();
          });
      if (nbr_lanes >= 2) {
        EXPECT_TRUE(std::isnan(out[nan_lane].back()));
      }
    }
  }
  // LP, HP and BP at two and three stages, Peak 4-p.
  EXPECT_GE(nbr_eight, 7);
}

// Eight lanes whose gains all stand still are taken in one test: when one lane's gain glides
// (lane 5's, then lane 0's, each alone) while the others stand still, every lane still gives
// its own render bit for bit, in blocks of 8 as a host's short blocks, and in odd ones; for
// each "SVF" and "STD" type whose gain the fatness moves. Returns the count of such types.
template <class Breed, class Prepare>
int expect_one_gliding_gain_matches_alone(FilterModule::FilterBreed breed, Prepare prepare) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1.5f, 1.5f);
  constexpr float RESO = 0.6f;
  constexpr float FAT_LO = 0.2f;
  constexpr float FAT_HI = 0.9f;
  std::vector<long> lens = {400};
  for (int i = 0; i < 120; ++i) lens.push_back(8);
  for (long len : {7L, 1L, 300L}) lens.push_back(len);
  int nbr_types = 0;
  for (int type = 0; type < fb_lib::FilterType_NBR_ELT; ++type) {
    if (FilterModule::_filter_type_to_breed[type] != breed) continue;
    FilterModule probe[2];
    for (int k = 0; k < 2; ++k) {
      probe[k].set_type(type);
      probe[k].set_reso(RESO);
      probe[k].set_fatness(k == 0 ? FAT_LO : FAT_HI);
      probe[k].update_filter();
    }
    if (prepare(probe[0])->get_gain_target() == prepare(probe[1])->get_gain_target()) continue;
    if constexpr (std::is_same_v<Breed, fb_lib::FilterBreedSvf>) {
      if (!svf_type_goes_eight_lanes(type)) continue;
    }
    ++nbr_types;
    std::vector<float> out[MAX_LANES];
    for (int k = 0; k < 8; ++k) {
      out[k].resize(size_t(400 + 120 * 8 + 308));
      for (float& x : out[k]) x = u(rng);
    }
    expect_lanes_match_alone<Breed>(type, 8, out, lens, prepare, [](FilterModule& m, int k, int round) {
      // Lane 5 moves at the first block of 8 and glides over about 28 of them; lane 0 moves
      // once lane 5 has come to rest.
      const bool moved = (k == 5 && round >= 1) || (k == 0 && round >= 60);
      m.set_freq(300.0f * float(k + 1));
      m.set_reso(RESO);
      m.set_fatness(moved ? FAT_HI : FAT_LO);
      m.update_filter();
    });
  }
  return nbr_types;
}

TEST(FilterBreedLanes, EightLanesWithOneGainGlidingMatchEachBreedAlone) {
  FilterModule::init_tables();
  EXPECT_GE(expect_one_gliding_gain_matches_alone<fb_lib::FilterBreedSvf>(
                FilterModule::FilterBreed_SVF, [](FilterModule& m) { return m.prepare_svf_breed(); }),
            3);
  EXPECT_GE(expect_one_gliding_gain_matches_alone<fb_lib::FilterBreedBiquad>(
                FilterModule::FilterBreed_BIQUAD, [](FilterModule& m) { return m.prepare_biquad_breed(); }),
            3);
}

// Two stereo pairs of "SVF" types of different shapes and one count of stages (as two bands
// of a routing pair) go side by side, their cascades overlapping, and give each breed's own
// render bit for bit; so do two pairs of one shape and different counts of stages, which
// neither cascade form takes (they go stage by stage).
TEST(FilterBreedSvf, TwoPairsOfDifferentShapesMatchEachBreedAloneBitForBit) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1.5f, 1.5f);
  FilterModule::init_tables();
  // LP and HP at 24 dB, BP 12 dB and Peak 4-p (two stages), LP and HP at 36 dB (three); the
  // first band's kind after the second's, or before it. Then one shape at two counts.
  const std::pair<int, int> pairs[] = {{1, 8}, {15, 21}, {2, 9}, {8, 15}, {9, 2}, {21, 1},
                                       {fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_36},
                                       {fb_lib::FilterType_LP_SVF_12, fb_lib::FilterType_LP_SVF_24},
                                       {fb_lib::FilterType_HP_SVF_36, fb_lib::FilterType_HP_SVF_12},
                                       {fb_lib::FilterType_BP_SVF_12, fb_lib::FilterType_BP_SVF_18}};
  for (const auto& [lo, hi] : pairs) {
    std::vector<float> out[MAX_LANES];
    for (int k = 0; k < 4; ++k) {
      std::vector<float>& o = out[k];
      o.resize(1200);
      for (float& x : o) x = u(rng);
    }
    const fb_lib::FilterBreedSvf* probe[4];
    FilterModule m[4];
    for (int k = 0; k < 4; ++k) {
      m[k].set_type(k < 2 ? lo : hi);
      probe[k] = m[k].prepare_svf_breed();
    }
    ASSERT_TRUE(fb_lib::FilterBreedSvf::can_process_lanes(probe, 4)) << lo << " " << hi;
    expect_lanes_match_alone<fb_lib::FilterBreedSvf>(
        lo, 4, out, {64L, 67L, 1L, 3L, 500L, 565L}, [](FilterModule& f) { return f.prepare_svf_breed(); },
        [](FilterModule& f, int k, int round) {
          f.set_freq(300.0f * float((k + 1) * (round + 1)));
          f.set_reso(0.25f * float((k + round) % 4));
          f.update_filter();
        },
        hi);
  }
}

// Which "SVF" breeds go side by side: all of one shape, whatever their counts of stages, or
// stereo pairs of one count of 2 or 3 stages, each pair of one shape; eight (both routing
// pairs' bands) only of one shape and count of 2 or 3 stages; nothing else. A lost case renders
// the same bits band by band, at about twice the cost of a call.
TEST(FilterBreedSvf, CanProcessLanesTellsWhichBreedsGoSideBySide) {
  FilterModule::init_tables();
  struct Case {
    std::vector<int> types;
    bool lanes;
  };
  const Case cases[] = {
      {{fb_lib::FilterType_LP_SVF_12}, true},
      {{fb_lib::FilterType_LP_SVF_12, fb_lib::FilterType_LP_SVF_36, fb_lib::FilterType_LP_SVF_24}, true},
      {{fb_lib::FilterType_BP_SVF_6, fb_lib::FilterType_BP_SVF_12, fb_lib::FilterType_BP_SVF_6, fb_lib::FilterType_BP_SVF_18}, true},
      {{fb_lib::FilterType_NOTCH_SVF, fb_lib::FilterType_NOTCH_SVF}, true},
      {{fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_HP_SVF_24, fb_lib::FilterType_HP_SVF_24}, true},
      {{fb_lib::FilterType_LP_SVF_12, fb_lib::FilterType_HP_SVF_12}, false},
      {{fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_HP_SVF_24, fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_HP_SVF_24}, false},
      {{fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_HP_SVF_36, fb_lib::FilterType_HP_SVF_36}, false},
      {{fb_lib::FilterType_PEAK_SVF_4P, fb_lib::FilterType_PEAK_SVF_4P, fb_lib::FilterType_BP_SVF_6, fb_lib::FilterType_BP_SVF_6}, false},
      // Of several shapes, each lane against its pair's first one and the counts against the first.
      {{fb_lib::FilterType_LP_SVF_36, fb_lib::FilterType_LP_SVF_36, fb_lib::FilterType_PEAK_SVF_4P, fb_lib::FilterType_PEAK_SVF_4P}, false},
      {{fb_lib::FilterType_LP_SVF_36, fb_lib::FilterType_LP_SVF_36, fb_lib::FilterType_HP_SVF_36, fb_lib::FilterType_HP_SVF_36}, true},
      {{fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_HP_SVF_24}, false},
      {{fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_HP_SVF_24}, false},
      {{fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_HP_SVF_24, fb_lib::FilterType_LP_SVF_24}, false},
      {{fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_PEAK_SVF_4P, fb_lib::FilterType_PEAK_SVF_4P}, true},
      {std::vector<int>(8, fb_lib::FilterType_BP_SVF_12), true},
      {std::vector<int>(8, fb_lib::FilterType_HP_SVF_36), true},
      {std::vector<int>(8, fb_lib::FilterType_LP_SVF_12), false},
      {std::vector<int>(8, fb_lib::FilterType_NOTCH_SVF), false},
      {{fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24,
        fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_36}, false},
      {{fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24,
        fb_lib::FilterType_HP_SVF_24, fb_lib::FilterType_HP_SVF_24, fb_lib::FilterType_HP_SVF_24, fb_lib::FilterType_HP_SVF_24}, false},
  };
  for (const Case& c : cases) {
    FilterModule m[MAX_LANES];
    const fb_lib::FilterBreedSvf* b[MAX_LANES];
    const int n = int(c.types.size());
    for (int k = 0; k < n; ++k) {
      m[k].set_type(c.types[size_t(k)]);
      b[k] = m[k].prepare_svf_breed();
      ASSERT_NE(nullptr, b[k]);
    }
    EXPECT_EQ(c.lanes, fb_lib::FilterBreedSvf::can_process_lanes(b, n)) << "first type " << c.types[0] << ", " << n << " lanes";
  }
}

// Breeds of one "STD" type side by side give each one's own render bit for bit: every such
// type (one to three sections), one to four lanes or eight (both routing pairs' bands), a stereo
// pair's sections overlapping in time included, with cutoffs, resonances and fatness (each
// lane's gain, steady or gliding) changing between blocks and odd block lengths.
TEST(FilterBreedBiquad, LanesMatchEachBreedAloneBitForBit) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-2.0f, 2.0f);
  FilterModule::init_tables();
  int nbr_types = 0;
  for (int type = 0; type < fb_lib::FilterType_NBR_ELT; ++type) {
    if (FilterModule::_filter_type_to_breed[type] != FilterModule::FilterBreed_BIQUAD) continue;
    ++nbr_types;
    for (int nbr_lanes : {1, 2, 3, 4, 8}) {
      std::vector<float> out[MAX_LANES];
      for (int k = 0; k < nbr_lanes; ++k) {
        out[k].resize(1500);
        for (float& x : out[k]) x = u(rng);
      }
      expect_lanes_match_alone<fb_lib::FilterBreedBiquad>(
          type, nbr_lanes, out, {64L, 1L, 2L, 3L, 67L, 500L, 863L},
          [](FilterModule& m) { return m.prepare_biquad_breed(); },
          [](FilterModule& m, int k, int round) {
            m.set_freq(300.0f * float((k + 1) * (round + 1)));
            // Each lane's own gain: gliding while these change, then held from the sixth block
            // on (the glide over before the last one).
            const int r = std::min(round, 4);
            m.set_reso(0.3f * float((k + r) % 4));
            m.set_fatness(0.25f * float((k + r / 2) % 3));
            m.update_filter();
          });
    }
  }
  EXPECT_GE(nbr_types, 3);
}

// The clamp of a section's states after a block, passed over while both lie within +/-100,
// leaves each state as the clamp itself leaves it: a resonant section driven by a sine at its
// peak from silence to far past the limit, by infinities and by NaNs, each block's section
// compared word for word after both.
TEST(FilterBreedBiquad, ClipSectionLeavesTheStatesAsTheClampDoes) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  dsp::BiquadS design;
  const float b[3] = {1, 0, 0};
  const float a[3] = {1, 0.02f, 1};  // Q 50
  design.set_s_eq(b, a);
  design.set_sample_freq(float(FS));
  design.set_freq(1000);
  int clamped = 0;
  int nans = 0;
  for (float amp : {0.0f, 1e-40f, 1e-3f, 1.0f, 3.0f, 30.0f, 1e4f, 1e30f, inf, -inf, nan}) {
    dsp::BiquadTpt f;
    f.update(design);
    const auto in = make_sine(1000, FS, 64 * 20, 1.0);
    std::vector<float> buf(64);
    for (int blk = 0; blk < 20; ++blk) {
      for (int i = 0; i < 64; ++i) buf[size_t(i)] = amp * in[size_t(blk * 64 + i)];
      if (blk == 19) buf[0] = nan;  // the states go to NaN from here on
      f.process_block(buf.data(), buf.data(), 64);
      dsp::BiquadTpt want = f;
      want.clip_memory(100.0f);
      fb_lib::FilterBreedBiquad::clip_section(f);
      ASSERT_EQ(0, std::memcmp(&want, &f, sizeof(f))) << "amplitude " << amp << ", block " << blk;
      const bool hit = std::fabs(want.get_state(0)) == 100.0f || std::fabs(want.get_state(1)) == 100.0f;
      clamped += hit ? 1 : 0;
      nans += std::isnan(f.get_state(0)) ? 1 : 0;
    }
  }
  EXPECT_GT(clamped, 20);
  EXPECT_GT(nans, 10);
}

// A filter's steady output gain on a short block scales it inline, each product as the
// library's scale_1_v gives it: lengths 0 to 20 (the short whole vectors and the others),
// gains of either sign, zero and tiny, on samples with zeros of both signs, subnormals,
// infinities and NaNs.
TEST(GainSmoother, ShortSteadyScaleMatchesTheLibrary) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float src[20] = {0.5f, -0.0f, 0.0f, 1e-40f, -1e-39f, inf, -inf, nan, 3e38f, -2.5f,
                         1.0f, -1.0f, 0.25f, 7e-38f, 123.0f, -nan, 1e-45f, 0.75f, -0.125f, 2.0f};
  for (float g : {0.5f, -1.75f, 0.0f, 1e-30f, 3.0f, 1e30f}) {
    for (long n = 0; n <= 20; ++n) {
      alignas(16) float want[20];
      alignas(16) float got[20];
      std::copy(src, src + 20, want);
      std::copy(src, src + 20, got);
      dsp::BasicMixing::scale_1_v(want, n, g);
      fb_lib::GainSmoother::scale(got, n, g);
      ASSERT_EQ(0, std::memcmp(want, got, sizeof(got))) << "gain " << g << ", " << n << " frames";
    }
  }
}

// The dual module: type changes complete in 128 samples whatever the block length, without a
// step in the output.
// A module brought up to date from a reference (another channel's, on the same values or not,
// up to date or not, of another breed or stage count, or fading) renders as one updated on
// its own, bit for bit, block after block of changing cutoffs and resonances.
TEST(DualFilterModule, UpdateLikeAReferenceMatchesItsOwnUpdate) {
  struct Step {
    int type, ref_type;
    float freq, reso, fat;
    float fs;          // of all three modules; the reference is left without an update when ref_stale
    bool same;         // the reference takes the same cutoff and resonance
    bool ref_stale;
    float ref_reso = -1;  // the reference's resonance instead, where not -1
    float ref_fs = 0;     // the reference's rate instead, where not 0
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Step steps[] = {
      {fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, 800, 0.25f, 0.5f, 44100, true, false},
      {fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, 812.5f, 0.25f, 0.5f, 44100, true, false},
      {fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_12, 830, 0.25f, 0.5f, 44100, true, false},
      {fb_lib::FilterType_LP_SVF_36, fb_lib::FilterType_LP_SVF_12, 845, 0.6f, 0.5f, 44100, true, false},
      {fb_lib::FilterType_LP_SVF_12, fb_lib::FilterType_LP_SVF_36, 845, 0.6f, 0.2f, 44100, false, false},
      {fb_lib::FilterType_HP_SVF_24, fb_lib::FilterType_LP_SVF_24, 3000, 0.6f, 0.2f, 44100, true, false},
      {fb_lib::FilterType_HP_SVF_24, fb_lib::FilterType_HP_SVF_24, 3100, nan, 0.2f, 44100, true, false},
      {fb_lib::FilterType_HP_SVF_24, fb_lib::FilterType_HP_SVF_24, 3100, 0.0f, 0.2f, 44100, true, false},
      // The rate moves on while the reference, left stale, holds the last cutoff.
      {fb_lib::FilterType_BP_SVF_12, fb_lib::FilterType_HP_SVF_24, 3100 * (1 + 0.01f * 5), 0.0f, 0.2f, 96000, true,
       true},
      {fb_lib::FilterType_BP_SVF_12, fb_lib::FilterType_BP_SVF_12, 5000, 0.9f, 0.7f, 96000, true, true},
      {fb_lib::FilterType_BP_SVF_12, fb_lib::FilterType_BP_SVF_12, 5000, 0.9f, 0.7f, 96000, true, false},
      {fb_lib::FilterType_NOTCH_SVF, fb_lib::FilterType_LP_STD_12, 5000, 0.9f, 0.7f, 48000, true, false},
      {fb_lib::FilterType_PEAK_SVF_4P, fb_lib::FilterType_PEAK_SVF_4P, 200, 1.0f, 0.7f, 48000, false, false},
      {fb_lib::FilterType_PEAK_SVF_4P, fb_lib::FilterType_PEAK_SVF_4P, 20480, 1.0f, 0.7f, 48000, true, false},
      {fb_lib::FilterType_LP_STD_24, fb_lib::FilterType_LP_SVF_24, 1000, 0.3f, 0.7f, 48000, true, false},
      {fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, 1000, 0.3f, 0.7f, 48000, true, false},
      // The same values but for the rate, or a resonance of zero of the other sign (its stages,
      // kept from the step before, of the other sign too).
      {fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_LP_SVF_24, 1000, 0.3f, 0.7f, 48000, true, false, -1, 44100},
      {fb_lib::FilterType_PEAK_SVF_4P, fb_lib::FilterType_PEAK_SVF_4P, 900, -0.0f, 0.7f, 48000, true, false, 0.0f},
      {fb_lib::FilterType_PEAK_SVF_4P, fb_lib::FilterType_PEAK_SVF_4P, 900, 0.0f, 0.7f, 48000, true, false},
      {fb_lib::FilterType_PEAK_SVF_4P, fb_lib::FilterType_PEAK_SVF_4P, 900, 0.0f, 0.7f, 48000, true, false, -0.0f},
  };
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  DualFilterModule<FilterModule> own;
  DualFilterModule<FilterModule> like;
  DualFilterModule<FilterModule> ref;
  std::vector<float> a(48);
  std::vector<float> b(48);
  std::vector<float> r(48);
  int k = 0;
  for (const Step& st : steps) {
    // Each step over several blocks: the type changes fade while the cutoff keeps moving.
    for (int blk = 0; blk < 6; ++blk) {
      const float freq = st.freq * (1 + 0.01f * float(blk));
      if (blk == 0) {
        for (auto* d : {&own, &like}) d->set_sample_freq(st.fs);
        ref.set_sample_freq(st.ref_fs != 0 ? st.ref_fs : st.fs);
      }
      for (auto* d : {&own, &like}) {
        d->set_type(st.type);
        d->set_freq(freq);
        d->set_reso(st.reso);
        d->set_fatness(st.fat);
      }
      ref.set_type(st.ref_type);
      ref.set_freq(st.same ? freq : freq * 1.5f);
      ref.set_reso(st.ref_reso != -1 ? st.ref_reso : (st.same ? st.reso : 0.5f));
      ref.set_fatness(st.fat);
      if (!st.ref_stale) ref.update_filter();
      own.update_filter();
      like.update_filter_like(ref);
      for (float& x : a) x = u(rng);
      b = a;
      r = a;
      own.process_block(a.data(), a.data(), long(a.size()));
      like.process_block(b.data(), b.data(), long(b.size()));
      if (!st.ref_stale) ref.process_block(r.data(), r.data(), long(r.size()));
      ASSERT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float))) << "step " << k << ", block " << blk;
    }
    ++k;
  }
  EXPECT_GT(dsptest::rms(a.data(), long(a.size())), 0.0);

  // A reference whose own update is still to come (here its third stage never worked out)
  // lends nothing.
  FilterModule stale;
  stale.set_type(fb_lib::FilterType_LP_SVF_36);
  FilterModule m_own;
  FilterModule m_like;
  for (FilterModule* m : {&m_own, &m_like}) {
    m->set_type(fb_lib::FilterType_LP_SVF_36);
    m->set_freq(1000);
  }
  stale.set_freq(1000);
  m_own.update_filter();
  m_like.update_filter_like(stale);
  for (float& x : a) x = u(rng);
  b = a;
  m_own.process_block(a.data(), a.data(), long(a.size()));
  m_like.process_block(b.data(), b.data(), long(b.size()));
  EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
}

TEST(DualFilterModule, SteadyValuesUpdateMatchesTheFullOne) {
  // A stereo pair (the right channel updated after the left, as a band's filters are) with
  // set_values_update against the same pair through set_type, set_freq_reso_fatness and
  // update_filter(_like): the cutoff sweeps at every block while the steps change the rest
  // (resonance, fatness, a NaN resonance, a zero of the other sign, a type change that fades,
  // an "STD" type, the rate). Every block must come out bit for bit, the fast path taken by a
  // steady "SVF" type and refused while a type change is pending or fading and for another
  // breed.
  struct Step {
    int type;
    float reso;
    float fat;
    float fs;
    bool fast;  // the fast path takes some of the step's blocks
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Step steps[] = {
      {fb_lib::FilterType_LP_SVF_24, 0.3f, 0.7f, 44100, true},
      {fb_lib::FilterType_LP_SVF_24, 0.5f, 0.7f, 44100, true},
      {fb_lib::FilterType_LP_SVF_24, 0.5f, 0.2f, 44100, true},
      {fb_lib::FilterType_BP_SVF_18, 0.5f, 0.2f, 44100, true},
      {fb_lib::FilterType_BP_SVF_18, nan, 0.2f, 44100, true},
      {fb_lib::FilterType_PEAK_SVF_4P, 0.0f, 0.6f, 44100, true},
      {fb_lib::FilterType_PEAK_SVF_4P, -0.0f, 0.6f, 44100, true},
      {fb_lib::FilterType_NOTCH_SVF, 0.8f, 0.6f, 44100, true},
      {fb_lib::FilterType_LP_STD_24, 0.3f, 0.7f, 44100, false},
      {fb_lib::FilterType_HP_SVF_36, 0.4f, 0.7f, 44100, true},
      {fb_lib::FilterType_HP_SVF_36, 0.4f, 0.7f, 48000, true},
  };
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  DualFilterModule<FilterModule> full[2];
  DualFilterModule<FilterModule> fast[2];
  std::vector<float> a(24);
  std::vector<float> b(24);
  int taken = 0;
  int k = 0;
  for (const Step& st : steps) {
    int step_taken = 0;
    for (int blk = 0; blk < 12; ++blk) {
      if (blk == 0) {
        for (auto& d : full) d.set_sample_freq(st.fs);
        for (auto& d : fast) d.set_sample_freq(st.fs);
      }
      const float freq = 300.0f * (1 + 0.37f * float(blk)) + 50.0f * float(k);
      for (int c = 0; c < 2; ++c) {
        const DualFilterModule<FilterModule>* full_ref = (c == 1) ? &full[0] : nullptr;
        const DualFilterModule<FilterModule>* fast_ref = (c == 1) ? &fast[0] : nullptr;
        // The full update, as FilterStage gives a band's values to a filter.
        const auto update = [&](DualFilterModule<FilterModule>& d, const DualFilterModule<FilterModule>* ref) {
          d.set_type(st.type);
          d.set_freq_reso_fatness(freq, st.reso, st.fat);
          if (ref != nullptr) {
            d.update_filter_like(*ref);
          } else {
            d.update_filter();
          }
        };
        update(full[c], full_ref);
        if (fast[c].set_values_update(st.type, freq, st.reso, st.fat, fast_ref)) {
          // Not while the type change the step starts with is pending.
          EXPECT_FALSE(blk == 0 && k > 0 && steps[k - 1].type != st.type) << "step " << k << ", channel " << c;
          ++step_taken;
        } else {
          update(fast[c], fast_ref);
        }
        for (float& x : a) x = u(rng);
        b = a;
        full[c].process_block(a.data(), a.data(), long(a.size()));
        fast[c].process_block(b.data(), b.data(), long(b.size()));
        ASSERT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)))
            << "step " << k << ", block " << blk << ", channel " << c;
      }
    }
    if (st.fast) {
      EXPECT_GT(step_taken, 0) << "step " << k;
    } else {
      EXPECT_EQ(step_taken, 0) << "step " << k;
    }
    taken += step_taken;
    ++k;
  }
  EXPECT_GT(taken, 100);
  // A type change asked alone after the fast path's blocks fades from what the module holds:
  // the incoming module takes the values the fast path set.
  for (int blk = 0; blk < 8; ++blk) {
    for (int c = 0; c < 2; ++c) {
      if (blk == 0) {
        full[c].set_type(fb_lib::FilterType_LP_SVF_12);
        fast[c].set_type(fb_lib::FilterType_LP_SVF_12);
      }
      for (float& x : a) x = u(rng);
      b = a;
      full[c].process_block(a.data(), a.data(), long(a.size()));
      fast[c].process_block(b.data(), b.data(), long(b.size()));
      ASSERT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float))) << "fade block " << blk << ", channel " << c;
    }
  }
  EXPECT_GT(dsptest::rms(a.data(), long(a.size())), 0.0);
}

TEST(DualFilterModule, TypeChangeCrossFadesOver128Samples) {
  const struct {
    long _blk;
    int _blocks;
  } case_arr[] = {{64, 2}, {48, 3}, {128, 1}, {1, 128}};
  for (const auto& c : case_arr) {
    DualFilterModule<FilterModule> d;
    d.set_freq(1000);
    d.update_filter();
    std::vector<float> buf(static_cast<size_t>(c._blk), 0.1f);
    d.process_block(buf.data(), buf.data(), c._blk);
    d.set_type(fb_lib::FilterType_HP_SVF_24);
    EXPECT_TRUE(d.is_pending());
    int blocks = 0;
    do {
      d.process_block(buf.data(), buf.data(), c._blk);
      ++blocks;
    } while (d.is_fading());
    EXPECT_EQ(blocks, c._blocks) << c._blk;
    EXPECT_EQ(d.use_module(d.get_active_index()).get_type(), fb_lib::FilterType_HP_SVF_24);
  }
}

double max_step(const std::vector<float>& y, long beg, long end) {
  double m = 0;
  for (long i = beg + 1; i < end; ++i) {
    m = std::max(m, double(std::fabs(y[size_t(i)] - y[size_t(i - 1)])));
  }
  return m;
}

TEST(DualFilterModule, TypeChangeHasNoClick) {
  // Low-pass to high-pass at the cutoff: both pass the tone at -3 dB, 90 degrees apart. The
  // largest sample-to-sample step while fading stays within 10 % of the steady one; a hard
  // switch between the two modules jumps by about half the amplitude.
  const long len = 4096;
  const long sw = 2048 + 17;
  const auto in = make_sine(1000, FS, len, 0.5);
  DualFilterModule<FilterModule> d;
  d.set_freq(1000);
  d.update_filter();
  std::vector<float> out(static_cast<size_t>(len));
  for (long pos = 0; pos < len; pos += 64) {
    if (pos <= sw && sw < pos + 64) {
      d.set_type(fb_lib::FilterType_HP_STD_12);
    }
    d.process_block(out.data() + pos, in.data() + pos, 64);
  }
  const double steady = max_step(out, 1024, 2048);
  const double fading = max_step(out, 2048, 2560);
  EXPECT_LT(fading, 1.1 * steady);
  EXPECT_NEAR(steady, 0.5 * M_SQRT1_2 * 2 * std::sin(M_PI * 1000 / FS), 0.002);
}

TEST(DualFilterModule, LongBlocksInPiecesAndPendingDuringFade) {
  const long len = 300;
  const auto in = dsptest::noise(len, 7);
  DualFilterModule<FilterModule> whole;
  DualFilterModule<FilterModule> split;
  std::vector<float> a(static_cast<size_t>(len));
  std::vector<float> b(static_cast<size_t>(len));
  for (auto* d : {&whole, &split}) {
    d->set_freq(500);
    d->set_type(fb_lib::FilterType_BP_SVF_12);
  }
  whole.process_block(a.data(), in.data(), len);  // longer than the prepared 64
  for (long pos = 0; pos < len; pos += 64) {
    split.process_block(b.data() + pos, in.data() + pos, std::min(64L, len - pos));
  }
  for (long i = 0; i < len; ++i) {
    ASSERT_NEAR(a[size_t(i)], b[size_t(i)], 1e-5f) << i;
  }
  // The idle module's type, posted during a fade, raises no request.
  whole.set_type(fb_lib::FilterType_LP_MOOG);
  std::vector<float> buf(64, 0.0f);
  whole.process_block(buf.data(), buf.data(), 64);
  ASSERT_TRUE(whole.is_fading());
  whole.set_type(fb_lib::FilterType_LP_MOOG);
  EXPECT_FALSE(whole.is_pending());
  // Moving back to the outgoing type during a fade waits for the fade's end.
  whole.set_type(fb_lib::FilterType_BP_SVF_12);
  EXPECT_TRUE(whole.is_pending());
  whole.process_block(buf.data(), buf.data(), 64);
  EXPECT_FALSE(whole.is_fading());
  whole.process_block(buf.data(), buf.data(), 16);
  EXPECT_TRUE(whole.is_fading());
}

// Values set while no type change is pending or fading (the cutoff, resonance and fatness
// moving from block to block) reach the module a later type change fades to: once the fade is
// over, the output is, bit for bit, that of a lone module of the new type at the last values,
// cleared as the fade began. The values come before the type (as the instrument sets them) or
// after it (as the multi-band effect does); the outgoing types are of the incoming one's breed
// or of another, and an earlier type change swaps the modules' roles first.
TEST(DualFilterModule, ValuesSetWhileSteadyReachTheIncomingType) {
  using namespace fb_lib;
  struct Values {
    float freq, reso, fat;
  };
  const Values moves[] = {{300, 0.1f, 0.2f}, {2500, 0.6f, 0.9f}, {870, 0.35f, 0.55f}};
  const struct {
    int from;
    int to;
    bool type_first;
    bool swapped;  // a change to from and its fade before the values move
  } case_arr[] = {
      {FilterType_LP_SVF_12, FilterType_BP_SVF_12, false, false},
      {FilterType_LP_SVF_24, FilterType_HP_SVF_36, true, true},
      {FilterType_LP_STD_12, FilterType_LP_SVF_24, true, false},
      {FilterType_RING_MOD, FilterType_BP_STD_12, false, true},
      {FilterType_LP_MOOG, FilterType_HP_STD_24, true, true},
      {FilterType_BP_SVF_6, FilterType_PEAK_STD_4P, false, false},
  };
  const long blk = 32;
  const auto in = dsptest::noise(4096, 11);
  for (const auto& c : case_arr) {
    DualFilterModule<FilterModule> d;
    d.set_sample_freq(float(FS));
    std::vector<float> out(in.size());
    long pos = 0;
    auto run = [&](long n) {
      for (long end = pos + n; pos < end; pos += blk) d.process_block(out.data() + pos, in.data() + pos, blk);
    };
    // On the dual filter, or on the lone reference.
    auto set_values = [](auto& f, const Values& v) {
      f.set_freq(v.freq);
      f.set_reso(v.reso);
      f.set_fatness(v.fat);
    };
    set_values(d, {1000, 0, 1});
    if (c.swapped) {
      d.set_type(FilterType_NOTCH_SVF);
      d.update_filter();
      run(256);
      d.set_type(c.from);
      run(256);
    } else {
      d.set_type(c.from);
      d.update_filter();
      run(256);
    }
    ASSERT_FALSE(d.is_pending() || d.is_fading());
    ASSERT_EQ(d.use_module(d.get_active_index()).get_type(), c.from);
    for (const Values& v : moves) {
      set_values(d, v);
      d.update_filter();
      run(4 * blk);
    }
    const Values& last = moves[2];
    if (c.type_first) {
      d.set_type(c.to);
      set_values(d, last);
    } else {
      set_values(d, last);
      d.set_type(c.to);
    }
    d.update_filter();
    const long fade_at = pos;
    run(1024);
    FilterModule lone;
    lone.set_sample_freq(float(FS));
    lone.set_type(c.to);
    set_values(lone, last);
    lone.update_filter();
    lone.clear_buffers();
    std::vector<float> ref(size_t(pos - fade_at));
    for (long i = 0; i < pos - fade_at; i += blk) lone.process_block(ref.data() + i, in.data() + fade_at + i, blk);
    const long from = DualFilterModule<FilterModule>::FADE_LEN;
    EXPECT_EQ(0, std::memcmp(out.data() + fade_at + from, ref.data() + from, sizeof(float) * size_t(pos - fade_at - from)))
        << "type " << c.from << " to " << c.to;
    EXPECT_GT(dsptest::rms(ref.data() + from, long(ref.size()) - from), 1e-3) << c.to;
  }
}

// The three values set in one call give what the three setters give, bit for bit, on every
// type (the breeds with their own setters too), with the values moving while the module is
// steady, while a type change is pending and while it fades, the cutoff out of range as well.
TEST(DualFilterModule, ValuesSetAtOnceMatchTheThreeSetters) {
  struct Values {
    float freq, reso, fat;
  };
  const Values moves[] = {{300, 0.1f, 0.2f}, {2500, 0.6f, 0.9f}, {5, 0.95f, 0.0f}, {30000, 0.35f, 1.0f}};
  const long blk = 24;
  const auto in = dsptest::noise(2048, 5);
  for (int type = 0; type < fb_lib::FilterType_NBR_ELT; ++type) {
    DualFilterModule<FilterModule> three;
    DualFilterModule<FilterModule> once;
    std::vector<float> out_three(in.size());
    std::vector<float> out_once(in.size());
    long pos = 0;
    auto step = [&](const Values& v, int new_type) {
      three.set_type(new_type);
      three.set_freq(v.freq);
      three.set_reso(v.reso);
      three.set_fatness(v.fat);
      three.update_filter();
      once.set_type(new_type);
      once.set_freq_reso_fatness(v.freq, v.reso, v.fat);
      once.update_filter();
      three.process_block(out_three.data() + pos, in.data() + pos, blk);
      once.process_block(out_once.data() + pos, in.data() + pos, blk);
      pos += blk;
    };
    for (auto* d : {&three, &once}) d->set_sample_freq(float(FS));
    step({1000, 0.5f, 0.5f}, type);
    for (int r = 0; r < 2; ++r) {
      // Steady, then the next type pending and fading over several blocks.
      for (const Values& v : moves) step(v, type);
      const int next = (type + 7 + r) % fb_lib::FilterType_NBR_ELT;
      for (const Values& v : moves) step(v, next);
      for (const Values& v : moves) step(v, next);
      for (const Values& v : moves) step(v, type);
    }
    ASSERT_LE(pos, long(in.size()));
    EXPECT_EQ(0, std::memcmp(out_three.data(), out_once.data(), sizeof(float) * size_t(pos))) << "type " << type;
  }
}

// Each instance has its own scratch buffers: instances fading on two threads give the same
// output as one alone.
TEST(DualFilterModule, InstancesOnTwoThreads) {
  const long len = 1 << 14;
  const auto in = dsptest::noise(len, 3);
  auto run = [&](std::vector<float>& out) {
    DualFilterModule<FilterModule> d;
    out.assign(size_t(len), 0.0f);
    for (long pos = 0; pos < len; pos += 64) {
      d.set_type(int(pos / 64) % fb_lib::FilterType_NBR_ELT);
      d.process_block(out.data() + pos, in.data() + pos, 64);
    }
  };
  std::vector<float> ref;
  run(ref);
  std::vector<float> o1;
  std::vector<float> o2;
  std::thread t1([&] { run(o1); });
  std::thread t2([&] { run(o2); });
  t1.join();
  t2.join();
  EXPECT_EQ(o1, ref);
  EXPECT_EQ(o2, ref);
}

TEST(DualFilterModule, NoAllocationWhileProcessingAndChangingTypes) {
  DualFilterModule<FilterModule> d;
  d.set_sample_freq(48000);
  std::vector<float> buf(64, 0.25f);
  zolt::test::AllocCounter c;
  for (int k = 0; k < 4 * fb_lib::FilterType_NBR_ELT; ++k) {
    d.set_type((k * 7) % fb_lib::FilterType_NBR_ELT);
    d.set_freq(100.0f + 50.0f * float(k));
    d.set_reso(0.5f);
    d.update_filter();
    d.process_block(buf.data(), buf.data(), 64);
  }
  EXPECT_EQ(c.count(), 0);
}

}  // namespace
