/*
 * Generates the random waveforms: white noise redrawn at each tick, brown and red noise drawn
 * every 256 samples and low-passed, and a sine disturbed by random events. All of them also run
 * the inherited phase, so that a change of kind can carry it over, though only the disturbed sine
 * derives its value from it.
 */
#include "dsp/LfoOscNoise.h"

#include <algorithm>
#include <cmath>

#include "dsp/FastExp2.h"
#include "dsp/FloatBits.h"
#include "dsp/LcgNext.h"

namespace dsp {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr long kSubRateDiv = 256;

// A seed that differs between instances: the address of the state itself.
inline std::int64_t instance_seed(const void* p) {
  return std::int64_t(reinterpret_cast<std::uintptr_t>(p) & 0x7fffffffffffffffull);
}

// One-pole low-pass at 1 / period for the sub-rate of one step every 256 samples.
void noise_filter(float sample_freq, float period, float& lpf_coef, float& noise_scale) {
  const float sub_rate = sample_freq * 0.00390625f;
  const float f = std::min(1.0f / period, sub_rate * 0.4375f);
  const double w = 2 * kPi * double(f / sub_rate);
  const double b = 2 - std::cos(w);
  lpf_coef = float(std::sqrt(b * b - 1) + 1 - b);
  // A lower cut-off lets less of the noise through and the gain makes up for it: f at 1/8 of
  // sub_rate gives sqrt(4) = 2.
  noise_scale = std::sqrt(sub_rate / (2 * f)) * 9.313225746154785e-10f;  // 2^-30
}

constexpr float k2pm30 = 9.313225746154785e-10f;   // 2^-30
constexpr float k2pm31 = 4.6566128730773926e-10f;  // 2^-31

}  // namespace

// White.

LfoOscNoiseWhite::LfoOscNoiseWhite() : _rnd_state(instance_seed(&_rnd_state)) {}

void LfoOscNoiseWhite::do_tick(long nbr_spl) {
  LfoOscPhaseBase::do_tick(nbr_spl);
  _rnd_state = lcg_next(_rnd_state);
  _val = float(_rnd_state) * k2pm30 - 1.0f;
}

void LfoOscNoiseWhite::do_clear_buffers() {
  _val = 0;
  _rnd_state = 1;
}

// Low-passed noise, brown and red.

LfoOscNoiseLowPass::LfoOscNoiseLowPass() : _rnd_state(instance_seed(&_rnd_state)) {
  noise_filter(_sample_freq, _period, _lpf_coef, _noise_scale);
}

void LfoOscNoiseLowPass::do_set_sample_freq(float fs) {
  LfoOscPhaseBase::do_set_sample_freq(fs);
  noise_filter(_sample_freq, _period, _lpf_coef, _noise_scale);
}

void LfoOscNoiseLowPass::do_set_period(float per) {
  LfoOscPhaseBase::do_set_period(per);
  noise_filter(_sample_freq, _period, _lpf_coef, _noise_scale);
}

template <class S>
inline void LfoOscNoiseLowPass::tick_draws(long nbr_spl, S step) {
  LfoOscPhaseBase::do_tick(nbr_spl);
  _spl_count += nbr_spl;
  // A tick of 600 samples from a count of 0 makes two draws and leaves 88 for the next, so the
  // draw rate does not depend on the block length.
  while (_spl_count >= kSubRateDiv) {
    _spl_count -= kSubRateDiv;
    _rnd_state = lcg_next(_rnd_state);
    step(float(_rnd_state - 1073741823) * _noise_scale);
  }
}

void LfoOscNoiseLowPass::restart_draws() {
  _spl_count = 0;
  _rnd_state = 1;
}

void LfoOscNoiseBrown::do_tick(long nbr_spl) {
  tick_draws(nbr_spl, [this](float x) { _val += (x - _val) * _lpf_coef; });
}

void LfoOscNoiseBrown::do_clear_buffers() {
  _val = 0;
  restart_draws();
}

// Sets the random state to 1 in place of the address seed, so each red generator starts on the
// same sequence.
LfoOscNoiseRed::LfoOscNoiseRed() { do_clear_buffers(); }

void LfoOscNoiseRed::do_tick(long nbr_spl) {
  tick_draws(nbr_spl, [this](float x) {
    _val_1 += (x - _val_1) * _lpf_coef;
    _val += (_val_1 - _val) * _lpf_coef;
  });
}

void LfoOscNoiseRed::do_clear_buffers() {
  _val_1 = 0;
  _val = 0;
  restart_draws();
}

// Chaos.

LfoOscChaosin::LfoOscChaosin() : _rnd_state(instance_seed(&_rnd_state)) {}

void LfoOscChaosin::do_set_sample_freq(float fs) {
  LfoOscPhaseBase::do_set_sample_freq(fs);
  update_wait();
}

void LfoOscChaosin::do_set_period(float per) {
  LfoOscPhaseBase::do_set_period(per);
  update_wait();
}

void LfoOscChaosin::update_wait() {
  const float d = _period * _sample_freq;
  _wait_pos = 0;
  _wait_len = round_half_up(double(d * 0.6666667f));
}

void LfoOscChaosin::do_clear_buffers() {
  _evt_active = false;
  _evt_step = 0;
  _evt_pos = 0;
  _phase_ofs = 0;
  _wait_pos = 0;
}

void LfoOscChaosin::start_event() {
  _wait_pos = 0;
  _evt_active = true;

  _rnd_state = lcg_next(_rnd_state);
  // r spans -2 to 2, so an event lasts from 1/4 to 4 periods; a state of 2^30 gives r = 0 and one
  // period.
  const float r = float(_rnd_state) * k2pm31 * 4.0f - 2.0f;
  const float dur = fast_exp2(r);

  _rnd_state = lcg_next(_rnd_state);
  _evt_kind = (_rnd_state & 0xff) < 80 ? 1 : 0;

  _evt_pos = -1.0f;
  _evt_step = 2.0f / (_period * _sample_freq * dur);

  if (_evt_kind == 0) {
    _rnd_state = lcg_next(_rnd_state);
    const float a = float(_rnd_state) * k2pm31;
    _bump_amp = a * a;
  }

  // A skip shorter than a period only runs ahead: a whole cycle back in that time would outweigh
  // the phase's own advance.
  if (dur < 1.0f && _evt_kind == 1) {
    _evt_neg = 0;
  } else {
    _rnd_state = lcg_next(_rnd_state);
    _evt_neg = std::int32_t(_rnd_state & 1);
  }
}

void LfoOscChaosin::do_tick(long nbr_spl) {
  LfoOscPhaseBase::do_tick(nbr_spl);

  if (!_evt_active) {
    const std::int64_t chunk = std::min<std::int64_t>(_wait_len - _wait_pos, nbr_spl);
    _wait_pos += chunk;
    if (_wait_pos < _wait_len) {
      return;  // calm all through the tick
    }
    // The event takes the whole tick, the calm samples of this tick included.
    start_event();
  }

  _evt_pos += float(nbr_spl) * _evt_step;
  if (_evt_pos > 1.0f) {
    _evt_active = false;
    _wait_pos = 0;
    _evt_step = 0;
    _evt_pos = 0;
    _phase_ofs = 0;
    return;
  }

  const float p = _evt_pos;
  float ofs;
  if (_evt_kind == 1) {
    // Goes from 0 at p = -1 through 0.5 to 1 at p = 1, flat at both ends. A full cycle is the same
    // phase as none, so the offset can drop to 0 when the event ends.
    ofs = 0.5f + p * (3.0f - p * p) * 0.25f;
  } else {
    const float u = 1.0f - p * p;
    ofs = u * u * _bump_amp;
  }
  _phase_ofs = _evt_neg != 0 ? -ofs : ofs;
}

float LfoOscChaosin::do_get_val() const {
  // The 1 keeps the sum from going negative, as the offset can come down to -1. With offset 0.5
  // and phase 0.75 the sum is 2.25, which takes two subtractions to reach 0.25.
  double a = double(1.0f + _phase_ofs) + _phase;
  while (a >= 1) {
    a -= 1;
  }
  return float(LfoOscPhaseBase::sine_approx(a));
}

}  // namespace dsp
