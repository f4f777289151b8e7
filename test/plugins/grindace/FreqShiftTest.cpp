#include "grindace/DistoDspFreqShift2.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "FreqShiftTestSupport.h"
#include "GrindaceTestSupport.h"
#include "grindace/DistType.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/WshpTable.h"
#include "dsp/PolyphaseIir2Designer.h"
#include "support/AllocCounter.h"

// An algorithm that keeps the bias for itself.
struct BiasKeeper : grtest::IdentityAlgo {};
template <>
struct FreqShiftFromAddParam<BiasKeeper> {
  static constexpr bool value = true;
};

namespace {

using grtest::expect_same_state;

using grtest::IdentityAlgo;
using grtest::TanhAlgo;

using grtest::start;

std::vector<float> run(FreqShifter& s, const std::vector<float>& in) {
  std::vector<float> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    out[i] = s.process_sample(in[i]);
  }
  return out;
}

// Level of freq over the settled second half.
double level(const std::vector<float>& x, double freq, double fs) {
  const long h = long(x.size() / 2);
  return dsptest::tone_amp(x.data() + h, h, freq, fs);
}

TEST(FreqShifter, MovesASineUpOrDownByTheOscillatorFrequency) {
  struct Case {
    float osc;
    float cut;
    double wanted;
    double amp;
    double residue;
  };
  const Case cases[] = {{300, 20, 1300, 1.0, 700}, {-300, 300, 700, 0.996, 1300}};
  const double fs = 44100;
  const auto in = dsptest::make_sine(1000, fs, 88200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.osc);
    FreqShifter s;
    s.set_shift(c.osc, c.cut);
    const auto out = run(s, in);
    const auto peak = grtest::find_peak(std::vector<float>(out.begin() + 44100, out.end()), fs, 100, 5000, 0.1);
    EXPECT_NEAR(peak.freq, c.wanted, 1.0);
    EXPECT_NEAR(level(out, c.wanted, fs), c.amp, 0.003);
    EXPECT_NEAR(dsptest::to_db(level(out, c.residue, fs) / level(out, c.wanted, fs)), -52, 3);
  }
}

TEST(FreqShifter, FirstSampleIsZeroAndAtZeroHertzItIsTheDelayedChain) {
  FreqShifter s;
  EXPECT_EQ(s.process_sample(0.8f), 0.0f);
  // 0 Hz, vector (1, 0), identity pre-filter: the level of a sine stays.
  FreqShifter t;
  const auto out = run(t, dsptest::make_sine(2000, 44100, 44100, 0.5));
  EXPECT_NEAR(level(out, 2000, 44100), 0.5, 1e-3);
}

// The splitter's coefficients are designed once per process: the first shifter and every later
// one split noise as a splitter given a fresh design does, bit for bit.
TEST(FreqShifter, EveryShifterSplitsAsAFreshlyDesignedSplitter) {
  std::vector<double> coefs;
  dsp::PolyphaseIir2Designer::compute_coefs(coefs, 40.0, 0.001);
  coefs.resize(FreqShifter::NBR_COEFS, 0.0);
  const auto in = dsptest::noise(4096, 11);
  for (int n = 0; n < 3; ++n) {
    FreqShifter s;
    FreqShifter::Phase90 plain;
    plain.set_coefs(coefs);
    for (size_t i = 0; i < in.size(); ++i) {
      float a0, b0, a1, b1;
      s._phase90.process_sample(a0, b0, in[i]);
      plain.process_sample(a1, b1, in[i]);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(a0), std::bit_cast<std::uint32_t>(a1)) << "shifter " << n << ", sample " << i;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(b0), std::bit_cast<std::uint32_t>(b1)) << "shifter " << n << ", sample " << i;
    }
  }
}

// Four shifters as one block against each alone through process_sample, bit for bit, output
// and memories: lengths below and above a vector of four and the longest run, with events
// between blocks: a retune of one shifter, a flush that leaves a section's input memory apart
// from the output memory before it, and a sample on one shifter alone, which puts the four at
// different parities (the pairs' form) until a second one brings them back.
TEST(FreqShifter, FourAsOneBlockAreEachAloneBitForBit) {
  enum class Event { NONE, RETUNE, FLUSH, ALONE };
  struct Round {
    long n;
    Event event;
  };
  const long max = FreqShifter::MAX_CHUNK;
  const Round rounds[] = {{1, Event::NONE},      {2, Event::NONE},      {3, Event::RETUNE},   {4, Event::NONE},
                          {5, Event::FLUSH},     {7, Event::NONE},      {24, Event::ALONE},   {13, Event::NONE},
                          {9, Event::ALONE},     {max - 1, Event::NONE}, {max, Event::FLUSH}, {max + 1, Event::RETUNE},
                          {2 * max + 45, Event::NONE}, {6, Event::FLUSH}, {11, Event::NONE}};
  FreqShifter quad[4], ref[4];
  for (int k = 0; k < 4; ++k) {
    for (FreqShifter* s : {&quad[k], &ref[k]}) {
      s->set_sample_freq(44100);
      s->set_shift(-150.0f + 170.0f * float(k), 20.0f + 40.0f * float(k));
    }
  }
  std::vector<float> in[4];
  for (int k = 0; k < 4; ++k) in[k] = dsptest::noise(1200, 61 + unsigned(k));
  // Where each shifter's stream is: shifter 1 runs a sample ahead after each lone sample.
  std::size_t pos[4] = {0, 0, 0, 0};
  for (std::size_t r = 0; r < std::size(rounds); ++r) {
    const Round& c = rounds[r];
    SCOPED_TRACE(testing::Message() << "round " << r << ", " << c.n << " samples");
    switch (c.event) {
      case Event::RETUNE:
        for (FreqShifter* s : {&quad[2], &ref[2]}) s->set_shift(410.0f + float(r), 90.0f);
        break;
      case Event::FLUSH:
        // A denormal in the output memories of section 2 of each chain is flushed there, while
        // the next section still holds it as its input.
        for (int k = 0; k < 4; ++k) {
          for (FreqShifter* s : {&quad[k], &ref[k]}) {
            for (int st : {2, FreqShifter::Phase90::nbr_chain + 2}) {
              s->_phase90.use_mem_y(st)[0] = 1e-39f;
              s->_phase90.use_mem_y(st)[1] = -1e-39f;
            }
            s->kill_denormal();
          }
        }
        break;
      case Event::ALONE:
        EXPECT_EQ(quad[1].process_sample(in[1][pos[1]]), ref[1].process_sample(in[1][pos[1]]));
        ++pos[1];
        break;
      case Event::NONE: break;
    }
    ASSERT_EQ(FreqShifter::Phase90::same_parity(quad[0]._phase90, quad[1]._phase90), pos[0] % 2 == pos[1] % 2);
    std::vector<float> want[4];
    for (int k = 0; k < 4; ++k) {
      want[k].assign(in[k].begin() + long(pos[k]), in[k].begin() + long(pos[k] + std::size_t(c.n)));
      for (float& x : want[k]) x = ref[k].process_sample(x);
    }
    // Shifters 0 and 2 in place, 1 and 3 into buffers of their own.
    std::vector<float> out1(std::size_t(c.n)), out3(std::size_t(c.n));
    FreqShifter* const sh[4] = {&quad[0], &quad[1], &quad[2], &quad[3]};
    const float* const src[4] = {&in[0][pos[0]], &in[1][pos[1]], &in[2][pos[2]], &in[3][pos[3]]};
    float* const dst[4] = {&in[0][pos[0]], out1.data(), &in[2][pos[2]], out3.data()};
    FreqShifter::process_block_quad(sh, dst, src, c.n);
    std::copy(out1.begin(), out1.end(), in[1].begin() + long(pos[1]));
    std::copy(out3.begin(), out3.end(), in[3].begin() + long(pos[3]));
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(std::memcmp(&in[k][pos[k]], want[k].data(), want[k].size() * sizeof(float)), 0) << "shifter " << k;
      pos[k] += std::size_t(c.n);
    }
  }
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(testing::Message() << "shifter " << k);
    EXPECT_GT(dsptest::rms(in[k].data() + pos[k] / 2, long(pos[k] / 2)), 0.05);
    for (int st = 0; st < FreqShifter::NBR_COEFS; ++st) {
      EXPECT_EQ(std::memcmp(quad[k]._phase90.use_mem_x(st), ref[k]._phase90.use_mem_x(st), 2 * sizeof(float)), 0);
      EXPECT_EQ(std::memcmp(quad[k]._phase90.use_mem_y(st), ref[k]._phase90.use_mem_y(st), 2 * sizeof(float)), 0);
    }
    EXPECT_EQ(quad[k]._osc._x, ref[k]._osc._x);
    EXPECT_EQ(quad[k]._osc._y, ref[k]._osc._y);
  }
}

// Four oscillators renormalised as one vector against each alone, bit for bit: a vector grown
// or shrunk by the recursion's rounding, one whose squares underflow or overflow, a zero one and
// a NaN, each in every lane.
TEST(FreqShifter, FourRenormalisedAsOneAreEachAloneBitForBit) {
  struct Vec {
    float x;
    float y;
  };
  const Vec cases[] = {{0.99999f, 0.0012f}, {-0.6f, 0.80002f}, {1e-25f, -3e-24f}, {3e20f, 1e19f},
                       {0.0f, -0.0f},       {std::numeric_limits<float>::quiet_NaN(), 0.5f}};
  const int nbr = int(std::size(cases));
  for (int first = 0; first < nbr; ++first) {
    FreqShifter quad[4], ref[4];
    FreqShifter* const sh[4] = {&quad[0], &quad[1], &quad[2], &quad[3]};
    for (int k = 0; k < 4; ++k) {
      const Vec& v = cases[(first + k) % nbr];
      for (FreqShifter* s : {&quad[k], &ref[k]}) {
        s->_osc._x = v.x;
        s->_osc._y = v.y;
      }
      ref[k]._osc.normalize();
    }
    FreqShifter::normalize_quad(sh);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(testing::Message() << "case " << (first + k) % nbr << " in lane " << k);
      EXPECT_EQ(std::bit_cast<std::uint32_t>(quad[k]._osc._x), std::bit_cast<std::uint32_t>(ref[k]._osc._x));
      EXPECT_EQ(std::bit_cast<std::uint32_t>(quad[k]._osc._y), std::bit_cast<std::uint32_t>(ref[k]._osc._y));
    }
  }
}

TEST(DistoDspFreqShift2, BiasSetsTheShiftOnAnExponentialScale) {
  struct Case {
    float bias;
    double shift;
  };
  const Case cases[] = {{1, 2000}, {0.5f, 181.818}, {0.25f, 43.6824}, {0, 0}, {-0.5f, -18.1818}, {-1, -200}};
  const double fs = 44100;
  const auto in = dsptest::make_sine(1000, fs, 88200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bias);
    DistoDspFreqShift2<IdentityAlgo> w;
    start(w);
    static_cast<DistoDspInterface&>(w).set_bias(c.bias);
    // What reaches the algorithm: the first shifter's output.
    const auto moved = run(w.use_shifter_pre(), in);
    const std::vector<float> tail(moved.begin() + 44100, moved.end());
    const double f = 1000 + c.shift;
    const auto peak = grtest::find_peak(tail, fs, f - 50, f + 50, 0.01);
    EXPECT_NEAR(peak.freq, f, 0.05);
    EXPECT_NEAR(freq_shift_from_amount(c.bias), c.shift, 1e-3);
  }
}

TEST(DistoDspFreqShift2, AlgorithmKeepingTheBiasTakesTheShiftFromTheParameter) {
  struct Case {
    float param;
    double shift;
  };
  const double fs = 44100;
  const auto in = dsptest::make_sine(1000, fs, 88200);
  for (const Case& c : {Case{0, -200}, Case{0.5f, 0}, Case{1, 2000}}) {
    DistoDspFreqShift2<BiasKeeper> w;
    start(w);
    DistoDspInterface& d = w;
    d.set_additional_parameter(c.param);
    d.set_bias(0.375f);
    EXPECT_EQ(w.use_disto()._bias, 0.375f);
    EXPECT_EQ(w.use_disto()._param, -1.0f);  // never reached
    EXPECT_TRUE(d.has_bias());
    w.use_disto()._has_param = false;
    EXPECT_TRUE(d.has_additional_parameter());
    const auto moved = run(w.use_shifter_pre(), in);
    const std::vector<float> tail(moved.begin() + 44100, moved.end());
    EXPECT_NEAR(grtest::find_peak(tail, fs, 700, 3100, 0.01).freq, 1000 + c.shift, 0.05) << c.param;
  }
}

TEST(DistoDspFreqShift2, IdentityRoundTripReturnsTheInputFrequency) {
  const double fs = 44100;
  for (float bias : {0.5f, 0.25f, -1.0f}) {  // cut-offs well away from the tone
    DistoDspFreqShift2<IdentityAlgo> w;
    start(w);
    DistoDspInterface& d = w;
    d.set_pre_gain(1);
    d.set_bias(bias);
    const auto out = grtest::render(w, dsptest::make_sine(1000, fs, 88200, 0.5));
    EXPECT_NEAR(level(out, 1000, fs), 0.5, 0.01) << bias;
  }
}

TEST(DistoDspFreqShift2, OddHarmonicsOfAClipperLandOffTheSeries) {
  // "Odd Soft Clip" driven hard: the clipper's 3rd-order product comes back at 3 f0 + 2 f, not
  // at 3 f0, while the fundamental returns to f0.
  const double fs = 44100;
  const double f0 = 1000;
  DistoDspFreqShift2<DistoDspWshp<WshpTable<32, DistType::FncTubeLog>>> w;
  start(w);
  DistoDspInterface& d = w;
  d.set_pre_gain(10);
  d.set_bias(0.5f);
  const double f = freq_shift_from_amount(0.5f);
  const auto out = grtest::render(w, dsptest::make_sine(f0, fs, 88200, 0.8));
  const std::vector<float> tail(out.begin() + 44100, out.end());
  EXPECT_NEAR(grtest::find_peak(tail, fs, 500, 1500, 0.5).freq, f0, 1.0);
  const double third = level(out, 3 * f0 + 2 * f, fs);
  EXPECT_GT(third, 0.05);
  EXPECT_GT(dsptest::to_db(third / level(out, 3 * f0, fs)), 30);
}

TEST(DistoDspFreqShift2, SampleRateChangeKeepsTheShiftInHertz) {
  DistoDspFreqShift2<IdentityAlgo> w;
  start(w);
  DistoDspInterface& d = w;
  d.set_bias(0.5f);
  d.set_sample_freq(96000);
  EXPECT_EQ(w.use_disto()._fs, 96000.0f);
  const auto moved = run(w.use_shifter_pre(), dsptest::make_sine(1000, 96000, 192000));
  const std::vector<float> tail(moved.begin() + 96000, moved.end());
  EXPECT_NEAR(grtest::find_peak(tail, 96000, 1100, 1300, 0.01).freq, 1181.818, 0.05);
}

TEST(DistoDspFreqShift2, ParametersGoToTheAlgorithmExceptTheBias) {
  DistoDspFreqShift2<IdentityAlgo> w;
  DistoDspInterface& d = w;
  d.set_pre_gain(3);
  d.set_additional_parameter(0.25f);
  d.set_bias(0.75f);
  d.update();
  EXPECT_EQ(w.use_disto()._pre_gain, 3.0f);
  EXPECT_EQ(w.use_disto()._param, 0.25f);
  EXPECT_EQ(w.use_disto()._bias, 0.0f);
  EXPECT_EQ(w.use_disto()._nbr_update, 1);
  EXPECT_TRUE(d.has_bias());
  EXPECT_TRUE(d.has_additional_parameter());
  w.use_disto()._has_param = false;
  EXPECT_FALSE(d.has_additional_parameter());
}

TEST(DistoDspFreqShift2, BlockFlushesAndRenormalisesEvenWithoutSamples) {
  DistoDspFreqShift2<IdentityAlgo> w;
  start(w);
  DistoDspInterface& d = w;
  d.set_bias(0.3f);
  grtest::render(w, dsptest::noise(300, 2));
  auto& post = w.use_shifter_post();
  auto& pre = w.use_shifter_pre();
  float* fy = post._filter.use_filter().use_mem_y();
  fy[0] = 1e-40f;
  fy[1] = -0.0f;
  post._phase90.use_mem_y(0)[0] = 1e-40f;
  post._phase90.use_mem_y(7)[1] = 1e-30f;
  post._phase90.use_mem_x(3)[0] = 1e-40f;
  pre._osc._x = 0.6f * 1.001f;
  pre._osc._y = 0.8f * 1.001f;
  post._osc._x = -0.6f * 1.001f;
  post._osc._y = 0.8f * 1.001f;
  float dummy = 3;
  d.process_block(&dummy, &dummy, 0);
  EXPECT_EQ(dummy, 3.0f);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(fy[0]), 0u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(fy[1]), 0u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(post._phase90.use_mem_y(0)[0]), 0u);
  EXPECT_EQ(post._phase90.use_mem_y(7)[1], 1e-30f);
  EXPECT_EQ(post._phase90.use_mem_x(3)[0], 1e-40f);
  EXPECT_FLOAT_EQ(pre._osc._x, 0.6f);
  EXPECT_FLOAT_EQ(pre._osc._y, 0.8f);
  EXPECT_FLOAT_EQ(post._osc._x, -0.6f);
  EXPECT_FLOAT_EQ(post._osc._y, 0.8f);
}

TEST(DistoDspFreqShift2, BlockEqualsPerSampleAndInPlaceEqualsTwoBuffers) {
  DistoDspFreqShift2<TanhAlgo> a, b, c;
  for (auto* w : {&a, &b, &c}) {
    start(*w);
    w->set_pre_gain(4);
    w->set_bias(0.6f);
  }
  const auto in = dsptest::noise(700, 5);
  const auto ya = grtest::render(a, in);
  auto yb = in;
  static_cast<DistoDspInterface&>(b).process_block(yb.data(), long(yb.size()));
  EXPECT_EQ(std::memcmp(ya.data(), yb.data(), ya.size() * sizeof(float)), 0);
  // One block is the per-sample path between the flush and the renormalisation.
  std::vector<float> yc(in.size());
  DistoDspInterface& ic = c;
  for (size_t i = 0; i < in.size(); ++i) {
    yc[i] = ic.process_sample(in[i]);
  }
  EXPECT_EQ(std::memcmp(ya.data(), yc.data(), ya.size() * sizeof(float)), 0);
  // Tube form and plain form agree when the algorithm's two forms do (pre-gain 1).
  DistoDspFreqShift2<IdentityAlgo> p, q;
  for (auto* w : {&p, &q}) {
    start(*w);
    w->set_pre_gain(1);
    w->set_bias(0.2f);
  }
  for (float x : in) {
    EXPECT_EQ(static_cast<DistoDspInterface&>(p).process_sample(x),
              static_cast<DistoDspInterface&>(q).process_sample_tube(x));
  }
}

// A shaper between the shifters takes each run through its block form (four samples to a
// vector): one, two and four processors at once against the sample path, bit for bit, each at
// its own drive and shift, in blocks below and above the vector path's shortest, with and
// without a remainder of four.
TEST(DistoDspFreqShift2, ShaperRunsAsBlocksGiveTheSamplePath) {
  using Shift = DistoDspFreqShift2<DistoDspWshp<WshpTableAsym<-12, 12, DistType::FncTubeAsym1>>>;
  Shift d[4], ref[4];
  for (int k = 0; k < 4; ++k) {
    for (Shift* w : {&d[k], &ref[k]}) {
      start(*w);
      w->set_pre_gain(2.0f + 3.0f * float(k));
      w->set_bias(0.5f - 0.3f * float(k));
      w->update();
    }
  }
  std::vector<float> y[4], r[4];
  for (int k = 0; k < 4; ++k) y[k] = r[k] = dsptest::noise(6000, 31 + unsigned(k));
  const long len_arr[] = {64, 7, 30, 128, 3, 25, 101};
  std::size_t pos = 0;
  for (int round = 0; pos + 128 <= y[0].size(); ++round) {
    const long n = len_arr[round % std::size(len_arr)];
    float* const p[4] = {&y[0][pos], &y[1][pos], &y[2][pos], &y[3][pos]};
    DistoDspInterface* const q[4] = {&d[0], &d[1], &d[2], &d[3]};
    switch (round % 3) {
      case 0: DistoDspInterface::process_block_quad(q, p, n); break;
      case 1:
        q[0]->process_block_pair(*q[1], p[0], p[1], n);
        q[2]->process_block_pair(*q[3], p[2], p[3], n);
        break;
      default:
        for (int k = 0; k < 4; ++k) q[k]->process_block(p[k], n);
    }
    for (int k = 0; k < 4; ++k) {
      DistoDspInterface& s = ref[k];
      for (long i = 0; i < n; ++i) r[k][pos + std::size_t(i)] = s.process_sample(r[k][pos + std::size_t(i)]);
      // A block flushes the post-shifter and renormalises both oscillators at its end.
      s.process_block(&r[k][pos], 0);
    }
    pos += std::size_t(n);
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(std::memcmp(y[k].data(), r[k].data(), pos * sizeof(float)), 0) << "processor " << k;
    EXPECT_GT(dsptest::rms(y[k].data(), long(pos)), 0.05) << "processor " << k;
  }
}

// Blocks of four run after one another keep the shifters' state in lanes; everything else that
// reaches a shifter must find it in place. Against each processor alone, bit for bit in output
// and (at the end) in every memory, runs of blocks of four with, between them: a lone block
// on one processor (an odd one puts it a sample ahead until a second one), samples through one
// processor's sample form, a retune, a clear after a NaN, a look at the state (with the
// block's flush seeded into it), the four in another order, and blocks of no samples; the
// lengths run short and long blocks after one another, the splitters stepped in place or in
// registers.
TEST(DistoDspFreqShift2, FourKeptAsLanesAcrossBlocksAreEachAloneBitForBit) {
  using Shift = DistoDspFreqShift2<TanhAlgo>;
  enum class Event { NONE, ALONE, SAMPLES, RETUNE, CLEAR, LOOK, REORDER };
  struct Round {
    long n;
    Event event;
  };
  const long max = FreqShifter::MAX_CHUNK;
  const long reg = FreqShifterQuad::MIN_REGISTER_LEN;  // the first length stepped in registers
  const Round rounds[] = {{5, Event::NONE},   {8, Event::NONE},    {0, Event::NONE},      {max + 3, Event::NONE},
                          {reg - 1, Event::NONE}, {reg, Event::LOOK}, {reg - 1, Event::LOOK},
                          {7, Event::ALONE},  {9, Event::NONE},    {6, Event::ALONE},     {4, Event::NONE},
                          {3, Event::RETUNE}, {1, Event::NONE},    {6, Event::SAMPLES},   {7, Event::SAMPLES},    {11, Event::CLEAR},    {2, Event::NONE},
                          {13, Event::LOOK},  {5, Event::NONE},    {9, Event::REORDER},   {max, Event::NONE},
                          {0, Event::LOOK},   {17, Event::NONE}};
  Shift d[4], ref[4];
  for (int k = 0; k < 4; ++k) {
    for (Shift* w : {&d[k], &ref[k]}) {
      start(*w);
      w->set_pre_gain(1.5f + float(k));
      w->set_bias(0.45f - 0.3f * float(k));
      w->update();
    }
  }
  std::vector<float> y[4], r[4];
  for (int k = 0; k < 4; ++k) y[k] = r[k] = dsptest::noise(1000, 71 + unsigned(k));
  std::size_t pos[4] = {0, 0, 0, 0};
  int order[4] = {0, 1, 2, 3};
  // n samples of processor k through its own block, in both sets.
  auto alone = [&](int k, long n) {
    static_cast<DistoDspInterface&>(d[k]).process_block(&y[k][pos[k]], n);
    static_cast<DistoDspInterface&>(ref[k]).process_block(&r[k][pos[k]], n);
    pos[k] += std::size_t(n);
  };
  for (std::size_t i = 0; i < std::size(rounds); ++i) {
    const Round& c = rounds[i];
    SCOPED_TRACE(testing::Message() << "round " << i << ", " << c.n << " samples");
    switch (c.event) {
      case Event::ALONE: alone(1, (i % 2 == 0) ? 3 : 5); break;
      case Event::SAMPLES:
        for (int j = 0; j < 2; ++j, ++pos[0]) {
          y[0][pos[0]] = static_cast<DistoDspInterface&>(d[0]).process_sample(y[0][pos[0]]);
          r[0][pos[0]] = static_cast<DistoDspInterface&>(ref[0]).process_sample(r[0][pos[0]]);
        }
        break;
      case Event::RETUNE:
        for (Shift* w : {&d[2], &ref[2]}) {
          w->set_bias(-0.7f);
          w->update();
        }
        break;
      case Event::CLEAR:
        y[3][pos[3]] = r[3][pos[3]] = std::numeric_limits<float>::quiet_NaN();
        alone(3, 1);
        for (Shift* w : {&d[3], &ref[3]}) static_cast<DistoDspInterface&>(*w).clear_buffers();
        break;
      case Event::LOOK:
        // Read, then a denormal written for the next block's flush to find.
        for (Shift* w : {&d[0], &ref[0]}) w->use_shifter_post()._phase90.use_mem_y(1)[0] = 1e-39f;
        expect_same_state(d[0].use_shifter_pre(), ref[0].use_shifter_pre());
        break;
      case Event::REORDER:
        order[0] = 2;
        order[2] = 0;
        break;
      case Event::NONE: break;
    }
    float* p[4];
    DistoDspInterface* q[4];
    for (int j = 0; j < 4; ++j) {
      const int k = order[j];
      p[j] = &y[k][pos[k]];
      q[j] = &d[k];
      static_cast<DistoDspInterface&>(ref[k]).process_block(&r[k][pos[k]], c.n);
    }
    DistoDspInterface::process_block_quad(q, p, c.n);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(std::memcmp(&y[k][pos[k]], &r[k][pos[k]], std::size_t(c.n) * sizeof(float)), 0) << "processor " << k;
      pos[k] += std::size_t(c.n);
    }
  }
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(testing::Message() << "processor " << k);
    EXPECT_GT(dsptest::rms(&y[k][pos[k] - 150], 150), 0.05);  // after the clear
    expect_same_state(d[k].use_shifter_pre(), ref[k].use_shifter_pre());
    expect_same_state(d[k].use_shifter_post(), ref[k].use_shifter_post());
  }
}

// Four processors' block (eight's: two fours side by side) flushes each post-shifter as each
// processor's own block does, bit for bit in output and in every memory: the post-shifters'
// output memories seeded with denormals and -0 before blocks of no samples (the flush then left
// for the state's return), one sample, two, three, an odd length and one past a run, with the
// processors at one parity, processor 1 a sample ahead (its four goes alone), or the second four
// a sample ahead of the first (each four at a parity of its own). A short block's first steps
// flush the splitters, a longer one flushes them before it steps them in registers: each length
// that steps them differently is here, and the lengths on each side of that threshold.
TEST(DistoDspFreqShift2, FourOrEightAsOneBlockFlushAsEachAlone) {
  using Shift = DistoDspFreqShift2<TanhAlgo>;
  enum class Apart { NONE, ONE, SECOND_FOUR };
  struct Case {
    int nbr;
    long n;
    Apart apart;
  };
  const long max = FreqShifter::MAX_CHUNK;
  const long reg = FreqShifterQuad::MIN_REGISTER_LEN;
  const Case cases[] = {{4, 0, Apart::NONE},   {4, 0, Apart::ONE},  {4, 1, Apart::NONE},         {4, 1, Apart::ONE},
                        {4, 5, Apart::NONE},   {4, max + 3, Apart::NONE}, {4, 9, Apart::ONE},
                        {4, reg - 1, Apart::NONE}, {4, reg, Apart::NONE}, {8, reg - 1, Apart::SECOND_FOUR},
                        {8, reg, Apart::NONE},
                        {8, 0, Apart::NONE},   {8, 1, Apart::NONE}, {8, 2, Apart::SECOND_FOUR},  {8, 3, Apart::NONE},
                        {8, 1, Apart::SECOND_FOUR}, {8, 8, Apart::NONE}, {8, 7, Apart::ONE},     {8, max + 3, Apart::SECOND_FOUR}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nbr << " processors, " << c.n << " samples, apart " << int(c.apart));
    Shift d[8], ref[8];
    std::vector<float> y[8], r[8];
    for (int k = 0; k < c.nbr; ++k) {
      y[k] = r[k] = dsptest::noise(400, 17 + unsigned(k));
      const bool ahead = (c.apart == Apart::ONE && k == 1) || (c.apart == Apart::SECOND_FOUR && k >= 4);
      for (Shift* w : {&d[k], &ref[k]}) {
        start(*w);
        w->set_pre_gain(1.5f + float(k % 4));
        w->set_bias(0.4f - 0.25f * float(k % 4) + 0.05f * float(k / 4));
        w->update();
        DistoDspInterface& i = *w;
        for (int j = 0; j < 40 + (ahead ? 1 : 0); ++j) i.process_sample(0.3f);
        FreqShifter& post = w->use_shifter_post();
        post._filter.use_filter().use_mem_y()[0] = 1e-39f;
        post._filter.use_filter().use_mem_y()[1] = -0.0f;
        for (int st = 0; st < FreqShifter::NBR_COEFS; ++st) {
          post._phase90.use_mem_y(st)[0] = -1e-40f;
          post._phase90.use_mem_y(st)[1] = (st % 2 == 0) ? -0.0f : 2e-38f;
        }
      }
    }
    float* p[8];
    DistoDspInterface* q[8];
    for (int k = 0; k < 8; ++k) {
      p[k] = y[k].data();
      q[k] = &d[k];
    }
    if (c.nbr == 4) {
      DistoDspInterface::process_block_quad(q, p, c.n);
    } else {
      DistoDspInterface::process_block_octet(q, p, c.n);
    }
    for (int k = 0; k < c.nbr; ++k) {
      SCOPED_TRACE(testing::Message() << "processor " << k);
      static_cast<DistoDspInterface&>(ref[k]).process_block(r[k].data(), c.n);
      EXPECT_EQ(std::memcmp(y[k].data(), r[k].data(), y[k].size() * sizeof(float)), 0);
      expect_same_state(d[k].use_shifter_post(), ref[k].use_shifter_post());
      expect_same_state(d[k].use_shifter_pre(), ref[k].use_shifter_pre());
    }
  }
}

TEST(DistoDspFreqShift2, ClearingDropsANaNAndRestartsTheShifters) {
  DistoDspFreqShift2<TanhAlgo> used, fresh;
  for (auto* w : {&used, &fresh}) {
    start(*w);
    w->set_pre_gain(2);
    w->set_bias(0.4f);
  }
  grtest::render(used, dsptest::noise(500, 9));
  grtest::render(used, std::vector<float>(3, std::numeric_limits<float>::quiet_NaN()));
  static_cast<DistoDspInterface&>(used).clear_buffers();
  const auto in = dsptest::make_sine(500, 44100, 1000, 0.5);
  const auto out = grtest::render(used, in);
  for (float y : out) {
    ASSERT_TRUE(std::isfinite(y));
  }
  EXPECT_EQ(out, grtest::render(fresh, in));
  EXPECT_EQ(used.use_disto()._nbr_clear, 1);
}

TEST(DistoDspFreqShift2, OnlyConstructionAllocates) {
  DistoDspFreqShift2<TanhAlgo> w;
  start(w);
  std::vector<float> buf(256, 0.1f);
  DistoDspInterface& d = w;
  zolt::test::AllocCounter c;
  d.set_bias(0.8f);
  d.set_pre_gain(2);
  d.set_additional_parameter(0.5f);
  d.update();
  d.set_sample_freq(48000);
  d.process_block(buf.data(), long(buf.size()));
  d.process_sample(0.2f);
  d.clear_buffers();
  EXPECT_EQ(c.count(), 0);
}

}  // namespace
