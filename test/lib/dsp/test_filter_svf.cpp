// The state-variable filter: a stage brought up to date from the one before it against one on
// its own, and the channel and pair cascades, each channel or stage a SIMD lane, against each
// channel's stages run one after the other on their own.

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

// One or two channel pairs of two or three stages, each pair its own output kind or both one,
// and two stages of one pair held in lanes from block to block: every buffer and every stage's
// state come out as each channel's stages in turn give them, block after block of lengths from
// none (nothing written, nothing moved) through the pipeline's ends on the first and last
// frames to the vectors' lengths.
TEST(FilterSvfLanes, PairCascadesMatchEachChannelsStagesBitForBit) {
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> u(-2.0f, 2.0f);
  const long blocks[] = {1, 0, 2, 3, 1, 4, 5, 0, 8, 9, 64, 1, 67};
  const Svf::Output kinds[][2] = {{Svf::Output_LP, Svf::Output_LP},     {Svf::Output_HP, Svf::Output_BP},
                                  {Svf::Output_PEAK, Svf::Output_LP},   {Svf::Output_BP, Svf::Output_NOTCH},
                                  {Svf::Output_NOTCH, Svf::Output_NOTCH}};
  // held: the pair's two stages in a HeldCascade2 (stored back into its sections at the end).
  for (int held = 0; held < 2; ++held) {
    for (int nbr_stages = 2; nbr_stages <= 3; ++nbr_stages) {
      for (int nbr_pairs = 1; nbr_pairs <= 2; ++nbr_pairs) {
        if (held != 0 && (nbr_stages != 2 || nbr_pairs != 1)) continue;
        for (const auto& kind : kinds) {
          const int nbr_chn = 2 * nbr_pairs;
          Svf lane[4 * 3];
          Svf alone[4 * 3];
          // Stage s of channel k (of pair k / 2) at 2 S (k / 2) + 2 s + k % 2.
          auto at = [&](int s, int k) { return 2 * nbr_stages * (k / 2) + 2 * s + k % 2; };
          for (int s = 0; s < nbr_stages; ++s) {
            for (int k = 0; k < nbr_chn; ++k) {
              for (Svf* f : {&lane[at(s, k)], &alone[at(s, k)]}) {
                f->set_sample_freq(44100);
                f->set_freq(170.0f * float(k + 1) + 800.0f * float(s));
                f->set_reso(0.25f * float((k + 2 * s) % 5));
                f->update_filter();
              }
            }
          }
          Svf* casc[4 * 3];
          for (int i = 0; i < nbr_chn * nbr_stages; ++i) casc[i] = &lane[i];
          Svf::HeldCascade2 lanes;
          if (held != 0) lanes.load(casc);
          for (long n : blocks) {
            std::vector<float> in[4], ref[4];
            float* buf[4] = {};
            for (int k = 0; k < nbr_chn; ++k) {
              in[k].resize(size_t(n) + 1);
              for (float& x : in[k]) x = u(rng);
              ref[k] = in[k];
              for (int s = 0; s < nbr_stages; ++s) alone[at(s, k)].process_block(ref[k].data(), n, kind[k / 2]);
              buf[k] = in[k].data();
            }
            if (held != 0) {
              lanes.process_block(buf, n, kind[0]);
            } else {
              Svf::process_block_cascades(casc, nbr_stages, nbr_pairs, buf, n, kind);
            }
            for (int k = 0; k < nbr_chn; ++k) {
              // The frame past the block is never written.
              for (long i = 0; i <= n; ++i) {
                ASSERT_TRUE(same_bits(in[k][size_t(i)], ref[k][size_t(i)]))
                    << "held " << held << " stages " << nbr_stages << " pairs " << nbr_pairs << " kinds " << kind[0]
                    << " " << kind[1] << " block " << n << " channel " << k << " sample " << i;
              }
            }
          }
          // The states carried on: one more block each way gives the same bits.
          if (held != 0) lanes.store(casc);
          for (int k = 0; k < nbr_chn; ++k) {
            std::vector<float> a(16, 0.5f), b(16, 0.5f);
            for (int s = 0; s < nbr_stages; ++s) {
              lane[at(s, k)].process_block(a.data(), 16, kind[k / 2]);
              alone[at(s, k)].process_block(b.data(), 16, kind[k / 2]);
            }
            for (size_t i = 0; i < a.size(); ++i) {
              ASSERT_TRUE(same_bits(a[i], b[i])) << held << " " << nbr_stages << " " << nbr_pairs << " " << k;
            }
          }
        }
      }
    }
  }
}

// A held cascade retuned between blocks (its sections' coefficients worked out anew while the
// lanes keep the states) filters as its sections alone do: through load_coefs, and through
// load_coefs_shared, where each stage's second channel took its first's terms (take_terms); the
// cutoff moved every block, the resonance every few, the two stages at resonances of their own.
TEST(FilterSvfLanes, AHeldCascadeRetunedBetweenBlocksMatchesItsStagesAlone) {
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> u(-2.0f, 2.0f);
  const long blocks[] = {8, 1, 13, 64, 3, 8, 0, 7};
  for (int shared = 0; shared < 2; ++shared) {
    for (Svf::Output kind : {Svf::Output_LP, Svf::Output_PEAK}) {
      Svf lane[4];  // stage s of channel k at 2 s + k
      Svf alone[4];
      // As a stage pair of a stereo filter sets its sections: the first channel's worked out, the
      // second's taken from it.
      const auto tune = [](Svf* f, float freq, float reso_0, float reso_1) {
        for (int k = 0; k < 4; ++k) {
          f[k].set_sample_freq(48000);
          f[k].set_freq(freq);
          f[k].set_reso(k < 2 ? reso_0 : reso_1);
        }
        f[0].update_filter();
        f[2].update_filter_after(f[0]);
        f[1].take_terms(f[0]);
        f[3].take_terms(f[2]);
      };
      tune(lane, 900, 0.2f, 0.3f);
      tune(alone, 900, 0.2f, 0.3f);
      Svf* casc[4] = {&lane[0], &lane[1], &lane[2], &lane[3]};
      Svf::HeldCascade2 lanes;
      lanes.load(casc);
      for (int b = 0; b < 40; ++b) {
        const float freq = 400.0f + 173.0f * float(b);
        // Above 0.81 the shaper's pre-gain rises above 1.
        const float reso_0[4] = {0.1f, 0.4f, 0.85f, 0.95f};
        const float reso_1[4] = {0.9f, 0.3f, 0.2f, 0.6f};
        tune(lane, freq, reso_0[(b / 5) % 4], reso_1[(b / 5) % 4]);
        tune(alone, freq, reso_0[(b / 5) % 4], reso_1[(b / 5) % 4]);
        if (shared != 0) {
          const Svf* first[2] = {&lane[0], &lane[2]};
          lanes.load_coefs_shared(first);
        } else {
          lanes.load_coefs(casc);
        }
        const long n = blocks[b % 8];
        std::vector<float> in[2], ref[2];
        for (int k = 0; k < 2; ++k) {
          in[k].resize(size_t(n) + 1);
          for (float& x : in[k]) x = u(rng);
          ref[k] = in[k];
          for (int s = 0; s < 2; ++s) alone[2 * s + k].process_block(ref[k].data(), n, kind);
        }
        float* buf[2] = {in[0].data(), in[1].data()};
        lanes.process_block(buf, n, kind);
        for (int k = 0; k < 2; ++k) {
          ASSERT_EQ(std::memcmp(in[k].data(), ref[k].data(), sizeof(float) * in[k].size()), 0)
              << "shared " << shared << " kind " << kind << " block " << b << " channel " << k;
        }
      }
    }
  }
}

}  // namespace
