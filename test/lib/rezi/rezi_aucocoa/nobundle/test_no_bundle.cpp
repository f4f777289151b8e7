// An instance whose bundle cannot be found, then one whose bundle has no factory bank: their own
// process, since a bundle once known stays known.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "AUTestFixture.h"

using autest::find_in_log;
using autest::read_log;
using autest::Unit;

namespace {

// A render of 64 frames that reaches the component itself (on the calling thread), into two
// channels holding 0.5: its result, the flags and what the channels hold afterwards.
struct OwnRender {
  OSStatus result = -1;
  AudioUnitRenderActionFlags flags = 0;
  std::vector<float> l = std::vector<float>(64, 0.5f);
  std::vector<float> r = std::vector<float>(64, 0.5f);
};

OwnRender render_own(Unit& u) {
  OwnRender run;
  AUOutputElement* out = u.dev().GetOutput(0);
  out->AllocateBuffer(64);
  std::vector<UInt8> mem(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer));
  AudioBufferList* list = reinterpret_cast<AudioBufferList*>(mem.data());
  list->mNumberBuffers = 2;
  list->mBuffers[0] = {1, 64 * 4, run.l.data()};
  list->mBuffers[1] = {1, 64 * 4, run.r.data()};
  if (!out->PrepareBuffers(*list, 64)) return run;
  AudioTimeStamp ts{};
  run.result = u.dev().Render(run.flags, ts, 64);
  return run;
}

long count_in_log(const std::string& log, const std::string& text, long from) {
  long n = 0;
  for (long pos = find_in_log(log, text, from); pos >= 0; pos = find_in_log(log, text, pos + 1)) ++n;
  return n;
}

}  // namespace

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
  EXPECT_EQ(u.dev().get_construction_state(), 1);

  // A render reaching the component without a DSP gives flagged silence, not the old samples.
  const OwnRender run = render_own(u);
  EXPECT_EQ(run.result, 0);
  EXPECT_NE(run.flags & kAudioUnitRenderAction_OutputIsSilence, 0u);
  EXPECT_EQ(autest::rms(run.l, 0, 64) + autest::rms(run.r, 0, 64), 0.0);
}

// Without its factory bank the instance cannot initialise: every initialisation says so, each
// main-thread call tries again, and the render thread never initialises.
TEST(AULifecycle, MissingFactoryBankFailsEachInitialisationAndRenderNeverInitialises) {
  autest::make_bundle("Testtone.component", "com.Zolt Werks.Testtone.Macho.Bundle", false);
  Unit u(false);
  const long before = count_in_log(read_log(), "AUComImpl::Initialize entry...", 0);
  // The format call initialises first, fails, and is refused.
  const CAStreamBasicDescription fmt(44100, 2, false);
  EXPECT_NE(AudioUnitSetProperty(u.au(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &fmt,
                                 sizeof(fmt)), 0);
  EXPECT_EQ(u.dev().get_construction_state(), 1);
  EXPECT_EQ(AudioUnitInitialize(u.au()), kAudioUnitErr_FailedInitialization);
  EXPECT_EQ(AudioUnitInitialize(u.au()), kAudioUnitErr_FailedInitialization);
  EXPECT_EQ(u.dev().get_construction_state(), 1);
  const long tries = count_in_log(read_log(), "AUComImpl::Initialize entry...", 0) - before;
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(count_in_log(read_log(), "AUComImpl::Initialize OK.", 0), 0);

  // The host's render is refused; the component's render on the audio thread gives flagged
  // silence and initialises nothing.
  AudioBufferList list{};
  list.mNumberBuffers = 1;
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp ts{};
  EXPECT_EQ(AudioUnitRender(u.au(), &flags, &ts, 0, 64, &list), kAudioUnitErr_Uninitialized);
  OwnRender run;
  std::thread audio([&]() {
    run = render_own(u);
    u.dev().HandleMidiEvent(0x90, 0, 60, 100, 0);
  });
  audio.join();
  EXPECT_EQ(run.result, 0);
  EXPECT_NE(run.flags & kAudioUnitRenderAction_OutputIsSilence, 0u);
  EXPECT_EQ(autest::rms(run.l, 0, 64) + autest::rms(run.r, 0, 64), 0.0);
  EXPECT_EQ(count_in_log(read_log(), "AUComImpl::Initialize entry...", 0) - before, tries);
  EXPECT_EQ(u.dev().get_construction_state(), 1);

  // The next main-thread call tries again.
  UInt32 size = 0;
  Boolean writable = false;
  AudioUnitGetPropertyInfo(u.au(), kMusicDeviceProperty_InstrumentCount, kAudioUnitScope_Global, 0, &size, &writable);
  EXPECT_EQ(count_in_log(read_log(), "AUComImpl::Initialize entry...", 0) - before, tries + 1);
}
