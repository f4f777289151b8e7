#pragma once
// Base of the algorithms whose block forms run the sample form on every sample in order
// (through the virtual table, so a derived class's sample form is the one used). D may hide
// end_block() to tidy its state (denormals) after each block. The in-place form is the
// two-buffer form with one buffer for both.

#include "grindace/DistoDspInterface.h"

template <class D>
class DistoDspLoopBase : public DistoDspInterface {
public:
  void end_block() {}

protected:
  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override {
    for (long i = 0; i < nbr_spl; ++i) {
      out_ptr[i] = do_process_sample(in_ptr[i]);
    }
    static_cast<D&>(*this).end_block();
  }
  void do_process_block(float* data_ptr, long nbr_spl) override { do_process_block(data_ptr, data_ptr, nbr_spl); }
};
