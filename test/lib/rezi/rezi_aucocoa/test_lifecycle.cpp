/*
 * Takes the adapter through creation, first call, initialisation and destruction, and judges the
 * outcome mainly by the log it writes. A test notes how many lines the log has, acts, then
 * searches from that line on, because the log is shared by the whole process and older lines could
 * match too. Where order matters, the line found for one step is where the search for the next
 * begins. The event loop's timer count shows whether a unit's timer came and went with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "AUTestFixture.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "zolt/util/LogMgr.h"

using autest::find_in_log;
using autest::read_log;
using autest::Unit;

namespace {

// Log lines are numbered from 0, so the number of line ends is also the index of the next line to
// be written, the place to start a search for what follows.
long line_count() {
  const std::string log = read_log();
  return long(std::count(log.begin(), log.end(), '\n'));
}

}  // namespace

TEST(AULifecycle, ConstructionInOrderAndFirstCallInitialises) {
  const long start = line_count();
  Unit u;
  // State 1 means created but not yet initialised. The property query below is the first component
  // call and brings it to 2, before AudioUnitInitialize is called.
  EXPECT_EQ(u.dev().get_construction_state(), 1);
  UInt32 size = 0;
  Boolean writable = true;
  ASSERT_EQ(AudioUnitGetPropertyInfo(u.au(), kMusicDeviceProperty_InstrumentCount, kAudioUnitScope_Global, 0, &size,
                                     &writable), 0);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(u.dev().get_construction_state(), 2);
  EXPECT_EQ(AudioUnitInitialize(u.au()), 0);

  const std::string log = read_log();
  long pos = find_in_log(log, "AUComImpl::AUComImpl entry...", start);
  ASSERT_GE(pos, 0);
  for (const char* step : {"Plugin path = ", "new PluginDsp...", "load_bank_from_rsc...", "new PluginGui...",
                           "new direzi::WindowCocoa...", "new MidiMgr...", "AUComImpl::AUComImpl OK.",
                           "AUComImpl::Initialize entry...", "AUComImpl::init OK.", "sample_rate = 44100",
                           "AUComImpl : setting program 0.", "AUComImpl::Initialize OK."}) {
    const long next = find_in_log(log, step, pos);
    // The search starts on the line found last, so a result equal to pos means two steps on one
    // line, and a missing step gives a negative number. Both must fail.
    EXPECT_GT(next, pos) << step;
    pos = next;
  }
  // The host's own initialise call found the adapter initialised already.
  EXPECT_LT(find_in_log(log, "AUComImpl::Initialize entry...", pos), 0);
  EXPECT_EQ(u.dsp().get_program_name(), "Init");
  EXPECT_FLOAT_EQ(u.dsp().get_param_ref(0).get_val_norm(), autest::FACTORY[0][0]);
}

TEST(AULifecycle, TeardownOrderAndTimerRemoved) {
  const int timers = zolt_event_loop_nbr_timers();
  long start = 0;
  {
    Unit u;
    ASSERT_EQ(u.init(), 0);
    EXPECT_EQ(zolt_event_loop_nbr_timers(), timers + 1);
    // Taken while the unit still lives, so that the searches skip its start and see its teardown.
    start = line_count();
  }
  EXPECT_EQ(zolt_event_loop_nbr_timers(), timers);
  const std::string log = read_log();
  long pos = start - 1;
  for (const char* step : {"AUComImpl::Cleanup entry...", "AUComImpl::restore OK.", "AUComImpl::~AUComImpl entry...",
                           "removing fx_idle_proc...", "deleting dsp...", "deleting midi mgr...",
                           "releasing all priorities...", "deleting gui...", "reseting param reorder...",
                           "deleting bkg...", "AUComImpl::~AUComImpl OK."}) {
    const long next = find_in_log(log, step, pos + 1);
    EXPECT_GT(next, pos) << step;
    pos = next;
  }
}

// Without init() there is nothing to clean up: Cleanup may not appear in the log, yet the
// destructor must still reach its last line.
TEST(AULifecycle, NeverInitialisedAdapterIsDeletedWithoutCleanup) {
  long start = 0;
  {
    Unit u;
    start = line_count();
  }
  const std::string log = read_log();
  EXPECT_LT(find_in_log(log, "AUComImpl::Cleanup entry...", start), 0);
  EXPECT_GE(find_in_log(log, "AUComImpl::~AUComImpl OK.", start), 0);
}

TEST(AULifecycle, OneLogFilePerProcessSharedByInstances) {
  Unit a;
  Unit b;
  ASSERT_EQ(a.init(), 0);
  ASSERT_EQ(b.init(), 0);
  const std::string name = zolt::util::LogMgr::use_instance().get_filename();
  EXPECT_NE(name.find("/Logs/Zolt Werks Testtone AU.log.txt"), std::string::npos);
  const std::string log = read_log();
  EXPECT_EQ(find_in_log(log, "Log started"), 0);
  EXPECT_LT(find_in_log(log, "Log started", 1), 0);
  // The inner search finds the first initialisation and the outer one starts a line later, so two
  // are needed.
  EXPECT_GE(find_in_log(log, "AUComImpl::Initialize OK.", find_in_log(log, "AUComImpl::Initialize OK.") + 1), 0);
}

TEST(AULifecycle, ComponentAnswers) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  // 0x10203 packs version 1.2.3: major from bit 16 up, minor in bits 8 to 15, bug fix in the low
  // byte.
  EXPECT_EQ(CallComponentVersion(u.au()), 0x10203);
  Float64 tail = 0;
  UInt32 size = sizeof(tail);
  ASSERT_EQ(AudioUnitGetProperty(u.au(), kAudioUnitProperty_TailTime, kAudioUnitScope_Global, 0, &tail, &size), 0);
  // isinf is also true for minus infinity, hence the test of the sign.
  EXPECT_TRUE(std::isinf(tail) && tail > 0);
  EXPECT_EQ(AudioUnitReset(u.au(), kAudioUnitScope_Global, 0), 0);
  EXPECT_EQ(MusicDeviceStartNote(u.au(), 0, 0, nullptr, 0, nullptr), 0);
  std::vector<std::vector<float>> out;
  ASSERT_EQ(u.render(2048, 512, out), 0);
  EXPECT_EQ(autest::rms(out[0], 0, 2048), 0.0);  // notes come only as MIDI
  const std::string& bundle = autest::make_test_bundle();
  EXPECT_EQ(u.dev().get_plugin_dir(), bundle.substr(0, bundle.rfind('/')) + "/Zolt Werks/Testtone");
}
