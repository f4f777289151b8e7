// An instance whose bundle cannot be found: its own process, since a bundle once known stays known.
#include <gtest/gtest.h>

#include <vector>

#include "AUTestFixture.h"

using autest::find_in_log;
using autest::read_log;
using autest::Unit;

TEST(AULifecycle, MissingBundleIsLoggedAsFailureAndInitialisationFails) {
  Unit u(false);
  const std::string log = read_log();
  const long panic = find_in_log(log, "PANIC\tBundle path search failed !");
  const long error = find_in_log(log, "ERROR\truntime_error catched in AUComImpl::AUComImpl : 'Bundle path search failed !'");
  ASSERT_GE(panic, 0);
  EXPECT_GT(error, panic);
  EXPECT_LT(find_in_log(log, "AUComImpl::AUComImpl OK.", error), 0);
  EXPECT_GE(find_in_log(log, "AUComImpl::AUComImpl failed.", error), 0);
  EXPECT_EQ(AudioUnitInitialize(u.au()), kAudioUnitErr_FailedInitialization);
  EXPECT_EQ(u.dev().get_construction_state(), 2);

  // A render reaching the component without a DSP gives flagged silence, not the old samples.
  AUOutputElement* out = u.dev().GetOutput(0);
  out->AllocateBuffer(64);
  std::vector<float> l(64, 0.5f), r(64, 0.5f);
  std::vector<UInt8> mem(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer));
  AudioBufferList* list = reinterpret_cast<AudioBufferList*>(mem.data());
  list->mNumberBuffers = 2;
  list->mBuffers[0] = {1, 64 * 4, l.data()};
  list->mBuffers[1] = {1, 64 * 4, r.data()};
  ASSERT_TRUE(out->PrepareBuffers(*list, 64));
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp ts{};
  EXPECT_EQ(u.dev().Render(flags, ts, 64), 0);
  EXPECT_NE(flags & kAudioUnitRenderAction_OutputIsSilence, 0u);
  EXPECT_EQ(autest::rms(l, 0, 64) + autest::rms(r, 0, 64), 0.0);
}

