// The instrument's host state block, damaged, handed to an initialised instance through the Audio
// Unit state: the first input byte says how (bit 0: cut the block short; bit 1: overwrite bytes),
// the next three give a position in the block, the rest are the bytes written there. The instance
// must refuse what it cannot use and render bounded, finite audio afterwards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../AUFuzzCalls.h"
#include "../TestBundleWorld.h"
#include "platform/coreaudio/AUBase.h"
#include "platform/corefoundation/CFData.h"
#include "rezi/rezi_aucocoa/AUMusicDevice.h"
#include "synquell/FBTessalyDsp.h"

namespace {

ComponentResult entry(ComponentParameters* p, Handle h) {
  return ComponentEntryPoint<rezi::AUMusicDevice>::Dispatch(p, reinterpret_cast<rezi::AUMusicDevice*>(h));
}

// Twelve programs of the instrument's defaults, as the factory bank is made.
rezi::BankManager default_bank() {
  FBTessalyDsp dsp;
  dsp.init_parameters(false);
  dsp.set_default_state();
  rezi::BankManager bank(12);
  for (int p = 0; p < 12; ++p) {
    rezi::ProgramSlot slot;
    dsp.do_get_program(slot);
    bank.store(p, slot);
  }
  return bank;
}

const CFStringRef OBJECT_CHUNK = __CFStringMakeConstantString("Object Chunk");

struct World {
  World() {
    make_bundle_world("Synquell.component", "com.Zolt Werks.Synquell.Macho.Bundle", default_bank(),
                      {"static_presets", "default_preset_bank"}, SYNQUELL_SKIN_DIR);
    au = zolt_open_component(entry, nullptr, nullptr);
    UInt32 max = 256;
    AudioUnitSetProperty(au, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &max, sizeof(max));
    if (AudioUnitInitialize(au) != 0) std::abort();
    block = save_state_entry(au, OBJECT_CHUNK, state);
  }
  AudioUnit au = nullptr;
  CFPropertyListRef state = nullptr;
  std::vector<UInt8> block;  // the instance's own state block
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static World world;
  if (size < 4) return 0;
  const std::vector<UInt8> block = damaged_block(world.block, data, size);

  restore_state_with(world.au, world.state, {OBJECT_CHUNK}, block.data(), block.size());

  std::vector<float> l, r;
  render_note_block(world.au, l, r);
  MusicDeviceMIDIEvent(world.au, 0x80, 60, 0, 0);
  for (std::size_t i = 0; i < l.size(); ++i) {
    // Random settings may stack resonance, drive and gains: bounded, not unity.
    if (!(l[i] > -4096.0f && l[i] < 4096.0f && r[i] > -4096.0f && r[i] < 4096.0f)) std::abort();
  }
  return 0;
}
