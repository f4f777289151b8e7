#include "fourbrine/DistoUnitDsp.h"

#include <algorithm>

#include "fourbrine/CpuOpt.h"

namespace fourbrine {

DistoUnitDsp::DistoUnitDsp() {
  BoostTable::init_coef();
  PunchTable::init_coef();
  _rms_in.set_analysis_time(0.05f);
  _rms_out.set_analysis_time(0.05f);
  _dc_block.set_type(dsp::Filter2p::Type_HP);
  _dc_block.set_freq(10);
  _dc_block.set_shape_a(0.75f);
  _dc_block.set_shape_b(1.0f);
  save_old();
}

float DistoUnitDsp::eval_punch(float w) {
  if (!(w >= -PUNCH_RANGE)) {
    w = std::isnan(w) ? PUNCH_RANGE : -PUNCH_RANGE;
  } else if (w > PUNCH_RANGE) {
    w = PUNCH_RANGE;
  }
  return PunchTable::eval(w);
}

void DistoUnitDsp::set_sample_freq(float fs) {
  _rms_in.set_sample_freq(fs);
  _rms_out.set_sample_freq(fs);
  _dc_block.set_sample_freq(fs);
  _dc_block.update_eq();
}

void DistoUnitDsp::clear_buffers() {
  _rms_in.clear_buffers();
  _rms_out.clear_buffers();
  _dc_block.use_filter().clear_buffers();
  _post_gain = 1;
  save_old();
}

void DistoUnitDsp::save_old() {
  _type_prev = _type;
  _level_prev = _level;
  _od_drive_prev = _od_drive;
  _pn_drive_prev = _pn_drive;
}

void DistoUnitDsp::update(long nbr_spl) {
  const float k = 0.060546875f / (_level + 0.00390625f) + 0.5f;
  const float r_k = 1 / k;
  _od_drive = float(std::exp(double(_level) * 4.1588830833596715)) * r_k;
  _pn_drive = float(std::exp(double(_level) * 2.772588722239781)) * 2.5464790f * r_k;
  if (_type == _type_prev && _level == _level_prev) return;
  _od_fade_out = _od_gain;
  _pn_fade_out = _pn_gain;
  _od_fade_in = 0;
  _pn_fade_in = 0;
  _od_gain = (1 - _type) * k;
  _pn_gain = _type * k;
  const float r = 1 / float(nbr_spl);
  _od_fade_in_step = r * _od_gain;
  _pn_fade_in_step = r * _pn_gain;
  _od_fade_out_step = r * _od_fade_out;
  _pn_fade_out_step = r * _pn_fade_out;
}

void DistoUnitDsp::follow_bypass(bool bypass) {
  if (bypass) {
    _rms_out_idle = true;
  } else if (_rms_out_idle) {
    _rms_out_idle = false;
    _rms_out = _rms_in;
  }
}

void DistoUnitDsp::process_block(float* data_ptr, long nbr_spl) {
  _post_gain_prev = _post_gain;
  const bool bypass = is_bypassed();
  follow_bypass(bypass);
  const float a_in = _rms_in.analyse_block(data_ptr, nbr_spl);
  float a_out = a_in;
  if (bypass) {
    _dc_block.use_filter().process_block(data_ptr, nbr_spl);
  } else {
    process_disto(data_ptr, nbr_spl);
    _dc_block.use_filter().process_block(data_ptr, nbr_spl);
    a_out = _rms_out.analyse_block(data_ptr, nbr_spl);
  }
  finish_block(data_ptr, nbr_spl, a_in, a_out);
}

void DistoUnitDsp::process_block_pair(DistoUnitDsp& l, float* l_ptr, DistoUnitDsp& r, float* r_ptr, long nbr_spl) {
  DistoUnitDsp* const unit[2] = {&l, &r};
  float* const buf[2] = {l_ptr, r_ptr};
  const bool bypass[2] = {l.is_bypassed(), r.is_bypassed()};
  for (int k = 0; k < 2; ++k) unit[k]->follow_bypass(bypass[k]);
  dsp::RmsDetector* det[2] = {&l._rms_in, &r._rms_in};
  float a_in[2];
  dsp::RmsDetector::analyse_blocks(det, 2, buf, nbr_spl, a_in);
  for (int k = 0; k < 2; ++k) {
    unit[k]->_post_gain_prev = unit[k]->_post_gain;
    if (!bypass[k]) unit[k]->process_disto(buf[k], nbr_spl);
  }
  dsp::Biquad::process_block_2(l._dc_block.use_filter(), l_ptr, r._dc_block.use_filter(), r_ptr, nbr_spl);
  // Only the driven channels measure their output.
  float a_out[2] = {a_in[0], a_in[1]};
  if (!bypass[0] && !bypass[1]) {
    det[0] = &l._rms_out;
    det[1] = &r._rms_out;
    dsp::RmsDetector::analyse_blocks(det, 2, buf, nbr_spl, a_out);
  } else {
    for (int k = 0; k < 2; ++k) {
      if (!bypass[k]) a_out[k] = unit[k]->_rms_out.analyse_block(buf[k], nbr_spl);
    }
  }
  for (int k = 0; k < 2; ++k) unit[k]->finish_block(buf[k], nbr_spl, a_in[k], a_out[k]);
}

void DistoUnitDsp::finish_block(float* data_ptr, long nbr_spl, float a_in, float a_out) {
  if (std::fabs(double(a_out)) >= 1e-9) {
    _post_gain = std::min(powf(a_in / a_out, 1 - _density), _max_rms / a_out);
  } else {
    _post_gain = 0;
  }
  process_post_gain(data_ptr, nbr_spl);
}

void DistoUnitDsp::process_disto(float* data_ptr, long nbr_spl) {
  if (_type != _type_prev) {
    process_disto_mix(data_ptr, nbr_spl);
  } else if (_type == 0) {
    process_disto_overdrive(data_ptr, nbr_spl);
  } else if (_type == 1) {
    process_disto_puncher(data_ptr, nbr_spl);
  } else {
    process_disto_mix(data_ptr, nbr_spl);
  }
}

template <bool OD, bool PN, bool FADE>
void DistoUnitDsp::shape(float* data_ptr, long nbr_spl) {
  long i = 0;
  if constexpr (OD && !PN && !FADE) {
    // The steady overdrive four samples at a time, as the loop below gives them.
    const __m128 drive = _mm_set1_ps(_od_drive);
    const __m128 gain = _mm_set1_ps(_od_gain);
    for (; i + 4 <= nbr_spl; i += 4) {
      const __m128 v = BoostTable::eval_lanes(_mm_mul_ps(_mm_loadu_ps(data_ptr + i), drive));
      _mm_storeu_ps(data_ptr + i, _mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(v, gain)));
    }
  }
  for (; i < nbr_spl; ++i) {
    const float x = data_ptr[i];
    float y = 0;
    if constexpr (FADE) {
      if constexpr (OD) y += eval_boost(x * _od_drive) * _od_fade_in + eval_boost(x * _od_drive_prev) * _od_fade_out;
      if constexpr (PN) y += eval_punch(x * _pn_drive) * _pn_fade_in + eval_punch(x * _pn_drive_prev) * _pn_fade_out;
      if constexpr (OD) {
        _od_fade_in += _od_fade_in_step;
        _od_fade_out -= _od_fade_out_step;
      }
      if constexpr (PN) {
        _pn_fade_in += _pn_fade_in_step;
        _pn_fade_out -= _pn_fade_out_step;
      }
    } else {
      if constexpr (OD) y += eval_boost(x * _od_drive) * _od_gain;
      if constexpr (PN) y += eval_punch(x * _pn_drive) * _pn_gain;
    }
    data_ptr[i] = y;
  }
}

void DistoUnitDsp::process_disto_overdrive(float* data_ptr, long nbr_spl) {
  if (_level == _level_prev) {
    shape<true, false, false>(data_ptr, nbr_spl);
  } else {
    shape<true, false, true>(data_ptr, nbr_spl);
  }
}

void DistoUnitDsp::process_disto_puncher(float* data_ptr, long nbr_spl) {
  if (_level == _level_prev) {
    shape<false, true, false>(data_ptr, nbr_spl);
  } else {
    shape<false, true, true>(data_ptr, nbr_spl);
  }
}

void DistoUnitDsp::process_disto_mix(float* data_ptr, long nbr_spl) {
  if (_level == _level_prev) {
    shape<true, true, false>(data_ptr, nbr_spl);
  } else {
    shape<true, true, true>(data_ptr, nbr_spl);
  }
}

void DistoUnitDsp::process_post_gain(float* data_ptr, long nbr_spl) {
  if (_post_gain != _post_gain_prev && _post_gain != 0) {
    const float step = (_post_gain - _post_gain_prev) / float(nbr_spl);
    float g = _post_gain_prev;
    for (long i = 0; i < nbr_spl; ++i) {
      data_ptr[i] *= g;
      g += step;
    }
    return;
  }
  const long q = nbr_spl / 4;
  if (_post_gain < 1e-8f) {
    CpuOpt::clear(data_ptr, nbr_spl);
    data_ptr[0] = 5e-10f;
    data_ptr[q] = -1e-10f;
    data_ptr[2 * q] = -1e-10f;
    data_ptr[3 * q] = 3e-10f;
  } else if (_post_gain != 1.0f) {
    for (long i = 0; i < nbr_spl; ++i) data_ptr[i] *= _post_gain;
    data_ptr[0] += 5e-10f;
    data_ptr[q] -= 1e-10f;
    data_ptr[2 * q] -= 1e-10f;
    data_ptr[3 * q] += 3e-10f;
  }
}

}  // namespace fourbrine
