#pragma once
// Two-times interpolator: polyphase half-band IIR low-pass made of first-order all-pass
// sections. Chain 0 holds the even coefficients (c0, c2, ...), chain 1 the odd ones; each input
// sample goes through both chains, chain 0 giving the earlier output sample and chain 1 the
// later one.

#include "dsp/AllPassZ1p.h"

#include <cstddef>
#include <vector>

namespace dsp {

template <int NC>
class Upsampler2x {
  static_assert(NC > 0, "the interpolator needs at least one coefficient");

public:
  static constexpr int nbr_chain_0 = (NC + 1) / 2;

  Upsampler2x() = default;

  // Takes the first NC values; a shorter vector only sets the coefficients it holds.
  void set_coefs(const std::vector<double>& coef_arr) {
    const int nbr = (coef_arr.size() < std::size_t(NC)) ? int(coef_arr.size()) : NC;
    for (int i = 0; i < nbr; ++i) {
      _stage_arr[stage_index(i)].set_coef(float(coef_arr[std::size_t(i)]));
    }
  }

  // One input sample, two output samples, oldest first.
  inline void process_sample(float& out_0, float& out_1, float in) {
    float a = in;
    for (int s = 0; s < nbr_chain_0; ++s) {
      a = _stage_arr[s].process_sample(a);
    }
    float b = in;
    for (int s = nbr_chain_0; s < NC; ++s) {
      b = _stage_arr[s].process_sample(b);
    }
    out_0 = a;
    out_1 = b;
  }

  void clear_buffers() {
    for (auto& stage : _stage_arr) {
      stage.clear_buffers();
    }
  }

private:
  // Chain 0 first, then chain 1.
  static constexpr int stage_index(int coef_index) {
    return ((coef_index & 1) == 0) ? coef_index / 2 : nbr_chain_0 + coef_index / 2;
  }

  AllPassZ1p _stage_arr[NC];
};

}  // namespace dsp
