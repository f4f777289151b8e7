#pragma once
// The multi-band effect's block-mixing routines, chosen once per process: the aligned SSE kernels
// when the processor has SSE2, the plain kernels otherwise, never a mix of both. Every buffer
// handed to them must be 16-byte aligned (the working buffers are); a caller that may hold an
// unaligned pointer calls dsp::BasicMixing directly.

#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "dsp/BasicMixingSseVec.h"
#include "dsp/MixingTableBase.h"

#include <xmmintrin.h>

namespace fourbrine {

class CpuOpt : public dsp::MixingTableBase<CpuOpt> {
public:
  static void setup_cpp();
  static void setup_sse();
  // Whether the SSE kernels are the ones chosen (all of them are, or none): a flag the two
  // setups set beside the table, one load where the comparison of a routine's address took two
  // addresses and a load.
  static bool is_sse() { return _sse_flag; }
  // copy_2_1_v with the SSE kernel's loop here for a multiple of four frames under the SSE
  // kernels, for a short block inline in its caller.
  static void copy_2_1_v_inline(float* d, const float* s1, const float* s2, long nbr_spl, float g) {
    if ((nbr_spl & 3) != 0 || !is_sse()) {
      copy_2_1_v(d, s1, s2, nbr_spl, g);
      return;
    }
    dsp::sse_vec::vec_const(nbr_spl, g, dsp::sse_vec::V21Copy<true>{d, {s1, s2}},
                            [](long, long, float) {});  // no frames left over
  }

  // clear, a host's short block (up to 16 frames) cleared inline in its caller, where the call
  // would cost more than the stores. d has room for 16 frames (a working buffer's row): a short
  // block clears all 16, the frames past its end being ones nothing reads before they are
  // written again.
  [[gnu::always_inline]] static void clear_inline(float* d, long nbr_spl) {
    if (nbr_spl > 16) {
      clear(d, nbr_spl);
      return;
    }
    const __m128 zero = _mm_setzero_ps();
    _mm_storeu_ps(d, zero);
    _mm_storeu_ps(d + 4, zero);
    _mm_storeu_ps(d + 8, zero);
    _mm_storeu_ps(d + 12, zero);
  }

  static decltype(&dsp::BasicMixing::scale_1_v) scale_1_v;
  static decltype(&dsp::BasicMixing::scale_1_vlr) scale_1_vlr;
  static decltype(&dsp::BasicMixing::scale_1_vlrauto) scale_1_vlrauto;
  static decltype(&dsp::BasicMixing::copy_1_1) copy_1_1;
  static decltype(&dsp::BasicMixing::copy_1_1_v) copy_1_1_v;
  static decltype(&dsp::BasicMixing::copy_1_1_vlr) copy_1_1_vlr;
  static decltype(&dsp::BasicMixing::copy_1_1_vlrauto) copy_1_1_vlrauto;
  static decltype(&dsp::BasicMixing::copy_1_2) copy_1_2;
  static decltype(&dsp::BasicMixing::copy_2_1) copy_2_1;
  static decltype(&dsp::BasicMixing::copy_2_1_v) copy_2_1_v;
  static decltype(&dsp::BasicMixing::copy_2_2) copy_2_2;
  static decltype(&dsp::BasicMixing::copy_2_2_v) copy_2_2_v;
  static decltype(&dsp::BasicMixing::copy_2_2_vlr) copy_2_2_vlr;
  static decltype(&dsp::BasicMixing::copy_mat_2_2_v) copy_mat_2_2_v;
  static decltype(&dsp::BasicMixing::copy_mat_2_2_vlr) copy_mat_2_2_vlr;
  static decltype(&dsp::BasicMixing::copy_mat_2_2_vlrauto) copy_mat_2_2_vlrauto;
  static decltype(&dsp::BasicMixing::mix_1_1) mix_1_1;
  static decltype(&dsp::BasicMixing::mix_1_1_v) mix_1_1_v;
  static decltype(&dsp::BasicMixing::mix_1_1_vlr) mix_1_1_vlr;
  static decltype(&dsp::BasicMixing::mix_1_1_vlrauto) mix_1_1_vlrauto;
  static decltype(&dsp::BasicMixing::mix_1_2) mix_1_2;
  static decltype(&dsp::BasicMixing::mix_2_1_v) mix_2_1_v;
  static decltype(&dsp::BasicMixing::mix_2_1_vlr) mix_2_1_vlr;
  static decltype(&dsp::BasicMixing::mix_2_2) mix_2_2;
  static decltype(&dsp::BasicMixing::mix_mat_2_2_v) mix_mat_2_2_v;
  static decltype(&dsp::BasicMixing::mix_mat_2_2_vlr) mix_mat_2_2_vlr;
  static decltype(&dsp::BasicMixing::mix_mat_2_2_vlrauto) mix_mat_2_2_vlrauto;
  static decltype(&dsp::BasicMixing::mult_ip_1_1) mult_ip_1_1;
  static decltype(&dsp::BasicMixing::mult_ip_1_2) mult_ip_1_2;
  static decltype(&dsp::BasicMixing::clear) clear;
  static decltype(&dsp::BasicMixing::fill) fill;
  static decltype(&dsp::BasicMixing::add_cst_1_1) add_cst_1_1;

private:
  static bool _sse_flag;

  friend class dsp::MixingTableBase<CpuOpt>;
  CpuOpt() = default;
};

}  // namespace fourbrine
