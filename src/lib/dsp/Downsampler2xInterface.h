#pragma once
// Common interface of the two-times decimators of any coefficient count.

#include <vector>

namespace dsp {

class Downsampler2xInterface {
public:
  virtual ~Downsampler2xInterface() = default;

  virtual void set_coefs(const float coef_arr[]) = 0;
  virtual void set_coefs(const std::vector<double>& coef_arr) = 0;
  // Consumes in[0] then in[1] (the earlier one first) and returns one output sample.
  virtual float process_sample(const float in[2]) = 0;
  // nbr_spl outputs from 2 * nbr_spl inputs; out may be in (in-place decimation).
  virtual void process_block(float out[], const float in[], long nbr_spl) = 0;
  virtual void clear_buffers() = 0;
  virtual bool check_denormal() const = 0;
};

}  // namespace dsp
