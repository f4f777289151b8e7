#include <gtest/gtest.h>

#include <vector>

#include "RecordingHost.h"
#include "rezi/ProgStLd.h"
#include "support/AllocCounter.h"
#include "support/BankHost.h"
#include "test_product/TesttoneDsp.h"

namespace {

constexpr int GAIN = 0, FREQ = 1, RELEASE = 2, WAVE = 3, STEP = 4;

// A host bridge that also keeps the programs it is sent, with their priorities.
class ProgHost : public zolt::test::BankHost {
public:
  void set_program(const rezi::ProgramSlot& prog, int priority) override {
    programs.push_back(prog);
    priorities.push_back(priority);
  }
  std::vector<rezi::ProgramSlot> programs;
  std::vector<int> priorities;
};

rezi::ProgramSlot make_prog(const char* name, std::vector<float> v, long nbr_extra = 0) {
  rezi::ProgramSlot p;
  p.set_name(name);
  p.set_nbr_param(int(v.size()));
  for (int i = 0; i < int(v.size()); ++i) p.set_param(i, v[std::size_t(i)]);
  p.set_extra_byte_size(nbr_extra);
  for (long k = 0; k < nbr_extra; ++k) p.set_extra_byte(k, (unsigned char)(0xA0 + k));
  return p;
}

// The test product's five parameters: gain, frequency and release continuous, the waveform not
// morphable, the last one stepped.
class Strategy : public testing::Test {
protected:
  void SetUp() override {
    dsp.set_host(*new zolt::test::RecordingHost);  // the DSP object deletes its host
    ASSERT_EQ(dsp.init(), 0);
    ASSERT_EQ(dsp.get_nbr_param(), 5);
    strategy.set_bank_man(bank);
    strategy.set_host(host);
    strategy.set_dsp(dsp);
  }
  const TesttoneDsp::ExtraParams extra{0, 1};
  TesttoneDsp dsp;
  ProgHost host;
  rezi::BankManager bank{3};
  rezi::ProgStLdDefault strategy;
};

}  // namespace

TEST_F(Strategy, MixRuleByParameterKind) {
  const rezi::ProgramSlot from = make_prog("From", {0.2f, 0.0f, 1.0f, 0.0f, 0.1f});
  const rezi::ProgramSlot to = make_prog("To", {0.6f, 1.0f, 0.0f, 1.0f, 0.9f}, 3);
  struct Case {
    double x;
    float gain, freq, release, step;
  };
  const Case cases[] = {
      {0.0, 0.2f, 0.0f, 1.0f, 0.9f},  {0.5, 0.4f, 0.5f, 0.5f, 0.9f},    {1.0, 0.6f, 1.0f, 0.0f, 0.9f},
      {1.5, 0.8f, 1.5f, -0.5f, 0.9f}, {-0.25, 0.1f, -0.25f, 1.25f, 0.9f},  // not clamped: extrapolates
  };
  for (const Case& c : cases) {
    rezi::ProgramSlot out = make_prog("Out", {0.7f, 0.7f});  // shorter than the target
    strategy.do_interpolate(out, from, to, c.x);
    ASSERT_EQ(out.get_nbr_param(), 5) << c.x;
    EXPECT_FLOAT_EQ(out.get_param(GAIN), c.gain) << c.x;
    EXPECT_FLOAT_EQ(out.get_param(FREQ), c.freq) << c.x;
    EXPECT_FLOAT_EQ(out.get_param(RELEASE), c.release) << c.x;
    EXPECT_EQ(out.get_param(WAVE), 0.0f) << c.x;  // not morphable: the slot's own (new) value
    EXPECT_EQ(out.get_param(STEP), c.step) << c.x;
    EXPECT_STREQ(out.get_name(), "Out");
    ASSERT_EQ(out.get_extra_byte_size(), 3);
    EXPECT_EQ(out.get_extra_byte(2), 0xA2);
  }
  // A slot that already holds the waveform keeps it.
  rezi::ProgramSlot out = make_prog("Out", {0.7f, 0.7f, 0.7f, 0.3f, 0.7f}, 9);
  strategy.do_interpolate(out, from, to, 0.5);
  EXPECT_EQ(out.get_param(WAVE), 0.3f);
  EXPECT_EQ(out.get_extra_byte_size(), 3);
  // A target without extra bytes leaves none.
  strategy.do_interpolate(out, to, from, 0.5);
  EXPECT_EQ(out.get_extra_byte_size(), 0);
}

// Indices that the source or the DSP does not hold are never read: they take the target's value.
TEST_F(Strategy, ShortSourceOrLongTargetTakeTheTargetsValues) {
  const rezi::ProgramSlot to = make_prog("To", {0.6f, 1.0f, 0.0f, 1.0f, 0.9f, 0.25f, 0.75f});
  rezi::ProgramSlot out;
  strategy.do_interpolate(out, make_prog("Short", {0.2f, 0.0f}), to, 0.5);
  ASSERT_EQ(out.get_nbr_param(), 7);
  EXPECT_FLOAT_EQ(out.get_param(GAIN), 0.4f);
  EXPECT_FLOAT_EQ(out.get_param(FREQ), 0.5f);
  const float expected[] = {0.0f, 1.0f, 0.9f, 0.25f, 0.75f};
  for (int i = 2; i < 7; ++i) EXPECT_EQ(out.get_param(i), expected[i - 2]) << i;

  // Past the DSP's five parameters, with a source as long as the target.
  const rezi::ProgramSlot from = make_prog("Long", {0.2f, 0.0f, 1.0f, 0.0f, 0.1f, 0.5f, 0.5f});
  strategy.do_interpolate(out, from, to, 0.5);
  EXPECT_EQ(out.get_param(5), 0.25f);
  EXPECT_EQ(out.get_param(6), 0.75f);
}

TEST_F(Strategy, InterpolateSendsAFreshSlotNamedAfterTheTargetAt140) {
  const rezi::ProgramSlot from = make_prog("From", {0.2f, 0.0f, 1.0f, 0.0f, 0.1f});
  const rezi::ProgramSlot to = make_prog("To", {0.6f, 1.0f, 0.0f, 1.0f, 0.9f}, 2);
  strategy.interpolate(from, to, 0.5);
  ASSERT_EQ(host.programs.size(), 1u);
  EXPECT_EQ(host.priorities[0], 140);
  const rezi::ProgramSlot& sent = host.programs[0];
  EXPECT_STREQ(sent.get_name(), "To");
  EXPECT_FLOAT_EQ(sent.get_param(GAIN), 0.4f);
  EXPECT_EQ(sent.get_param(WAVE), 0.0f);  // not morphable, fresh slot
  EXPECT_EQ(sent.get_extra_byte_size(), 2);
  EXPECT_TRUE(host.sent.empty());
}

// The ticks of a preset fade: once the first mix has been sent, the next ones allocate nothing,
// each still a fresh slot named after its target with its target's extra bytes.
TEST_F(Strategy, InterpolateAllocatesNothingAfterTheFirstMix) {
  struct LastProgHost : zolt::test::BankHost {
    void set_program(const rezi::ProgramSlot& prog, int) override { last = prog; }
    rezi::ProgramSlot last;
  } last_host;
  strategy.set_host(last_host);
  const rezi::ProgramSlot from = make_prog("From", {0.2f, 0.0f, 1.0f, 0.0f, 0.1f}, 2);
  const rezi::ProgramSlot to = make_prog("To", {0.6f, 1.0f, 0.0f, 1.0f, 0.9f}, 2);
  strategy.interpolate(from, to, 0.0);
  {
    zolt::test::AllocCounter counter;
    for (int k = 1; k <= 10; ++k) strategy.interpolate(from, to, 0.1 * k);
    EXPECT_EQ(counter.count(), 0);
  }
  EXPECT_FLOAT_EQ(last_host.last.get_param(GAIN), 0.6f);
  strategy.interpolate(from, make_prog("Other", {0.6f, 1.0f, 0.0f, 1.0f, 0.9f}, 1), 0.5);
  EXPECT_STREQ(last_host.last.get_name(), "Other");
  EXPECT_EQ(last_host.last.get_extra_byte_size(), 1);
  EXPECT_FLOAT_EQ(last_host.last.get_param(GAIN), 0.4f);
  EXPECT_EQ(last_host.last.get_param(WAVE), 0.0f);
}

TEST_F(Strategy, StoreHandsTheWholeBankOverEachTime) {
  strategy.store(1, make_prog("One", {0.1f, 0.2f, 0.3f, 0.0f, 0.4f}));
  strategy.store(2, make_prog("Two", {0.5f}));
  ASSERT_EQ(host.sent.size(), 2u);
  EXPECT_EQ(host.sent[1].get_nbr_prog(), 3);
  EXPECT_STREQ(host.sent[1][1].get_name(), "One");
  EXPECT_STREQ(host.sent[1][2].get_name(), "Two");
  rezi::ProgramSlot got;
  strategy.load(1, got);
  EXPECT_STREQ(got.get_name(), "One");
  EXPECT_FLOAT_EQ(got.get_param(STEP), 0.4f);

  strategy.set_cur_program(make_prog("Now", {0.3f, 0.3f, 0.3f, 0.0f, 0.3f}));
  EXPECT_EQ(dsp.get_program_name(), "Now");
  EXPECT_FLOAT_EQ(dsp.get_param_ref(GAIN).get_val_norm(), 0.3f);
  rezi::ProgramSlot cur;
  strategy.get_cur_program(cur);
  EXPECT_STREQ(cur.get_name(), "Now");
  ASSERT_EQ(cur.get_nbr_param(), 5);
  EXPECT_FLOAT_EQ(cur.get_param(FREQ), 0.3f);
}
