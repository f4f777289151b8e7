#pragma once

#include "archi/CpuId.h"

#include <cstdint>

namespace dsp {

// The one test that chooses between the block kernels: the aligned SSE forms
// (BasicMixingSseGccAlign) replace the plain ones (BasicMixing) when the processor reports
// SSE2. Routine tables fill themselves from this answer once, never mixing the two forms.
inline bool mixing_use_sse() { return archi::CpuId::_instance._sse2_flag; }

// The aligned SSE forms may take these buffers: the processor has SSE2 and each starts on a
// 16-byte boundary. For a caller that picks between the two forms call by call, where they
// give the same results.
template <class... T>
inline bool mixing_takes_aligned(const T*... p) {
  return mixing_use_sse() && ((reinterpret_cast<std::uintptr_t>(p) | ...) & 15) == 0;
}

}  // namespace dsp
