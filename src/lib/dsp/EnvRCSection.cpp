#include "dsp/EnvRCSection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dsp/PowInt.h"

namespace dsp {

EnvRCSection::EnvRCSection() { compute_remaining(); }

void EnvRCSection::start(float x) {
  _asymptote = _target;
  const float e = x - _target;
  const float ae = std::fabs(e);
  if (ae > 0.05f || ae > _tolerance || std::isnan(e)) {
    _asymptote = e > 0 ? _target - _tolerance : _target + _tolerance;
    _dist = x - _asymptote;
  } else {
    _dist = 0;  // close enough: snap onto the target
  }
  compute_remaining();
}

void EnvRCSection::compute_remaining() {
  if (_coef >= 1.0f) {
    _remaining = INT64_MAX;
  } else if (_dist == 0) {
    _remaining = 0;
  } else {
    const double n =
        std::ceil(std::log(double(_tolerance) / double(std::fabs(_dist))) / double(std::log(_coef)));
    // Steps until |dist| is down to the tolerance. Degenerate settings (a zero tolerance, a
    // zero coefficient) give 0 or a huge count; keep the conversion defined.
    if (!(n > 0)) {
      _remaining = 0;
    } else {
      _remaining = std::int64_t(std::int32_t(std::min(n, 2147483647.0)));
    }
  }
}

void EnvRCSection::set_val(float x) { start(x); }

void EnvRCSection::setup(float target, float coef, float tolerance) {
  setup_and_set_val(target, coef, tolerance, _asymptote + _dist);
}

void EnvRCSection::setup(float target, float coef, float tolerance, long nbr_spl) {
  setup(target, coef, tolerance);
  _remaining = nbr_spl;
}

void EnvRCSection::setup_and_set_val(float target, float coef, float tolerance, float x) {
  _target = target;
  _coef = coef;
  _tolerance = tolerance;
  start(x);
}

// Walks the curve over the block: put(i, v) takes the value of sample i. The running part is
// accumulated in double precision; past the end the value stays where the curve stopped.
template <class P>
inline void EnvRCSection::render(long nbr_spl, P put) {
  const long m = long(std::min<std::int64_t>(_remaining, nbr_spl));
  double d = _dist;
  const double a = _asymptote;
  const double c = _coef;
  long i = 0;
  for (; i < m; ++i) {
    put(i, float(d + a));
    d *= c;
  }
  if (m > 0) {
    _remaining -= m;
    _dist = float(d);
  }
  const float rest = _dist + _asymptote;
  for (; i < nbr_spl; ++i) {
    put(i, rest);
  }
}

void EnvRCSection::process_block(float* out, long nbr_spl) {
  render(nbr_spl, [out](long i, float v) { out[i] = v; });
}

void EnvRCSection::process_block_mul(float* buf, long nbr_spl) {
  render(nbr_spl, [buf](long i, float v) { buf[i] *= v; });
}

void EnvRCSection::skip_block(long nbr_spl) {
  if (nbr_spl <= 0) {
    return;
  }
  if (_remaining > nbr_spl) {
    _remaining -= nbr_spl;
    if (_coef != 1.0f) {
      _dist *= pow_int(_coef, nbr_spl);
    }
  } else {
    // The segment ends inside the block: exactly on its target.
    _remaining = 0;
    _dist = _target - _asymptote;
  }
}

}  // namespace dsp
