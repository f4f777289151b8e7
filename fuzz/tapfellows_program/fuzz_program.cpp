// Random bytes as the values of a tap-delay program (4 bytes a value, as many as the bytes
// hold), set into the DSP object, then one block rendered: the audio must stay finite.
#include <cstddef>
#include <cstdint>

#include "../EffectProgramFuzz.h"
#include "tapfellows/Algo.h"

namespace {

Algo& use_dsp() {
  static Algo* dsp = [] {
    auto* d = new Algo;
    d->init();
    d->set_default_state();
    d->set_sample_freq(44100);
    return d;
  }();
  return *dsp;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  zolt::fuzz::render_program_block(use_dsp(), data, size);
  return 0;
}
