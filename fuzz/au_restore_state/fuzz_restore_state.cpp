// Random bytes as the entries of an Audio Unit state handed to the test product's instance:
// "Object Chunk", "Preset Params" and "Preset Chunk", alone or together. The instance must refuse
// what it cannot use, and render afterwards.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/coreaudio/AUBase.h"
#include "platform/corefoundation/CFData.h"
#include "rezi/rezi_aucocoa/AUMusicDevice.h"
#include "../AUFuzzCalls.h"
#include "../TestBundleWorld.h"

namespace {

ComponentResult entry(ComponentParameters* p, Handle h) {
  return ComponentEntryPoint<rezi::AUMusicDevice>::Dispatch(p, reinterpret_cast<rezi::AUMusicDevice*>(h));
}

struct World {
  World() {
    make_test_bundle_world("Testtone.component", "com.Zolt Werks.Testtone.Macho.Bundle", 1);
    au = zolt_open_component(entry, nullptr, nullptr);
    UInt32 max = 256;
    AudioUnitSetProperty(au, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &max, sizeof(max));
    AudioUnitInitialize(au);
    UInt32 size = sizeof(state);
    AudioUnitGetProperty(au, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, &size);
  }
  AudioUnit au = nullptr;
  CFPropertyListRef state = nullptr;
};

const char* const KEYS[3] = {"Object Chunk", "Preset Params", "Preset Chunk"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static World world;
  if (size < 1) return 0;
  const unsigned pick = data[0] & 3;
  const CFStringRef key_arr[3] = {__CFStringMakeConstantString(KEYS[0]), __CFStringMakeConstantString(KEYS[1]),
                                  __CFStringMakeConstantString(KEYS[2])};
  if (pick == 3) {
    restore_state_with(world.au, world.state, {key_arr[0], key_arr[1], key_arr[2]}, data + 1, size - 1);
  } else {
    restore_state_with(world.au, world.state, {key_arr[pick]}, data + 1, size - 1);
  }

  std::vector<float> l, r;
  render_note_block(world.au, l, r);
  for (float v : l) {
    if (!(v >= -1.0f && v <= 1.0f)) std::abort();
  }
  return 0;
}
