/*
 * Builds one table of mixing routines per implementation and picks one of the two on the first
 * call of use().
 */
#include "synquell/SynthKernels.h"

#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "dsp/MixingCpuSelect.h"

namespace {

template <class K>
SynthKernels make_kernels() {
  // Follows the declaration order of the fields; fill and add_cst_1_1 share a signature, so
  // swapping them would still compile.
  return SynthKernels{&K::clear,           &K::fill,    &K::add_cst_1_1,      &K::mix_1_1,
                      &K::mix_2_2,         &K::mix_1_1_vlrauto, &K::copy_1_1_vlrauto,
                      &K::copy_mat_2_2_vlrauto};
}

}  // namespace

const SynthKernels& SynthKernels::use() {
  static const SynthKernels plain = make_kernels<dsp::BasicMixing>();
  static const SynthKernels sse = make_kernels<dsp::BasicMixingSseGccAlign>();
  static const SynthKernels& chosen = dsp::mixing_use_sse() ? sse : plain;
  return chosen;
}
