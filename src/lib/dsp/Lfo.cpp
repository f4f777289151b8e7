#include "dsp/Lfo.h"

#include <algorithm>
#include <cmath>

#include "dsp/LcgNext.h"

namespace dsp {

namespace {

constexpr double kPi = 3.14159265358979323846;

// fmod(pos, 16) without the library call in the usual cases: a position in [0, 16) (-0
// included) is its own remainder, and one in [16, 32) loses exactly 16 (the difference of two
// values within a factor of two of each other is exact, as fmod's result always is). NaN, the
// infinities, negative positions and anything from 32 on go to the library.
double wrap16(double pos) {
  if (pos >= 0 && pos < 16) return pos;
  if (pos >= 16 && pos < 32) return pos - 16;
  return std::fmod(pos, 16.0);
}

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

void Lfo::draw() {
  _rnd_state = lcg_next(_rnd_state);
  _rnd = float(_rnd_state - 1073741824) * 9.313225746154785e-10f;  // 2^-30
}

void Lfo::tick(long nbr_spl) {
  switch (_type) {
    case 7:
      _pos += double(nbr_spl) * _step;
      if (_pos >= 16) {
        _pos = wrap16(_pos);
        draw();  // once per wrap, however many periods the tick spans
      }
      break;
    case 8:
    case 9:
      _spl_count += nbr_spl;
      while (_spl_count > 255) {
        _spl_count -= 256;
        draw();
        _val_1 += (_rnd * _noise_scale - _val_1) * _lpf_coef;
        _val_2 += (_val_1 - _val_2) * _lpf_coef;
      }
      break;
    default:
      _pos = wrap16(_pos + double(nbr_spl) * _step);
      break;
  }
}

float Lfo::get_val() const {
  switch (_type) {
    case 0: return SinTable::eval(_pos);
    case 1: return float(std::fabs(0.25 * _pos - 2) - 1);
    case 2: return _pos < 8 ? 1.0f : -1.0f;
    case 3: return float(0.125 * _pos - 1);
    case 4: return SinTable::eval(0.5 * _pos + 12);
    case 5: return float(1 - 0.125 * _pos);
    case 6: return SinTable::eval(0.5 * _pos + 4);
    case 7: return _rnd;
    case 8: return _val_1;
    case 9: return _val_2;
    default: return 0.0f;
  }
}

}  // namespace dsp
