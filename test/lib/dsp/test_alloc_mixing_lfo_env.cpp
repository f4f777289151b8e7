// The audio-thread paths of the kernels, LFOs, envelopes and small generators allocate
// nothing.

#include <gtest/gtest.h>

#include "dsp/AdsrLin.h"
#include "dsp/AdsrRC.h"
#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "dsp/GenWhiteNoiseFast.h"
#include "dsp/Lfo.h"
#include "dsp/LfoModule.h"
#include "dsp/OscSinCosEuler.h"
#include "dsp/ParamInertia.h"
#include "dsp/RampExp.h"
#include "support/AllocCounter.h"

namespace {

// Runs each object through repeated block calls on shared static buffers while one allocation
// counter is live, then checks the total once at the end. The buffers are reused from step to step
// and their contents are never checked, so only the count decides the result. The 16-byte
// alignment is what SSE aligned loads and stores need.
alignas(16) float g_a[256];
alignas(16) float g_b[256];
alignas(16) float g_c[256];
alignas(16) float g_d[256];
// Holds interleaved stereo, two floats per frame: the longest run of 128 frames takes 256 of the
// 512.
alignas(16) float g_p[512];

TEST(DspAlloc, ProcessPathsAllocateNothing) {
  dsp::LfoModule lfo;
  dsp::Lfo table_lfo;
  dsp::AdsrLin lin;
  dsp::AdsrRC rc;
  dsp::RampExp ramp;
  dsp::ParamInertia inertia;
  dsp::GenWhiteNoiseFast noise;
  dsp::OscSinCosEuler osc;
  const dsp::StereoLevel m0{1, 0, 0, 1};
  const dsp::StereoLevel m1{0.5f, 0.5f, 0.5f, 0.5f};

  // Declared after the objects under test, so their constructors run before counting begins.
  zolt::test::AllocCounter c;
  // 1 and 3 are not multiples of the four floats in an SSE register, 64 and 128 are.
  for (long n : {1L, 3L, 64L, 128L}) {
    dsp::BasicMixing::mix_2_1_vlr(g_a, g_b, g_c, n, 0.1f, 0.9f);
    dsp::BasicMixing::copy_mat_2_2_vlrauto(g_a, g_b, g_c, g_d, n, m0, m1);
    dsp::BasicMixing::copy_spread_1_2_vlr(g_a, g_b, g_c, n, 1, 0, 0, 1);
    dsp::BasicMixing::copy_2_2i_v(g_p, g_a, g_b, n, 0.5f);
    dsp::BasicMixing::clear(g_d, n);
    dsp::BasicMixingSseGccAlign::mix_2_1_vlr(g_a, g_b, g_c, n, 0.1f, 0.9f);
    dsp::BasicMixingSseGccAlign::mix_mat_2_2_vlr(g_a, g_b, g_c, g_d, n, m0, m1);
    dsp::BasicMixingSseGccAlign::copy_2i_2(g_a, g_b, g_p, n);
    dsp::BasicMixingSseGccAlign::fill_lrauto(g_d, n, 0, 1);
    dsp::BasicMixingSseGccAlign::clear(g_d, n);
  }

  for (int kind = 0; kind < 12; ++kind) {
    lfo.set_type(kind);
    lfo._snh = 0.1f;
    lfo.update_snh();
    lfo._smooth = 0.2f;
    lfo.update_smooth();
    lfo.set_variation(1, 0.5f);
    for (int b = 0; b < 100; ++b) {
      lfo.tick(64);
      (void)lfo.get_val();
    }
    lfo.set_phase(0.25);
    lfo.clear_buffers();
    table_lfo._type = kind;
    table_lfo.update_param();
    for (int b = 0; b < 100; ++b) {
      table_lfo.tick(64);
      (void)table_lfo.get_val();
    }
  }

  lin.note_on();
  rc.note_on();
  for (int b = 0; b < 200; ++b) {
    lin.process_block(g_a, 64);
    lin.process_block_mul(g_b, 64);
    lin.skip_block(64);
    rc.process_block(g_a, 64);
    rc.process_block_mul(g_b, 64);
    rc.skip_block(64);
    (void)rc.process_sample();
    // Passes 0 to 100 run up to the note-off and 101 to 199 after it, so both held and released
    // envelopes are counted.
    if (b == 100) {
      lin.note_off();
      rc.note_off();
      rc.set_sustain_level(0.4f);
    }
  }

  ramp.set_ramp_time(0.1f);
  ramp.restart();
  inertia.set_val(1.0f);
  for (int b = 0; b < 100; ++b) {
    inertia.tick(64);
    noise.process_block(g_a, 64);
    noise.process_block_mix(g_b, 64);
    osc.step();
  }
  // A failure gives the sum over all steps above, not the call that allocated.
  EXPECT_EQ(c.count(), 0);
}

}  // namespace
