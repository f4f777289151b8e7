// Every deliverable given the real states of every other product of its form, and of the other
// edition of itself.
#include <gtest/gtest.h>

#include <string>

#include "DeliverableCases.h"
#include "support/effect/ForeignStateChecks.h"

namespace {

class ForeignStates : public testing::TestWithParam<zolt::fxh::Deliverable> {};

}  // namespace

TEST_P(ForeignStates, AnotherProductsStateIsRefusedAndTheOtherEditionsLoads) {
  zolt::fxh::expect_foreign_states_refused(GetParam(), all_deliverables());
}

TEST_P(ForeignStates, TheBundleDeclaresTheCodesItsUnitSaves) {
  if (GetParam().form != "au") GTEST_SKIP() << "a VST 2 bundle declares no audio component";
  zolt::fxh::expect_declared_codes_saved(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ForeignStates, testing::ValuesIn(all_deliverables()), case_name);
