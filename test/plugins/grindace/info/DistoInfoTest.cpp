// The capability catalogue: what each type uses, the same answers as every type's object, the
// answers beyond the type range, and a catalogue built before any other static object of the
// effect's code.
#include "grindace/info/DistoInfo.h"

#include "grindace/DistType.h"
#include "grindace/DistoFactory.h"

#include <gtest/gtest.h>

namespace {

// Built while this file's static objects are constructed, which the link puts before those of
// the effect's libraries: the factory, its lock, the tables and the mixing kernels must all be
// usable that early.
const DistoInfo early_info;

struct Row {
  const char* name;
  bool bias;
  bool param;
};

// By base index 1..37: the plain type's use of the bias, every family's use of the parameter.
const Row ROWS[DistType::NBR_BASE_TYPES] = {
    {"Porridge", true, true},       {"Soft Clip", true, false},      {"Harder", true, false},
    {"Stronger", true, false},      {"Crest", true, false},          {"Hollowed", true, false},
    {"Lopsided", true, false},      {"Attractor", true, true},       {"SmartE", true, true},
    {"Sastrugi", true, false},      {"Puncher", true, false},        {"NoizE", true, false},
    {"Antipole", true, true},       {"Rotten Luck", true, true},     {"Vacuum", true, false},
    {"Cubic", true, false},         {"Rectifier", true, false},      {"Squared", true, false},
    {"Slew 1", false, true},        {"Slew 2", true, true},          {"Random Walk", false, true},
    {"Angry Mouse", true, true},    {"Decimator", true, true},       {"Bitcrush", true, true},
    {"Jellyfish", true, true},      {"Fractal", true, true},         {"Accumulator", false, true},
    {"Freezer", true, true},        {"Clicks", true, true},          {"Chastity Belt", true, true},
    {"Suspender Belt", true, true}, {"Hole", true, true},            {"Hip", false, true},
    {"Hop", true, true},            {"Bounce", true, true},          {"Zippy", true, true},
    {"Valve", true, true},
};

void expect_table(const DistoInfo& info) {
  EXPECT_FALSE(info.dist_has_bias(0));
  EXPECT_FALSE(info.dist_has_additional_parameter(0));
  for (int k = 1; k <= DistType::NBR_BASE_TYPES; ++k) {
    const Row& row = ROWS[k - 1];
    ASSERT_STREQ(DistType::_type_name_0_arr[k], row.name);
    for (int family = 0; family < DistType::NBR_FAMILIES; ++family) {
      const int t = family * DistType::NBR_BASE_TYPES + k;
      EXPECT_EQ(info.dist_has_bias(t), family > 0 || row.bias) << DistType::_type_name_0_arr[t];
      EXPECT_EQ(info.dist_has_additional_parameter(t), row.param) << DistType::_type_name_0_arr[t];
    }
  }
}

TEST(DistoInfo, HoldsWhatEveryTypeUses) {
  expect_table(DistoInfo::get_instance());
}

TEST(DistoInfo, AnswersAsTheObjectsTheFactoryBuilds) {
  const DistoInfo& info = DistoInfo::get_instance();
  for (int t = 0; t < DistType::NBR_TYPES; ++t) {
    DistoPair pair;
    DistoFactory::use_instance().create_gain_mapped_disto(pair, t);
    DistoInfo::DistoInfoElem e;
    e.init(pair[0]);
    EXPECT_EQ(info.dist_has_bias(t), e.has_bias()) << DistType::_type_name_0_arr[t];
    EXPECT_EQ(info.dist_has_additional_parameter(t), e.has_additional_parameter()) << DistType::_type_name_0_arr[t];
  }
}

TEST(DistoInfo, ABuildBeforeTheOtherStaticObjectsGivesTheSameTable) {
  expect_table(early_info);
}

TEST(DistoInfo, TypesBeyondTheRangeAnswerAsTheNearestEnd) {
  const DistoInfo& info = DistoInfo::get_instance();
  for (int t : {112, 500, 1 << 30}) {
    EXPECT_TRUE(info.dist_has_bias(t)) << t;
    EXPECT_TRUE(info.dist_has_additional_parameter(t)) << t;
  }
  for (int t : {-1, -112, -(1 << 30)}) {
    EXPECT_FALSE(info.dist_has_bias(t)) << t;
    EXPECT_FALSE(info.dist_has_additional_parameter(t)) << t;
  }
}

TEST(DistoInfo, ElementTakesAnObjectsAnswersAndKeepsThemForAnEmptyOne) {
  DistoInfo::DistoInfoElem e;
  EXPECT_FALSE(e.has_bias());
  DistoPair pair;
  DistoFactory::use_instance().create_gain_mapped_disto(pair, 34);  // "Hop"
  e.init(pair[0]);
  EXPECT_TRUE(e.has_bias());
  EXPECT_TRUE(e.has_additional_parameter());
  e.init(basic::SharedPtr<DistoDspInterface>());
  EXPECT_TRUE(e.has_bias());
  e.restore();
  EXPECT_FALSE(e.has_bias());
  EXPECT_FALSE(e.has_additional_parameter());
}

}  // namespace
