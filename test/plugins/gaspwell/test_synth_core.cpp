// The comb synth core: MIDI events at their frames, the three comb modes and the voice
// allocation, on rendered signals.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "GaspwellTestSupport.h"

using namespace gaspwell_test;

namespace {

std::unique_ptr<SynthCore> make_core(CombMode mode, float fs = 44100) {
  auto core = std::make_unique<SynthCore>();
  core->set_sample_freq(fs);
  core->set_nbr_chn(1);
  core->set_comb_mode(mode);
  return core;
}

int nbr_active(const SynthCore& core) {
  int n = 0;
  for (int v = 0; v < SynthCore::NBR_VOICES; ++v) n += core.use_voice(v).is_active() ? 1 : 0;
  return n;
}

// A core running its steady plan beside a reference that runs neither a plan nor a steady
// voice (every block looks at everything again), fed the same noise; a third runs the plan
// through the DSP's in-line form (process_in_line, whose usual stereo block skips the general
// one's set-up).
struct PlanAndReference {
  std::unique_ptr<SynthCore> fast;
  std::unique_ptr<SynthCore> ref;
  std::unique_ptr<SynthCore> in_line;
  uint32_t seed;
  // The input's level: at 0, silence, where the outputs are the offsets against denormals alone.
  float level = 1;

  PlanAndReference(CombMode mode, uint32_t s)
      : fast(make_core(mode)), ref(make_core(mode)), in_line(make_core(mode)), seed(s) {}
  std::array<SynthCore*, 3> cores() { return {fast.get(), ref.get(), in_line.get()}; }
  float noise() {
    seed = seed * 1664525u + 1013904223u;
    return float(int32_t(seed)) * 0x1p-31f;
  }
  // A block of len frames (stereo, or the left channel alone) through both: the same bits?
  testing::AssertionResult render(long len, bool stereo) {
    ref->drop_plan();
    for (int v = 0; v < SynthCore::NBR_VOICES; ++v) ref->use_voice(v).forget_steadiness();
    std::vector<float> in[2] = {std::vector<float>(std::size_t(len)), std::vector<float>(std::size_t(len))};
    for (std::size_t i = 0; i < in[0].size(); ++i) {
      in[0][i] = level * noise();
      in[1][i] = level * noise();
    }
    std::vector<float> out[3][2];
    for (int k = 0; k < 3; ++k) {
      SynthCore& c = *cores()[std::size_t(k)];
      out[k][0].assign(in[0].size(), 0.0f);
      out[k][1].assign(in[0].size(), 0.0f);
      float* d[2] = {out[k][0].data(), stereo ? out[k][1].data() : nullptr};
      const float* src[2] = {in[0].data(), stereo ? in[1].data() : nullptr};
      if (k == 2) {
        c.process_in_line(d, src, stereo ? 2 : 1, len);
      } else {
        c.process_block(d, src, len);
      }
      c.terminate_block();
    }
    for (int k = 0; k < 3; k += 2) {
      for (int ch = 0; ch < 2; ++ch) {
        if (std::memcmp(out[k][ch].data(), out[1][ch].data(), sizeof(float) * in[0].size()) != 0) {
          return testing::AssertionFailure() << "channel " << ch << " differs" << (k == 2 ? " (in line)" : "");
        }
      }
    }
    return testing::AssertionSuccess();
  }
};

}  // namespace

TEST(GaspwellSynthCore, AMidiNoteRingsAtItsPitch) {
  for (int note : {57, 69}) {
    auto core = make_core(CombMode_MIDI_MONO);
    core->set_fdbk_amnt(0.8f);
    core->set_fdbk_filt_amnt(0);  // a flat feedback path adds no delay of its own
    core->enqueue_note_on(0, note, float(note), 0, 1, true);
    render(*core, std::vector<float>(1024, 0.0f));
    // The comb's answer to a click: its resonances without the randomness of a noise input.
    std::vector<float> in(8192, 0.0f);
    in[0] = 1;
    const auto out = render(*core, in, 512);
    const double f = 440 * std::exp2((note - 69) / 12.0);
    // The comb's lowest resonance: the strongest tone below its second harmonic.
    const double coarse = peak_freq(out, 100, 1.4 * f, 3);
    EXPECT_NEAR(peak_freq(out, coarse - 3, coarse + 3, 0.25), f, 0.5) << note;
    EXPECT_GT(band_power(out, f), 20 * band_power(out, 1.5 * f)) << note;
  }
}

// Only the sounding voices hear of a setting as it moves; a voice at rest meanwhile is handed
// them all at its note. A note struck after the change, on a voice that rested through it, must
// ring as one struck before it and told while sounding: the same pitch, feedback, input gain,
// delay and feedback filter, for each setting alone and all at once.
TEST(GaspwellSynthCore, AVoiceAtRestTakesTheSettingsThatMovedMeanwhileAtItsNote) {
  using Move = void (*)(SynthCore&);
  const struct {
    const char* what;
    Move move;
  } cases[] = {
      {"comb octaves", [](SynthCore& c) { c.set_comb_freq(440, 0.5f); }},
      {"feedback amount", [](SynthCore& c) { c.set_fdbk_amnt(0.6f); }},
      {"feedback filter frequency", [](SynthCore& c) { c.set_fdbk_filt_freq(2500); }},
      {"feedback filter resonance", [](SynthCore& c) { c.set_fdbk_filt_reso(0.7f); }},
      {"feedback filter amount", [](SynthCore& c) { c.set_fdbk_filt_amnt(0.3f); }},
      {"all", [](SynthCore& c) {
         c.set_comb_freq(300, -0.25f);
         c.set_fdbk_amnt(0.95f);
         c.set_fdbk_filt_freq(1800);
         c.set_fdbk_filt_reso(0.4f);
         c.set_fdbk_filt_amnt(0.6f);
       }},
  };
  struct Seen {
    float freq, fdbk, in_gain, delay_freq, comb_fdbk;
    float coef[5];
  };
  const auto seen = [](const Voice& v) {
    const auto& bq = v.use_comb(0).use_fdbk_filter_1().use<0>();
    return Seen{v.get_cur_freq(),          v.get_cur_fdbk(),          v.get_cur_in_gain(),
                v.use_comb(0).get_freq(),  v.use_comb(0).get_feedback(),
                {bq.use_z_eq_b()[0], bq.use_z_eq_b()[1], bq.use_z_eq_b()[2], bq.use_z_eq_a()[1], bq.use_z_eq_a()[2]}};
  };
  for (const auto& c : cases) {
    auto core = make_core(CombMode_MIDI_POLY);
    core->enqueue_note_on(0, 57, 57, 0, 1, true);  // voice 0, sounding through the change
    render(*core, noise(64));
    c.move(*core);
    core->enqueue_note_on(1, 57, 57, 0, 1, true);  // voice 1, at rest until now
    render(*core, noise(128));
    ASSERT_TRUE(core->use_voice(1).is_active()) << c.what;
    const Seen told = seen(core->use_voice(0));
    const Seen handed = seen(core->use_voice(1));
    EXPECT_EQ(std::memcmp(&told, &handed, sizeof(Seen)), 0) << c.what;
    // And the change reached them: a voice struck with nothing moved differs.
    auto still = make_core(CombMode_MIDI_POLY);
    still->enqueue_note_on(0, 57, 57, 0, 1, true);
    render(*still, noise(192));
    const Seen before = seen(still->use_voice(0));
    EXPECT_NE(std::memcmp(&before, &handed, sizeof(Seen)), 0) << c.what;
  }
}

TEST(GaspwellSynthCore, ANoteStampedAtFrame10SoundsFromFrame10) {
  auto core = make_core(CombMode_MIDI_POLY);
  core->set_fdbk_amnt(0);
  core->set_sample_offset(10);
  core->enqueue_note_on(0, 69, 69, 0, 1, true);
  const std::vector<float> in(64, 0.5f);
  const auto out = render(*core, in);
  for (int i = 0; i < 10; ++i) EXPECT_LT(std::fabs(out[std::size_t(i)]), 1e-12) << i;
  // The input gain comes up from 0 over the voice's first segment, frames 10 to 63.
  for (int i = 11; i < 64; ++i) EXPECT_GT(out[std::size_t(i)], 0.005) << i;
}

TEST(GaspwellSynthCore, PolyDropsTheEleventhNoteAndReusesAFadedVoice) {
  auto core = make_core(CombMode_MIDI_POLY);
  for (int k = 0; k < 11; ++k) core->enqueue_note_on(0, 60 + k, float(60 + k), 0, 1, true);
  render(*core, noise(64));
  EXPECT_EQ(nbr_active(*core), 10);
  // Same-frame notes start in the order they came.
  for (int v = 0; v < 10; ++v) EXPECT_EQ(core->use_voice(v).get_note_id(), 60 + v);
  core->enqueue_note_off(0, 63, 0);
  render(*core, noise(3200));
  EXPECT_TRUE(core->use_voice(3).is_active());  // still fading
  core->enqueue_note_on(0, 90, 90, 0, 1, true);
  render(*core, noise(64));
  EXPECT_NE(core->use_voice(3).get_note_id(), 90);  // no free voice yet: dropped
  render(*core, noise(3500));
  EXPECT_FALSE(core->use_voice(3).is_active());
  core->enqueue_note_on(0, 91, 91, 0, 1, true);
  render(*core, noise(64));
  EXPECT_EQ(core->use_voice(3).get_note_id(), 91);
  EXPECT_EQ(nbr_active(*core), 10);
}

TEST(GaspwellSynthCore, PitchBendReachesOnlyItsChannel) {
  auto core = make_core(CombMode_MIDI_POLY);
  core->enqueue_note_on(2, 69, 69, 0, 1, true);
  core->enqueue_note_on(3, 69, 69, 0, 1, true);
  core->enqueue_pitch_bend(2, 12);
  render(*core, noise(64));
  EXPECT_FLOAT_EQ(core->use_voice(0).get_cur_freq(), 880);
  EXPECT_FLOAT_EQ(core->use_voice(1).get_cur_freq(), 440);

  // In "MIDI Mono" the comb belongs to group 0: a bend on channel 2 leaves it.
  auto mono = make_core(CombMode_MIDI_MONO);
  mono->enqueue_note_on(2, 69, 69, 0, 1, true);
  mono->enqueue_pitch_bend(2, 12);
  render(*mono, noise(64));
  EXPECT_FLOAT_EQ(mono->use_voice(0).get_cur_freq(), 440);
  mono->enqueue_pitch_bend(0, -12);
  render(*mono, noise(64));
  EXPECT_FLOAT_EQ(mono->use_voice(0).get_cur_freq(), 220);
}

TEST(GaspwellSynthCore, MonoRetunesVoice0RingsOnAndRestartsAt48AfterAClear) {
  auto core = make_core(CombMode_MIDI_MONO);
  render(*core, noise(64));
  EXPECT_EQ(core->use_voice(0).get_note_id(), 48);
  core->enqueue_note_on(5, 60, 60, 0, 1, true);
  render(*core, noise(64));
  EXPECT_EQ(core->use_voice(0).get_note_id(), 60);
  EXPECT_NEAR(core->use_voice(0).get_cur_freq(), 261.63, 0.01);
  core->enqueue_note_off(5, 60, 0);
  const auto out = render(*core, noise(8192));
  EXPECT_TRUE(core->use_voice(0).is_key_on());
  EXPECT_GT(rms(&out[7000], 1000), 0.01);
  core->clear_buffers();
  EXPECT_FALSE(core->use_voice(0).is_active());
  render(*core, noise(64));
  EXPECT_EQ(core->use_voice(0).get_note_id(), 48);
  EXPECT_EQ(nbr_active(*core), 1);
}

TEST(GaspwellSynthCore, PolyToClassicSilencesAtOnce) {
  auto core = make_core(CombMode_MIDI_POLY);
  for (int k = 0; k < 4; ++k) core->enqueue_note_on(0, 60 + k, float(60 + k), 0, 1, true);
  render(*core, noise(256));
  EXPECT_EQ(nbr_active(*core), 4);
  core->set_comb_mode(CombMode_CLASSIC);
  EXPECT_EQ(nbr_active(*core), 1);
  EXPECT_EQ(core->use_voice(0).get_note_id(), 48);
  EXPECT_FLOAT_EQ(core->use_voice(0).get_cur_freq(), 440);  // the "Comb" frequency
}

// Voice 0 still holds the ring of the comb before MIDI Poly: back to one comb (another
// program, with no note held), it starts from empty lines and rises from the silence instead
// of playing that stale ring at once.
TEST(GaspwellSynthCore, BackFromPolyTheSingleCombRisesFromSilence) {
  for (CombMode back : {CombMode_CLASSIC, CombMode_MIDI_MONO}) {
    auto core = make_core(CombMode_CLASSIC);
    core->set_comb_freq(110, 0);
    core->set_fdbk_amnt(0.95f);
    std::vector<float> sine(8192);
    for (std::size_t i = 0; i < sine.size(); ++i) {
      sine[i] = 0.25f * float(std::sin(2 * M_PI * 220 * double(i) / 44100));
    }
    const auto before = render(*core, sine);
    float ring = 0;
    for (std::size_t i = 4096; i < before.size(); ++i) ring = std::max(ring, std::fabs(before[i]));
    ASSERT_GT(ring, 0.1f);
    core->set_comb_mode(CombMode_MIDI_POLY);
    render(*core, sine);
    core->set_comb_mode(back);
    core->set_comb_freq(220, 0);
    const auto after = render(*core, sine);
    float start = 0, steady = 0;
    for (std::size_t i = 0; i < 64; ++i) start = std::max(start, std::fabs(after[i]));
    for (std::size_t i = 7168; i < after.size(); ++i) steady = std::max(steady, std::fabs(after[i]));
    EXPECT_LT(start, 0.02f * steady) << "mode " << int(back);
    EXPECT_GT(steady, 0.01f) << "mode " << int(back);
  }
}

TEST(GaspwellSynthCore, ClassicIgnoresNotesAndBends) {
  auto a = make_core(CombMode_CLASSIC), b = make_core(CombMode_CLASSIC);
  const auto in = noise(4096, 4);
  render(*a, std::vector<float>(in.begin(), in.begin() + 1024));
  render(*b, std::vector<float>(in.begin(), in.begin() + 1024));
  a->set_sample_offset(17);
  a->enqueue_note_on(0, 90, 90, 0, 0.2f, true);
  a->enqueue_pitch_bend(0, 7);
  a->enqueue_note_off(0, 90, 0);
  const std::vector<float> rest(in.begin() + 1024, in.end());
  EXPECT_EQ(render(*a, rest), render(*b, rest));
  EXPECT_FLOAT_EQ(a->use_voice(0).get_cur_freq(), 440);
}

TEST(GaspwellSynthCore, EventsBeyondTheBlockApplyAtItsEnd) {
  auto core = make_core(CombMode_MIDI_POLY);
  core->set_sample_offset(100);
  core->enqueue_note_on(0, 69, 69, 0, 1, true);
  const auto in = noise(64);
  float out[64];
  float* d[2] = {out, nullptr};
  const float* s[2] = {in.data(), nullptr};
  core->process_block(d, s, 64);
  EXPECT_EQ(nbr_active(*core), 0);
  core->terminate_block();
  EXPECT_EQ(nbr_active(*core), 1);
}

TEST(GaspwellSynthCore, MoreThan256EventsInABlockRecycleThePool) {
  auto core = make_core(CombMode_MIDI_POLY);
  for (int k = 0; k < 300; ++k) {
    core->enqueue_note_on(k % 16, 60, 60, 0, 1, true);
    core->enqueue_note_off(k % 16, 60, 0);
  }
  const auto out = render(*core, noise(256));
  for (float x : out) ASSERT_TRUE(std::isfinite(x));
  EXPECT_LE(nbr_active(*core), 10);
}

// A stereo core gives on its left what a mono core fed the left gives, bit for bit, through
// blocks of every length and a change of the channel count or of the rate among them: the DC
// blockers carry their states from block to block whichever way they run. Until the first mono
// block its right is a mono core fed the right, the two channels' DC blockers kept apart.
TEST(GaspwellSynthCore, StereoLeftMatchesMonoAcrossChannelAndRateChanges) {
  struct Step {
    long len;
    int nbr_chn;  // of the stereo core, for this block
    float fs;     // both cores' rate from this block on (0: as it was)
  };
  const Step steps[] = {{8, 2, 0},  {7, 2, 0},     {64, 2, 0}, {5, 1, 0},  {3, 1, 0}, {9, 2, 0},
                        {1, 2, 0},  {13, 2, 48000}, {8, 2, 0}, {6, 1, 0},  {64, 2, 0}, {11, 2, 44100},
                        {8, 2, 0},  {7, 1, 0},      {8, 2, 0}, {33, 2, 0}};
  auto mono = make_core(CombMode_MIDI_POLY);
  auto mono_r = make_core(CombMode_MIDI_POLY);
  auto stereo = make_core(CombMode_MIDI_POLY);
  stereo->set_nbr_chn(2);
  for (SynthCore* c : {mono.get(), mono_r.get(), stereo.get()}) {
    c->set_fdbk_amnt(0.7f);
    c->enqueue_note_on(0, 57, 57, 0, 1, true);
    c->enqueue_note_on(0, 64, 64, 0, 0.8f, true);
  }
  uint32_t seed = 1;
  const auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(int32_t(seed)) * 0x1p-31f + 0.3f;  // an offset for the DC blockers to take out
  };
  long frame = 0;
  bool right_in_step = true;
  for (int round = 0; round < 3; ++round) {
    for (const Step& s : steps) {
      if (s.fs > 0) {
        mono->set_sample_freq(s.fs);
        stereo->set_sample_freq(s.fs);
      }
      std::vector<float> in(std::size_t(s.len));
      for (float& x : in) x = noise();
      std::vector<float> in_r(in.size());
      for (float& x : in_r) x = -0.5f * noise();
      right_in_step = right_in_step && s.nbr_chn == 2 && s.fs == 0;
      std::vector<float> out_m(in.size(), 0.0f);
      std::vector<float> out_l(in.size(), 0.0f);
      std::vector<float> out_r(in.size(), 0.0f);  // behind the left once a mono block has passed
      float* dm[2] = {out_m.data(), nullptr};
      const float* sm[2] = {in.data(), nullptr};
      mono->process_block(dm, sm, s.len);
      mono->terminate_block();
      stereo->set_nbr_chn(s.nbr_chn);
      float* ds[2] = {out_l.data(), s.nbr_chn == 2 ? out_r.data() : nullptr};
      const float* ss[2] = {in.data(), s.nbr_chn == 2 ? in_r.data() : nullptr};
      stereo->process_block(ds, ss, s.len);
      stereo->terminate_block();
      ASSERT_EQ(std::memcmp(out_m.data(), out_l.data(), sizeof(float) * in.size()), 0)
          << "block at frame " << frame << " (" << s.len << " frames, " << s.nbr_chn << " channels)";
      if (right_in_step) {
        std::vector<float> out_mr(in.size(), 0.0f);
        float* dmr[2] = {out_mr.data(), nullptr};
        const float* smr[2] = {in_r.data(), nullptr};
        mono_r->process_block(dmr, smr, s.len);
        mono_r->terminate_block();
        ASSERT_EQ(std::memcmp(out_mr.data(), out_r.data(), sizeof(float) * in.size()), 0)
            << "right, block at frame " << frame << " (" << s.len << " frames)";
      }
      frame += s.len;
    }
    if (round == 1) {
      mono->clear_buffers();
      stereo->clear_buffers();
    }
  }
  EXPECT_GT(frame, 500);
}

// A plan may end with a voice that ran alone after every pair (the single comb of "Classic" and
// "MIDI Mono", or an odd number of poly notes): the same events rendered with the plan dropped
// before every block give the same bits, through setting changes, a velocity, notes struck and
// released, mono blocks and a clear, in blocks of 1 to 64; on noise, and on silence, where the
// outputs are the offsets against denormals alone.
TEST(GaspwellSynthCore, APlanEndingWithAVoiceAloneRendersAsEveryVoiceLookedAtAgain) {
  struct Case {
    CombMode mode;
    int notes;
    int plan_len;  // while they all sound, steady
    float level;   // the input's
  };
  const Case cases[] = {{CombMode_CLASSIC, 1, 1, 1},    {CombMode_MIDI_MONO, 1, 1, 1}, {CombMode_MIDI_POLY, 3, 3, 1},
                        {CombMode_MIDI_POLY, 5, 5, 1},  {CombMode_CLASSIC, 1, 1, 0},   {CombMode_MIDI_POLY, 3, 3, 0}};
  const long lens[] = {8, 7, 8, 1, 64, 8, 12, 4, 16};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << ", " << c.notes << " notes, level " << c.level);
    PlanAndReference r(c.mode, 11);
    r.level = c.level;
    int plan_blocks = 0;
    const auto mono_block = [](int blk) { return blk >= 1200 && blk < 1205; };
    for (int blk = 0; blk < 1400; ++blk) {
      for (SynthCore* core : r.cores()) {
        core->set_nbr_chn(mono_block(blk) ? 1 : 2);
        if (blk == 0) {
          for (int k = 0; k < c.notes; ++k) core->enqueue_note_on(0, 50 + 5 * k, float(50 + 5 * k), 0, 0.9f, true);
        }
        if (blk == 200) core->set_comb_freq(300, 0.25f);
        if (blk == 300) core->set_fdbk_filt_freq(2200);
        if (blk == 400) core->enqueue_velo(0, 50, 0.4f);
        if (blk == 500) core->enqueue_note_on(0, 62, 62, 0, 1, true);
        if (blk == 520) core->enqueue_note_off(0, 62, 0);  // faded out and ended by block 1050
        if (blk == 1300) core->clear_buffers();
      }
      if (blk == 150 || blk == 1100) {
        EXPECT_EQ(r.fast->get_plan_len(), c.plan_len) << "block " << blk;
      }
      plan_blocks += r.fast->get_plan_len() > 0 ? 1 : 0;
      ASSERT_TRUE(r.render(lens[std::size_t(blk) % std::size(lens)], !mono_block(blk))) << "block " << blk;
    }
    EXPECT_GT(plan_blocks, 600);
  }
}

// A block whose voices all ran steady in pairs the block before runs them straight from its
// plan; the same events rendered with the plan dropped before every block (each voice looked at
// again) give the same bits: notes struck and released while the plan runs, a velocity, a bend,
// a setting, a voice fading out and ending, mode changes and a clear, in blocks of 1 to 64.
TEST(GaspwellSynthCore, TheSteadyPlanRendersAsEveryVoiceLookedAtAgain) {
  PlanAndReference r(CombMode_MIDI_POLY, 7);
  const long lens[] = {8, 7, 8, 1, 64, 8, 13, 8};
  int plan_blocks = 0;
  long frame = 0;
  const auto mono_block = [](int blk) { return blk >= 1900 && blk < 1910; };
  for (int blk = 0; blk < 2000; ++blk) {
    const long len = lens[blk % 8];
    for (SynthCore* c : r.cores()) {
      c->set_nbr_chn(mono_block(blk) ? 1 : 2);
      c->set_sample_offset(blk % 3);
      if (blk == 0) {
        for (int k = 0; k < 10; ++k) c->enqueue_note_on(0, 48 + 3 * k, float(48 + 3 * k), 0, 0.5f + 0.05f * float(k), true);
      }
      if (blk == 150) {
        // Two voices fade out and end (after some 450 blocks), the others steady meanwhile.
        c->enqueue_note_off(0, 51, 0);
        c->enqueue_note_off(0, 54, 0);
      }
      if (blk == 650) c->enqueue_note_on(0, 51, 51, 0, 1, true);
      if (blk == 651) c->enqueue_note_on(0, 54, 54, 0, 0.7f, true);
      if (blk == 700) c->enqueue_velo(0, 57, 0.25f);
      if (blk == 750) c->enqueue_pitch_bend(0, 0.5f);
      if (blk == 800) c->set_fdbk_amnt(0.6f);
      if (blk == 850) c->set_comb_mode(CombMode_MIDI_MONO);
      if (blk == 900) c->set_comb_mode(CombMode_MIDI_POLY);
      if (blk == 901) {
        for (int k = 0; k < 4; ++k) c->enqueue_note_on(1, 60 + 4 * k, float(60 + 4 * k), 0, 1, true);
      }
      if (blk == 1000) {
        c->enqueue_note_off(1, 64, 0);
        c->enqueue_note_off(1, 68, 0);
      }
      if (blk == 1500) c->clear_buffers();
      if (blk == 1501) {
        for (int k = 0; k < 6; ++k) c->enqueue_note_on(2, 40 + 5 * k, float(40 + 5 * k), 0.01f, 0.9f, true);
      }
    }
    plan_blocks += r.fast->get_plan_len() > 0 ? 1 : 0;
    // The reference runs neither a plan nor a steady voice: every block looks at everything.
    ASSERT_TRUE(r.render(len, !mono_block(blk))) << "block " << blk << " at frame " << frame;
    frame += len;
  }
  // Many blocks run from the plan: the comparison is of the plan's blocks.
  EXPECT_GT(plan_blocks, 700);
  EXPECT_EQ(r.ref->get_plan_len(), r.fast->get_plan_len());
  EXPECT_EQ(r.in_line->get_plan_len(), r.fast->get_plan_len());
}

// A steady plan's pairs in a block of four frames or a multiple of four each go straight
// through where their read delays are all far and no place of theirs wraps in the block; a pair
// of a voice whose read delay is near (a note high enough: a delay under 7 frames), or one
// that wraps, takes its usual block among the others, in voice order. The same events rendered
// with every voice looked at again before every block give the same bits: pairs far and near
// in turn, their places wrapping at their own blocks, in blocks of 4, 8 and 12 frames among
// others.
TEST(GaspwellSynthCore, APlanOfPairsFarAndNearRendersAsEveryVoiceLookedAtAgain) {
  PlanAndReference r(CombMode_MIDI_POLY, 5);
  // Voice order: the pairs (40, 45), (124, 50), (55, 60), (127, 126), (65, 70): far, near, far,
  // near, far.
  const int notes[] = {40, 45, 124, 50, 55, 60, 127, 126, 65, 70};
  const long lens[] = {8, 4, 12, 8, 7, 8, 16, 8, 4, 1, 12, 8};
  int plan_blocks = 0;
  long frame = 0;
  for (int blk = 0; blk < 2000; ++blk) {
    const long len = lens[blk % 12];
    for (SynthCore* c : r.cores()) {
      c->set_nbr_chn(2);
      if (blk == 0) {
        for (int note : notes) c->enqueue_note_on(0, note, float(note), 0, 0.8f, true);
      }
      if (blk == 700) c->set_fdbk_amnt(0.7f);
    }
    if (blk == 300 || blk == 1200) {
      EXPECT_EQ(r.fast->get_plan_len(), 10) << "block " << blk;
    }
    plan_blocks += r.fast->get_plan_len() > 0 ? 1 : 0;
    ASSERT_TRUE(r.render(len, true)) << "block " << blk << " at frame " << frame;
    frame += len;
  }
  // Every pair's places wrap several times.
  EXPECT_GT(frame, 3 * r.fast->use_voice(0).use_comb(0).get_buf_len());
  EXPECT_GT(plan_blocks, 1800);
}
