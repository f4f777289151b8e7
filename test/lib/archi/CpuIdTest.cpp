/*
 * Checks the processor flags an object reads from the system when it is constructed, with fake
 * answers in place of the real machine's. Each fake is a plain function that must be installed
 * before the object is built, and the fixture takes it away after the test so that it does not
 * outlast it.
 */
#include "archi/CpuId.h"
#include "platform/darwin/Sysctl.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool sse_only(const char* name, int32_t& val) {
  if (std::strcmp(name, "hw.optional.sse") == 0) {
    val = 1;
    return true;
  }
  return false;  // the system does not know hw.optional.sse2
}

// Succeeds for every name, so a feature other than these two reads as 0, not as a failed query.
bool both(const char* name, int32_t& val) {
  val = (std::strcmp(name, "hw.optional.sse") == 0 || std::strcmp(name, "hw.optional.sse2") == 0);
  return true;
}

class CpuIdTest : public ::testing::Test {
protected:
  void TearDown() override { platform::darwin::set_sysctl_int_hook(nullptr); }
};

TEST_F(CpuIdTest, ProcessorWithSseAndSse2) {
  platform::darwin::set_sysctl_int_hook(both);
  const archi::CpuId id;
  EXPECT_TRUE(id._sse_flag);
  EXPECT_TRUE(id._sse2_flag);
  EXPECT_TRUE(id._generic_sse_flag);
  EXPECT_TRUE(id._generic_sse2_flag);
  EXPECT_FALSE(id._generic_3dnow_flag || id._isse_flag || id._mmx_flag || id._3dnow_flag);
}

TEST_F(CpuIdTest, FailedQueryLeavesItsFlagsFalse) {
  platform::darwin::set_sysctl_int_hook(sse_only);
  const archi::CpuId id;
  EXPECT_TRUE(id._sse_flag);
  EXPECT_TRUE(id._generic_sse_flag);
  EXPECT_FALSE(id._sse2_flag);
  EXPECT_FALSE(id._generic_sse2_flag);
}

TEST_F(CpuIdTest, LoadTimeInstanceSeesTheBuildBaseline) {
  // The build targets x86-64 with SSE2, so the real processor has both.
  EXPECT_TRUE(archi::CpuId::_instance._sse_flag);
  EXPECT_TRUE(archi::CpuId::_instance._sse2_flag);
  EXPECT_TRUE(archi::CpuId::_instance._generic_sse_flag);
}

}  // namespace
