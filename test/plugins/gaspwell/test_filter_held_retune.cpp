// The filter stage's sections held in lanes and retuned there alone (HeldCascade2::retune_at,
// the sections' own terms given back by store_cutoff) against the sections retuned by
// retune_cascade_2_at and the lanes taking their terms (load_cutoff_shared): the same output and
// states block after block and, once stored back, the same sections, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "GaspwellTestSupport.h"
#include "StageRig.h"
#include "gaspwell/Denormals.h"
#include "gaspwell/FilterStage.h"
#include "gaspwell/GaspwellParams.h"

using namespace gaspwell_test;

namespace {

using Svf = FilterStage::Section;

void tune(Svf (&f)[4], float fs, float reso_0, float reso_1) {
  for (int k = 0; k < 4; ++k) {
    f[k].set_sample_freq(fs);
    f[k].set_freq(1000);
    f[k].set_reso(k < 2 ? reso_0 : reso_1);
  }
  f[0].update_filter();
  f[2].update_filter_after(f[0]);
  f[1].take_terms(f[0]);
  f[3].take_terms(f[2]);
}

// The stage's parameters in the order it registers them.
enum { FREQ = 0, VOL = 9 };

}  // namespace

// Cutoffs over the range in strides of a few thousand floats and every float of a stretch at its
// top (the cutoff's bound on q below the resonance's at the top, above it lower down), at rates
// where the polynomial's range holds and where libm's sine is taken (22.05 and 32 kHz), with a
// resonance's bound that is not a number too: each block of noise through the lanes retuned
// alone must come out as through the lanes that took the retuned sections' terms.
TEST(GaspwellFilterHeldRetune, TheLanesRetunedAloneFilterAsTheSectionsRetuned) {
  const float max_freq = float(ParamFreq::MAX_FREQ);
  struct Case {
    float fs;
    float reso_0, reso_1;
    bool nan_bound;  // the second stage's bound on q not a number
  };
  const Case cases[] = {{44100, 0.5f, 0.3f, false}, {96000, 0.9f, 0.1f, false}, {22050, 0, 0.5f, false},
                        {32000, 0.75f, 0.2f, false}, {44100, 0.2f, 0.4f, true}};
  const std::vector<float> in[2] = {noise(64, 31), noise(64, 32)};
  long nbr_checked = 0;
  for (const Case& k : cases) {
    Svf general[4];
    Svf held[4];
    tune(general, k.fs, k.reso_0, k.reso_1);
    tune(held, k.fs, k.reso_0, k.reso_1);
    Svf* casc_g[4] = {&general[0], &general[1], &general[2], &general[3]};
    Svf* casc_h[4] = {&held[0], &held[1], &held[2], &held[3]};
    const Svf* first_g[2] = {&general[0], &general[2]};
    float q_reso[2] = {general[0].get_q_reso_bound(), general[2].get_q_reso_bound()};
    if (k.nan_bound) q_reso[1] = std::numeric_limits<float>::quiet_NaN();
    const __m128 q_reso_lanes = _mm_setr_ps(q_reso[0], q_reso[0], q_reso[1], q_reso[1]);
    const Svf::RateTerms r = Svf::rate_terms(k.fs, max_freq);
    Svf::HeldCascade2 lanes_g;
    Svf::HeldCascade2 lanes_h;
    lanes_g.load(casc_g);
    lanes_h.load(casc_h);
    auto check = [&](float freq) {
      Svf::retune_cascade_2_at(casc_g, freq, q_reso, r);
      lanes_g.load_cutoff_shared(first_g);
      lanes_h.retune_at(freq, held[0], q_reso_lanes, r);
      std::vector<float> g[2] = {in[0], in[1]};
      std::vector<float> h[2] = {in[0], in[1]};
      float* pg[2] = {g[0].data(), g[1].data()};
      float* ph[2] = {h[0].data(), h[1].data()};
      const long n = 8 + nbr_checked % 9;
      lanes_g.process_block(pg, n, Svf::Output_BP);
      lanes_h.process_block(ph, n, Svf::Output_BP);
      for (int c = 0; c < 2; ++c) {
        ASSERT_EQ(std::memcmp(pg[c], ph[c], sizeof(float) * std::size_t(n)), 0)
            << "rate " << k.fs << " cutoff " << freq << " channel " << c;
      }
      lanes_g.store(casc_g);
      lanes_h.store(casc_h);
      lanes_h.store_cutoff(casc_h, freq);
      for (int s = 0; s < 4; ++s) {
        ASSERT_EQ(std::memcmp(&general[s], &held[s], sizeof(Svf)), 0) << "rate " << k.fs << " cutoff " << freq
                                                                      << " filter " << s;
      }
      ++nbr_checked;
    };
    const uint32_t lo = std::bit_cast<uint32_t>(float(ParamFreq::MIN_FREQ));
    const uint32_t hi = std::bit_cast<uint32_t>(max_freq);
    for (uint32_t b = lo; b <= hi; b += 2999) check(std::bit_cast<float>(b));
    for (uint32_t b = hi - 3000; b <= hi; ++b) check(std::bit_cast<float>(b));
    check(19276.6836f);  // its polynomial sine next to a point halfway between two floats
  }
  EXPECT_GT(nbr_checked, 20000);
}

// The stage's cutoff gliding in stereo blocks (the sections held in the lanes, retuned there
// alone) and coming to rest, then what gives the sections back their states: a clear, a mono
// block, a new rate; each time the cutoff stands at the last value the lanes were retuned to.
// The stage's channels must come out as sections of its type set up in full at each sub-block
// give them, bit for bit.
TEST(GaspwellFilterHeldRetune, SectionsReleasedAfterAGlideInTheLanesFilterAsSetUpInFull) {
  enum Action { NONE, CLEAR, RATE };
  struct Step {
    int reps;     // sub-blocks of 8 frames
    int nbr_chn;  // of these sub-blocks
    int param;    // set before the first of them (-1: none)
    double val;
    Action action;
  };
  const Step steps[] = {{20, 2, -1, 0, NONE},    {400, 2, FREQ, 3000, NONE}, {20, 2, -1, 0, CLEAR},
                        {400, 2, FREQ, 200, NONE}, {3, 1, -1, 0, NONE},        {20, 2, -1, 0, NONE},
                        {400, 2, FREQ, 9000, NONE}, {20, 2, -1, 0, RATE}};
  StageRig<FilterStage> r;
  r.stage->tick(8);
  r.set(VOL, 1 / double(r.stage->get_level_target()));  // no gain: the output is the sections'
  using Section = FilterStage::Section;
  Section ref[2][2];  // section k of channel c in ref[k][c]
  for (auto& sec : ref) {
    for (Section& s : sec) s.set_sample_freq(44100);
  }
  const std::vector<float> in[2] = {noise(8, 41), noise(8, 42)};
  long moved = 0;
  float last_freq = 0;
  for (const Step& k : steps) {
    if (k.param >= 0) r.set(k.param, k.val);
    if (k.action == CLEAR) {
      r.stage->clear_buffers();
      for (auto& sec : ref) {
        for (Section& s : sec) s.clear_buffers();
      }
    }
    if (k.action == RATE) {
      r.stage->set_sample_freq(48000);
      for (auto& sec : ref) {
        for (Section& s : sec) s.set_sample_freq(48000);
      }
    }
    for (int b = 0; b < k.reps; ++b) {
      std::vector<float> got[2];
      std::vector<float> want[2];
      float* g[2] = {nullptr, nullptr};
      float* w[2] = {nullptr, nullptr};
      for (int c = 0; c < k.nbr_chn; ++c) {
        got[c] = in[c];
        want[c] = in[c];
        g[c] = got[c].data();
        w[c] = want[c].data();
      }
      r.stage->set_nbr_chn(k.nbr_chn);
      r.stage->tick(8);
      r.stage->process_in_line(g, k.nbr_chn, 8);
      moved += (r.stage->get_freq() != last_freq);
      last_freq = r.stage->get_freq();
      vaccinate_buffers_against_denormals(w, k.nbr_chn, 8);
      for (int c = 0; c < k.nbr_chn; ++c) {
        for (int s = 0; s < 2; ++s) {
          ref[s][c].set_freq(r.stage->get_freq());
          ref[s][c].set_reso(r.stage->get_section_reso(s));
          ref[s][c].update_filter();
          ref[s][c].process_block(w[c], 8, Section::Output_LP);
        }
        ASSERT_EQ(std::memcmp(g[c], w[c], sizeof(float) * 8), 0)
            << "channel " << c << ", sub-block " << b << " of the step at " << k.reps << " x " << k.nbr_chn;
      }
    }
  }
  EXPECT_GT(moved, 600);
}
