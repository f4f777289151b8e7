#pragma once
// The phase network of NC coefficients behind the run-time interface. Its first output is the
// network's delayed chain (the odd coefficients), the second its direct chain, so the first
// lags the second by 90 degrees.

#include <vector>

#include "dsp/Phase90Iir.h"
#include "dsp/Phase90IirInterface.h"

namespace dsp {

// Final: a caller that knows the network's type has its calls inline.
template <int NC>
class Phase90IirOptNorm final : public Phase90IirInterface {
public:
  void set_coefs(const float coef_arr[]) override { _net.set_coefs(coef_arr); }
  void set_coefs(const std::vector<double>& coef_arr) override { _net.set_coefs(coef_arr); }
  void process_sample(float& out_1, float& out_2, float in) override { _net.process_sample(out_2, out_1, in); }
  void process_block(float out_1_ptr[], float out_2_ptr[], const float in_ptr[], long nbr_spl) override {
    _net.process_block(out_2_ptr, out_1_ptr, in_ptr, nbr_spl);
  }
  void clear_buffers() override { _net.clear_buffers(); }

private:
  Phase90Iir<NC> _net;
};

}  // namespace dsp
