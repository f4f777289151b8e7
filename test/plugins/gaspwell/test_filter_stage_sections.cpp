// The filter stage's sections against sections of their own brought up to date one by one at
// every sub-block: the stage's shortcuts (a cutoff moving alone, the second section and the
// second channel taking the first's terms, the lanes that hold the sections between stereo
// blocks) must give their coefficients bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "GaspwellTestSupport.h"
#include "StageRig.h"
#include "gaspwell/Denormals.h"
#include "gaspwell/FilterStage.h"

using namespace gaspwell_test;

namespace {

// The stage's parameters in the order it registers them.
enum { FREQ = 0, FREQ_LFO_PER, FREQ_LFO_DEPTH, FREQ_LFO_WF, RESO, RESO_LFO_PER, RESO_LFO_DEPTH, RESO_LFO_WF, TYPE, VOL };

using Rig = StageRig<FilterStage>;

// The master volume that brings the stage's level to 1 at this type and resonance, so that it
// applies no gain (it passes a level within 0.001 of 1 as it is) and its output is its sections'.
double unity_vol(int type, double reso) {
  Rig r;
  r.set(TYPE, type);
  r.set(RESO, reso);
  r.stage->tick(8);
  return 1 / double(r.stage->get_level_target());
}

}  // namespace

// Every type, the cutoff swung by its LFO over four octaves (new coefficients at each sub-block)
// and moved under it, the resonance stepped with the two sections' apart, the LFO's rate and
// waveform changed, stopped and started again, the stereo stage in mono between its stereo
// blocks (the lanes released and taken again), a clear and new rates: the stage's channels must
// come out as its own sections' values, taken at each sub-block, give them to sections set up
// in full, bit for bit.
TEST(GaspwellFilterStageSections, EverySubBlockFiltersAsSectionsSetUpInFull) {
  struct Step {
    long len;
    int reps;     // sub-blocks of len frames
    int nbr_chn;  // of these sub-blocks
    int param;    // set before the first of them (-1: none; RESO also sets the unity volume)
    double val;
  };
  const Step steps[] = {{8, 60, 2, -1, 0},    {7, 9, 2, FREQ, 250},      {1, 20, 2, -1, 0},
                        {8, 3, 1, -1, 0},     {13, 4, 2, RESO, 0.05},    {8, 30, 2, -1, 0},
                        {64, 6, 2, FREQ_LFO_WF, 1}, {5, 10, 1, RESO, 0.8}, {8, 40, 2, FREQ_LFO_PER, 0.25},
                        {8, 2, 2, FREQ, 6000}, {3, 30, 2, FREQ_LFO_DEPTH, 0}, {8, 80, 2, -1, 0},
                        {8, 20, 2, FREQ_LFO_DEPTH, 0.7}, {2, 9, 1, RESO, 0.3}, {8, 40, 2, FREQ_LFO_WF, 0}};
  struct Rate {
    float fs;
    bool clear;  // the stage cleared at the new rate
  };
  const Rate rates[] = {{44100, false}, {44100, true}, {96000, false}, {22050, true}};
  using Section = FilterStage::Section;
  const Section::Output out_arr[4] = {Section::Output_LP, Section::Output_BP, Section::Output_HP,
                                      Section::Output_PEAK};
  for (int type = 0; type < 4; ++type) {
    Rig r;
    r.set(TYPE, type);
    r.set(VOL, unity_vol(type, 0));
    r.set(FREQ_LFO_DEPTH, 1.0);
    r.stage->tick(8);  // the type taken, then cleared with no fade from the last one
    r.stage->clear_buffers();
    Section ref[2][2];  // section k of channel c in ref[k][c]
    for (auto& sec : ref) {
      for (Section& s : sec) s.set_sample_freq(44100);
    }
    const std::vector<float> in[2] = {noise(64, 11), noise(64, 12)};
    long frame = 0;
    long moved = 0;  // sub-blocks whose cutoff was not the last one's
    float last_freq = 0;
    for (const Rate& rate : rates) {
      r.stage->set_sample_freq(rate.fs);
      for (auto& sec : ref) {
        for (Section& s : sec) s.set_sample_freq(rate.fs);
      }
      if (rate.clear) {
        r.stage->clear_buffers();
        for (auto& sec : ref) {
          for (Section& s : sec) s.clear_buffers();
        }
      }
      for (const Step& k : steps) {
        if (k.param == RESO) r.set(VOL, unity_vol(type, k.val));
        if (k.param >= 0) r.set(k.param, k.val);
        for (int b = 0; b < k.reps; ++b) {
          std::vector<float> got[2];
          std::vector<float> want[2];
          float* g[2] = {nullptr, nullptr};
          float* w[2] = {nullptr, nullptr};
          for (int c = 0; c < k.nbr_chn; ++c) {
            got[c].assign(in[c].begin(), in[c].begin() + k.len);
            want[c] = got[c];
            g[c] = got[c].data();
            w[c] = want[c].data();
          }
          r.stage->set_nbr_chn(k.nbr_chn);
          r.stage->tick(k.len);
          r.stage->process_in_line(g, k.nbr_chn, k.len);
          ASSERT_LE(std::fabs(r.stage->get_level_target() - 1), 0.0005f) << "the level applies a gain";
          moved += (r.stage->get_freq() != last_freq);
          last_freq = r.stage->get_freq();
          for (int s = 0; s < 2; ++s) {
            for (int c = 0; c < k.nbr_chn; ++c) {
              ref[s][c].set_freq(r.stage->get_freq());
              ref[s][c].set_reso(r.stage->get_section_reso(s));
              ref[s][c].update_filter();
            }
          }
          vaccinate_buffers_against_denormals(w, k.nbr_chn, k.len);
          for (int c = 0; c < k.nbr_chn; ++c) {
            for (auto& sec : ref) sec[c].process_block(w[c], k.len, out_arr[type]);
          }
          for (int c = 0; c < k.nbr_chn; ++c) {
            ASSERT_EQ(std::memcmp(g[c], w[c], sizeof(float) * std::size_t(k.len)), 0)
                << "type " << type << ", rate " << rate.fs << ", channel " << c << ", sub-block at frame " << frame
                << " (" << k.len << " frames, " << k.nbr_chn << " channels)";
          }
          frame += k.len;
        }
      }
    }
    EXPECT_GT(moved, 1000) << type;
  }
}

// A resonance swung by its LFO raises no flag of its own: at every sub-block the stage must
// still take it anew, its sections and its level, as a second stage given that resonance as
// the parameter's plain value before each sub-block (a change it hears of) takes it, bit for
// bit, in every type, the cutoff swinging too or standing, in stereo blocks and mono ones.
TEST(GaspwellFilterStageSections, AResonanceSwungByItsLfoIsTakenAsTheSameValueSetAtEachSubBlock) {
  struct Case {
    int type;
    double freq_depth;
  };
  const long lengths[] = {8, 8, 7, 64, 1, 13, 8, 3};
  for (const Case& k : {Case{0, 0}, Case{1, 0.5}, Case{2, 0}, Case{3, 1}}) {
    Rig swung;
    Rig set;
    for (Rig* r : {&swung, &set}) {
      r->set(TYPE, k.type);
      r->set(VOL, 0.7);
      r->set(RESO, 0.4);
      r->set(FREQ_LFO_DEPTH, k.freq_depth);
      r->stage->tick(8);  // the type taken, then cleared with no fade from the last one
      r->stage->clear_buffers();
    }
    swung.set(RESO_LFO_DEPTH, 1.0);
    swung.set(RESO_LFO_PER, 0.25);
    const std::vector<float> in[2] = {noise(64, 21), noise(64, 22)};
    std::vector<float> reso_seen;
    for (int b = 0; b < 600; ++b) {
      const long n = lengths[b % 8];
      const int nbr_chn = (b % 50 < 45) ? 2 : 1;
      std::vector<float> a[2];
      std::vector<float> s[2];
      float* pa[2] = {nullptr, nullptr};
      float* ps[2] = {nullptr, nullptr};
      for (int c = 0; c < nbr_chn; ++c) {
        a[c].assign(in[c].begin(), in[c].begin() + n);
        s[c] = a[c];
        pa[c] = a[c].data();
        ps[c] = s[c].data();
      }
      swung.stage->set_nbr_chn(nbr_chn);
      swung.stage->tick(n);
      set.set(RESO, double(swung.stage->get_reso()));
      set.stage->set_nbr_chn(nbr_chn);
      set.stage->tick(n);
      ASSERT_EQ(set.stage->get_reso(), swung.stage->get_reso());
      swung.stage->process_in_line(pa, nbr_chn, n);
      set.stage->process_in_line(ps, nbr_chn, n);
      for (int c = 0; c < nbr_chn; ++c) {
        ASSERT_EQ(std::memcmp(pa[c], ps[c], sizeof(float) * std::size_t(n)), 0)
            << "type " << k.type << ", channel " << c << ", block " << b;
      }
      reso_seen.push_back(swung.stage->get_reso());
    }
    std::sort(reso_seen.begin(), reso_seen.end());
    EXPECT_GT(std::unique(reso_seen.begin(), reso_seen.end()) - reso_seen.begin(), 500) << k.type;
  }
}
