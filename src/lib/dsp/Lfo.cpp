/*
 * Derives the step per sample and, for the two noises only, the filter coefficient and gain that
 * the header's inline ticks use, so a new type, rate or period calls for update_param before the
 * next tick.
 */
#include "dsp/Lfo.h"

#include <algorithm>
#include <cmath>


namespace dsp {

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

double Lfo::SinFnc::operator()(double x) const { return std::sin(2 * kPi * x); }

const char* const Lfo::WF_TYPE_NAME_0[11] = {
    "Sine",      "Triangle", "Square", "Ramp Up",     "Cos Up",    "Ramp Down",
    "Cos Down", "Random",   "Brown Noise", "Red Noise", nullptr};

Lfo::Lfo() {
  SinTable::init_coef();
  update_param();
}

void Lfo::update_param() {
  _step = 16.0 / (double(_sample_freq) * _period);
  if (_type == 8 || _type == 9) {
    const float sub_rate = _sample_freq * 0.00390625f;
    const float f = std::min(float(1.0 / _period), sub_rate * 0.4375f);
    // With f at a quarter of sub_rate the cosine is 0, b is 2 and the coefficient sqrt(3) - 1,
    // about 0.732.
    const double b = 2 - std::cos(2 * kPi * double(f / sub_rate));
    _lpf_coef = float(std::sqrt(b * b - 1) + 1 - b);
    _noise_scale = std::sqrt(sub_rate / (2 * f));
  }
}

void Lfo::clear_buffers() {
  _pos = 0;
  _rnd = 0;
  _spl_count = 0;
  _val_1 = 0;
  _val_2 = 0;
  update_param();
}

void Lfo::draw() { draw_inline(); }

}  // namespace dsp
