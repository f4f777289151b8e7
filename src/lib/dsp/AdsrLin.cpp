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

void AdsrLin::process_block(float* out, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    step_one();
    out[i] = float(_val);
  }
}

void AdsrLin::process_block_mul(float* buf, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    step_one();
    buf[i] *= float(_val);
  }
}

void AdsrLin::skip_block(long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    step_one();
  }
}

}  // namespace dsp
