// The render thread (MIDI, bound controllers, host automation, rendering), a host's automation
// thread and the main thread (GUI edits with gestures, the idle timer) working on one instance
// at the same time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "AUTestFixture.h"
#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "platform/carbon/events/DriverServices.h"
#include "rezi/HostDspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/ParamReorder.h"
#include "rezi/TimeUnit.h"
#include "rezi/rezi_aucocoa/AUComImpl.h"
#include "support/LockstepFeeder.h"

namespace {

// A block of 128 frames in two channels, rendered through the host's call.
class StereoBlock {
public:
  OSStatus render(AudioUnit au) {
    AudioBufferList* list = reinterpret_cast<AudioBufferList*>(_mem.data());
    list->mNumberBuffers = 2;
    list->mBuffers[0] = {1, 128 * 4, _l.data()};
    list->mBuffers[1] = {1, 128 * 4, _r.data()};
    AudioUnitRenderActionFlags flags = 0;
    AudioTimeStamp ts{};
    return AudioUnitRender(au, &flags, &ts, 0, 128, list);
  }

private:
  std::vector<float> _l = std::vector<float>(128);
  std::vector<float> _r = std::vector<float>(128);
  std::vector<UInt8> _mem = std::vector<UInt8>(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer));
};

}  // namespace

TEST(AUThreads, RenderThreadAndMainThreadTogether) {
  autest::Unit u;
  ASSERT_EQ(u.init(44100, 2, 128), 0);
  ASSERT_EQ(u.impl().use_midi_mgr()->associate_param(1, 74, 0), 0);
  std::atomic<bool> done{false};
  std::atomic<int> nbr_failed{0};
  std::atomic<long> main_rounds{0};
  std::atomic<long> automation_rounds{0};
  // The three threads must overlap: the render thread starts once the other two have begun, and
  // goes on past its 3,000 blocks until both have done a good number of rounds more (a thread
  // left unscheduled for the few milliseconds the blocks take did nothing at all), or a time
  // bound far beyond.
  std::thread audio([&]() {
    while (main_rounds.load() == 0 || automation_rounds.load() == 0) std::this_thread::yield();
    const long main_at_start = main_rounds.load();
    const long automation_at_start = automation_rounds.load();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    StereoBlock block;
    for (int i = 0; i < 3000 || main_rounds.load() < main_at_start + 100 ||
                    automation_rounds.load() < automation_at_start + 100;
         ++i) {
      if ((i & 255) == 0 && std::chrono::steady_clock::now() > deadline) break;
      MusicDeviceMIDIEvent(u.au(), 0xB0, 74, UInt32(i % 128), UInt32(i % 128));
      if (i % 5 == 0) MusicDeviceMIDIEvent(u.au(), 0x90, 60, 100, 0);
      if (i % 5 == 2) MusicDeviceMIDIEvent(u.au(), 0x80, 60, 0, 10);
      AudioUnitSetParameter(u.au(), 0, kAudioUnitScope_Global, 0, float(i % 100) / 100.0f, 0);
      if (block.render(u.au()) != 0) ++nbr_failed;
    }
    done = true;
  });
  // The host's automation thread: values and host-only notices of two other parameters.
  std::thread automation([&]() {
    rezi::HostDspInterface& dsp_host = *u.dsp().get_host();
    for (int i = 0; !done; ++i) {
      AudioUnitSetParameter(u.au(), 2, kAudioUnitScope_Global, 0, float(i % 50) / 50.0f, 0);
      dsp_host.set_param_host_only(3, float(i % 2), 99);
      float v = 0;
      AudioUnitGetParameter(u.au(), 2, kAudioUnitScope_Global, 0, &v);
      automation_rounds.store(i + 1);
    }
  });
  rezi::HostGuiInterface& host = *u.gui().get_host();
  int i = 0;
  while (!done) {
    const int index = i % 4;
    if (host.reserve_param(index, 200)) host.set_param(index, float(i % 10) / 10.0f, 200);
    float v = 0;
    AudioUnitGetParameter(u.au(), AudioUnitParameterID(index), kAudioUnitScope_Global, 0, &v);
    if (i % 3 == 0) host.release_param(index, 200);
    autest::pump();
    ++i;
    main_rounds.store(i);
  }
  audio.join();
  automation.join();
  for (int k = 0; k < 4; ++k) host.release_param(k, 200);
  // A change that a bound controller made last still holds its parameter for the priorities'
  // time to live: let that time pass before the idle timer closes the gestures.
  zolt_test_clock_advance(uint64_t(1e9));
  autest::pump(1.0);
  zolt_test_clock_release();
  EXPECT_EQ(nbr_failed, 0);
  EXPECT_GT(i, 100);
  EXPECT_GT(automation_rounds.load(), 100);
  // Every gesture opened was closed.
  int open = 0;
  for (const autest::Heard& h : u.heard()) {
    if (h.type == kAudioUnitEvent_BeginParameterChangeGesture) ++open;
    if (h.type == kAudioUnitEvent_EndParameterChangeGesture) --open;
  }
  EXPECT_EQ(open, 0);
}

namespace {

basic::ConfKeyMulti reorder_settings(const std::vector<std::string>& entries) {
  basic::ConfKeyContentMulti list;
  for (const std::string& e : entries) list.push_back(basic::ConfKeyContentString(e));
  basic::ConfKeyMulti root("root");
  root.push_back(basic::ConfKeyData(rezi::ParamReorder::_REORDER_KEY_NAME_0, list));
  return root;
}

}  // namespace

// Setting files that replace the parameter order, loaded on the main thread while a host reads
// and automates parameters from its own thread.
TEST(AUThreads, ParameterOrderReplacedUnderHostParameterCalls) {
  autest::Unit u;
  ASSERT_EQ(u.init(44100, 2, 128), 0);
  const basic::ConfKeyMulti maps[2] = {reorder_settings({"3_", "2_", "1_", "0_"}),
                                       reorder_settings({"1_", "0_", "3_", "2_"})};
  std::atomic<bool> done{false};
  std::atomic<long> nbr_bad{0};
  std::thread host([&]() {
    for (int i = 0; !done; ++i) {
      const AudioUnitParameterID id = AudioUnitParameterID(i % 4);
      float v = -1;
      AudioUnitGetParameter(u.au(), id, kAudioUnitScope_Global, 0, &v);
      if (!(v >= -60.0f && v <= 20000.0f)) ++nbr_bad;
      if (id != 3) AudioUnitSetParameter(u.au(), id, kAudioUnitScope_Global, 0, 0.5f, 0);
    }
  });
  rezi::ParamReorder& reorder = u.impl().use_param_reorder();
  for (int k = 0; k < 2000; ++k) {
    reorder.load_settings(maps[k % 2]);
    if (k % 10 == 0) autest::pump();
  }
  done = true;
  host.join();
  autest::pump();
  EXPECT_EQ(nbr_bad, 0);
  EXPECT_EQ(reorder.map_wrap_2_nat(0), 1);
  EXPECT_EQ(reorder.map_nat_2_wrap(3), 2);
}

namespace {

// Two hosts' worth of callbacks: each answers its own tempo, and counts a call that reached it
// with other data (a set torn apart).
struct TempoSource {
  double tempo;
};
const TempoSource g_slow{90.0};
const TempoSource g_fast{150.0};
std::atomic<long> g_torn{0};

OSStatus slow_tempo(void* user, Float64*, Float64* tempo) {
  if (user != &g_slow) ++g_torn;
  *tempo = g_slow.tempo;
  return 0;
}
OSStatus fast_tempo(void* user, Float64*, Float64* tempo) {
  if (user != &g_fast) ++g_torn;
  *tempo = g_fast.tempo;
  return 0;
}

}  // namespace

// The host sets its callbacks again and again (two sets and none) on its own thread while the
// render thread asks them for the tempo at every block: each block sees one whole set.
TEST(AUThreads, HostCallbacksSetWhileRendering) {
  autest::Unit u;
  ASSERT_EQ(u.init(44100, 2, 128), 0);
  // The fixture's own host answers 120: the first of the two sets replaces it before the render
  // thread starts.
  const auto set_callbacks = [&](int i) {
    HostCallbackInfo cb{};
    if (i % 3 == 0) {
      cb.hostUserData = const_cast<TempoSource*>(&g_slow);
      cb.beatAndTempoProc = slow_tempo;
    } else if (i % 3 == 1) {
      cb.hostUserData = const_cast<TempoSource*>(&g_fast);
      cb.beatAndTempoProc = fast_tempo;
    }
    AudioUnitSetProperty(u.au(), kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, &cb, sizeof(cb));
  };
  set_callbacks(0);
  std::atomic<bool> done{false};
  std::atomic<long> nbr_failed{0};
  std::atomic<long> nbr_bad_tempo{0};
  std::thread audio([&]() {
    StereoBlock block;
    rezi::HostDspInterface& host = *u.dsp().get_host();
    for (int i = 0; i < 3000; ++i) {
      if (block.render(u.au()) != 0) ++nbr_failed;
      host.get_property("can_tempo");
      rezi::TimeInfo info;
      info._tempo_flag = true;
      host.get_time_info(info);
      if (!info._no_info_flag && info._tempo != 90.0 && info._tempo != 150.0) ++nbr_bad_tempo;
    }
    done = true;
  });
  for (int i = 1; !done; ++i) set_callbacks(i);
  audio.join();
  EXPECT_EQ(nbr_failed, 0);
  EXPECT_EQ(nbr_bad_tempo, 0);
  EXPECT_EQ(g_torn, 0);
}

namespace {

void feeder_heard(void* user, void*, const AudioUnitEvent* ev, UInt64, AudioUnitParameterValue) {
  if (ev->mEventType == kAudioUnitEvent_ParameterValueChange && ev->mArgument.mParameter.mParameterID == 1) {
    static_cast<zolt::test::LockstepFeeder*>(user)->took_one();
  }
}

}  // namespace

// A host thread that queues a notice each time the main thread's idle pass hands one to the
// host: the pass takes what was queued and returns, so the main thread is never held in it.
TEST(AUThreads, AnIdlePassEndsThoughAHostThreadKeepsQueueing) {
  autest::Unit u;
  ASSERT_EQ(u.init(44100, 2, 128), 0);
  rezi::HostDspInterface& dsp_host = *u.dsp().get_host();
  const long capacity = long(rezi::AUComImpl::get_deferred_fifo_size(u.dsp().get_nbr_param()));
  zolt::test::LockstepFeeder feed(4 * capacity, [&](long i) { dsp_host.set_param_host_only(1, float(i % 2), 99); });
  AUEventListenerRef listener = nullptr;
  ASSERT_EQ(AUEventListenerCreate(feeder_heard, &feed, nullptr, nullptr, 0, 0, &listener), 0);
  AudioUnitEvent want{};
  want.mEventType = kAudioUnitEvent_ParameterValueChange;
  want.mArgument.mParameter.mAudioUnit = u.au();
  want.mArgument.mParameter.mParameterID = 1;
  AUEventListenerAddEventType(listener, nullptr, &want);
  feed.start();
  autest::pump();
  feed.stop();
  AUListenerDispose(listener);
  EXPECT_GT(feed.taken(), 0) << "the pass took nothing";
  EXPECT_LE(feed.taken(), capacity) << "the pass followed the host thread to its end";
}
