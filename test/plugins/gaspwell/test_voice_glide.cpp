// A stereo voice's glide run straight from the source to the output (run_alone_glide) against
// the same block through the work buffers (write_input, run_combs, end_block).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "GaspwellTestSupport.h"

using namespace gaspwell_test;

namespace {

struct StereoRig {
  std::unique_ptr<SynthCore> core = std::make_unique<SynthCore>();
  Voice& v = core->use_voice(0);

  explicit StereoRig(CombMode mode) {
    core->set_sample_freq(44100);
    core->set_nbr_chn(2);
    v.set_comb_mode(mode);
  }
};

}  // namespace

// Glides of every kind through blocks of odd lengths (1 and 3, whose offsets against denormals
// share a frame or fall on frame 1): a note gliding to the next, the feedback moving (the input
// gain ramps over the block), the velocity changed, the output fading in from silence and out
// while still fed (the output gain ramps), the filter and the rate moved under a glide, over
// buffers that hold another voice's output or none; every block that glides must take the
// straight path, the others the general one.
TEST(GaspwellVoiceGlide, AStereoVoiceGlidingAloneGivesItsThreePassesBitForBit) {
  struct Case {
    CombMode mode;
    float level;
    bool prior;  // the buffers holding another voice's output first
  };
  const Case cases[] = {{CombMode_MIDI_MONO, 8.0f, true}, {CombMode_MIDI_POLY, 0.05f, false},
                        {CombMode_CLASSIC, 2.0f, false}};
  const long lengths[] = {1, 2, 3, 4, 5, 7, 8, 12, 13, 16, 64, 31, 8, 8, 63, 17};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << ", level " << c.level);
    StereoRig fast(c.mode);
    StereoRig ref(c.mode);
    for (StereoRig* r : {&fast, &ref}) {
      r->v.set_fdbk_amnt(0.97f);
      r->v.set_fdbk_filt_amnt(0.3f);
      r->v.set_fdbk_filt_freq(2500.0f);
      r->v.set_fdbk_filt_reso(0.4f);
      r->v.set_comb_freq(300.0f, 0.0f);
      r->v.set_note_on(0, 50, 50.0f, 0, 0.8f, true);
    }
    const long len = 16000;
    std::vector<float> in[2] = {noise(len, 41), noise(len, 42)};
    for (auto& ch : in) {
      for (float& x : ch) x *= c.level;
    }
    std::vector<float> out[2][2];
    for (auto& o : out) {
      for (int ch = 0; ch < 2; ++ch) o[ch] = c.prior ? noise(len, unsigned(51 + ch)) : std::vector<float>(len, 0.0f);
    }
    // make(v, b) at blocks from, from + every, ... before to.
    struct Change {
      int from, to, every;
      void (*make)(Voice&, int);
    };
    const Change changes[] = {
        {20, 21, 1, [](Voice& v, int) { v.set_note_on(0, 57, 57.0f, 0.05f, 0.8f, true); }},  // a glide of many blocks
        {40, 41, 1, [](Voice& v, int) { v.set_fdbk_amnt(0.9f); }},                           // under the glide
        {60, 61, 1, [](Voice& v, int) { v.set_velo(0.5f); }},
        {80, 81, 1, [](Voice& v, int) { v.set_fdbk_filt_freq(4000.0f); }},
        // The comb's own frequency stepped every third block (a glide each).
        {100, 400, 3, [](Voice& v, int b) { v.set_comb_freq(300.0f + float(b), 0.5f); }},
        {130, 131, 1, [](Voice& v, int) { v.set_note_on(0, 45, 45.0f, 0.1f, 1.0f, true); }},
        {135, 136, 1, [](Voice& v, int) { v.fade_in_from_silence(); }},  // the output gain ramps up
        {160, 161, 1, [](Voice& v, int) { v.set_sample_freq(48000); }},
        {200, 300, 5, [](Voice& v, int b) { v.set_fdbk_amnt(0.9f + 0.0005f * float(b - 200)); }},
        {600, 601, 1, [](Voice& v, int) { v.set_note_on(0, 62, 62.0f, 0.2f, 0.9f, true); }},
        {610, 611, 1, [](Voice& v, int) { v.fade_out_fed(); }},  // the output gain ramps down, still fed
    };
    const StraightCount count = run_straight_and_passes(
        fast.v, ref.v, in, out, lengths,
        [](Voice& v, const float* const* src, float* const* dst, long n) { return v.run_alone_glide(src, dst, n); },
        [&](int b) {
          for (const Change& ch : changes) {
            if (b >= ch.from && b < ch.to && (b - ch.from) % ch.every == 0) {
              for (StereoRig* r : {&fast, &ref}) ch.make(r->v, b);
            }
          }
        });
    EXPECT_GT(count.straight, 100);
    EXPECT_GT(count.other, 100);
    expect_straight_as_passes(out, c.prior, c.level);
  }
}
