#pragma once
// Base of the memoryless shaper algorithms: the derived class D gives its law as a function
// object, law() for the sample form (its own pre-gain and bias included) and transfer() for the
// tube form (the input handed to the shaping as it is). The block forms apply law() to every
// sample with the parameters taken once per block, so they give exactly the sample form. A law
// that also has a four-lane form, law_lanes() (taking and giving four samples, each lane bit for
// bit law()'s), runs it on four samples at a time and law() on the rest of the block.

#include "grindace/DistoDspInterface.h"

#include <xmmintrin.h>

template <class D>
class DistoDspShaperBase : public DistoDspInterface {
protected:
  void do_set_sample_freq(float) override {}
  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override {
    run_block(out_ptr, in_ptr, nbr_spl);
  }
  // In place, the same loop in line (not a call of the form above).
  void do_process_block(float* data_ptr, long nbr_spl) override { run_block(data_ptr, data_ptr, nbr_spl); }
  float do_process_sample(float x) override { return self().law()(x); }
  float do_process_sample_tube(float x) override { return self().transfer()(x); }
  void do_clear_buffers() override {}

private:
  [[gnu::always_inline]] void run_block(float* out_ptr, const float* in_ptr, long nbr_spl) const {
    const auto law = self().law();
    long i = 0;
    if constexpr (requires { self().law_lanes(); }) {
      const auto law_lanes = self().law_lanes();
      for (; i + 4 <= nbr_spl; i += 4) {
        _mm_storeu_ps(out_ptr + i, law_lanes(_mm_loadu_ps(in_ptr + i)));
      }
    }
    for (; i < nbr_spl; ++i) {
      out_ptr[i] = law(in_ptr[i]);
    }
  }
  const D& self() const { return static_cast<const D&>(*this); }
};
