// Random bytes as a program of the frequency shifter: read as a program record when they form
// one, else taken as the slot's values themselves; the slot applied to the DSP object, then one
// block rendered at a rate the first byte picks. The output must stay finite.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "../EffectProgramFuzz.h"
#include "rezi/ProgramSlot.h"
#include "sanguel/SanguelDsp.h"

namespace {

// The lower rates keep the rings, cleared on every run, small enough for many runs a second.
constexpr float RATE_ARR[] = {22050, 44100, 48000, 96000};
constexpr long BLOCK = 600;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static SanguelDsp* dsp = [] {
    auto* d = new SanguelDsp;
    d->init();
    return d;
  }();
  rezi::ProgramSlot slot;
  if (slot.read_from_memory(data, std::int64_t(size)) != 0) zolt::fuzz::fill_program_slot(slot, data, size, 32);
  dsp->set_default_state();
  dsp->set_sample_freq(RATE_ARR[(size > 0 ? data[0] : 0) % (sizeof(RATE_ARR) / sizeof(RATE_ARR[0]))]);
  dsp->set_tempo(size > 1 ? float(data[1]) : 120.0f);
  dsp->do_set_program(slot);
  static float in_l[BLOCK], in_r[BLOCK], out_l[BLOCK], out_r[BLOCK];
  for (long i = 0; i < BLOCK; ++i) {
    in_l[i] = float(std::sin(0.05 * double(i)));
    in_r[i] = (i % 7 == 0) ? 1.0f : 0.0f;
  }
  float* dst[2] = {out_l, out_r};
  const float* src[2] = {in_l, in_r};
  dsp->do_process_replacing(dst, src, BLOCK, false);
  for (long i = 0; i < BLOCK; ++i) {
    if (!std::isfinite(out_l[i]) || !std::isfinite(out_r[i])) __builtin_trap();
  }
  return 0;
}
