// Table sets whose memory cannot be allocated. Built with AddressSanitizer, this binary lets
// the sanitizer's allocator refuse such requests as the system's does, so the failure road runs
// in the sanitized build too.

#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"
#include "dsp/SplLoadMonoData.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {

typedef dsp::SampleData<dsp::SampleDataTplPar<8, short, 529l, 531l> > Spl;

TEST(SplLoadMonoData, AllocationFailureIsAFailedInit) {
  dsp::SplLoadMonoData<Spl> d(1000, 1000);
  ASSERT_EQ(d.init(500), 0);
  EXPECT_NE(d.init(1L << 42), 0);  // 8 TiB for the first table alone
  EXPECT_TRUE(d.use_sample_data().is_empty());
  EXPECT_EQ(d.get_length(), 0);
  EXPECT_EQ(d.init(500), 0);  // still usable afterwards
  EXPECT_FALSE(d.use_sample_data().is_empty());
  EXPECT_EQ(d.use_sample_data().get_len(0), 500);
}

}  // namespace
