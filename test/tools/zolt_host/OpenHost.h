#pragma once
// The test bundle opened in the headless host's library, initialised at 48 kHz, stereo, blocks
// of 256. The test defines ZOLT_TEST_BUNDLE.

#include <gtest/gtest.h>

#include <string>

#include "tools/zolt_host/AUHost.h"

namespace zolt::test {

inline void open_host(zolt::host::AUHost& host) {
  std::string err;
  ASSERT_TRUE(host.load(ZOLT_TEST_BUNDLE, err)) << err;
  ASSERT_TRUE(host.open(err)) << err;
  ASSERT_EQ(host.set_format(48000, 2, 256), 0);
  ASSERT_EQ(host.initialize(), 0);
}

}  // namespace zolt::test
