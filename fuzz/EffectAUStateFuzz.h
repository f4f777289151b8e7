// The world of an effect's Audio Unit state fuzz target: the effect's bundle world with its bank
// (and skin), the unit opened through the framework's entry, a sine on its input, initialised,
// and its own state block kept. Each input damages that block (damaged_block), hands it back
// through the class information and renders a block: the unit must refuse what it cannot use
// and then give finite samples below the target's bound.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "AUFuzzCalls.h"
#include "TestBundleWorld.h"
#include "rezi/rezi_aucocoa/AUPlugIn.h"

struct EffectAUStateWorld {
  static constexpr UInt32 FRAMES = 256;

  EffectAUStateWorld(const char* folder_name, const char* identifier, const rezi::BankManager& bank,
                     std::initializer_list<const char*> resource_names, const char* skin_dir, float level_)
      : level(level_) {
    make_bundle_world(folder_name, identifier, bank, resource_names, skin_dir);
    au = zolt_open_component(entry, nullptr, nullptr);
    UInt32 max = FRAMES;
    AudioUnitSetProperty(au, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &max, sizeof(max));
    AURenderCallbackStruct cb{sine_input_proc, &level};
    AudioUnitSetProperty(au, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &cb, sizeof(cb));
    if (AudioUnitInitialize(au) != 0) std::abort();
    block = save_state_entry(au, object_chunk(), state);
  }

  // One fuzz input; aborts unless every sample rendered after the restore is below bound (a NaN
  // is not).
  void run(const uint8_t* data, std::size_t size, float bound) {
    if (size < 4 || block.empty()) return;
    const std::vector<UInt8> damaged = damaged_block(block, data, size);
    restore_state_with(au, state, {object_chunk()}, damaged.data(), damaged.size());
    out.render(au);
    for (std::size_t i = 0; i < out.l.size(); ++i) {
      if (!(std::fabs(out.l[i]) < bound && std::fabs(out.r[i]) < bound)) std::abort();
    }
  }

  // A bank of nbr_prog programs of the DSP object's default state.
  template <class Dsp>
  static rezi::BankManager default_bank(int nbr_prog) {
    Dsp dsp;
    if (dsp.init() != 0) std::abort();
    dsp.set_default_state();
    rezi::BankManager bank(nbr_prog);
    for (int p = 0; p < nbr_prog; ++p) {
      rezi::ProgramSlot slot;
      dsp.do_get_program(slot);
      bank.store(p, slot);
    }
    return bank;
  }

  AudioUnit au = nullptr;
  CFPropertyListRef state = nullptr;
  std::vector<UInt8> block;  // the instance's own state block
  float level;
  StereoBlock out{FRAMES};

private:
  static ComponentResult entry(ComponentParameters* p, Handle h) {
    return ComponentEntryPoint<rezi::AUPlugIn>::Dispatch(p, reinterpret_cast<rezi::AUPlugIn*>(h));
  }
  static CFStringRef object_chunk() {
    static const CFStringRef key = __CFStringMakeConstantString("Object Chunk");
    return key;
  }
};
