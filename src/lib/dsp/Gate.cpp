#include "dsp/Gate.h"

#include <cmath>

namespace dsp {

Gate::Gate() { _release.set_val(0.0f); }

void Gate::set_sample_freq(float fs) {
  _sample_freq = fs;
  _detector.set_sample_freq(fs);
}

void Gate::set_analysis_time(float t) { _detector.set_analysis_time(t); }

void Gate::update() {
  update_attack_section();
  update_release_section();
}

// The curve aims 0.01 beyond the end value and its distance to that point falls to 1 % in the
// section's time, so it reaches the end value at about that time.
void Gate::update_attack_section() {
  const float coef = std::exp(std::log(0.01f) / (_attack_time * _sample_freq));
  _attack.setup(_gain_open, coef, 0.01f);
}

void Gate::update_release_section() {
  const float coef = std::exp(std::log(0.01f) / (_release_time * _sample_freq));
  _release.setup(_gain_close, coef, 0.01f);
}

void Gate::clear_buffers() {
  _detector.clear_buffers();
  _cur_gain = _gain_close;
  _release.set_val(_gain_close);
  _open_flag = false;
}

Gate::Trigger Gate::search_next_trig(const float* src, long& len) { return search(src, len, 0); }

// Samples before first_allowed are analysed but fire nothing. Inline in the block forms: a short
// block's search costs no call.
[[gnu::always_inline]] inline Gate::Trigger Gate::search(const float* src, long& len, long first_allowed) {
  const long n = len;
  if (_open_flag) {
    for (long i = 0; i < n; ++i) {
      const double x = src[i];
      const float lvl = float(std::sqrt(_detector.step(x * x)));
      if (lvl <= _thr_close && i >= first_allowed) {
        len = i;
        return Trigger_CLOSE;
      }
    }
  } else {
    for (long i = 0; i < n; ++i) {
      const double x = src[i];
      const float lvl = float(std::sqrt(_detector.step(x * x)));
      if (lvl >= _thr_open && i >= first_allowed) {
        len = i;
        return Trigger_OPEN;
      }
    }
  }
  return Trigger_NONE;
}

void Gate::process_cur_section(float* data, long nbr_spl) {
  EnvRCSection& sec = _open_flag ? _attack : _release;
  sec.process_block(data, nbr_spl);
  _cur_gain = sec.get_val();
}

void Gate::process_cur_section_mul(float* data, long nbr_spl) {
  EnvRCSection& sec = _open_flag ? _attack : _release;
  sec.process_block_mul(data, nbr_spl);
  _cur_gain = sec.get_val();
}

void Gate::process_trig(Trigger trig) {
  if (trig == Trigger_OPEN) {
    _open_flag = true;
    _attack.set_val(_cur_gain);
  } else if (trig == Trigger_CLOSE) {
    _open_flag = false;
    _release.set_val(_cur_gain);
  }
}

// The sample that fired a trigger begins the next piece and is analysed again by the next
// search, which does not let it fire the opposite trigger: so every piece after the first one
// holds at least one sample.
template <bool MUL, bool SKIP_EMPTY>
void Gate::process(float* data, const float* ana, long nbr_spl) {
  long pos = 0;
  long first_allowed = 0;
  while (pos < nbr_spl) {
    long len = nbr_spl - pos;
    const Trigger trig = search(ana + pos, len, first_allowed);
    if (!(SKIP_EMPTY && len == 0)) {
      // The section's block called by name, as process_cur_section(_mul) runs it.
      EnvRCSection& sec = _open_flag ? _attack : _release;
      if (MUL) {
        sec.process_block_mul(data + pos, len);
      } else {
        sec.process_block(data + pos, len);
      }
      _cur_gain = sec.get_val();
    }
    // No trigger changes nothing: no call.
    if (trig != Trigger_NONE) process_trig(trig);
    pos += len;
    first_allowed = (trig == Trigger_NONE) ? 0 : 1;
  }
}

void Gate::process_block(float* data, long nbr_spl) { process<false, false>(data, data, nbr_spl); }

void Gate::process_block_mul(float* data, long nbr_spl) {
  process<true, false>(data, data, nbr_spl);
}

void Gate::process_block_key(float* data, const float* key, long nbr_spl) {
  process<false, true>(data, key, nbr_spl);
}

void Gate::process_block_key_mul(float* data, const float* key, long nbr_spl) {
  process<true, true>(data, key, nbr_spl);
}

}  // namespace dsp
