/*
 * The overrides for rate, gain and clearing are empty because no state is held; in place, the data
 * is already the result.
 */
#pragma once
// Distortion type 0: the signal passes unchanged.
#include "DistoDspInterface.h"

class DistoDspNone : public DistoDspInterface {
protected:
  void do_set_sample_freq(float) override {}
  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override;
  void do_process_block(float*, long) override {}
  float do_process_sample(float x) override { return x; }
  float do_process_sample_tube(float x) override { return x; }
  void do_clear_buffers() override {}
  void do_set_pre_gain(float) override {}
};
