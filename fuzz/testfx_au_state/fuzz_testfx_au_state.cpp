// The test effect's host state block, damaged, handed to an initialised instance through the
// Audio Unit state: the first input byte says how (bit 0: cut the block short; bit 1: overwrite
// bytes), the next three give a position in the block, the rest are the bytes written there.
// The instance must refuse what it cannot use and then pass a sine at a finite level no higher
// than the input's (the gain and the trim go up to 0 dB).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../AUFuzzCalls.h"
#include "../TestBundleWorld.h"
#include "platform/coreaudio/AUBase.h"
#include "platform/corefoundation/CFData.h"
#include "rezi/rezi_aucocoa/AUPlugIn.h"

namespace {

ComponentResult entry(ComponentParameters* p, Handle h) {
  return ComponentEntryPoint<rezi::AUPlugIn>::Dispatch(p, reinterpret_cast<rezi::AUPlugIn*>(h));
}

constexpr float LEVEL = 0.5f;

// A 441 Hz sine at LEVEL in every input channel.
OSStatus input_proc(void*, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32 frames,
                    AudioBufferList* io) {
  static long pos = 0;
  for (UInt32 c = 0; c < io->mNumberBuffers; ++c) {
    auto* x = static_cast<float*>(io->mBuffers[c].mData);
    for (UInt32 i = 0; i < frames; ++i) x[i] = LEVEL * float(std::sin(2 * M_PI * 441.0 * double(pos + i) / 44100.0));
  }
  pos += frames;
  return 0;
}

const CFStringRef OBJECT_CHUNK = __CFStringMakeConstantString("Object Chunk");

struct World {
  World() {
    rezi::BankManager bank(2);
    for (int p = 0; p < 2; ++p) {
      rezi::ProgramSlot slot;
      slot.set_nbr_param(3);
      bank.store(p, slot);
    }
    make_bundle_world("Testfx.component", "com.Zolt Werks.Testfx.Macho.Bundle", bank, {"static_presets"});
    au = zolt_open_component(entry, nullptr, nullptr);
    UInt32 max = 256;
    AudioUnitSetProperty(au, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &max, sizeof(max));
    AURenderCallbackStruct cb{input_proc, nullptr};
    AudioUnitSetProperty(au, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &cb, sizeof(cb));
    if (AudioUnitInitialize(au) != 0) std::abort();
    block = save_state_entry(au, OBJECT_CHUNK, state);
    l.assign(256, 0.0f);
    r.assign(256, 0.0f);
    mem.assign(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer), 0);
  }
  // One block of the effect's output.
  void render() {
    auto* list = reinterpret_cast<AudioBufferList*>(mem.data());
    list->mNumberBuffers = 2;
    list->mBuffers[0] = {1, 256 * 4, l.data()};
    list->mBuffers[1] = {1, 256 * 4, r.data()};
    AudioUnitRenderActionFlags flags = 0;
    AudioTimeStamp ts{};
    if (AudioUnitRender(au, &flags, &ts, 0, 256, list) != 0) std::abort();
  }
  AudioUnit au = nullptr;
  CFPropertyListRef state = nullptr;
  std::vector<UInt8> block;  // the instance's own state block
  std::vector<float> l, r;
  std::vector<UInt8> mem;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static World world;
  if (size < 4 || world.block.empty()) return 0;
  const std::vector<UInt8> block = damaged_block(world.block, data, size);

  restore_state_with(world.au, world.state, {OBJECT_CHUNK}, block.data(), block.size());

  world.render();
  for (std::size_t i = 0; i < world.l.size(); ++i) {
    if (!(std::fabs(world.l[i]) <= LEVEL * 1.0001f && std::fabs(world.r[i]) <= LEVEL * 1.0001f)) std::abort();
  }
  return 0;
}
