#pragma once
// The block-mixing routines of the voices, the voice mixer and the oscillators' compressor,
// chosen once for the process: the aligned SSE kernels when the processor has SSE2, the plain
// ones otherwise, never a mix of both. Buffers handed to them start on 16-byte boundaries (the
// bus rows do).

#include "dsp/StereoLevel.h"

struct SynthKernels {
  void (*clear)(float* d, long n);
  void (*fill)(float* d, long n, float val);
  void (*add_cst_1_1)(float* d, long n, float c);
  void (*mix_1_1)(float* d, const float* s, long n);
  void (*mix_2_2)(float* d1, float* d2, const float* s1, const float* s2, long n);
  void (*mix_1_1_vlrauto)(float* d, const float* s, long n, float g_beg, float g_end);
  void (*copy_1_1_vlrauto)(float* d, const float* s, long n, float g_beg, float g_end);
  void (*copy_mat_2_2_vlrauto)(float* d1, float* d2, const float* s1, const float* s2, long n,
                               const dsp::StereoLevel& m_beg, const dsp::StereoLevel& m_end);

  // Thread-safe on first use; afterwards only read.
  static const SynthKernels& use();
};
