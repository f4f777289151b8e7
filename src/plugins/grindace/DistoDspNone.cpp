/*
 * Copies between two buffers, and skips the copy when both are one.
 */
#include "DistoDspNone.h"

#include "zolt/dsp/BasicMixing.h"

void DistoDspNone::do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) {
  if (out_ptr != in_ptr) {
    zolt::dsp::BasicMixing::copy_1_1(out_ptr, in_ptr, nbr_spl);
  }
}
