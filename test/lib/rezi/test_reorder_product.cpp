/*
 * Tests the stored parameter order and the sound of the test product. The order tests feed lists
 * of text entries to ParamReorder, then read the whole map back and compare it with the expected
 * one. The sound tests render into memory and measure pitch and peak level, or compare two renders
 * sample by sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ParamReorder.h"
#include "rezi/ProgramSlot.h"
#include "support/AllocCounter.h"
#include "test_product/TesttoneDsp.h"

using rezi::ParamReorder;

namespace {

// Builds the settings tree by hand, in the shape that load_settings() reads: one key under the
// root, holding a list of texts. An entry's place in the list is the wrapped index, and the number
// it starts with is the natural one.
basic::ConfKeyMulti root_with_list(const std::vector<std::string>& entries) {
  basic::ConfKeyContentMulti list;
  for (const std::string& e : entries) list.push_back(basic::ConfKeyContentString(e));
  basic::ConfKeyMulti root("root");
  root.push_back(basic::ConfKeyData(ParamReorder::_REORDER_KEY_NAME_0, list));
  return root;
}

std::vector<int> wrap_2_nat(const ParamReorder& r) {
  std::vector<int> v;
  for (int i = 0; i < r.get_nbr_param(); ++i) v.push_back(r.map_wrap_2_nat(i));
  return v;
}

class Reorder : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(dsp.init(), 0);
    reorder.init(dsp);
  }
  TesttoneDsp dsp;  // four parameters
  ParamReorder reorder;
};

}  // namespace

TEST_F(Reorder, IdentityUntilLoadedAndOutOfRangePassesThrough) {
  EXPECT_EQ(wrap_2_nat(reorder), (std::vector<int>{0, 1, 2, 3}));
  for (int i : {-1, 4}) {
    EXPECT_EQ(reorder.map_wrap_2_nat(i), i);
    EXPECT_EQ(reorder.map_nat_2_wrap(i), i);
  }
  basic::ConfKeyMulti empty("root");
  // A root without the key is not an error: the load returns 0 and the identity stays.
  EXPECT_EQ(reorder.load_settings(empty), 0);
  EXPECT_EQ(wrap_2_nat(reorder), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Reorder, StoredListsAreCompleted) {
  struct Case {
    std::vector<std::string> entries;
    std::vector<int> expected;
  };
  // Entries with no number, a number out of range or one already used leave their place open. An
  // open place then takes its own index if that is free, or else one left over. In the first row,
  // place 0 takes 2; "x", the second 2 and the 9 are dropped; places 1 and 3 keep their own index,
  // and place 2, whose index is taken, gets the remaining 0.
  const Case cases[] = {
      {{"2_Foo", "x", "2_Bar", "9_Baz"}, {2, 1, 0, 3}},   // the worked example
      {{"3_A"}, {3, 1, 2, 0}},                            // shorter than the count: identity first
      {{"1_A", "1_B", "0_C", "2_D", "3_E", "0_F"}, {1, 3, 0, 2}},  // duplicates and a longer list
      {{" +2_x", "-1_y", "99999999999999999999_z", ""}, {2, 1, 0, 3}},
  };
  for (const Case& c : cases) {
    // Each case starts from the identity again, so no result depends on the row before.
    reorder.reset();
    EXPECT_EQ(reorder.load_settings(root_with_list(c.entries)), 0);
    EXPECT_EQ(wrap_2_nat(reorder), c.expected) << c.entries.front();
    // Going there and back must return every index, which holds only if the map has no duplicates
    // and both directions were updated together.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reorder.map_nat_2_wrap(reorder.map_wrap_2_nat(i)), i);
  }
}

TEST_F(Reorder, SaveThenLoadGivesTheSameMapWithMangledNames) {
  // This order is not its own inverse: the opposite direction reads 1, 3, 2, 0. A save or load
  // that mixed up the two directions would therefore fail the last check.
  reorder.load_settings(root_with_list({"3_", "0_", "2_", "1_"}));
  basic::ConfKeyMulti root("root");
  ASSERT_EQ(reorder.save_settings(root), 0);
  ASSERT_EQ(reorder.save_settings(root), 0);  // replaces, does not add a second key
  ASSERT_EQ(root.get_nbr_keys(), 1);
  // A cast to a reference throws when the type is wrong, so an unexpected tree fails the test
  // instead of being misread.
  const auto& key = dynamic_cast<const basic::ConfKeyData&>(root.use_key(0));
  const auto& list = dynamic_cast<const basic::ConfKeyContentMulti&>(key.use_content());
  ASSERT_EQ(list.get_nbr_contents(), 4);
  EXPECT_EQ(dynamic_cast<const basic::ConfKeyContentString&>(list.use_content(0)).get_text(), "3_Wave");

  ParamReorder other;
  other.init(dsp);
  other.load_settings(root);
  EXPECT_EQ(wrap_2_nat(other), (std::vector<int>{3, 0, 2, 1}));
}

namespace {

struct Render {
  std::vector<float> left;
  std::vector<float> right;
};

// Renders in blocks, as a host would, with a shorter last block when frames is not a multiple: 100
// frames give blocks of 64 and 36. No input is passed.
Render render(TesttoneDsp& dsp, long frames, long block = 64) {
  Render r{std::vector<float>(std::size_t(frames)), std::vector<float>(std::size_t(frames))};
  for (long pos = 0; pos < frames; pos += block) {
    const long n = std::min(block, frames - pos);
    float* out[2] = {r.left.data() + pos, r.right.data() + pos};
    dsp.do_process_replacing(out, nullptr, n, false);
  }
  return r;
}

double peak(const std::vector<float>& v) {
  double p = 0;
  for (float x : v) p = std::max(p, double(std::fabs(x)));
  return p;
}

// Counts upward crossings, one for each cycle, and divides by the duration. Over 48000 samples at
// 48 kHz the count is the frequency in Hz, and a cycle cut at either end can shift it by about
// one, which the callers' tolerance of 2 allows for.
double freq_from_zero_crossings(const std::vector<float>& v, double sample_rate) {
  int up = 0;
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i - 1] < 0 && v[i] >= 0) ++up;
  }
  return up * sample_rate / double(v.size());
}

}  // namespace

TEST(TesttoneProduct, RendersItsToneAndFollowsParameters) {
  TesttoneDsp dsp;
  ASSERT_EQ(dsp.init(), 0);
  dsp.set_default_state();
  dsp.set_sample_freq(48000);
  Render r = render(dsp, 48000);
  EXPECT_NEAR(freq_from_zero_crossings(r.left, 48000), 440, 2);
  // The peak is taken from samples, which may fall just beside the crest of the wave, hence the
  // small tolerance in dB.
  EXPECT_NEAR(20 * std::log10(peak(r.left)), -12.0, 0.05);
  EXPECT_EQ(r.left, r.right);

  dsp.get_param_ref(TesttoneDsp::Param_GAIN).set_val(-6.0);
  dsp.get_param_ref(TesttoneDsp::Param_FREQ).set_val(1000.0);
  r = render(dsp, 48000);
  EXPECT_NEAR(freq_from_zero_crossings(r.left, 48000), 1000, 2);
  EXPECT_NEAR(20 * std::log10(peak(r.left)), -6.0, 0.05);

  // The counter starts only after the renders above, whose vectors allocate. The loop writes to
  // stack buffers, so an allocation counted here comes from processing.
  zolt::test::AllocCounter c;
  float buf[2][256];
  float* out[2] = {buf[0], buf[1]};
  for (int i = 0; i < 100; ++i) dsp.do_process_replacing(out, nullptr, 256, false);
  EXPECT_EQ(c.count(), 0);
}

TEST(TesttoneProduct, ProgramRoundTripRendersTheSame) {
  TesttoneDsp a;
  ASSERT_EQ(a.init(), 0);
  a.set_default_state();
  // 0.3 is about 159 Hz, well away from the default 440 Hz, so a program that lost the frequency
  // would make the two renders differ.
  a.get_param_ref(TesttoneDsp::Param_FREQ).set_val_norm(0.3f);
  a.get_param_ref(TesttoneDsp::Param_WAVE).set_val_norm(1.0f);
  rezi::ProgramSlot prog;
  a.do_get_program(prog);
  ASSERT_EQ(prog.get_nbr_param(), TesttoneDsp::Param_NBR_ELT);

  TesttoneDsp b;
  ASSERT_EQ(b.init(), 0);
  b.set_default_state();
  b.do_set_program(prog);
  a.clear_buffers();
  // The samples are compared exactly, so both instances must start from the same state as well as
  // hold the same parameters.
  EXPECT_EQ(render(a, 4096).left, render(b, 4096).left);

  char txt[32];
  b.get_param_ref(TesttoneDsp::Param_WAVE).print_val(txt, sizeof(txt));
  EXPECT_STREQ(txt, "Square");
}
