/*
 * Evaluates the window through a function pointer that set_type() keeps in step with the type, so
 * the sample loop tests no type.
 */
#include "dsp/WindowMaker.h"

#include <cmath>
#include <numbers>

namespace dsp {

void WindowMaker::set_type(Type type) {
  _type = type;
  update_fnc_ptr();
}

void WindowMaker::update_fnc_ptr() {
  _fnc = (_type == Type_HANNING) ? &get_sample_hanning : &get_sample_blackman;
}

double WindowMaker::get_sample_hanning(double x) {
  return 0.5 * std::cos(std::numbers::pi * x) + 0.5;
}

double WindowMaker::get_sample_blackman(double x) {
  return 0.42 + 0.5 * std::cos(std::numbers::pi * x) + 0.08 * std::cos(2 * std::numbers::pi * x);
}

template <class T>
void WindowMaker::fill(T buf[], long nbr_spl) const {
  if (nbr_spl < 1) {
    return;
  }
  const double step = 2.0 / double(nbr_spl + 1);
  for (long i = 0; i < nbr_spl; ++i) {
    // For 3 points the step is 0.5 and x takes -0.5, 0 and 0.5: symmetric, and one step short of
    // -1 and 1.
    const double x = double(i) * step + (step - 1.0);
    buf[i] = T(_fnc(x));
  }
}

void WindowMaker::process_block(float buf[], long nbr_spl) const { fill(buf, nbr_spl); }

void WindowMaker::process_block(double buf[], long nbr_spl) const { fill(buf, nbr_spl); }

}  // namespace dsp
