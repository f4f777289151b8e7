// Every deliverable given the real states of every other product of its form, and of the other
// edition of itself.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "Deliverables.h"
#include "support/effect/ForeignStateChecks.h"

namespace {

class ForeignStates : public testing::TestWithParam<zolt::fxh::Deliverable> {};

std::string name_of(const testing::TestParamInfo<zolt::fxh::Deliverable>& info) {
  std::string n;
  for (char c : info.param.label) n.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return n;
}

}  // namespace

TEST_P(ForeignStates, AnotherProductsStateIsRefusedAndTheOtherEditionsLoads) {
  zolt::fxh::expect_foreign_states_refused(GetParam(), all_deliverables());
}

TEST_P(ForeignStates, TheBundleDeclaresTheCodesItsUnitSaves) {
  if (GetParam().form != "au") GTEST_SKIP() << "a VST 2 bundle declares no audio component";
  zolt::fxh::expect_declared_codes_saved(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ForeignStates, testing::ValuesIn(all_deliverables()), name_of);
