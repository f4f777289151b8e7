#pragma once
// A 90-degree phase network of any size, driven through virtual calls so that an owner can
// switch between sizes at run time. The first output lags the second by a quarter turn.

#include <vector>

namespace dsp {

class Phase90IirInterface {
public:
  virtual ~Phase90IirInterface() = default;
  // The size's count of coefficients (a shorter vector sets only those it holds).
  virtual void set_coefs(const float coef_arr[]) = 0;
  virtual void set_coefs(const std::vector<double>& coef_arr) = 0;
  virtual void process_sample(float& out_1, float& out_2, float in) = 0;
  // nbr_spl at least 1.
  virtual void process_block(float out_1_ptr[], float out_2_ptr[], const float in_ptr[], long nbr_spl) = 0;
  virtual void clear_buffers() = 0;
};

}  // namespace dsp
