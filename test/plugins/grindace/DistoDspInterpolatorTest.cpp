// The interpolating wrapper around a recording stand-in processor and around real algorithms:
// ramps, the switch between per-sample and block paths, compensation gains.

#include "grindace/DistType.h"
#include "grindace/DistoDspInterpolator.h"
#include "grindace/DistoDspNone.h"
#include "grindace/DistoDspSlewRate.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/DistoGainMap.h"
#include "grindace/DistoGainMapJellyfish.h"
#include "grindace/DistoGainMapLog.h"
#include "grindace/DistoGainMapNone.h"
#include "grindace/WshpTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "Spectrum.h"
#include "support/AllocCounter.h"

namespace {

// Records what it receives; its output is x * pre-gain + bias.
template <bool BIAS, bool PARAM>
class StubDisto : public DistoDspInterface {
public:
  // One letter per setter or update call, in call order. Entries past the sixteenth are dropped,
  // so the log shows the construction sequence and not a whole ramp.
  std::array<char, 16> _log{};
  int _log_len = 0;
  int _nbr_spl_calls = 0;
  int _nbr_block_calls = 0;
  // Total samples received through blocks, which separates one block of 36 from several that add
  // up to it.
  long _nbr_block_spl = 0;
  int _nbr_update = 0;
  int _nbr_set_pre = 0;
  int _nbr_set_bias = 0;
  int _nbr_set_add = 0;
  int _nbr_clear = 0;
  float _fs = 0;
  float _pre = 1;
  float _bias = 0;
  float _add = 0;
  // Entry 0 is the value set during construction, so the first ramp starts at entry 1. Past 256
  // entries values are no longer stored, though _nbr_set_pre goes on counting.
  std::array<float, 256> _pre_hist{};  // pre-gains set, in order

protected:
  void note(char c) {
    if (_log_len < int(_log.size())) {
      _log[size_t(_log_len++)] = c;
    }
  }
  // Shared by the sample and block forms, so both give the same bits for the same settings and an
  // output difference must come from the wrapper.
  float law(float x) const { return x * _pre + _bias; }
  void do_set_sample_freq(float fs) override {
    _fs = fs;
    note('F');
  }
  void do_process_block(float* out, const float* in, long n) override {
    ++_nbr_block_calls;
    _nbr_block_spl += n;
    for (long i = 0; i < n; ++i) {
      out[i] = law(in[i]);
    }
  }
  // The two-buffer form reads in[i] before it writes out[i], so it also works with both pointers
  // equal. The call counts as one block.
  void do_process_block(float* data, long n) override { do_process_block(data, data, n); }
  float do_process_sample(float x) override {
    ++_nbr_spl_calls;
    return law(x);
  }
  // Returns the input, so that a 0 from the wrapper's tube form cannot have come from here.
  float do_process_sample_tube(float x) override { return x; }
  void do_clear_buffers() override { ++_nbr_clear; }
  void do_set_pre_gain(float g) override {
    if (_nbr_set_pre < int(_pre_hist.size())) {
      _pre_hist[size_t(_nbr_set_pre)] = g;
    }
    ++_nbr_set_pre;
    _pre = g;
    note('G');
  }
  void do_set_bias(float b) override {
    ++_nbr_set_bias;
    _bias = b;
    note('B');
  }
  bool do_has_bias() const override { return BIAS; }
  void do_set_additional_parameter(float p) override {
    ++_nbr_set_add;
    _add = p;
    note('A');
  }
  bool do_has_additional_parameter() const override { return PARAM; }
  void do_update() override {
    ++_nbr_update;
    note('U');
  }
};

using Stub = StubDisto<true, true>;
using LogMap = DistoGainMap<DistoGainMapLog::MapWshpLog, 4, 0>;

// Yields 0: the zero-gain path.
class ZeroMap {
public:
  float get_gain(float, float) const { return 0; }
};

// Opens the wrapper's inner processor to the tests by casting away the const of use_disto(). The
// reference is to the processor the wrapper drives, not a copy, so its counters follow the
// wrapper's calls.
template <class D, class M>
class Probe : public DistoDspInterpolator<D, M> {
public:
  D& stub() { return const_cast<D&>(this->use_disto()); }
};

// With an input of 1 and no bias the stub returns its pre-gain, so a wrapper output reads directly
// as compensation gain times pre-gain.
std::vector<float> ones(long n) { return std::vector<float>(size_t(n), 1.0f); }

TEST(DistoDspInterpolator, ConstructionSetsUpTheInnerProcessorInOrder) {
  Probe<Stub, LogMap> p;
  const Stub& s = p.stub();
  // Additional parameter, bias, pre-gain and sample rate are set first, then a single update
  // follows them.
  EXPECT_EQ(std::string(s._log.data(), size_t(s._log_len)), "ABGFU");
  EXPECT_EQ(s._pre, 0.5f);
  EXPECT_EQ(s._fs, 44100.0f);
  EXPECT_EQ(p.get_ramp_pos(), 0);
  EXPECT_EQ(p.get_gain(), 1.0f);
  // Before the first update a block is the inner block output scaled by 1.
  const auto in = grindace_test::sine(50, 0.7, 13);
  std::vector<float> out(in.size());
  p.process_block(out.data(), in.data(), long(in.size()));
  for (size_t i = 0; i < in.size(); ++i) {
    EXPECT_EQ(out[i], in[i] * 0.5f);
  }
  EXPECT_EQ(s._nbr_spl_calls, 0);
  EXPECT_EQ(s._nbr_block_calls, 1);
}

TEST(DistoDspInterpolator, A100SampleBlockRampsFor64ThenRunsAsBlock) {
  Probe<Stub, LogMap> p;
  const LogMap map;
  // Starts a ramp although no setter was called: the processor was built with a pre-gain of 0.5
  // while the target is 1.
  p.update();
  EXPECT_EQ(p.get_ramp_pos(), 64);
  // get_gain() already reports the gain at the end of the ramp, not the one in use at its first
  // sample.
  EXPECT_EQ(p.get_gain(), map.get_gain(1, 0));
  const auto in = ones(100);
  std::vector<float> out(100);
  p.process_block(out.data(), in.data(), 100);
  const Stub& s = p.stub();
  EXPECT_EQ(s._nbr_spl_calls, 64);
  EXPECT_EQ(s._nbr_block_calls, 1);
  EXPECT_EQ(s._nbr_block_spl, 36);
  EXPECT_EQ(p.get_ramp_pos(), 0);
  // Pre-gain 0.5 to 1 in steps of 1/128; each ramp sample has the gain of its own pre-gain.
  for (int j = 0; j < 64; ++j) {
    // Counts back from the target: the first sample is already one step in, at 1 - 63/128 =
    // 0.5078125, and the last lands on 1 exactly.
    const float pre = 1.0f - float(63 - j) * 0.0078125f;
    EXPECT_EQ(s._pre_hist[size_t(1 + j)], pre) << j;
    EXPECT_EQ(out[size_t(j)], map.get_gain(pre, 0) * pre) << j;
  }
  // The last ramp sample uses the end values: no step into the block path.
  EXPECT_EQ(out[63], p.get_gain());
  for (int j = 64; j < 100; ++j) {
    EXPECT_EQ(out[size_t(j)], p.get_gain());
  }
}

TEST(DistoDspInterpolator, BlocksOf16CountTheRampDown) {
  Probe<Stub, LogMap> p;
  p.update();
  // The buffer is processed in place again and again, so its contents soon stop being ones; this
  // test looks at counters alone.
  auto buf = ones(16);
  for (long want : {48, 32, 16, 0}) {
    p.process_block(buf.data(), 16);
    EXPECT_EQ(p.get_ramp_pos(), want);
    EXPECT_EQ(p.stub()._nbr_block_calls, 0);
  }
  p.process_block(buf.data(), 16);
  EXPECT_EQ(p.stub()._nbr_spl_calls, 64);
  EXPECT_EQ(p.stub()._nbr_block_calls, 1);
}

// The blocks of four and eight hand a wrapper's blocks to its inner processor exactly while the
// wrapper would run them whole: before any ramp, not while one runs (down to its last sample),
// again after it, with the gain the block is then scaled by; never while the gain lets no signal
// through.
template <class M>
void expect_whole_block_inner_while_blocks_run_whole(bool passes) {
  // The first offer is expected for both maps, even the zero one, because the gain stays 1 until
  // the first update.
  Probe<Stub, M> p;
  DistoDspInterface& d = p;
  // A gain of -1 marks the variable as unwritten, so the check on it proves that the call filled
  // it in.
  float g = -1;
  EXPECT_EQ(d.use_whole_block_inner(g), &p.stub());
  EXPECT_EQ(g, 1.0f);
  auto buf = ones(64);
  for (int round = 0; round < 2; ++round) {
    // The targets 1.5 and 2.5 differ from each other and from the initial 1, so each round starts
    // a new ramp.
    p.set_pre_gain(1.5f + float(round));
    p.update();
    // The ramp's 64 samples in blocks of 17, 17, 17 and 13, then blocks run whole.
    for (long n : {17L, 17L, 17L, 13L}) {
      // Asked before each block, with 64, 47, 30 and 13 ramp samples left. Even at 13 there is no
      // offer, though the next block ends the ramp.
      EXPECT_EQ(d.use_whole_block_inner(g), nullptr) << round << " " << p.get_ramp_pos();
      p.process_block(buf.data(), n);
    }
    // Asked twice with a whole block between, to show that running one does not withdraw the
    // offer.
    for (int k = 0; k < 2; ++k) {
      g = -1;
      EXPECT_EQ(d.use_whole_block_inner(g), passes ? &p.stub() : nullptr) << round;
      if (passes) {
        EXPECT_EQ(g, p.get_gain());
      }
      p.process_block(buf.data(), 16);
    }
  }
}

TEST(DistoDspInterpolator, OffersItsInnerProcessorExactlyWhileBlocksRunWhole) {
  expect_whole_block_inner_while_blocks_run_whole<LogMap>(true);
  expect_whole_block_inner_while_blocks_run_whole<ZeroMap>(false);
}

TEST(DistoDspInterpolator, AnEmptyBlockWritesNothing) {
  Probe<Stub, LogMap> p;
  float buf[2] = {42, 43};
  const float in[2] = {1, 1};
  // The first pass has a full ramp pending; the second runs its 64 samples out first, so the empty
  // blocks meet both the ramp path and the block path.
  for (int ramping = 1; ramping >= 0; --ramping) {
    if (ramping != 0) {
      p.update();
    } else {
      auto tmp = ones(64);
      p.process_block(tmp.data(), 64);
    }
    const long pos = p.get_ramp_pos();
    const int spl_calls = p.stub()._nbr_spl_calls;
    const int block_calls = p.stub()._nbr_block_calls;
    p.process_block(buf, in, 0);
    p.process_block(buf, 0);
    EXPECT_EQ(buf[0], 42.0f);
    EXPECT_EQ(buf[1], 43.0f);
    EXPECT_EQ(p.get_ramp_pos(), pos);
    EXPECT_EQ(p.stub()._nbr_spl_calls, spl_calls);
    EXPECT_EQ(p.stub()._nbr_block_calls, block_calls);
  }
}

TEST(DistoDspInterpolator, AChangeDuringARampRestartsFromTheValueReached) {
  Probe<Stub, DistoGainMapNone> p;
  p.update();
  auto buf = ones(20);
  // 20 of 64 steps bring the pre-gain to 0.5 + 20/128 = 0.65625, where the next ramp has to begin.
  p.process_block(buf.data(), 20);
  p.set_pre_gain(0.75f);
  p.update();
  // The new ramp has its full length, not the 44 samples left of the old one.
  EXPECT_EQ(p.get_ramp_pos(), 64);
  auto ramp = ones(64);
  p.process_block(ramp.data(), 64);
  const Stub& s = p.stub();
  // (0.75 - 0.65625) / 64.
  const float step = 0.00146484375f;
  // Skips the construction entry and the 20 entries of the interrupted ramp.
  const int first = 1 + 20;
  for (int j = 0; j < 64; ++j) {
    EXPECT_EQ(s._pre_hist[size_t(first + j)], 0.75f - float(63 - j) * step) << j;
  }
  // One step before the first entry is the value the interrupted ramp had reached, so there is no
  // jump between the two.
  EXPECT_EQ(s._pre_hist[size_t(first)] - step, 0.65625f);
  EXPECT_EQ(s._pre_hist[size_t(first + 63)], 0.75f);
  EXPECT_EQ(ramp[63], 0.75f);
}

TEST(DistoDspInterpolator, UnchangedOrRestoredTargets) {
  Probe<Stub, LogMap> p;
  p.update();
  auto buf = ones(64);
  p.process_block(buf.data(), 64);
  // The same value again: no change, no ramp.
  p.set_pre_gain(1);
  p.update();
  EXPECT_EQ(p.get_ramp_pos(), 0);
  // Changed and changed back: a ramp of 64 samples without setter calls or inner update.
  p.set_pre_gain(2);
  // The second call restores the old value, yet the change noted by the first still stands when
  // update() runs.
  p.set_pre_gain(1);
  p.update();
  EXPECT_EQ(p.get_ramp_pos(), 64);
  const Stub& s = p.stub();
  // Counts are taken after update() and before the block, so the comparison covers just the ramp's
  // own samples.
  const int pre_calls = s._nbr_set_pre;
  const int updates = s._nbr_update;
  buf = ones(64);
  p.process_block(buf.data(), 64);
  // 64 from the first ramp and 64 from this one: the per-sample path runs even with nothing to
  // move.
  EXPECT_EQ(s._nbr_spl_calls, 128);
  EXPECT_EQ(s._nbr_set_pre, pre_calls);
  EXPECT_EQ(s._nbr_update, updates);
  for (float v : buf) {
    EXPECT_EQ(v, p.get_gain());
  }
  // A NaN always counts as a change.
  p.set_pre_gain(std::numeric_limits<float>::quiet_NaN());
  p.update();
  // Runs this ramp out, so the 64 read below can come only from the second NaN, which compares
  // unequal even to itself.
  p.process_block(buf.data(), 64);
  p.set_pre_gain(std::numeric_limits<float>::quiet_NaN());
  p.update();
  EXPECT_EQ(p.get_ramp_pos(), 64);
}

TEST(DistoDspInterpolator, BiasAndParameterReachOnlyAProcessorThatUsesThem) {
  Probe<StubDisto<false, false>, LogMap> none;
  none.set_bias(0.3f);
  none.set_additional_parameter(0.4f);
  none.update();
  auto buf = ones(64);
  none.process_block(buf.data(), 64);
  EXPECT_FALSE(none.has_bias());
  EXPECT_FALSE(none.has_additional_parameter());
  EXPECT_EQ(none.stub()._nbr_set_bias, 1);  // construction only
  EXPECT_EQ(none.stub()._nbr_set_add, 1);
  // The wrapper accepted 0.3, but the processor keeps its construction value because it reports no
  // bias.
  EXPECT_EQ(none.stub()._bias, 0.0f);

  Probe<Stub, LogMap> both;
  both.set_bias(0.32f);
  both.set_additional_parameter(0.64f);
  both.update();
  both.process_block(buf.data(), 64);
  EXPECT_TRUE(both.has_bias());
  EXPECT_TRUE(both.has_additional_parameter());
  // One call from construction plus one for each ramp sample; the last one sets the target
  // exactly, as the values below show.
  EXPECT_EQ(both.stub()._nbr_set_bias, 1 + 64);
  EXPECT_EQ(both.stub()._nbr_set_add, 1 + 64);
  EXPECT_EQ(both.stub()._bias, 0.32f);
  EXPECT_EQ(both.stub()._add, 0.64f);

  // "Slew 1" has no bias.
  DistoDspInterpolator<DistoDspSlewRate<DistoDspSlewRateNoWshp>, DistoGainMapNone> slew;
  EXPECT_FALSE(slew.has_bias());
  EXPECT_TRUE(slew.has_additional_parameter());
}

TEST(DistoDspInterpolator, AZeroGainFillsIdleBlocksWithoutRunningTheProcessor) {
  Probe<Stub, ZeroMap> p;
  p.update();
  auto buf = ones(100);
  // 64 samples go through the ramp and the other 36 through the processor as a block, then get
  // scaled by 0. Skipping the processor starts with the next block.
  p.process_block(buf.data(), 100);
  for (float v : buf) {
    EXPECT_EQ(v, 0.0f);  // the ramp's remainder is scaled by 0
  }
  const int block_calls = p.stub()._nbr_block_calls;
  buf = ones(100);
  p.process_block(buf.data(), 100);
  for (float v : buf) {
    // The idle fill is a small constant, not 0, which tells it apart from a processed block scaled
    // by 0.
    EXPECT_EQ(v, 1e-10f);
  }
  EXPECT_EQ(p.stub()._nbr_block_calls, block_calls);
}

TEST(DistoDspInterpolator, JellyfishGainFollowsThePreGain) {
  Probe<Stub, DistoGainMapJellyfish> p;
  p.set_pre_gain(4);
  p.update();
  EXPECT_EQ(p.get_gain(), 0.25f);
  // 80 samples pass the ramp's 64, so the last one comes from the block path.
  auto buf = ones(80);
  p.process_block(buf.data(), 80);
  EXPECT_EQ(buf[79], 1.0f);  // 4 x 0.25
  p.set_pre_gain(0.5f);
  p.update();
  // The reciprocal of 0.5 would be 2, but the gain here stays at 1: a pre-gain below 1 is not made
  // up for.
  EXPECT_EQ(p.get_gain(), 1.0f);
}

TEST(DistoDspInterpolator, SingleSampleFormsAnswerZeroAndRateChangesKeepTheRamp) {
  Probe<Stub, LogMap> p;
  // The stub itself would answer 0.7 x 0.5 = 0.35 here and 0.7 in its tube form, so both zeros are
  // the wrapper's own.
  EXPECT_EQ(p.process_sample(0.7f), 0.0f);
  EXPECT_EQ(p.process_sample_tube(0.7f), 0.0f);
  p.update();
  auto buf = ones(10);
  p.process_block(buf.data(), 10);
  // Taken after the ramp samples, which may bring updates of their own, so the difference below
  // belongs to the rate change.
  const int updates = p.stub()._nbr_update;
  p.set_sample_freq(96000);
  EXPECT_EQ(p.get_ramp_pos(), 54);
  EXPECT_EQ(p.stub()._fs, 96000.0f);
  EXPECT_EQ(p.stub()._nbr_update, updates + 1);
  p.clear_buffers();
  EXPECT_EQ(p.stub()._nbr_clear, 1);
  EXPECT_EQ(p.get_ramp_pos(), 54);
}

TEST(DistoDspInterpolator, AroundRealAlgorithmsTheOutputIsTheCompensatedAlgorithm) {
  using SoftClip = DistoDspWshp<WshpTable<32, DistType::FncTubeLog>>;
  DistoDspInterpolator<SoftClip, LogMap> p;
  SoftClip ref;
  const LogMap map;
  p.set_sample_freq(48000);
  p.set_bias(0.1f);
  p.set_pre_gain(4);
  p.update();
  ref.set_sample_freq(48000);
  ref.set_bias(0.1f);
  ref.set_pre_gain(4);
  ref.update();
  const auto in = grindace_test::sine(512, 0.8, 48);
  std::vector<float> out(in.size());
  {
    // The counter lives only around the processing loop, which includes the ramp in the first
    // block; the vectors and the setup stay outside it.
    zolt::test::AllocCounter count;
    for (long pos = 0; pos < long(in.size()); pos += 128) {
      p.process_block(out.data() + pos, in.data() + pos, 128);
    }
    EXPECT_EQ(count.count(), 0);
  }
  // Skips the first block, where the 64-sample ramp runs. The reference does not see those 128
  // samples, which works because the waveshaper's output depends on the current sample alone; an
  // algorithm with memory would need to render them too.
  for (size_t i = 128; i < in.size(); ++i) {
    EXPECT_EQ(out[i], ref.process_sample(in[i]) * map.get_gain(4, 0)) << i;
  }

  // Type 0: the input unchanged.
  DistoDspInterpolator<DistoDspNone, DistoGainMapNone> none;
  // A pre-gain of 30 still starts a ramp, and the exact comparison below covers those 64 samples
  // as well as the block after them.
  none.set_pre_gain(30);
  none.update();
  std::vector<float> y(in.size());
  none.process_block(y.data(), in.data(), long(in.size()));
  EXPECT_EQ(y, in);
}

}  // namespace
