// Linear and RC envelopes: rendered sample by sample, stage lengths measured in samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "dsp/AdsrLin.h"
#include "dsp/AdsrRC.h"
#include "dsp/EnvRCSection.h"

namespace {

std::vector<float> render_lin(dsp::AdsrLin& env, long n, long block = 64) {
  std::vector<float> out(static_cast<size_t>(n));
  for (long i = 0; i < n; i += block) {
    env.process_block(out.data() + i, std::min(block, n - i));
  }
  return out;
}

// Index of the first sample equal to v (or -1).
long first_equal(const std::vector<float>& v, float x, long from = 0) {
  for (long i = from; i < long(v.size()); ++i) {
    if (v[size_t(i)] == x) {
      return i;
    }
  }
  return -1;
}

TEST(AdsrLin, DefaultStagesHaveTheirLengths) {
  dsp::AdsrLin env;
  env.note_on();
  const long total = 441 + 4410 + 176400 + 10;
  const std::vector<float> v = render_lin(env, total);
  // Attack: the 441st sample reads 1.0 exactly; the ramp before it is straight.
  EXPECT_EQ(first_equal(v, 1.0f), 440);
  EXPECT_NEAR(v[219], 220.0f / 441.0f, 1e-6f);
  // Decay: 4410 samples down to exactly 0.85.
  EXPECT_EQ(first_equal(v, 0.85f, 441), 440 + 4410);
  EXPECT_NEAR(v[440 + 2205], 1.0f - 0.15f / 2, 1e-6f);
  // Sustain fades linearly to 0 over 176400 samples; then the envelope is idle.
  EXPECT_NEAR(v[440 + 4410 + 88200], 0.85f / 2, 1e-6f);
  EXPECT_NEAR(v[440 + 4410 + 176399], 0.85f / 176400, 1e-7f);
  EXPECT_EQ(v[440 + 4410 + 176400], 0.0f);
  EXPECT_EQ(v.back(), 0.0f);
  EXPECT_EQ(env.get_cur_section(), dsp::AdsrLin::SECTION_IDLE);
}

TEST(AdsrLin, ShortAttackAndHeldSustain) {
  dsp::AdsrLin env;
  env.set_attack_time(0);
  env.note_on();
  float x = 0;
  env.process_block(&x, 1);
  EXPECT_EQ(x, 1.0f);

  // A sustain of 1998 s holds its level for that long, then releases (at 100 Hz here).
  dsp::AdsrLin hold;
  hold.set_sample_freq(100);
  hold.set_sustain_time(1998);
  hold.note_on();
  hold.skip_block(1 + 10);  // attack 1 sample, decay 10 samples
  EXPECT_EQ(hold.get_cur_section(), dsp::AdsrLin::SECTION_SUSTAIN);
  EXPECT_EQ(hold.get_val(), double(0.85f));
  hold.skip_block(199800 - 1);
  EXPECT_EQ(hold.get_cur_section(), dsp::AdsrLin::SECTION_SUSTAIN);
  EXPECT_EQ(hold.get_val(), double(0.85f));
  hold.skip_block(1);
  EXPECT_EQ(hold.get_cur_section(), dsp::AdsrLin::SECTION_RELEASE);
  hold.skip_block(25);  // release 0.25 s
  EXPECT_EQ(hold.get_cur_section(), dsp::AdsrLin::SECTION_IDLE);
}

TEST(AdsrLin, NoteEventsStartFromTheCurrentLevel) {
  // note_off during the attack at level 0.4 releases from 0.4 in the full release time.
  dsp::AdsrLin env;
  env.note_on();
  env.skip_block(176);  // 176/441 = 0.399
  const double at = env.get_val();
  EXPECT_NEAR(at, 0.4, 0.002);
  env.note_off();
  std::vector<float> rel = render_lin(env, 11100);
  long zero = first_equal(rel, 0.0f);
  EXPECT_EQ(zero, 11025 - 1);
  EXPECT_NEAR(rel[0], at * (1 - 1.0 / 11025), 1e-6);

  // note_off when idle or releasing changes nothing.
  env.note_off();
  EXPECT_EQ(env.get_cur_section(), dsp::AdsrLin::SECTION_IDLE);
  env.note_on();
  env.skip_block(441 + 4410 + 10);
  env.note_off();
  env.skip_block(100);
  const double before = env.get_val();
  env.note_off();
  env.skip_block(1);
  EXPECT_NEAR(env.get_val(), before - before / (11025 - 100), 1e-9);

  // note_on during the release at 0.3 rises to 1 in the attack time.
  while (env.get_val() > 0.3) {
    env.skip_block(1);
  }
  env.note_on();
  const std::vector<float> att = render_lin(env, 441);
  EXPECT_EQ(att[440], 1.0f);
  EXPECT_LT(att[439], 1.0f);
  EXPECT_GT(att[0], 0.29f);
}

TEST(AdsrLin, KillRampsRestartsTheAttackSteeper) {
  dsp::AdsrLin env;
  env.note_on();
  env.skip_block(220);
  env.kill_ramps();
  EXPECT_EQ(env.get_val(), 0.0);
  const std::vector<float> v = render_lin(env, 221);
  EXPECT_EQ(v[220], 1.0f);  // on the attack's planned end
  EXPECT_NEAR(v[109], 110.0f / 221.0f, 1e-5f);

  // In decay nothing changes.
  env.skip_block(100);
  const double d = env.get_val();
  env.kill_ramps();
  EXPECT_EQ(env.get_val(), d);
}

TEST(AdsrLin, NewSettingsWaitForTheNextSection) {
  dsp::AdsrLin env;
  env.note_on();
  env.skip_block(441 + 100);
  env.set_decay_time(1.0f);
  const std::vector<float> v = render_lin(env, 4400);
  EXPECT_EQ(first_equal(v, 0.85f), 4410 - 100 - 1);
}

TEST(AdsrLin, EmptyBlocksTouchNothing) {
  dsp::AdsrLin env;
  env.note_on();
  env.skip_block(10);
  const double level = env.get_val();
  float buf[2] = {7.0f, 7.0f};
  env.process_block(buf, 0);
  env.process_block_mul(buf, 0);
  env.skip_block(0);
  EXPECT_EQ(buf[0], 7.0f);
  EXPECT_EQ(env.get_val(), level);

  // process_block_mul applies the same levels process_block writes.
  dsp::AdsrLin a;
  dsp::AdsrLin b;
  a.note_on();
  b.note_on();
  std::vector<float> lv(600);
  std::vector<float> sig(600, 0.5f);
  a.process_block(lv.data(), 600);
  b.process_block_mul(sig.data(), 600);
  for (size_t i = 0; i < lv.size(); ++i) {
    ASSERT_EQ(sig[i], 0.5f * lv[i]) << i;
  }
}

// Blocks of any length, and skipped blocks, land on the same levels as one sample at a time,
// through every section: a short attack, a decay, a timed sustain fading out, a note-off
// during the decay's successor, a held sustain (a zero step) ended by a note-off, and a release
// to idle. A held level of -0 (a sustain level of -0) is compared by its bits.
TEST(AdsrLin, BlockLengthsDoNotChangeTheLevels) {
  auto setup = [](dsp::AdsrLin& e, float sus_level, float sus_time) {
    e.set_sample_freq(1000);
    e.set_attack_time(0.013f);
    e.set_decay_time(0.021f);
    e.set_sustain_level(sus_level);
    e.set_sustain_time(sus_time);
    e.set_release_time(0.017f);
  };
  const float sustains[][2] = {{0.6f, 0.05f}, {0.6f, 1998}, {-0.0f, 1998}, {0.0f, 0.04f}};
  for (const auto& sus : sustains) {
    // The reference: one sample per call, the note-off after 80 samples.
    dsp::AdsrLin ref;
    setup(ref, sus[0], sus[1]);
    ref.note_on();
    std::vector<float> want(200);
    std::vector<double> want_val(200);
    for (size_t i = 0; i < want.size(); ++i) {
      if (i == 80) ref.note_off();
      ref.process_block(&want[i], 1);
      want_val[i] = ref.get_val();
    }
    for (long block : {2l, 3l, 7l, 16l, 64l, 199l}) {
      dsp::AdsrLin w, m, s;
      for (auto* e : {&w, &m, &s}) {
        setup(*e, sus[0], sus[1]);
        e->note_on();
      }
      std::vector<float> got(200), mul(200, 0.75f);
      for (long i = 0; i < 200;) {
        long n = std::min(block, 200 - i);
        if (i < 80 && i + n > 80) n = 80 - i;  // the note-off on its sample
        if (i == 80) {
          for (auto* e : {&w, &m, &s}) e->note_off();
        }
        w.process_block(&got[size_t(i)], n);
        m.process_block_mul(&mul[size_t(i)], n);
        s.skip_block(n);
        i += n;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(s.get_val()), std::bit_cast<std::uint64_t>(want_val[size_t(i - 1)]))
            << "sustain " << sus[0] << "/" << sus[1] << " block " << block << " after " << i;
        ASSERT_EQ(s.get_cur_section(), w.get_cur_section());
      }
      for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(got[i]), std::bit_cast<std::uint32_t>(want[i]))
            << "sustain " << sus[0] << "/" << sus[1] << " block " << block << " at " << i;
        ASSERT_EQ(mul[i], 0.75f * want[i]) << "block " << block << " at " << i;
      }
    }
  }
}

// RC envelope.

struct RcTrace {
  std::vector<float> val;
  std::vector<int> section;
};

RcTrace trace(dsp::AdsrRC& env, long n) {
  RcTrace t;
  for (long i = 0; i < n; ++i) {
    t.val.push_back(env.process_sample());
    t.section.push_back(env.get_cur_section());
  }
  return t;
}

long count_section(const RcTrace& t, int s) {
  long n = 0;
  for (int x : t.section) {
    n += x == s;
  }
  return n;
}

TEST(AdsrRC, DefaultNoteFromSilence) {
  dsp::AdsrRC env;
  env.note_on();
  const RcTrace t = trace(env, 5000);
  // Attack of 0.005 s: 221 samples to 1.0.
  const long att = count_section(t, dsp::AdsrRC::SECTION_ATTACK);
  EXPECT_EQ(att, 220);  // the 221st sample already shows the decay's start
  EXPECT_NEAR(t.val[220], 1.0f, 0.01f);
  EXPECT_LT(t.val[100], 0.7f);
  // Decay toward 0.75 in about 1561 samples (curve length), then the sustain holds just
  // under 0.75.
  const long dec = count_section(t, dsp::AdsrRC::SECTION_DECAY);
  EXPECT_NEAR(double(dec), 1561, 30);
  EXPECT_EQ(t.section.back(), dsp::AdsrRC::SECTION_SUSTAIN);
  EXPECT_NEAR(t.val.back(), 0.75f, 1e-4f);
  // The curve is exponential: the decay's first half covers far more than half the way.
  const float d0 = t.val[221];
  const float dmid = t.val[221 + 780];
  EXPECT_GT((d0 - dmid) / (d0 - 0.75f), 0.75f);
  // Rendered by blocks, the sustain holds just under 0.75.
  dsp::AdsrRC blk;
  blk.note_on();
  std::vector<float> buf(5000);
  blk.process_block(buf.data(), 5000);
  EXPECT_LE(buf.back(), 0.75f);
  EXPECT_GT(buf.back(), 0.749f);
}

TEST(AdsrRC, ReleaseEndsIdleAtZero) {
  dsp::AdsrRC env;
  env.note_on();
  env.skip_block(5000);
  EXPECT_NEAR(env.get_val(), 0.75f, 0.0101f);
  env.note_off();
  const RcTrace t = trace(env, 6000);
  const long rel = count_section(t, dsp::AdsrRC::SECTION_RELEASE);
  EXPECT_NEAR(double(rel), 4148, 2);
  EXPECT_EQ(t.section.back(), dsp::AdsrRC::SECTION_IDLE);
  EXPECT_EQ(t.val.back(), 0.0f);

  // note_off while idle or releasing does nothing.
  env.note_off();
  EXPECT_EQ(env.get_cur_section(), dsp::AdsrRC::SECTION_IDLE);
  env.note_on();
  env.skip_block(5000);
  env.note_off();
  env.skip_block(100);
  const float v = env.get_val();
  env.note_off();
  EXPECT_EQ(env.get_val(), v);
  EXPECT_EQ(env.get_cur_section(), dsp::AdsrRC::SECTION_RELEASE);
}

TEST(AdsrRC, RetriggerDuringReleaseStartsFromTheLevel) {
  dsp::AdsrRC env;
  env.note_on();
  env.skip_block(5000);
  env.note_off();
  while (env.get_val() > 0.4f) {
    env.process_sample();
  }
  const float from = env.get_val();
  env.note_on();
  const RcTrace t = trace(env, 400);
  EXPECT_GE(t.val[0], from - 1e-6f);
  EXPECT_LT(count_section(t, dsp::AdsrRC::SECTION_ATTACK), 220);
  EXPECT_GT(count_section(t, dsp::AdsrRC::SECTION_ATTACK), 50);
}

TEST(AdsrRC, ZeroAttackGoesStraightToTheDecay) {
  dsp::AdsrRC env;
  env.set_attack_time(0);
  env.note_on();
  EXPECT_EQ(env.get_cur_section(), dsp::AdsrRC::SECTION_DECAY);
  // The decay rises from 0 toward the sustain level.
  const RcTrace t = trace(env, 3000);
  EXPECT_LT(t.val[0], 0.1f);
  EXPECT_NEAR(t.val[1000], 0.76f - 0.76f * std::exp(std::log(0.01f) * 1000 / 2205), 1e-3f);
  EXPECT_NEAR(t.val.back(), 0.75f, 0.0101f);

  // Half a sample of attack gives a one-sample attack.
  dsp::AdsrRC half;
  half.set_attack_time(0.5f / 44100);
  half.note_on();
  const RcTrace h = trace(half, 3);
  EXPECT_EQ(h.section[0], dsp::AdsrRC::SECTION_DECAY);
}

TEST(AdsrRC, SkipLandsOnTargetsProcessWithinTolerance) {
  dsp::AdsrRC a;
  dsp::AdsrRC b;
  a.note_on();
  b.note_on();
  // 300 samples cross the attack's end (221).
  a.skip_block(300);
  std::vector<float> buf(300);
  b.process_block(buf.data(), 300);
  EXPECT_EQ(a.get_cur_section(), dsp::AdsrRC::SECTION_DECAY);
  EXPECT_EQ(b.get_cur_section(), dsp::AdsrRC::SECTION_DECAY);
  EXPECT_NEAR(a.get_val(), b.get_val(), 0.01f);
  // Blocks and single samples draw the same curve.
  dsp::AdsrRC c;
  c.note_on();
  const RcTrace t = trace(c, 300);
  // (The sample path starts the next stage from its last output, the block path from the
  // value after it: one step apart at a stage change.)
  for (size_t i = 0; i < 300; ++i) {
    ASSERT_NEAR(buf[i], t.val[i], i < 220 ? 1e-5f : 5e-3f) << i;
  }
  // Skipping exactly to a stage end gives the target exactly.
  dsp::AdsrRC d;
  d.set_attack_time(0);
  d.set_decay_time(0.01f);
  d.note_on();
  d.skip_block(441);  // the decay's whole length
  EXPECT_EQ(d.get_val(), 0.75f);
  EXPECT_EQ(d.get_cur_section(), dsp::AdsrRC::SECTION_SUSTAIN);
}

TEST(AdsrRC, IdleBlocksAreSilent) {
  dsp::AdsrRC env;
  std::vector<float> buf(100, 3.0f);
  env.process_block(buf.data(), 100);
  for (float x : buf) {
    ASSERT_EQ(x, 0.0f);
  }
  std::vector<float> sig(100, 3.0f);
  env.process_block_mul(sig.data(), 100);
  for (float x : sig) {
    ASSERT_EQ(x, 0.0f);
  }
  // A release that ends inside a block leaves the rest of it at 0.
  env.note_on();
  env.skip_block(5000);
  env.note_off();
  std::vector<float> rel(5000, 1.0f);
  env.process_block_mul(rel.data(), 5000);
  EXPECT_GT(rel[0], 0.7f);
  EXPECT_EQ(rel[4999], 0.0f);
  EXPECT_EQ(env.get_cur_section(), dsp::AdsrRC::SECTION_IDLE);
}

TEST(AdsrRC, TimedSustainFadesIntoIdle) {
  dsp::AdsrRC env;
  env.set_sustain_time(0.1f);
  env.note_on();
  const RcTrace t = trace(env, 20000);
  const long sus = count_section(t, dsp::AdsrRC::SECTION_SUSTAIN);
  EXPECT_GT(sus, 3000);
  EXPECT_LT(sus, 6000);
  // Where the sustain meets 0 the release snaps and the envelope is idle at once.
  EXPECT_EQ(count_section(t, dsp::AdsrRC::SECTION_RELEASE), 0);
  EXPECT_EQ(t.section.back(), dsp::AdsrRC::SECTION_IDLE);
}

TEST(AdsrRC, HeldNoteFollowsANewSustainLevel) {
  dsp::AdsrRC env;
  env.note_on();
  env.skip_block(5000);
  ASSERT_EQ(env.get_cur_section(), dsp::AdsrRC::SECTION_SUSTAIN);
  env.set_sustain_level(0.3f);
  const RcTrace t = trace(env, 5000);
  EXPECT_NEAR(t.val.back(), 0.3f, 0.0101f);
  EXPECT_EQ(t.section.back(), dsp::AdsrRC::SECTION_SUSTAIN);
  EXPECT_GT(t.val[0], 0.7f);  // a glide, not a jump

  // A running decay turns toward the new level.
  dsp::AdsrRC d;
  d.note_on();
  d.skip_block(400);
  ASSERT_EQ(d.get_cur_section(), dsp::AdsrRC::SECTION_DECAY);
  d.set_sustain_level(0.5f);
  d.skip_block(5000);
  EXPECT_EQ(d.get_val(), 0.5f);
}

TEST(EnvRCSection, SegmentLengthFromTheTolerance) {
  dsp::EnvRCSection s;
  EXPECT_EQ(s.get_remaining(), 1417);  // default dist 1, tolerance 1/256, coef 255/256
  // From 1 toward 0 with coef 0.99 and tolerance 0.01: |dist| 1.01 falls to 0.01.
  s.setup_and_set_val(0, 0.99f, 0.01f, 1.0f);
  const long n = long(s.get_remaining());
  std::vector<float> out(size_t(n) + 5);
  s.process_block(out.data(), long(out.size()));
  EXPECT_GT(out[size_t(n) - 1], -0.0001f);
  EXPECT_LT(out[size_t(n) - 1], 0.02f);
  EXPECT_EQ(out[size_t(n) + 4], out[size_t(n)]);  // stopped
  // Within the tolerance of the target the value snaps and the segment is done.
  s.setup_and_set_val(0.5f, 0.99f, 0.01f, 0.505f);
  EXPECT_EQ(s.get_val(), 0.5f);
  EXPECT_EQ(s.get_remaining(), 0);
  // A coefficient of 1 never ends.
  s.setup_and_set_val(0, 1.0f, 0.01f, 1.0f);
  EXPECT_EQ(s.get_remaining(), INT64_MAX);
}

}  // namespace

// The segment-at-a-time block form gives process_sample's values bit for bit, whatever the
// block size, through every section change, retriggers and settings made between blocks.
TEST(AdsrRC, BlockOfSamplesMatchesProcessSampleExactly) {
  struct Case {
    const char* name;
    float attack, decay, sustain_time, sustain_level, release;
  };
  const Case cases[] = {
      {"defaults", 0.005f, 0.05f, 1999, 0.75f, 0.1f},
      {"no attack", 0, 0.02f, 1999, 0.5f, 0.03f},
      {"timed sustain", 0.001f, 0.01f, 0.02f, 0.6f, 0.05f},
      {"long attack", 0.2f, 0.3f, 1999, 0.1f, 0.01f},
  };
  for (const Case& c : cases) {
    for (long block : {1L, 7L, 64L, 128L}) {
      SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(block));
      dsp::AdsrRC ref, blk;
      for (dsp::AdsrRC* e : {&ref, &blk}) {
        e->set_attack_time(c.attack);
        e->set_decay_time(c.decay);
        e->set_sustain_time(c.sustain_time);
        e->set_sustain_level(c.sustain_level);
        e->set_release_time(c.release);
      }
      std::vector<float> out(static_cast<std::size_t>(block));
      long pos = 0;
      for (int b = 0; pos < 30000; ++b, pos += block) {
        // Events between blocks: note on, off during the decay, on again during the release,
        // a new sustain level, off for good.
        for (dsp::AdsrRC* e : {&ref, &blk}) {
          if (b == 3) e->note_on();
          if (b * block >= 900 && (b - 1) * block < 900) e->note_off();
          if (b * block >= 2000 && (b - 1) * block < 2000) e->note_on();
          if (b * block >= 9000 && (b - 1) * block < 9000) e->set_sustain_level(0.3f);
          if (b * block >= 20000 && (b - 1) * block < 20000) e->note_off();
        }
        blk.process_block_spl(out.data(), block);
        for (long i = 0; i < block; ++i) {
          const float want = ref.process_sample();
          ASSERT_EQ(out[std::size_t(i)], want) << "sample " << pos + i;
        }
        ASSERT_EQ(blk.get_val(), ref.get_val()) << "after sample " << pos + block;
        ASSERT_EQ(blk.get_cur_section(), ref.get_cur_section()) << "after sample " << pos + block;
      }
      EXPECT_EQ(ref.get_cur_section(), dsp::AdsrRC::SECTION_IDLE);
    }
  }
}

// Up to four envelopes side by side give what each gives alone, bit for bit: each with its
// own settings and its own notes, so that lanes start and leave their segments at other
// blocks (the lanes whose segment ends within a block run alone), at every block size.
TEST(AdsrRC, SideBySideGivesEachEnvelopeAsAlone) {
  struct Setting {
    float attack, decay, sustain_time, sustain_level, release;
  };
  const Setting settings[4] = {
      {0.005f, 0.05f, 1999, 0.75f, 0.1f},
      {0, 0.02f, 1999, 0.5f, 0.03f},
      {0.001f, 0.01f, 0.02f, 0.6f, 0.05f},
      {0.2f, 0.3f, 1999, 0.1f, 0.01f},
  };
  for (int nbr : {2, 3, 4}) {
    for (long block : {1L, 7L, 64L, 128L}) {
      SCOPED_TRACE(std::to_string(nbr) + " envelopes, block " + std::to_string(block));
      dsp::AdsrRC lanes[4];
      dsp::AdsrRC alone[4];
      for (int k = 0; k < 4; ++k) {
        for (dsp::AdsrRC* e : {&lanes[k], &alone[k]}) {
          e->set_attack_time(settings[k].attack);
          e->set_decay_time(settings[k].decay);
          e->set_sustain_time(settings[k].sustain_time);
          e->set_sustain_level(settings[k].sustain_level);
          e->set_release_time(settings[k].release);
        }
      }
      std::vector<float> rows(4 * 128), want(128);
      dsp::AdsrRC* env[4] = {&lanes[0], &lanes[1], &lanes[2], &lanes[3]};
      float* out[4] = {&rows[0], &rows[128], &rows[256], &rows[384]};
      auto crossed = [block](long b, long at) { return b * block >= at && (b - 1) * block < at; };
      long pos = 0;
      for (long b = 0; pos < 12000; ++b, pos += block) {
        for (int k = 0; k < nbr; ++k) {
          const long ofs = 1000 * k + 37;
          for (dsp::AdsrRC* e : {&lanes[k], &alone[k]}) {
            if (crossed(b, ofs)) e->note_on();
            if (crossed(b, ofs + 2000 + 300 * k)) e->note_off();
            if (crossed(b, ofs + 3500)) e->note_on();
            if (crossed(b, ofs + 6000)) e->note_off();
          }
        }
        for (int k = nbr; k < 4; ++k) std::fill(out[k], out[k] + 128, 7.0f);
        dsp::AdsrRC::process_block_spl_lanes(env, nbr, out, block);
        for (int k = nbr; k < 4; ++k) {
          ASSERT_EQ(std::count(out[k], out[k] + 128, 7.0f), 128) << "row " << k << " of no envelope written";
        }
        for (int k = 0; k < nbr; ++k) {
          alone[k].process_block_spl(want.data(), block);
          for (long i = 0; i < block; ++i) {
            ASSERT_EQ(out[k][i], want[std::size_t(i)]) << "envelope " << k << " sample " << pos + i;
          }
          ASSERT_EQ(lanes[k].get_val(), alone[k].get_val()) << "envelope " << k << " after " << pos + block;
          ASSERT_EQ(lanes[k].get_cur_section(), alone[k].get_cur_section()) << "envelope " << k;
        }
      }
    }
  }
}
