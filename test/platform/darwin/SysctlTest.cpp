#include "platform/darwin/Sysctl.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>

namespace {

TEST(SysctlTest, AnswersTheSseCapabilities) {
  for (const char* name : {"hw.optional.sse", "hw.optional.sse2"}) {
    int32_t val = 7;
    size_t len = sizeof(val);
    ASSERT_EQ(sysctlbyname(name, &val, &len, nullptr, 0), 0) << name;
    EXPECT_EQ(val, 1) << name;  // x86-64 always has both
    EXPECT_EQ(len, sizeof(val));
  }
}

TEST(SysctlTest, RefusesUnknownNamesShortBuffersAndNewValues) {
  int32_t val = 7;
  size_t len = sizeof(val);
  errno = 0;
  EXPECT_EQ(sysctlbyname("hw.optional.nothing", &val, &len, nullptr, 0), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(val, 7);

  char small[2] = {'x', 'x'};
  len = sizeof(small);
  EXPECT_EQ(sysctlbyname("hw.optional.sse2", small, &len, nullptr, 0), -1);
  EXPECT_EQ(errno, ENOMEM);
  EXPECT_EQ(small[0], 'x');

  int32_t new_val = 0;
  len = sizeof(val);
  EXPECT_EQ(sysctlbyname("hw.optional.sse", &val, &len, &new_val, sizeof(new_val)), -1);
  EXPECT_EQ(errno, EPERM);
}

}  // namespace
