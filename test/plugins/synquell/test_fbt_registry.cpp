#include <gtest/gtest.h>

#include <cstdint>

#include "FbtTestDsp.h"
#include "synquell/ParamVoice.h"

namespace {

// Only the addresses matter to the registry.
FullFbtParamBase* fake_fbt(int i) { return reinterpret_cast<FullFbtParamBase*>(std::uintptr_t(0x1000 * i)); }

TEST(FbtRegistry, KeepsTheFirstEntryAndLooksUpWithoutAdding) {
  FbtTestDsp dsp;
  ParamFilterReso a;
  ParamFilterReso b;
  EXPECT_EQ(dsp.get_fbt_param(&a), nullptr);
  EXPECT_EQ(dsp.get_nbr_fbt_param(), 0);
  dsp.register_fbt_param(&a, fake_fbt(1));
  dsp.register_fbt_param(&a, fake_fbt(2));
  EXPECT_EQ(dsp.get_fbt_param(&a), fake_fbt(1));
  EXPECT_EQ(dsp.get_fbt_param(&b), nullptr);
  EXPECT_EQ(dsp.get_nbr_fbt_param(), 1);
}

TEST(FbtRegistry, RestoreEmptiesItSoThatInitialisingAgainRebuildsIt) {
  FbtTestDsp dsp;
  ParamFilterReso a;
  dsp.register_fbt_param(&a, fake_fbt(1));
  dsp.restore_fbt_params();
  EXPECT_EQ(dsp.get_fbt_param(&a), nullptr);
  // A parameter object created at the same address after the restore gets its new entry.
  dsp.register_fbt_param(&a, fake_fbt(3));
  EXPECT_EQ(dsp.get_fbt_param(&a), fake_fbt(3));
}

}  // namespace
