// The filter stage's sub-blocks after one that left the cutoff swinging alone take a road of their
// own: against a stage that hears of a change before every sub-block (its type set again to the
// value it has), which looks at everything each time, they must give the same cutoff and the
// same output, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GaspwellTestSupport.h"
#include "StageRig.h"
#include "gaspwell/FilterStage.h"

using namespace gaspwell_test;

namespace {

// The stage's parameters in the order it registers them.
enum { FREQ = 0, FREQ_LFO_PER, FREQ_LFO_DEPTH, FREQ_LFO_WF, RESO, RESO_LFO_PER, RESO_LFO_DEPTH, RESO_LFO_WF, TYPE, VOL };

using Rig = StageRig<FilterStage>;

}  // namespace

// The cutoff's LFO swinging at every sub-block length, under a glide of the cutoff, clamped at
// the top of the range part of the time, stopped (the cutoff coming to rest) and started again,
// a glide with the LFO off to its end, the resonance's LFO swinging beside it (held at 0 over the
// half of each period that the clamp takes) and stopping, a type fade, another waveform, mono
// blocks between stereo ones, a new rate, a clear and a new tempo.
TEST(GaspwellFilterStageSwing, ACutoffSwingingAloneIsTickedAsByAStageThatLooksEachTime) {
  enum Action { NONE = -1, RATE = -2, CLEAR = -3, TEMPO = -4 };
  struct Step {
    long len;
    int reps;     // sub-blocks of len frames
    int nbr_chn;  // of these sub-blocks
    int action;   // a parameter set before the first of them, or an Action
    double val;
  };
  const Step steps[] = {{8, 40, 2, FREQ_LFO_DEPTH, 1},
                        {7, 30, 2, FREQ, 3000},
                        {1, 30, 2, NONE, 0},
                        {64, 6, 2, NONE, 0},
                        {8, 12, 1, NONE, 0},
                        {8, 20, 2, RATE, 96000},
                        {3, 20, 2, CLEAR, 0},
                        {8, 20, 2, TEMPO, 90},
                        {8, 300, 2, FREQ, 18000},
                        {8, 60, 2, FREQ_LFO_DEPTH, 0},
                        {8, 400, 2, FREQ, 300},
                        {8, 30, 2, FREQ_LFO_DEPTH, 0.8},
                        {8, 10, 2, RESO_LFO_PER, 0.03125},
                        {8, 600, 2, RESO_LFO_DEPTH, 0.5},
                        {5, 30, 2, RESO_LFO_DEPTH, 0},
                        {8, 40, 2, TYPE, 2},
                        {8, 30, 2, FREQ_LFO_WF, 3},
                        {13, 20, 2, VOL, 0.5},
                        {8, 20, 1, NONE, 0}};
  Rig fast;
  Rig ref;
  double type_val = 0;
  const std::vector<float> in[2] = {noise(64, 21), noise(64, 22)};
  long frame = 0;
  long moved = 0;  // sub-blocks whose cutoff was not the last one's
  float last_freq = 0;
  for (const Step& k : steps) {
    for (Rig* r : {&fast, &ref}) {
      if (k.action >= 0) r->set(k.action, k.val);
      if (k.action == RATE) r->stage->set_sample_freq(float(k.val));
      if (k.action == CLEAR) r->stage->clear_buffers();
      if (k.action == TEMPO) {
        r->dsp.set_tempo(float(k.val));
        r->dsp.update_tempo_lfos();
        r->stage->unsettle();
      }
    }
    if (k.action == TYPE) type_val = k.val;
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
      ref.set(TYPE, type_val);  // heard of: the stage looks at everything
      for (Rig* r : {&fast, &ref}) {
        r->stage->set_nbr_chn(k.nbr_chn);
        r->stage->tick(k.len);
      }
      fast.stage->process_in_line(g, k.nbr_chn, k.len);
      ref.stage->process_in_line(w, k.nbr_chn, k.len);
      ASSERT_EQ(fast.stage->get_freq(), ref.stage->get_freq()) << "sub-block at frame " << frame;
      moved += (fast.stage->get_freq() != last_freq);
      last_freq = fast.stage->get_freq();
      for (int c = 0; c < k.nbr_chn; ++c) {
        ASSERT_EQ(std::memcmp(g[c], w[c], sizeof(float) * std::size_t(k.len)), 0)
            << "channel " << c << ", sub-block at frame " << frame << " (" << k.len << " frames, " << k.nbr_chn
            << " channels)";
      }
      frame += k.len;
    }
  }
  EXPECT_GT(moved, 900);
}
