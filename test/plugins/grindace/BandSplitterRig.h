#pragma once
// What the band splitter's tests share: its work buffers, aligned as the engine holds them, and
// a DC blocker set to given coefficients and memories.

#include "dsp/OnePole.h"
#include "grindace/WorkBufArray.h"

namespace grtest {

struct alignas(64) AlignedBufs {
  WorkBufArray arr;
};

// A DC blocker's coefficients and memories, each channel's its own.
inline void set_dc(dsp::OnePole& f, float b0, float a1, float mem_x, float mem_y) {
  f.use_z_eq_b()[0] = b0;
  f.use_z_eq_b()[1] = -b0;
  f.use_z_eq_a()[1] = a1;
  f.set_mem(mem_x, mem_y);
}

}  // namespace grtest
