#pragma once
// Biquad::process_chain_pair with its lanes kept from one block to the next: the coefficients
// and memories are loaded from the filters once, the memories stay in lane form while the
// blocks run, and go back into the filters only when an owner asks (before it runs, clears or
// inspects them by other paths). After a redesign the coefficients alone are loaded again.
// Each block gives what process_chain_pair gives on the filters, bit for bit.

#include "dsp/Biquad.h"
#include "dsp/BiquadLanes.h"

#include <xmmintrin.h>

namespace dsp {

template <int S, unsigned ND_MASK>
class BiquadChainPair {
public:
  // Coefficients and memories of f[s][c], stage s of channel c.
  void load(Biquad* const f[S][2]);
  // The coefficients of f alone, the memories carried on.
  void load_coefs(Biquad* const f[S][2]);
  // One block, as Biquad::process_chain_pair on the loaded filters.
  void process(float* const dst[2], const float* const src[2], long nbr_spl) {
    process(dst[0], dst[1], src[0], src[1], nbr_spl);
  }
  // process into lo, each channel's input less its output into hi, sample by sample (the two
  // sides of a crossover), in the same pass. hi[c] may be src[c]; where hi[c] and lo[c] are
  // one buffer it ends with the output.
  void process_split(float* const lo[2], float* const hi[2], const float* const src[2], long nbr_spl) {
    process_split(lo[0], lo[1], hi[0], hi[1], src[0], src[1], nbr_spl);
  }
  // The two above with the buffers one by one, the forms they call in line: the arrays a caller
  // builds at each call would be stored for the call to load back.
  void process(float* dst_0, float* dst_1, const float* src_0, const float* src_1, long nbr_spl) __restrict;
  void process_split(float* lo_0, float* lo_1, float* hi_0, float* hi_1, const float* src_0, const float* src_1,
                     long nbr_spl) __restrict;
  // The memories into f, the filters last loaded, as process_chain_pair would have left them.
  void store(Biquad* const f[S][2]) const;

private:
  // With hi, process_split's form.
  template <int R, bool SPLIT = false>
  void run_stages(float* const dst[2], const float* const src[2], long nbr_spl, float* const* hi = nullptr);

  BiquadLanes _lanes[S];
  // Per offset stage: the offsets of the next block's even and odd samples, lane by lane (load
  // sets them).
  __m128 _off_even[S] = {};
  __m128 _off_odd[S];
  // The parity of the samples run since load.
  long _odd = 0;
};

}  // namespace dsp
