// The phaser's host state block, damaged, handed to an initialised instance through the Audio
// Unit state (class information): the first input byte says how (bit 0: cut the block short; bit
// 1: overwrite bytes), the next three give a position in the block, the rest are the bytes
// written there, over values, voice phases (the programs' extra bytes) and lengths alike. The
// instance must refuse what it cannot use and then pass a sine at a finite, bounded level.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../AUFuzzCalls.h"
#include "../TestBundleWorld.h"
#include "driftling/DriftlingDsp.h"
#include "platform/coreaudio/AUBase.h"
#include "platform/corefoundation/CFData.h"
#include "rezi/rezi_aucocoa/AUPlugIn.h"

namespace {

ComponentResult entry(ComponentParameters* p, Handle h) {
  return ComponentEntryPoint<rezi::AUPlugIn>::Dispatch(p, reinterpret_cast<rezi::AUPlugIn*>(h));
}

constexpr float LEVEL = 0.5f;
constexpr int FRAMES = 256;

// Eight programs of the effect's defaults, each with its voice phases.
rezi::BankManager default_bank() {
  DriftlingDsp dsp;
  if (dsp.init() != 0) std::abort();
  dsp.set_default_state();
  rezi::BankManager bank(8);
  for (int p = 0; p < 8; ++p) {
    rezi::ProgramSlot slot;
    dsp.do_get_program(slot);
    bank.store(p, slot);
  }
  return bank;
}

const CFStringRef OBJECT_CHUNK = __CFStringMakeConstantString("Object Chunk");

struct World {
  World() {
    make_bundle_world("Driftling.component", "com.Zolt Werks.Driftling.Macho.Bundle", default_bank(),
                      {"static_presets", "default_preset_bank"}, DRIFTLING_SKIN_DIR);
    au = zolt_open_component(entry, nullptr, nullptr);
    UInt32 max = FRAMES;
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
  StereoBlock out{FRAMES};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static World world;
  if (size < 4 || world.block.empty()) return 0;
  const std::vector<UInt8> block = damaged_block(world.block, data, size);

  restore_state_with(world.au, world.state, {OBJECT_CHUNK}, block.data(), block.size());

  world.out.render(world.au);
  // Voice, colour and master gains reach +20 dB each and feedback recirculates: bounded, not unity.
  for (std::size_t i = 0; i < world.out.l.size(); ++i) {
    if (!(std::fabs(world.out.l[i]) < 1024.0f && std::fabs(world.out.r[i]) < 1024.0f)) std::abort();
  }
  return 0;
}
