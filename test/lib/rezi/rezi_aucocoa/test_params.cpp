/*
 * Checks who may change a parameter, and what the host, the DSP and the GUI then see of it. A
 * change enters through the GUI's host interface, here at priority 200, or through
 * AudioUnitSetParameter at 99. If no stronger owner holds the parameter, it reaches the DSP, and a
 * GUI change also reaches the host's listener, whose events collect in heard(). The end of a
 * gesture comes from the timer that autest::pump() runs, so time-dependent tests move the clock
 * first and pump afterwards. The later tests read parameter descriptions and convert values to
 * text and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AUTestFixture.h"
#include "platform/carbon/events/DriverServices.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/ParamPriority.h"

using autest::Heard;
using autest::Unit;

namespace {

// Holds time still at 1000 s, so that hold times pass just by advance(), which moves the clock but
// runs no timer. Declare it before the Unit: locals are destroyed in reverse order, so the clock
// is then released after the unit has gone.
struct TestClock {
  TestClock() { zolt_test_clock_set(uint64_t(1000) * 1000000000ull); }
  ~TestClock() { zolt_test_clock_release(); }
  void advance(double s) { zolt_test_clock_advance(uint64_t(s * 1e9)); }
};

// Drops ids and values, so that a whole sequence of events can be compared with one list.
std::vector<AudioUnitEventType> types(const std::vector<Heard>& h) {
  std::vector<AudioUnitEventType> t;
  for (const Heard& e : h) t.push_back(e.type);
  return t;
}

constexpr AudioUnitEventType BEGIN = kAudioUnitEvent_BeginParameterChangeGesture;
constexpr AudioUnitEventType CHANGE = kAudioUnitEvent_ParameterValueChange;
constexpr AudioUnitEventType END = kAudioUnitEvent_EndParameterChangeGesture;

}  // namespace

TEST(ParamPriority, HoldTimeRule) {
  struct Case {
    int owner;
    double later;
    int prio;
    bool granted;
  };
  // Each case takes the parameter at 10.0 s and asks again later. Owner 180 still blocks 99 at
  // 10.5 s but not at 10.5001 s, so the hold includes its last instant. An equal or higher
  // priority gets in at once, as 180 and 200 do at 10.1 s.
  const Case cases[] = {
      {180, 0.5, 99, false},  {180, 0.5001, 99, true}, {180, 0.1, 180, true}, {180, 0.1, 200, true},
      {99, 0.0, 125, true},   {125, 0.2, 99, false},   {0, 0.0, 1, true},
  };
  for (const Case& c : cases) {
    rezi::ParamPriority p;
    ASSERT_TRUE(p.get(10.0, c.owner));
    // is_free is asked first, because a granted get makes c.prio the new owner.
    EXPECT_EQ(p.is_free(10.0 + c.later, c.prio), c.granted) << c.owner << " " << c.later << " " << c.prio;
    EXPECT_EQ(p.get(10.0 + c.later, c.prio), c.granted);
  }
  rezi::ParamPriority p;
  p.get(10.0, 180);
  // A release at 99 does not loosen the hold of 180. The release without a priority does, at 10.1
  // s, well within the 0.5 s.
  p.release(99);
  EXPECT_FALSE(p.is_free(10.1, 99));
  p.release();
  EXPECT_TRUE(p.is_free(10.1, 99));
  rezi::ParamPriority q;
  q.get(10.0, 180);
  // A NaN time gives no elapsed time to compare, so the lower priority must be turned down.
  EXPECT_FALSE(q.get(std::numeric_limits<double>::quiet_NaN(), 99));
}

TEST(AUParams, GuiDragGivesBeginChangesAndOneEndAfterRelease) {
  TestClock clock;
  Unit u;
  ASSERT_EQ(u.init(), 0);
  rezi::HostGuiInterface& host = *u.gui().get_host();
  ASSERT_TRUE(host.reserve_param(1, 200));
  host.set_param(1, 0.25f, 200);
  host.set_param(1, 0.3f, 200);
  // One BEGIN covers the reservation and both sets; the second set adds just its CHANGE.
  EXPECT_EQ(types(u.heard()), (std::vector<AudioUnitEventType>{BEGIN, CHANGE, CHANGE}));
  EXPECT_EQ(u.heard()[1].id, 1u);
  // At the begin the host reads the value reported last (none yet: the default state's).
  EXPECT_FLOAT_EQ(u.heard()[0].value, u.dsp().get_param_ref(1).get_default_val_norm());
  EXPECT_FLOAT_EQ(u.heard()[2].value, 0.3f);  // read back by the listener
  EXPECT_FLOAT_EQ(u.dsp().get_param_ref(1).get_val_norm(), 0.3f);
  clock.advance(0.1);
  autest::pump();
  EXPECT_EQ(u.heard().size(), 3u);  // still held
  host.release_param(1, 200);
  autest::pump();
  ASSERT_EQ(u.heard().size(), 4u);
  EXPECT_EQ(u.heard()[3].type, END);
  EXPECT_EQ(u.heard()[3].id, 1u);
  // A further timer pass finds the gesture closed and must not send a second END.
  autest::pump();
  EXPECT_EQ(u.heard().size(), 4u);
}

TEST(AUParams, GestureClosesWhenTheHoldTimeHasPassed) {
  TestClock clock;
  Unit u;
  ASSERT_EQ(u.init(), 0);
  // Nobody releases the parameter here. After 0.4 s the 0.5 s hold still stands; after 0.4 + 0.2 =
  // 0.6 s it has run out and the timer closes the gesture.
  u.gui().get_host()->set_param(0, 0.5f, 200);
  clock.advance(0.4);
  autest::pump();
  EXPECT_EQ(types(u.heard()), (std::vector<AudioUnitEventType>{BEGIN, CHANGE}));
  clock.advance(0.2);
  autest::pump();
  EXPECT_EQ(types(u.heard()), (std::vector<AudioUnitEventType>{BEGIN, CHANGE, END}));
}

TEST(AUParams, HostAutomationUnderThePriorityRule) {
  TestClock clock;
  Unit u;
  ASSERT_EQ(u.init(), 0);
  ASSERT_TRUE(u.impl().reserve_param(0, 180));  // morphing holds the gain
  // The refused change still returns 0, so the host gets no error; the unchanged DSP value is what
  // shows the refusal.
  EXPECT_EQ(AudioUnitSetParameter(u.au(), 0, kAudioUnitScope_Global, 0, 0.2f, 0), 0);
  EXPECT_FLOAT_EQ(u.dsp().get_param_ref(0).get_val_norm(), autest::FACTORY[0][0]);
  clock.advance(0.51);
  EXPECT_EQ(AudioUnitSetParameter(u.au(), 0, kAudioUnitScope_Global, 0, 0.2f, 0), 0);
  EXPECT_FLOAT_EQ(u.dsp().get_param_ref(0).get_val_norm(), 0.2f);
  EXPECT_TRUE(u.heard().empty());  // the host is not told of its own change
  ASSERT_FALSE(u.gui().use_changes().empty());
  EXPECT_EQ(u.gui().use_changes().back().priority, 99);
}

TEST(AUParams, HostValuesAreClampedAndNotANumberIsRefused) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  struct Case {
    AudioUnitParameterID id;
    float value;
    float norm;  // expected afterwards
    OSStatus result;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The order of the rows matters: a NaN row expects the value left by the last accepted row for
  // its id, 0.0 from -inf for id 0 and 0.0 from -3.0 for id 3.
  const Case cases[] = {
      {0, 1.5f, 1.0f, 0},  {0, -inf, 0.0f, 0},  {0, nan, 0.0f, kAudioUnitErr_InvalidParameter},
      {3, 7.0f, 1.0f, 0},  {3, -3.0f, 0.0f, 0}, {2, inf, 1.0f, 0},
      {3, nan, 0.0f, kAudioUnitErr_InvalidParameter},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AudioUnitSetParameter(u.au(), c.id, kAudioUnitScope_Global, 0, c.value, 0), c.result)
        << c.id << " " << c.value;
    EXPECT_FLOAT_EQ(u.dsp().get_param_ref(int(c.id)).get_val_norm(), c.norm) << c.id << " " << c.value;
  }
  // Ids the instrument does not have, visible or not.
  for (AudioUnitParameterID id : {AudioUnitParameterID(u.dsp().get_nbr_param()), AudioUnitParameterID(99),
                                  AudioUnitParameterID(0xFFFFFFFFu)}) {
    // The first id is one past the last parameter. 0xFFFFFFFF would become -1 as a signed int and
    // pass a check of the upper bound alone.
    EXPECT_EQ(AudioUnitSetParameter(u.au(), id, kAudioUnitScope_Global, 0, 0.5f, 0), kAudioUnitErr_InvalidParameter)
        << id;
  }
  EXPECT_EQ(AudioUnitSetParameter(u.au(), 0, kAudioUnitScope_Input, 0, 0.5f, 0), kAudioUnitErr_InvalidElement);
}

TEST(AUParams, ParameterInfo) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  AudioUnitParameterInfo info{};
  UInt32 size = sizeof(info);
  ASSERT_EQ(AudioUnitGetProperty(u.au(), kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, 0, &info, &size), 0);
  EXPECT_STREQ(info.name, "Gain");
  EXPECT_EQ(info.flags, 0x48A00000u | 0x80000000u);
  EXPECT_EQ(info.unit, UInt32(kAudioUnitParameterUnit_CustomUnit));
  EXPECT_EQ(info.minValue, 0.0f);  // normalised exposure of a continuous parameter
  EXPECT_EQ(info.maxValue, 1.0f);
  EXPECT_FLOAT_EQ(info.defaultValue, autest::FACTORY[0][0]);
  // The caller owns the strings the query hands out and must release them.
  CFRelease(info.cfNameString);
  CFRelease(info.unitName);

  AudioUnitParameterInfo wave{};
  ASSERT_EQ(AudioUnitGetProperty(u.au(), kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, 3, &wave, &size), 0);
  EXPECT_EQ(wave.unit, UInt32(kAudioUnitParameterUnit_Indexed));
  EXPECT_EQ(wave.maxValue, 1.0f);
  // An indexed parameter has no custom unit name, so the name is the one string to release.
  CFRelease(wave.cfNameString);

  AudioUnitParameterInfo none{};
  // Ids run from 0 to 3, so 4 is the first one refused.
  EXPECT_EQ(AudioUnitGetProperty(u.au(), kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, 4, &none, &size),
            kAudioUnitErr_InvalidParameter);

  UInt32 list_size = 0;
  Boolean w = false;
  ASSERT_EQ(AudioUnitGetPropertyInfo(u.au(), kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, &list_size, &w), 0);
  EXPECT_EQ(list_size, 4 * sizeof(AudioUnitParameterID));
}

TEST(AUParams, ValueTextsBothWays) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  const float half = 0.5f;
  // With the gain running from -60 to 0 dB, 0.5 stands for -60 + 0.5 * 60 = -30.0.
  AudioUnitParameterStringFromValue s{0, &half, nullptr};
  UInt32 size = sizeof(s);
  ASSERT_EQ(AudioUnitGetProperty(u.au(), kAudioUnitProperty_ParameterStringFromValue, kAudioUnitScope_Global, 0, &s, &size), 0);
  char txt[64] = "";
  CFStringGetCString(s.outString, txt, sizeof(txt), kCFStringEncodingUTF8);
  EXPECT_STREQ(txt, "-30.0");
  CFRelease(s.outString);

  struct Case {
    const char* text;
    float expected;
  };
  // The other way, -6 gives (-6 + 60) / 60 = 0.9. Text that is not a number leaves outValue as the
  // caller filled it, here 0.123.
  const Case cases[] = {{"-30", 0.5f}, {"-6", 0.9f}, {"loud", 0.123f}};
  for (const Case& c : cases) {
    CFStringRef str = CFStringCreateWithCString(nullptr, c.text, kCFStringEncodingUTF8);
    AudioUnitParameterValueFromString v{0, str, 0.123f};
    size = sizeof(v);
    ASSERT_EQ(AudioUnitGetProperty(u.au(), kAudioUnitProperty_ParameterValueFromString, kAudioUnitScope_Global, 0, &v, &size), 0);
    EXPECT_NEAR(v.outValue, c.expected, 1e-6) << c.text;
    CFRelease(str);
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AudioUnitParameterStringFromValue bad{0, &nan, nullptr};
  ASSERT_EQ(AudioUnitGetProperty(u.au(), kAudioUnitProperty_ParameterStringFromValue, kAudioUnitScope_Global, 0, &bad, &size), 0);
  // NaN gives an empty string, not a null one, and it is released like the others.
  EXPECT_EQ(CFStringGetLength(bad.outString), 0);
  CFRelease(bad.outString);
}
