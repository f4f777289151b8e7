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
    AURenderCallbackStruct cb{sine_input_proc, &level};
    AudioUnitSetProperty(au, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &cb, sizeof(cb));
    if (AudioUnitInitialize(au) != 0) std::abort();
    block = save_state_entry(au, OBJECT_CHUNK, state);
  }
  AudioUnit au = nullptr;
  CFPropertyListRef state = nullptr;
  std::vector<UInt8> block;  // the instance's own state block
  float level = LEVEL;
  StereoBlock out{256};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static World world;
  if (size < 4 || world.block.empty()) return 0;
  const std::vector<UInt8> block = damaged_block(world.block, data, size);

  restore_state_with(world.au, world.state, {OBJECT_CHUNK}, block.data(), block.size());

  world.out.render(world.au);
  for (std::size_t i = 0; i < world.out.l.size(); ++i) {
    if (!(std::fabs(world.out.l[i]) <= LEVEL * 1.0001f && std::fabs(world.out.r[i]) <= LEVEL * 1.0001f)) std::abort();
  }
  return 0;
}
