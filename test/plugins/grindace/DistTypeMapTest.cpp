/*
 * Checks the mapping between a dense type number and a sparser slot number, in which each family
 * of 37 types starts 50 slots after the previous one. The conversions are tested at their edges
 * and in the gaps, then chained through a float parameter to show that every type comes back
 * unchanged. The name table is held to the same three-family layout.
 */
#include "grindace/DistType.h"
#include "grindace/DistTypeMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace {

TEST(DistTypeMap, TypeToSlotAtTheFamilyEdges) {
  // Type 74 is the 37th of the second family, so its slot is 50 + 37 = 87. Out-of-range types
  // differ by side: negatives give slot 0, those above 111 give slot 1.
  const std::pair<int, int> cases[] = {{-5, 0}, {0, 0},     {1, 1},     {37, 37},  {38, 51},
                                       {74, 87}, {75, 101}, {111, 137}, {112, 1}, {1000, 1}};
  for (const auto& [type, slot] : cases) {
    EXPECT_EQ(DistTypeMap::convert_type_to_slot(type), slot) << "type " << type;
  }
}

TEST(DistTypeMap, SlotToTypeAtTheEdgesAndInTheGaps) {
  const std::pair<int, int> cases[] = {{-3, 0},  {0, 0},    {1, 1},     {37, 37},   {38, 37},  {50, 37},
                                       {51, 38}, {87, 74},  {88, 74},   {100, 74},  {101, 75}, {137, 111},
                                       {138, 111}, {150, 111}, {151, 0}, {10000, 0}};
  for (const auto& [slot, type] : cases) {
    EXPECT_EQ(DistTypeMap::convert_slot_to_type(slot), type) << "slot " << slot;
  }
  // Every gap slot of a family gives that family's last type.
  for (int f = 0; f < 3; ++f) {
    // For f = 2 this covers slots 138 to 150, all giving type 111, so the parameter's top value
    // still selects a real type.
    for (int s = 50 * f + 38; s <= 50 * f + 50; ++s) {
      EXPECT_EQ(DistTypeMap::convert_slot_to_type(s), 37 * f + 37) << "slot " << s;
    }
  }
}

// The band parameter keeps slot / 150 in float and rounds n * 150 back, halves up.
float slot_to_norm(int slot) { return float(slot) * 0.006666667f; }
int norm_to_slot(float n) { return int(std::floor(n * 150.0f + 0.5f)); }

TEST(DistTypeMap, EveryTypeSurvivesTheNormalisedParameter) {
  for (int t = 0; t < DistType::NBR_TYPES; ++t) {
    const int slot = DistTypeMap::convert_type_to_slot(t);
    EXPECT_EQ(DistTypeMap::convert_slot_to_type(norm_to_slot(slot_to_norm(slot))), t) << "type " << t;
  }
  EXPECT_EQ(slot_to_norm(DistTypeMap::convert_type_to_slot(111)), 0.91333336f);
  EXPECT_EQ(norm_to_slot(1.0f), 150);
  EXPECT_EQ(DistTypeMap::convert_slot_to_type(norm_to_slot(1.0f)), 111);
  // 0.25 * 150 is 37.5, which rounds up to gap slot 38 and so falls back to type 37.
  EXPECT_EQ(norm_to_slot(0.25f), 38);
  EXPECT_EQ(DistTypeMap::convert_slot_to_type(norm_to_slot(0.25f)), 37);
}

TEST(DistType, NamesFollowTheFamilies) {
  const std::pair<int, const char*> cases[] = {{0, "None"},        {1, "Porridge"},      {5, "Crest"},
                                               {37, "Valve"},      {38, "3x Porridge"},  {42, "3x Crest"},
                                               {75, "Odd Porridge"}, {79, "Odd Crest"}, {111, "Odd Valve"}};
  for (const auto& [t, name] : cases) {
    EXPECT_STREQ(DistType::_type_name_0_arr[t], name) << "type " << t;
  }
  // Starts at 1 because entry 0, "None", belongs to no family and has no prefixed variants.
  for (int k = 1; k <= 37; ++k) {
    const std::string base = DistType::_type_name_0_arr[k];
    EXPECT_EQ(DistType::_type_name_0_arr[37 + k], "3x " + base);
    EXPECT_EQ(DistType::_type_name_0_arr[74 + k], "Odd " + base);
  }
}

}  // namespace
