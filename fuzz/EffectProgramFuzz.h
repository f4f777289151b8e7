#pragma once
// Random bytes as the values of an effect's program (4 bytes a value, as many as the bytes
// hold), set into its DSP object from the default state, then one block of impulses rendered:
// the audio must stay finite, else the run aborts.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "rezi/ProgramSlot.h"

namespace zolt::fuzz {

// The bytes as the slot's values, 4 a value, as many as they hold up to max_nbr.
inline void fill_program_slot(rezi::ProgramSlot& slot, const uint8_t* data, std::size_t size, int max_nbr) {
  const int nbr = int(std::min<std::size_t>(size / 4, std::size_t(max_nbr)));
  slot.set_nbr_param(nbr);
  for (int i = 0; i < nbr; ++i) {
    float v = 0;
    std::memcpy(&v, data + 4 * i, 4);
    slot.set_param(i, v);
  }
}

template <class Dsp>
void render_program_block(Dsp& dsp, const uint8_t* data, std::size_t size) {
  dsp.set_default_state();
  rezi::ProgramSlot slot;
  fill_program_slot(slot, data, size, 1024);
  dsp.do_set_program(slot);
  static float in_l[512];
  static float in_r[512];
  static float out_l[512];
  static float out_r[512];
  for (int i = 0; i < 512; ++i) {
    in_l[i] = (i % 64 == 0) ? 0.9f : 0.0f;
    in_r[i] = -in_l[i];
  }
  float* out[2] = {out_l, out_r};
  const float* in[2] = {in_l, in_r};
  dsp.do_process_replacing(out, in, 512, false);
  for (int i = 0; i < 512; ++i) {
    if (!std::isfinite(out_l[i]) || !std::isfinite(out_r[i])) std::abort();
  }
}

}  // namespace zolt::fuzz
