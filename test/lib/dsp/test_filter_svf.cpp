// The state-variable filter: a stage brought up to date from the one before it against one on
// its own, and the channel cascades, each channel a SIMD lane, against each channel's stages run
// one after the other on their own.

#include "dsp/FilterSvf.h"
#include "dsp/WaveshaperPreGainPoly2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

typedef dsp::FilterSvf<dsp::WaveshaperPreGainPoly2<1, 64> > Svf;

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

// A stage brought up to date after another takes over the terms of the same cutoff and rate or
// resonance, and works out the others: it filters noise to the same bits as a stage brought up
// to date on its own, whichever values the two share (a NaN, the zeros of both signs and a
// change of the stage's own values between updates included).
TEST(FilterSvf, UpdateAfterAnotherStageMatchesUpdateAlone) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Values {
    float fs, freq, reso;
  };
  struct Case {
    Values prev, stage, stage_then;
  };
  const Case cases[] = {
      {{44100, 1000, 0.3f}, {44100, 1000, 0.3f}, {44100, 1000, 0.3f}},  // all shared
      {{44100, 1000, 0.3f}, {44100, 1000, 0.5f}, {44100, 1000, 0.3f}},  // the cutoff alone
      {{44100, 1000, 0.3f}, {44100, 2500, 0.3f}, {44100, 2500, 0.7f}},  // the resonance alone
      {{44100, 1000, 0.3f}, {48000, 1000, 0.3f}, {48000, 900, 0.3f}},   // another rate
      {{44100, 1000, 0.0f}, {44100, 1000, -0.0f}, {44100, 1000, 0.0f}},
      {{44100, 0.0f, 0.2f}, {44100, -0.0f, 0.2f}, {44100, 0.0f, 0.2f}},
      {{44100, 1000, nan}, {44100, 1000, nan}, {44100, 1000, 0.4f}},
      {{44100, nan, 0.3f}, {44100, nan, 0.3f}, {44100, 700, 0.3f}},
      {{44100, 20000, 1.0f}, {44100, 20000, 1.0f}, {44100, 20, 0.1f}},
  };
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  int i = 0;
  for (const Case& c : cases) {
    Svf prev, after, alone;
    auto set = [](Svf& f, const Values& v) {
      f.set_sample_freq(v.fs);
      f.set_freq(v.freq);
      f.set_reso(v.reso);
    };
    set(prev, c.prev);
    prev.update_filter();
    for (const Values& v : {c.stage, c.stage_then}) {
      set(after, v);
      set(alone, v);
      after.update_filter_after(prev);
      alone.update_filter();
      std::vector<float> a(64), b;
      for (float& x : a) x = u(rng);
      b = a;
      after.process_block(a.data(), 64, Svf::Output_BP);
      alone.process_block(b.data(), 64, Svf::Output_BP);
      for (size_t k = 0; k < a.size(); ++k) ASSERT_TRUE(same_bits(a[k], b[k])) << "case " << i << " sample " << k;
    }
    ++i;
  }
}

// One to four channels (their lanes past the channels left to resting filters) and eight, of one
// to three stages, each kind of output, with a clip and gains: every buffer and every stage's
// state come out as the stages in turn give them, block after block of lengths around the
// vectors' four steps; the buffers of the lanes past the channels are never written.
TEST(FilterSvfLanes, ChannelCascadesMatchEachChannelsStagesBitForBit) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-2.0f, 2.0f);
  const long blocks[] = {1, 2, 3, 4, 5, 7, 8, 9, 64, 67};
  const Svf::Output kinds[] = {Svf::Output_LP, Svf::Output_HP, Svf::Output_PEAK, Svf::Output_BP, Svf::Output_NOTCH};
  for (int nbr_lanes : {1, 2, 3, 4, 8}) {
    for (int nbr_stages = 1; nbr_stages <= 3; ++nbr_stages) {
      for (Svf::Output kind : kinds) {
        Svf lane[8 * 3];
        Svf alone[8 * 3];
        for (int s = 0; s < nbr_stages; ++s) {
          for (int k = 0; k < nbr_lanes; ++k) {
            for (Svf* f : {&lane[nbr_lanes * s + k], &alone[nbr_lanes * s + k]}) {
              f->set_sample_freq(44100);
              f->set_freq(150.0f * float(k + 1) + 900.0f * float(s));
              f->set_reso(0.2f * float((k + s) % 5));
              f->update_filter();
            }
          }
        }
        Svf* casc[8 * 3];
        for (int i = 0; i < nbr_lanes * nbr_stages; ++i) casc[i] = &lane[i];
        const float gain[8] = {0.5f, 1.0f, 2.0f, 0.25f, 1.5f, 0.75f, 3.0f, 1.25f};
        for (long n : blocks) {
          std::vector<float> in[8], ref[8];
          float* buf[8] = {};
          for (int k = 0; k < nbr_lanes; ++k) {
            in[k].resize(size_t(n));
            for (float& x : in[k]) x = u(rng);
            ref[k] = in[k];
            for (float& x : ref[k]) x = std::clamp(x, -1.5f, 1.5f);
            for (int s = 0; s < nbr_stages; ++s) alone[nbr_lanes * s + k].process_block(ref[k].data(), n, kind);
            for (float& x : ref[k]) x *= gain[k];
            buf[k] = in[k].data();
          }
          Svf::process_block_channel_cascades(casc, nbr_stages, nbr_lanes, buf, n, kind, gain, 1.5f);
          for (int k = 0; k < nbr_lanes; ++k) {
            for (long i = 0; i < n; ++i) {
              ASSERT_TRUE(same_bits(in[k][size_t(i)], ref[k][size_t(i)]))
                  << "lanes " << nbr_lanes << " stages " << nbr_stages << " kind " << kind << " block " << n
                  << " lane " << k << " sample " << i;
            }
          }
        }
        // The states carried on: one more block each way gives the same bits.
        std::vector<float> a(16, 0.5f), b(16, 0.5f);
        for (int s = 0; s < nbr_stages; ++s) {
          for (int k = 0; k < nbr_lanes; ++k) {
            lane[nbr_lanes * s + k].process_block(a.data(), 16, kind);
            alone[nbr_lanes * s + k].process_block(b.data(), 16, kind);
          }
        }
        for (size_t i = 0; i < a.size(); ++i) ASSERT_TRUE(same_bits(a[i], b[i])) << nbr_lanes << " " << nbr_stages;
      }
    }
  }
}

}  // namespace
