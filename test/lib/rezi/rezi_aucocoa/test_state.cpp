/*
 * Checks how the Audio Unit saves its state into a property list dictionary and takes it back. The
 * tests save a state, alter a copy of the dictionary through the helpers, restore it, and compare
 * parameters, names or rendered audio. A refused dictionary has to leave the unit exactly as it
 * was. Dictionaries from save and with_chunk belong to the test, which releases them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "AUTestFixture.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFNumber.h"

using autest::Unit;

namespace {

// Reads the normalized values straight from the plug-in, not through the Audio Unit, so a restore
// is judged by what really reached it.
std::vector<float> params(Unit& u) {
  std::vector<float> v;
  for (int i = 0; i < u.dsp().get_nbr_param(); ++i) v.push_back(u.dsp().get_param_ref(i).get_val_norm());
  return v;
}

// Note 60 sounds from 100 to 5000, and note 64 starts at 6000 and is still held when the
// 8192-sample render ends.
const std::vector<Unit::Midi> NOTES = {{100, 0x90, 60, 100}, {5000, 0x80, 60, 0}, {6000, 0x90, 64, 90}};

// Copies the bytes, so the result stays usable after the state is released. The entry must be
// present; the data reference is only borrowed from the dictionary and is not released here.
std::vector<UInt8> object_chunk(CFPropertyListRef state) {
  CFDataRef d = static_cast<CFDataRef>(CFDictionaryGetValue(static_cast<CFDictionaryRef>(state), CFSTR("Object Chunk")));
  return std::vector<UInt8>(CFDataGetBytePtr(d), CFDataGetBytePtr(d) + CFDataGetLength(d));
}

// The saved state with its "Object Chunk" replaced.
CFMutableDictionaryRef with_chunk(CFPropertyListRef state, const char* key, const std::vector<UInt8>& bytes) {
  // Works on a copy, so one saved state can serve for several altered ones. The caller must
  // release the result.
  CFMutableDictionaryRef d = CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(state));
  // Removed even when another key is given: with "Preset Params" the restore then has only the
  // older entry to work from.
  CFDictionaryRemoveValue(d, CFSTR("Object Chunk"));
  CFDataRef data = CFDataCreate(nullptr, bytes.data(), CFIndex(bytes.size()));
  // CFSTR takes only literals, hence the function call for a key passed as an argument.
  CFDictionarySetValue(d, __CFStringMakeConstantString(key), data);
  // The dictionary keeps its own reference to the data, so only the one from CFDataCreate is given
  // up.
  CFRelease(data);
  return d;
}

// Writes each float with its highest byte first: 1.0f, 0x3F800000, becomes 3F 80 00 00. Shifting
// the value makes this independent of the machine's byte order.
std::vector<UInt8> be_floats(const std::vector<float>& v) {
  std::vector<UInt8> out;
  for (float f : v) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    for (int s = 24; s >= 0; s -= 8) out.push_back(UInt8(b >> s));
  }
  return out;
}

}  // namespace

TEST(AUState, SaveRestoreGivesTheSameParametersAndTheSameAudio) {
  std::vector<std::vector<float>> first;
  std::vector<float> saved;
  // Declared outside the block so that it outlives the first unit. That unit is gone before the
  // second one is made, and only this dictionary carries anything over.
  CFPropertyListRef state = nullptr;
  {
    Unit a;
    ASSERT_EQ(a.init(), 0);
    AudioUnitSetParameter(a.au(), 0, kAudioUnitScope_Global, 0, 0.6f, 0);
    AudioUnitSetParameter(a.au(), 1, kAudioUnitScope_Global, 0, 0.37f, 0);
    AudioUnitSetParameter(a.au(), 3, kAudioUnitScope_Global, 0, 1.0f, 0);
    a.dsp().set_program_name("Edited");
    saved = params(a);
    state = a.save();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(a.render(8192, 512, first, NOTES), 0);
  }
  Unit b;
  ASSERT_EQ(b.init(), 0);
  ASSERT_EQ(b.restore(state), 0);
  CFRelease(state);
  EXPECT_EQ(params(b), saved);
  EXPECT_EQ(b.dsp().get_program_name(), "Edited");
  std::vector<std::vector<float>> second;
  ASSERT_EQ(b.render(8192, 512, second, NOTES), 0);
  // Compares sample by sample without tolerance, so both units must also start rendering from the
  // same inner state.
  EXPECT_EQ(first, second);
  // Two silent outputs would be equal too; this makes sure the first note is really heard.
  EXPECT_GT(autest::rms(second[0], 100, 5000), 0.03);
  // After a restore every parameter is free again for host automation.
  AudioUnitSetParameter(b.au(), 0, kAudioUnitScope_Global, 0, 0.25f, 0);
  EXPECT_FLOAT_EQ(b.dsp().get_param_ref(0).get_val_norm(), 0.25f);
}

// A state the plug-in could not write is reported and reaches the host as nothing, never as a
// chunk of zeros; the next save works again.
TEST(AUState, FailedWriteIsReportedNotSavedAsZeros) {
  Unit a;
  ASSERT_EQ(a.init(), 0);
  TesttoneDsp::_fail_state_write = true;
  CFPropertyListRef state = nullptr;
  UInt32 size = sizeof(state);
  const OSStatus r =
      AudioUnitGetProperty(a.au(), kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, &size);
  // The switch is static and would affect later saves as well, so it is set back right after the
  // call and before any check.
  TesttoneDsp::_fail_state_write = false;
  EXPECT_NE(r, 0);
  EXPECT_EQ(state, nullptr);
  state = a.save();
  ASSERT_NE(state, nullptr);
  EXPECT_FALSE(object_chunk(state).empty());
  CFRelease(state);
}

TEST(AUState, UnusableObjectChunkIsRefusedAndChangesNothing) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  AudioUnitSetParameter(u.au(), 1, kAudioUnitScope_Global, 0, 0.2f, 0);
  CFPropertyListRef state = u.save();
  const std::vector<UInt8> good = object_chunk(state);
  std::vector<UInt8> truncated(good.begin(), good.end() - 1);
  std::vector<UInt8> oversized = good;
  oversized.push_back(0);
  std::vector<UInt8> random(good.size());
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 gen(7);
  for (UInt8& b : random) b = UInt8(gen());
  std::vector<UInt8> nan_value = good;
  // With all bits set, the four bytes are a NaN in either byte order.
  std::memset(nan_value.data() + 8, 0xFF, 4);  // the first value: a NaN
  // Moves parameter 1 away from the saved 0.2, so that a chunk applied even in part would show up
  // in the comparison.
  AudioUnitSetParameter(u.au(), 1, kAudioUnitScope_Global, 0, 0.9f, 0);
  const std::vector<float> before = params(u);
  for (const auto* bytes : {&truncated, &oversized, &random, &nan_value}) {
    CFMutableDictionaryRef d = with_chunk(state, "Object Chunk", *bytes);
    EXPECT_EQ(u.restore(d), kAudioUnitErr_InvalidPropertyValue);
    CFRelease(d);
    EXPECT_EQ(params(u), before);
  }
  // Applied entries are taken back when a later one cannot be used.
  CFMutableDictionaryRef both = with_chunk(state, "Preset Params", be_floats({0.05f, 0.05f, 0.05f, 0.0f}));
  CFDataRef bad = CFDataCreate(nullptr, truncated.data(), CFIndex(truncated.size()));
  CFDictionarySetValue(both, CFSTR("Object Chunk"), bad);
  CFRelease(bad);
  EXPECT_EQ(u.restore(both), kAudioUnitErr_InvalidPropertyValue);
  CFRelease(both);
  EXPECT_EQ(params(u), before);

  // The counterpart: the same helper with the untouched bytes is accepted and brings back 0.2, so
  // the refusals above came from the bytes and not from how the dictionary was built.
  CFMutableDictionaryRef d = with_chunk(state, "Object Chunk", good);
  EXPECT_EQ(u.restore(d), 0);
  CFRelease(d);
  EXPECT_FLOAT_EQ(u.dsp().get_param_ref(1).get_val_norm(), 0.2f);
  CFRelease(state);
}

TEST(AUState, OlderEntriesAndForeignDictionaries) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  CFPropertyListRef state = u.save();
  // "Preset Params": fewer floats than parameters; a continuous value above 1 is clamped.
  CFMutableDictionaryRef d = with_chunk(state, "Preset Params", be_floats({1.2f, 0.1f}));
  EXPECT_EQ(u.restore(d), 0);
  CFRelease(d);
  const std::vector<float> v = params(u);
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_FLOAT_EQ(v[1], 0.1f);
  // Only two floats were given, so parameter 2 keeps its factory value.
  EXPECT_FLOAT_EQ(v[2], autest::FACTORY[0][2]);

  // Not-a-number keeps the value; an infinite continuous value is clamped.
  d = with_chunk(state, "Preset Params", be_floats({std::numeric_limits<float>::quiet_NaN(),
                                                   std::numeric_limits<float>::infinity()}));
  EXPECT_EQ(u.restore(d), 0);
  CFRelease(d);
  // Parameter 0 was already 1.0 from the restore before, and the NaN leaves it there; parameter 1
  // goes from 0.1 to the upper limit.
  EXPECT_EQ(params(u)[0], 1.0f);
  EXPECT_EQ(params(u)[1], 1.0f);

  CFMutableDictionaryRef other = CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(state));
  const SInt32 wrong = 0x41424344;
  CFNumberRef n = CFNumberCreate(nullptr, kCFNumberSInt32Type, &wrong);
  // Everything else in the copy is valid, so the foreign subtype alone must cause the refusal.
  CFDictionarySetValue(other, CFSTR("subtype"), n);
  CFRelease(n);
  EXPECT_EQ(u.restore(other), kAudioUnitErr_InvalidPropertyValue);
  CFRelease(other);
  EXPECT_EQ(params(u)[2], v[2]);
  CFRelease(state);
}

TEST(AUState, RefusedStateKeepsThePresetNameAndProgram) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  auto preset_name = [&u]() {
    AUPreset p{};
    UInt32 size = sizeof(p);
    EXPECT_EQ(AudioUnitGetProperty(u.au(), kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &p, &size), 0);
    char txt[256] = "";
    CFStringGetCString(p.presetName, txt, sizeof(txt), kCFStringEncodingUTF8);
    // The name received with the property is the caller's to release, after its text has been
    // copied out.
    CFRelease(p.presetName);
    return std::string(txt);
  };
  // A negative number marks a user preset, so only the name identifies it.
  const AUPreset mine{-1, CFSTR("Mine")};
  ASSERT_EQ(AudioUnitSetProperty(u.au(), kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &mine,
                                 sizeof(mine)),
            0);
  u.dsp().set_program_name("Edited");
  CFPropertyListRef state = u.save();
  std::vector<UInt8> truncated = object_chunk(state);
  truncated.pop_back();
  CFMutableDictionaryRef d = with_chunk(state, "Object Chunk", truncated);
  // The new name is valid but comes with a broken chunk; it must not be taken over when the chunk
  // is refused.
  CFDictionarySetValue(d, CFSTR("name"), CFSTR("Other"));
  const std::vector<float> before = params(u);
  EXPECT_EQ(u.restore(d), kAudioUnitErr_InvalidPropertyValue);
  CFRelease(d);
  EXPECT_EQ(preset_name(), "Mine");
  EXPECT_EQ(u.dsp().get_program_name(), "Edited");
  EXPECT_EQ(params(u), before);
  // A state that is taken brings its name.
  d = CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(state));
  CFDictionarySetValue(d, CFSTR("name"), CFSTR("Other"));
  EXPECT_EQ(u.restore(d), 0);
  CFRelease(d);
  EXPECT_EQ(preset_name(), "Other");
  CFRelease(state);
}
