#include "dsp/AdsrLin.h"

#include <cmath>

namespace dsp {

namespace {

constexpr float kSustainHoldTime = 1998.0f;

}  // namespace

std::int64_t AdsrLin::section_len(float t) const {
  const float x = t * _sample_freq;
  // Truncated toward zero; at least one sample. Huge or NaN products give one sample too,
  // never an undefined conversion.
  if (!(x >= 1.0f)) {
    return 1;
  }
  if (x >= 9.2e18f) {
    return INT64_MAX;
  }
  return std::int64_t(x);
}

void AdsrLin::set_next_section() {
  switch (_section) {
    case SECTION_IDLE:
      _remaining = INT64_MAX;
      break;
    case SECTION_ATTACK:
      _section = SECTION_DECAY;
      _val = 1.0;
      _remaining = section_len(_decay_time);
      _step = (double(_sustain_level) - 1) / double(_remaining);
      break;
    case SECTION_DECAY:
      _section = SECTION_SUSTAIN;
      _val = _sustain_level;
      _remaining = section_len(_sustain_time);
      _step = _sustain_time >= kSustainHoldTime ? 0.0 : -double(_sustain_level) / double(_remaining);
      break;
    case SECTION_SUSTAIN:
      if (std::fabs(_val) >= 1e-9) {
        _section = SECTION_RELEASE;
        _remaining = section_len(_release_time);
        _step = -_val / double(_remaining);
      } else {
        clear_buffers();
      }
      break;
    case SECTION_RELEASE:
      clear_buffers();
      break;
    default:
      break;
  }
}

void AdsrLin::note_on() {
  _remaining = section_len(_attack_time);
  _section = SECTION_ATTACK;
  _step = (1 - _val) / double(_remaining);
}

void AdsrLin::note_off() {
  if (_section == SECTION_IDLE || _section == SECTION_RELEASE) {
    return;
  }
  _section = SECTION_SUSTAIN;
  set_next_section();
}

void AdsrLin::kill_ramps() {
  if (_section == SECTION_IDLE || _section == SECTION_ATTACK) {
    _val = 0;
    _step = 1.0 / double(_remaining);
  }
}

void AdsrLin::clear_buffers() {
  _section = SECTION_IDLE;
  _val = 0;
  _step = 0;
  _remaining = INT64_MAX;
}

// The samples up to the end of the current section in one run: the same additions one by one,
// the section's end checked once per run; the sample that ends a section gives the level the
// next section starts from. A zero step adds nothing after the first addition (which can only
// turn -0 into +0), so a held level costs one addition a run.
template <class F>
void AdsrLin::walk(long nbr_spl, F fnc) {
  for (long i = 0; i < nbr_spl;) {
    long m = nbr_spl - i;
    const bool ends = (_remaining <= m);
    if (ends) {
      m = (_remaining < 1) ? 1 : long(_remaining);
    }
    const long plain = ends ? m - 1 : m;
    const double step = _step;
    double val = _val;
    if (plain > 0) {
      if (step == 0.0) {
        val += step;
        fnc(i, plain, val);
      } else {
#pragma GCC unroll 4
        for (long k = 0; k < plain; ++k) {
          val += step;
          fnc(i + k, 1, val);
        }
      }
    }
    _remaining -= m;
    if (ends) {
      _val = val + step;
      set_next_section();
      fnc(i + plain, 1, _val);
    } else {
      _val = val;
    }
    i += m;
  }
}

void AdsrLin::process_block(float* out, long nbr_spl) {
  walk(nbr_spl, [out](long pos, long len, double val) {
    const float v = float(val);
    for (long k = 0; k < len; ++k) out[pos + k] = v;
  });
}

void AdsrLin::process_block_mul(float* buf, long nbr_spl) {
  walk(nbr_spl, [buf](long pos, long len, double val) {
    const float v = float(val);
    for (long k = 0; k < len; ++k) buf[pos + k] *= v;
  });
}

void AdsrLin::skip_block(long nbr_spl) {
  walk(nbr_spl, [](long, long, double) {});
}

}  // namespace dsp
