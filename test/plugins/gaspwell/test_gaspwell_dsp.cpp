// The comb resonator's DSP object through rezi::DspInterface, as the host adapter drives it,
// with MIDI through rezi::MidiReceiverInterface as the MIDI manager sends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "GaspwellTestSupport.h"
#include "gaspwell/GaspwellDsp.h"
#include "gaspwell/ShortBlock.h"
#include "rezi/HostBlockGuards.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/ProgramSlot.h"
#include "support/AllocCounter.h"
#include "support/EffectDspRig.h"

using namespace gaspwell_test;
using zolt::sig::name_of;

namespace {

constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();

struct Rig : zolt::test::EffectDspRig<GaspwellDsp, true> {
  rezi::MidiReceiverInterface& midi = *owner;
  using EffectDspRig::EffectDspRig;
};

struct Counter : rezi::NotifiedInterface {
  int count = 0;
  void notify(rezi::NotifierInterface&) override { ++count; }
};

}  // namespace

TEST(GaspwellDsp, IdentityPinsAndProperties) {
  const rezi::PluginInfo::Values& info = rezi::ProductDescriptor::use_instance().info;
  EXPECT_EQ(info.company_fcc_id, rezi::PluginInfo::make_fcc("ZoWe"));
  EXPECT_EQ(info.plugin_fcc_id, 0x5A477377);  // 'ZGsw'
  EXPECT_EQ(info.version_au, 0x10202);
  EXPECT_EQ(info.version_int, 122);
  EXPECT_EQ(info.version_float, 1.22f);
  EXPECT_FALSE(info.is_nrpn_erroneous);
  EXPECT_STREQ(rezi::ProductDescriptor::use_instance().view_factory_name, "CocoaViewFactory_Gaspwell_1_2_2");
  Rig rig;
  EXPECT_EQ(rig.dsp.get_min_sample_freq(), 44100);
  EXPECT_EQ(rig.dsp.get_max_sample_freq(), 384000);
  EXPECT_EQ(rig.dsp.get_nbr_in_pin(), 1);
  EXPECT_EQ(rig.dsp.get_input_pin_prop(3).get_chn_name(1), "Right input");
  EXPECT_EQ(rig.dsp.get_output_pin_prop(0).get_chn_name(0), "Left output");
  EXPECT_EQ(rig.dsp.get_property("can_mono"), 1.0);
  EXPECT_EQ(rig.dsp.get_property("can_scaled_val"), 0.0);
  EXPECT_EQ(rig.dsp.get_property("plugin_version"), double(1.22f));
  EXPECT_EQ(rig.dsp.get_string_property("plugin_name"), "Gaspwell");
  EXPECT_EQ(rig.dsp.get_string_property("plugin_category"), "effect");
  EXPECT_EQ(rig.dsp.get_string_property("manufacturer"), "Zolt Werks");
  EXPECT_EQ(rig.dsp.get_string_property("other"), "");
  EXPECT_EQ(rig.dsp.get_program_name(), "Gaspwell default");
  EXPECT_EQ(rig.host.nbr_init, 1);
}

// The format adapters hand the host bridge over and leave its deletion to the DSP object.
TEST(GaspwellDsp, OwnsTheHostBridgeItIsGiven) {
  struct CountedHost : zolt::test::HostDspDouble {
    int* nbr_deleted;
    explicit CountedHost(int* n) : nbr_deleted(n) {}
    ~CountedHost() override { ++*nbr_deleted; }
  };
  int nbr_deleted = 0;
  {
    GaspwellDsp dsp;
    auto* first = new CountedHost(&nbr_deleted);
    dsp.set_host(*first);
    dsp.set_host(*first);  // the same bridge again stays
    EXPECT_EQ(nbr_deleted, 0);
    auto* second = new CountedHost(&nbr_deleted);
    dsp.set_host(*second);  // a new one replaces and deletes the old
    EXPECT_EQ(nbr_deleted, 1);
    EXPECT_EQ(dsp.get_host(), second);
    EXPECT_EQ(dsp.init(), 0);
    dsp.restore();
  }
  EXPECT_EQ(nbr_deleted, 2);
}

TEST(GaspwellDsp, ParameterLayout) {
  Rig rig;
  ASSERT_EQ(rig.dsp.get_nbr_param(), 37);
  EXPECT_EQ(rig.owner->get_next_param_id(), 37);
  EXPECT_EQ(rig.owner->get_nbr_full_lfo(), 8);
  const std::pair<int, const char*> names[] = {
      {0, "Tempo"},          {1, "Comb Mode"},       {2, "Comb Freq"},          {5, "Comb Freq LFO WF"},
      {6, "Fdbk Polarity"},  {7, "Fdbk Amount"},     {11, "Fdbk Filt Freq"},    {15, "Fdbk Filt Reso"},
      {19, "Fdbk Filt Amnt"}, {23, "Dist Gain"},     {26, "Dist Gain LFO WF"},  {27, "Filt Freq"},
      {31, "Filt Reso"},     {34, "Filt Reso LFO WF"}, {35, "Filter Type"},    {36, "Master Volume"}};
  for (const auto& [i, n] : names) EXPECT_EQ(name_of(rig.param(i)), n) << i;
  EXPECT_EQ(rig.param(0).get_val(), 120);
  EXPECT_NEAR(rig.param(2).get_val(), 440, 1e-3);
  EXPECT_NEAR(rig.param(36).get_val(), 1, 1e-6);
  for (int bad : {37, -1, 1000}) EXPECT_THROW(rig.dsp.get_param_ref(bad), std::out_of_range) << bad;
}

TEST(GaspwellDsp, HostBlocksAreCutIntoSubBlocksOf64) {
  Rig rig;
  std::vector<float> in(200, 0.0f), l, r;
  const long before = rig.owner->get_nbr_sub_blocks();
  rig.render(l, r, in, in, 200);
  EXPECT_EQ(rig.owner->get_nbr_sub_blocks() - before, 4);
  EXPECT_EQ(rig.owner->get_last_sub_block_len(), 8);
}

TEST(GaspwellDsp, HostTempoIsFolded) {
  const struct {
    float bpm;
    double expect;
  } cases[] = {{30, 60},  {45, 90},   {500, 125}, {100, 100}, {0, 100},
               {-20, 100}, {NAN_F, 100}, {std::numeric_limits<float>::infinity(), 100}};
  Rig rig;
  for (const auto& c : cases) {
    rig.dsp.set_tempo(100);
    rig.dsp.set_tempo(c.bpm);
    EXPECT_NEAR(rig.param(0).get_val(), c.expect, 1e-3) << c.bpm;
  }
}

TEST(GaspwellDsp, RatesOutsideTheRangeAreRefused) {
  Rig rig(true, true, 48000);
  for (float bad : {0.0f, 22050.0f, 44099.0f, 400000.0f, NAN_F}) {
    rig.dsp.set_sample_freq(bad);
    EXPECT_EQ(rig.owner->get_sample_freq(), 48000) << bad;
    EXPECT_EQ(rig.owner->use_synth().use_voice(0).use_comb(0).get_sample_freq(), 48000) << bad;
  }
  const auto in = noise(1024);
  std::vector<float> l, r;
  rig.render(l, r, in, in);
  for (float x : l) ASSERT_TRUE(std::isfinite(x));
  EXPECT_GT(rms(l.data(), 1024), 0.01);
}

TEST(GaspwellDsp, NrpnsFrom37BindTheLfoPhases) {
  Rig rig;
  const rezi::MidiMgr::ParamMapping map = rig.host.midi.get_param_mapping();
  for (int k = 0; k < 8; ++k) {
    const long id = rezi::MidiMgr::encode_ctrl_id(99, 37 + k);
    const bool found = std::find(map.begin(), map.end(), std::make_pair(id, 37 + k)) != map.end();
    EXPECT_TRUE(found) << k;
  }
  const long id_45 = rezi::MidiMgr::encode_ctrl_id(99, 45);
  for (const auto& [id, param] : map) EXPECT_NE(id, id_45);
}

// The comb frequency's LFO parameter (0) leaves its swing to the core, the distortion gain's (5)
// and the feedback filter frequency's (6) work it out: three types.
template <class F>
void with_lfo(Rig& rig, int k, F f) {
  auto& lfo = rig.owner->use_full_lfo(k);
  if (k == 0) {
    f(dynamic_cast<CombStage::CombFreqParam&>(lfo));
  } else if (k == 5) {
    f(dynamic_cast<DistoStage::GainParam&>(lfo));
  } else {
    f(dynamic_cast<CombStage::FreqParam&>(lfo));
  }
}

TEST(GaspwellDsp, ScalarMessagesSetLfoPhases) {
  Rig rig, ref;
  for (Rig* r : {&rig, &ref}) r->param(4).set_val_norm(1.0f);  // Comb Freq LFO Amt
  const auto in = noise(4096, 5);
  std::vector<float> l, r, rl, rr;
  rig.render(l, r, in, in);
  ref.render(rl, rr, in, in);
  auto& lfo = dynamic_cast<CombStage::CombFreqParam&>(rig.owner->use_full_lfo(0));
  EXPECT_GT(lfo.use_lfo()._pos, 1.0);
  rig.dsp.send_scalar_msg(36, 0.5f);
  rig.dsp.send_scalar_msg(45, 0.5f);
  rig.render(l, r, in, in);
  ref.render(rl, rr, in, in);
  EXPECT_EQ(l, rl);
  rig.dsp.send_scalar_msg(37, 1.0f);
  std::vector<float> one(64, 0.0f);
  rig.render(l, r, one, one, 64);
  EXPECT_NEAR(lfo.use_lfo()._pos, 64 * 16.0 / 22050, 1e-9);  // from phase 0, one sub-block on
}

// An LFO at rest (no depth) takes a phase asked of it at the next sub-block too, though its
// stage skips the ticks of parameters that rest: the comb's frequency LFO, the distortion
// gain's and the filter's frequency LFO.
TEST(GaspwellDsp, ARestingLfoTakesItsPhase) {
  for (const int k : {0, 5, 6}) {
    Rig rig;
    const auto in = noise(1024, 5);
    std::vector<float> l, r;
    rig.render(l, r, in, in);
    with_lfo(rig, k, [&](auto& lfo) {
      ASSERT_TRUE(lfo.is_resting()) << k;
      rig.dsp.send_scalar_msg(GaspwellDsp::SCALAR_LFO_BASE + k, 0.25f);
      std::vector<float> one(64, 0.0f);
      rig.render(l, r, one, one, 64);
      EXPECT_DOUBLE_EQ(lfo.use_lfo()._pos, 4.0) << k;
    });
  }
}

TEST(GaspwellDsp, ClassicAndMidiCombsRingAtTheirPitch) {
  for (double mode : {0.0, 1.0}) {
    Rig rig;
    rig.param(1).set_val(mode);
    rig.param(7).set_val(0.8);   // Fdbk Amount
    rig.param(19).set_val(0.0);  // Fdbk Filt Amnt: a flat feedback path
    std::vector<float> warm(1024, 0.0f), l, r;
    rig.render(l, r, warm, warm);
    if (mode == 1.0) rig.midi.do_send_midi_note_on(3, 57, 57.0f, 0, 1, false);
    rig.render(l, r, warm, warm);
    std::vector<float> click(8192, 0.0f);
    click[0] = 0.25f;
    rig.render(l, r, click, click);
    const double f = mode == 0.0 ? 440 : 220;
    const double coarse = peak_freq(l, 100, 1.4 * f, 3);
    EXPECT_NEAR(peak_freq(l, coarse - 3, coarse + 3, 0.25), f, 0.5) << mode;
    EXPECT_EQ(l, r);
  }
}

TEST(GaspwellDsp, TimeStampsBeforeTheBlockLandAtFrame0) {
  Rig a, b;
  for (Rig* r : {&a, &b}) {
    r->param(1).set_val(2);   // MIDI Poly
    r->param(7).set_val(0.0);  // no feedback: the note passes its input
  }
  const std::vector<float> in(64, 0.5f);
  std::vector<float> l, r, bl, br;
  a.render(l, r, in, in);
  b.render(bl, br, in, in);
  EXPECT_LT(rms(l.data(), 64), 1e-9);  // no note, no sound in "MIDI Poly"
  a.midi.do_set_time_stamp(-5);
  b.midi.do_set_time_stamp(0);
  EXPECT_EQ(a.midi.do_send_midi_note_on(0, 69, 69, 0, 1, false), 1);
  b.midi.do_send_midi_note_on(0, 69, 69, 0, 1, false);
  a.render(l, r, in, in);
  b.render(bl, br, in, in);
  EXPECT_EQ(l, bl);
  EXPECT_GT(rms(l.data(), 64), 0.01);
}

TEST(GaspwellDsp, NotesOfTheBlockThatHonoursAClearAreKept) {
  Rig rig;
  rig.param(1).set_val(2);  // MIDI Poly
  const std::vector<float> in(256, 0.5f);
  std::vector<float> l, r;
  rig.render(l, r, in, in);
  // A transport start: the host clears and sends the first note of the song for the same block.
  rig.dsp.clear_buffers();
  rig.midi.do_set_time_stamp(32);
  rig.midi.do_send_midi_note_on(0, 69, 69, 0, 1, false);
  rig.render(l, r, in, in, 256);
  EXPECT_TRUE(rig.owner->use_synth().use_voice(0).is_active());
  EXPECT_LT(rms(l.data(), 32), 1e-9);
  EXPECT_GT(rms(&l[64], 192), 0.01);
}

TEST(GaspwellDsp, ChannelRoadsAndMixMode) {
  const auto in_l = sine(440, 1024, 0.3), in_r = noise(1024, 9);
  std::vector<float> half(1024);
  for (std::size_t i = 0; i < half.size(); ++i) half[i] = 0.5f * (in_l[i] + in_r[i]);
  // A mono output gets the average of a stereo input; the right output is not written.
  Rig mono(true, false), mono_ref(false, false);
  std::vector<float> l, r(1024, 7.0f), rl, rr;
  mono.render(l, r, in_l, in_r);
  EXPECT_EQ(r[0], 7.0f);
  mono_ref.render(rl, rr, half, half);
  EXPECT_EQ(l, rl);
  // A left-only input feeds both channels.
  Rig left(false, true), both(true, true);
  left.render(l, r, in_l, in_r);
  both.render(rl, rr, in_l, in_l);
  EXPECT_EQ(l, rl);
  EXPECT_EQ(r, rr);
  EXPECT_EQ(l, r);
  // Mix mode adds to what the destination holds.
  Rig mix, rep;
  std::vector<float> ml(1024, 1.0f), mr(1024, 1.0f);
  mix.render(ml, mr, in_l, in_r, 512, true);
  rep.render(rl, rr, in_l, in_r);
  for (std::size_t i = 0; i < 1024; ++i) ASSERT_FLOAT_EQ(ml[i], 1.0f + rl[i]) << i;
}

// The output written over the host's buffers at every block length, short ones (taken in
// line) and long ones alike: the frames the mix mode adds to silence, the right output of a
// mono road left as it was.
TEST(GaspwellDsp, ReplacingWritesTheMixOfEveryBlockLength) {
  const auto in_l = noise(1200, 4), in_r = sine(330, 1200, 0.4);
  for (const bool stereo : {true, false}) {
    for (const long blk : {1L, 3L, 4L, 5L, 7L, 8L, 16L, 17L, 64L, 68L, 512L}) {
      Rig rep(true, stereo), mix(true, stereo);
      for (Rig* rig : {&rep, &mix}) {
        rig->param(1).set_val(2);  // MIDI Poly: two notes, run side by side
        rig->midi.do_send_midi_note_on(0, 57, 57, 0, 1, false);
        rig->midi.do_send_midi_note_on(0, 64, 64, 0, 0.8f, false);
      }
      std::vector<float> l, r(in_l.size(), 7.0f), ml(in_l.size(), 0.0f), mr(in_l.size(), 0.0f);
      rep.render(l, r, in_l, in_r, blk);
      mix.render(ml, mr, in_l, in_r, blk, true);
      EXPECT_GT(rms(&l[600], 600), 0.01) << blk;
      EXPECT_EQ(l, ml) << stereo << " " << blk;
      if (stereo) {
        EXPECT_EQ(r, mr) << blk;
      } else {
        EXPECT_TRUE(std::all_of(r.begin(), r.end(), [](float x) { return x == 7.0f; })) << blk;
      }
    }
  }
}

// A sub-block's buffers cleared and copied at every length a sub-block takes, one channel and
// two: the first n frames written, none after them (4 to 8 frames are written as two spans of
// four, which must neither leave a gap nor reach past the block), a second channel left alone
// where only one is asked for.
TEST(GaspwellDsp, ShortBlockClearsAndCopiesExactlyTheirFrames) {
  constexpr long LEN = 24;
  for (const int c : {1, 2}) {
    for (long n = 0; n <= 20; ++n) {
      SCOPED_TRACE(testing::Message() << c << " channels, " << n << " frames");
      std::vector<float> a(LEN, 7.0f), b(LEN, 7.0f), sa(LEN), sb(LEN);
      for (long i = 0; i < LEN; ++i) {
        sa[std::size_t(i)] = float(i + 1);
        sb[std::size_t(i)] = float(-i - 1);
      }
      float* const d[2] = {a.data(), b.data()};
      const float* const s[2] = {sa.data(), sb.data()};
      short_block::copy(d, s, c, n);
      for (long i = 0; i < LEN; ++i) {
        const auto k = std::size_t(i);
        ASSERT_EQ(a[k], i < n ? sa[k] : 7.0f) << "copy, left, frame " << i;
        ASSERT_EQ(b[k], i < n && c == 2 ? sb[k] : 7.0f) << "copy, right, frame " << i;
      }
      short_block::zero(d, c, n);
      for (long i = 0; i < LEN; ++i) {
        const auto k = std::size_t(i);
        ASSERT_EQ(a[k], i < n ? 0.0f : 7.0f) << "zero, left, frame " << i;
        ASSERT_EQ(b[k], i < n && c == 2 ? 0.0f : 7.0f) << "zero, right, frame " << i;
      }
    }
  }
}

TEST(GaspwellDsp, ProgramsStoreThe37ValuesAndReadOutsideSlotsSafely) {
  Rig rig, other;
  rig.param(2).set_val(1000);
  rig.param(35).set_val(2);
  rezi::ProgramSlot p;
  rig.dsp.do_get_program(p);
  ASSERT_EQ(p.get_nbr_param(), 37);
  other.dsp.do_set_program(p);
  for (int i = 0; i < 37; ++i) EXPECT_EQ(other.param(i).get_val_norm(), rig.param(i).get_val_norm()) << i;
  // The same program again notifies no parameter.
  Counter counter;
  std::vector<rezi::NotifiedInterface*> saved;
  for (int i = 0; i < 37; ++i) {
    saved.push_back(other.param(i).get_notified());
    other.param(i).set_notified(&counter);
  }
  other.dsp.do_set_program(p);
  EXPECT_EQ(counter.count, 0);
  for (int i = 0; i < 37; ++i) other.param(i).set_notified(saved[std::size_t(i)]);
  // NaN skipped, others clamped; a short or long slot is read within what it holds.
  rezi::ProgramSlot bad = p;
  bad.set_param(2, NAN_F);
  bad.set_param(7, 1.5f);
  bad.set_param(23, -3.0f);
  other.dsp.do_set_program(bad);
  EXPECT_EQ(other.param(2).get_val_norm(), p.get_param(2));
  EXPECT_EQ(other.param(7).get_val_norm(), 1.0f);
  EXPECT_EQ(other.param(23).get_val_norm(), 0.0f);
  for (int n : {0, 5, 80}) {
    rezi::ProgramSlot s;
    s.set_nbr_param(n);
    for (int i = 0; i < n; ++i) s.set_param(i, 0.25f);
    other.dsp.do_set_program(s);
    EXPECT_EQ(other.param(4).get_val_norm(), n > 4 ? 0.25f : p.get_param(4) == 0.25f ? 0.25f : other.param(4).get_val_norm());
  }
}

TEST(GaspwellDsp, RenderingAllocatesNothing) {
  Rig rig;
  rig.param(1).set_val(2);
  rig.param(4).set_val_norm(0.7f);
  const auto in = noise(1000, 3);
  std::vector<float> l(in.size()), r(in.size());
  float* dst[2] = {l.data(), r.data()};
  const float* src[2] = {in.data(), in.data()};
  rig.dsp.do_process_replacing(dst, src, 1000, false);
  zolt::test::AllocCounter counter;
  rig.dsp.clear_buffers();
  rig.dsp.set_tempo(97);
  rig.dsp.send_scalar_msg(40, 0.3f);
  rig.param(27).set_val_norm(0.2f);
  for (int k = 0; k < 12; ++k) rig.midi.do_send_midi_note_on(k % 3, 50 + k, float(50 + k), 0.01f, 1, false);
  rig.midi.do_send_midi_pitch_bend(1, 2);
  rig.dsp.do_process_replacing(dst, src, 1000, false);
  rig.midi.do_send_midi_note_off(0, 50, 0);
  rig.param(1).set_val(1);
  rig.dsp.do_process_mix(dst, src, 1000, false);
  EXPECT_EQ(counter.count(), 0);
}

// A NaN that reaches the DSP object (past the adapters' input guard) poisons the comb for good
// and the shaper turns it into +1: the block it falls in stays finite, and from the next host
// block on the effect sounds as the same input without it.
TEST(GaspwellDsp, ANonFiniteCombIsClearedAtTheNextBlock) {
  Rig clean, hit;
  for (Rig* r : {&clean, &hit}) r->param(7).set_val(0.0);  // no feedback: the line alone keeps it
  const std::vector<float> in = sine(440, 4096);
  std::vector<float> bad = in;
  bad[1000] = NAN_F;
  std::vector<float> cl, cr, hl, hr;
  clean.render(cl, cr, in, in);
  hit.render(hl, hr, bad, bad);
  for (float x : hl) ASSERT_TRUE(std::isfinite(x));
  for (int b = 0; b < 4; ++b) {
    clean.render(cl, cr, in, in);
    hit.render(hl, hr, in, in);
  }
  float diff = 0;
  for (std::size_t i = 0; i < cl.size(); ++i) diff = std::max(diff, std::fabs(cl[i] - hl[i]));
  EXPECT_LE(diff, 1e-3f * *std::max_element(cl.begin(), cl.end()));
}

// The sub-block's look for a non-finite sample, its own road at 9 to 16 stereo frames, against
// rezi's general look on the same buffers: every length up to 64 frames, one channel or two, a
// NaN or an infinity at each frame of either channel or none (the samples finite and of every
// size), the same answer and the same buffers after (cleared on a find).
TEST(GaspwellDsp, TheSubBlockLookForANonFiniteSampleIsTheGeneralOnes) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> base(2 * 64);
  for (std::size_t i = 0; i < base.size(); ++i) {
    base[i] = std::ldexp(float(int(i % 7) - 3) * 0.3f, int(i * 37 % 250) - 125);  // up to near the largest float
  }
  for (int c = 1; c <= 2; ++c) {
    for (long n = 1; n <= 64; ++n) {
      for (long at = -1; at < c * n; ++at) {
        for (const float bad : {NAN_F, -inf}) {
          std::vector<float> a = base;
          if (at >= 0) a[std::size_t((at % c) * 64 + at / c)] = bad;
          std::vector<float> b = a;
          float* const da[2] = {a.data(), a.data() + 64};
          float* const db[2] = {b.data(), b.data() + 64};
          ASSERT_EQ(short_block::silence_non_finite(da, c, n), rezi::silence_non_finite_in(db, c, n))
              << c << " " << n << " " << at;
          ASSERT_EQ(a, b) << c << " " << n << " " << at;
          if (at < 0) break;
        }
      }
    }
  }
}
