/*
 * Checks the properties through which a host settles channels, sample rate and parameter ranges.
 * Formats are tried directly on the adapter and through the component calls, and a refusal must
 * leave the sample rate as it was. To see which rate the DSP really works at, two tests render one
 * second of a tone and count its sign changes, since a wrong rate would shift the pitch. The last
 * tests cover a registry key that changes how parameter values are exposed, and the floating-point
 * rounding mode across a property call.
 */
#include <gtest/gtest.h>

#include <cfenv>

#include "AUTestFixture.h"
#include "sys/sys_mac/RegistryKeyManager.h"

using autest::Unit;

namespace {

// Zero counts as positive. A tone that changes sign twice a cycle gives about 2 * 632.5 = 1265 in
// one second at 632.5 Hz. Fewer than two samples give 0.
long sign_changes(const std::vector<float>& v) {
  long n = 0;
  for (std::size_t i = 1; i < v.size(); ++i) n += (v[i - 1] < 0) != (v[i] < 0);
  return n;
}

}  // namespace

TEST(AUProps, ChannelConfigurations) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  for (int pass = 0; pass < 2; ++pass) {  // rebuilt, not appended
    // Room for four entries, so that a list appended to on the second pass could show up as four
    // instead of two.
    AUChannelInfo info[4] = {};
    UInt32 size = sizeof(info);
    ASSERT_EQ(AudioUnitGetProperty(u.au(), kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global, 0, info, &size), 0);
    ASSERT_EQ(size, 2 * sizeof(AUChannelInfo));
    EXPECT_EQ(info[0].inChannels, 0);
    EXPECT_EQ(info[0].outChannels, 1);
    EXPECT_EQ(info[1].outChannels, 2);
  }
  UInt32 count = 0;
  size_t size = sizeof(count);
  UInt32 usize = UInt32(size);
  ASSERT_EQ(AudioUnitGetProperty(u.au(), kMusicDeviceProperty_InstrumentCount, kAudioUnitScope_Global, 0, &count, &usize), 0);
  EXPECT_EQ(count, 1u);
}

TEST(AUProps, StreamFormats) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  struct Case {
    AudioUnitScope scope;
    double rate;
    UInt32 channels;
    OSStatus result;
  };
  // Of the input channel counts tried, 0 alone is accepted, as the instrument takes no audio in.
  // The upper rate limit belongs to the range: 192000 passes, 192001 does not.
  const Case cases[] = {
      {kAudioUnitScope_Input, 44100, 0, 0},
      {kAudioUnitScope_Input, 44100, 1, kAudioUnitErr_FormatNotSupported},
      {kAudioUnitScope_Input, 44100, 2, kAudioUnitErr_FormatNotSupported},
      {kAudioUnitScope_Output, 44100, 1, 0},
      {kAudioUnitScope_Output, 44100, 3, kAudioUnitErr_FormatNotSupported},
      {kAudioUnitScope_Output, 192000, 2, 0},
      {kAudioUnitScope_Output, 192001, 2, kAudioUnitErr_FormatNotSupported},
      {kAudioUnitScope_Output, 22049, 2, kAudioUnitErr_FormatNotSupported},
  };
  for (const Case& c : cases) {
    const CAStreamBasicDescription f(c.rate, c.channels, false);
    EXPECT_EQ(u.impl().ChangeStreamFormat(c.scope, 0, f, f), c.result) << c.scope << " " << c.rate << " " << c.channels;
  }
}

TEST(AUProps, RefusedChannelCountKeepsTheSampleRate) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  // 632.5 Hz: about 1265 sign changes a second at the rate the host renders at.
  ASSERT_EQ(AudioUnitSetParameter(u.au(), 1, kAudioUnitScope_Global, 0, 0.5f, 0), 0);
  // The rate alone would be acceptable; the three channels are not. Had 96000 been taken over, the
  // tone rendered at 44100 would drop to 632.5 * 44100 / 96000, about 291 Hz or 581 sign changes.
  const CAStreamBasicDescription f(96000, 3, false);
  EXPECT_EQ(AudioUnitSetProperty(u.au(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &f, sizeof(f)),
            kAudioUnitErr_FormatNotSupported);
  std::vector<std::vector<float>> out;
  ASSERT_EQ(u.render(44100, 512, out, {{0, 0x90, 60, 100}}), 0);
  EXPECT_NEAR(double(sign_changes(out[0])), 1265.0, 3.0);
}

// A rate outside the product's range (22050 to 192000 Hz) is refused with the format error, by
// the stream format and by the sample rate property, and the tone keeps its pitch.
TEST(AUProps, SampleRatesOutsideTheRangeAreRefusedAndTheRateKept) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  ASSERT_EQ(AudioUnitSetParameter(u.au(), 1, kAudioUnitScope_Global, 0, 0.5f, 0), 0);
  // 22049 and 192001 lie just outside the limits; the others are far too small, far too large or
  // negative.
  for (double rate : {1.0, 22049.0, 192001.0, 1e7, 1e9, -44100.0}) {
    const CAStreamBasicDescription f(rate, 2, false);
    const OSStatus by_format =
        AudioUnitSetProperty(u.au(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &f, sizeof(f));
    EXPECT_EQ(by_format, kAudioUnitErr_FormatNotSupported) << rate;
    for (AudioUnitScope scope : {kAudioUnitScope_Output, kAudioUnitScope_Global}) {
      EXPECT_EQ(AudioUnitSetProperty(u.au(), kAudioUnitProperty_SampleRate, scope, 0, &rate, sizeof(rate)),
                kAudioUnitErr_FormatNotSupported)
          << rate << " " << scope;
    }
    // Read back after each round of refusals, so that a rate stored despite the error is reported
    // with the value that caused it.
    Float64 now = 0;
    UInt32 size = sizeof(now);
    ASSERT_EQ(AudioUnitGetProperty(u.au(), kAudioUnitProperty_SampleRate, kAudioUnitScope_Output, 0, &now, &size), 0);
    EXPECT_EQ(now, 44100.0) << rate;
  }
  // The reported rate could be right while the DSP had been set to another, so the pitch is
  // checked too.
  std::vector<std::vector<float>> out;
  ASSERT_EQ(u.render(44100, 512, out, {{0, 0x90, 60, 100}}), 0);
  EXPECT_NEAR(double(sign_changes(out[0])), 1265.0, 3.0);
}

TEST(AUProps, OldAutomationModeShowsRealRanges) {
  sys::RegistryKeyManager& keys = sys::RegistryKeyManager::use_instance();
  // The key is written before the unit exists and changed again after its scope ends, because the
  // setting outlives the unit and units of later tests would otherwise see the old mode.
  ASSERT_EQ(keys.set_key("Zolt Werks/Testtone", "AU Auto Compatibility", "old"), 0);
  {
    Unit u;
    ASSERT_EQ(u.init(), 0);
    AudioUnitParameterInfo info{};
    UInt32 size = sizeof(info);
    ASSERT_EQ(AudioUnitGetProperty(u.au(), kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, 0, &info, &size), 0);
    EXPECT_EQ(info.minValue, -60.0f);
    EXPECT_EQ(info.maxValue, 0.0f);
    CFRelease(info.cfNameString);
    CFRelease(info.unitName);
    struct Case {
      float host;
      float norm;
    };
    // The gain runs from -60 to 0 dB here: -100 is clamped to -60 and gives 0, -30 gives (-30 +
    // 60) / 60 = 0.5, and 12 is clamped to 0 dB and gives 1.
    for (const Case& c : {Case{-100.0f, 0.0f}, Case{-30.0f, 0.5f}, Case{12.0f, 1.0f}}) {
      ASSERT_EQ(AudioUnitSetParameter(u.au(), 0, kAudioUnitScope_Global, 0, c.host, 0), 0);
      EXPECT_FLOAT_EQ(u.dsp().get_param_ref(0).get_val_norm(), c.norm) << c.host;
    }
    float v = 0;
    AudioUnitGetParameter(u.au(), 0, kAudioUnitScope_Global, 0, &v);
    EXPECT_EQ(v, 0.0f);  // the real value, in dB
  }
  ASSERT_EQ(keys.set_key("Zolt Werks/Testtone", "AU Auto Compatibility", "New"), 0);
}

TEST(AUProps, PropertyCallsKeepTheCallersRoundingMode) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  std::fesetround(FE_UPWARD);
  UInt32 count = 0;
  UInt32 size = sizeof(count);
  const OSStatus r =
      AudioUnitGetProperty(u.au(), kMusicDeviceProperty_InstrumentCount, kAudioUnitScope_Global, 0, &count, &size);
  // The mode is read right after the call, and rounding to nearest is set again before the checks,
  // so that neither they nor later tests run with upward rounding.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(mode, FE_UPWARD);
}
