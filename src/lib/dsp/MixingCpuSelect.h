#pragma once

#include "archi/CpuId.h"

namespace dsp {

// The one test that chooses between the block kernels: the aligned SSE forms
// (BasicMixingSseGccAlign) replace the plain ones (BasicMixing) when the processor reports
// SSE2. Routine tables fill themselves from this answer once, never mixing the two forms.
inline bool mixing_use_sse() { return archi::CpuId::_instance._sse2_flag; }

}  // namespace dsp
