/*
 * Keeps one waveform generator alive in the module's own storage and passes its value through
 * sample-and-hold, then smoothing. Rate, period and variations are stored here as well as in the
 * generator, because a change of kind builds a fresh one that must be given them again. The hold
 * step and the smoothing coefficient depend on rate and period, so both are recomputed when either
 * changes.
 */
#include "dsp/LfoModule.h"

#include <cmath>
#include <new>

#include "dsp/FastExp2.h"
#include "dsp/PowInt.h"

namespace dsp {

LfoModule::LfoModule() {
  construct_osc(0);
  _sample_freq = 44100;
  _type = 0;
  _osc->set_sample_freq(_sample_freq);
  _osc->set_period(_period);
  update_snh();
  update_smooth();
  _osc->set_variation(0, _variation[0]);
  _osc->set_variation(1, _variation[1]);
  set_phase(0);
}

LfoModule::~LfoModule() {
  if (_type >= 0) {
    _osc->~LfoOscInterface();
  }
}

void LfoModule::construct_osc(int type) {
  void* p = _osc_storage;
  switch (type) {
    case 1: _osc = new (p) LfoOscTriangle; break;
    case 2: _osc = new (p) LfoOscSquare; break;
    case 3: _osc = new (p) LfoOscSaw; break;
    case 4: _osc = new (p) LfoOscHalfCos; break;
    case 5: _osc = new (p) LfoOscNoiseWhite; break;
    case 6: _osc = new (p) LfoOscNoiseBrown; break;
    case 7: _osc = new (p) LfoOscNoiseRed; break;
    case 8: _osc = new (p) LfoOscNPhase; break;
    case 9: _osc = new (p) LfoOscChaosin; break;
    default: _osc = new (p) LfoOscSin; break;
  }
}

void LfoModule::set_type(int type) {
  if (type < 0 || type >= NBR_TYPES) {
    type = 0;
  }
  if (type == _type) {
    return;
  }
  const double phase = _osc->get_phase();
  _osc->~LfoOscInterface();
  // Marks the storage as empty until the new generator stands: the destructor destroys only for a
  // type of 0 or more.
  _type = -1;
  construct_osc(type);
  _type = type;
  _osc->set_sample_freq(_sample_freq);
  _osc->set_period(_period);
  update_smooth();
  update_snh();
  _osc->set_variation(0, _variation[0]);
  _osc->set_variation(1, _variation[1]);
  // Comes after the variations, since the n-phase works out its hop position from the speed and
  // phase count they set.
  _osc->set_phase(phase);
  _snh_pos = phase;
  _snh_val = _osc->get_val();
}

void LfoModule::set_sample_freq(float fs) {
  _sample_freq = fs;
  _osc->set_sample_freq(fs);
  update_snh();
  update_smooth();
}

void LfoModule::set_period(float per) {
  _period = per;
  _osc->set_period(per);
  update_smooth();
  update_snh();
}

void LfoModule::set_phase(double phase) {
  _osc->set_phase(phase);
  _snh_pos = phase;
  _snh_val = _osc->get_val();
}

void LfoModule::set_variation(int index, float val) {
  if (index < 0 || index > 1) {
    return;
  }
  _variation[index] = val;
  _osc->set_variation(index, val);
}

bool LfoModule::is_using_variation(int index) const { return _osc->is_using_variation(index); }

void LfoModule::clear_buffers() {
  _osc->clear_buffers();
  _osc->set_phase(0);
}

void LfoModule::apply_osc_settings() {
  _osc->set_period(_period);
  update_smooth();
  update_snh();
  _osc->set_variation(0, _variation[0]);
  _osc->set_variation(1, _variation[1]);
}

void LfoModule::update_snh() {
  const double snh = _snh;
  if (snh > 0.000001 || std::isnan(snh)) {
    if (!_snh_on) {
      _snh_val = _osc->get_val();
    }
    _snh_on = true;
    _snh_step = 1.0 / double(_period * _snh * _sample_freq);
  } else {
    _snh_step = 0;
    _snh_on = false;
  }
}

void LfoModule::update_smooth() {
  if (_smooth <= 0) {
    _smooth_coef = 0;
    _smooth_on = false;
    return;
  }
  if (!_smooth_on) {
    _smooth_val = _snh_on ? _snh_val : _osc->get_val();
  }
  // Over period * smooth seconds the gap to the target shrinks to 2^-5.75, about 2 %. The 0.1
  // keeps the divisor above zero for very short times.
  _smooth_coef = fast_exp2(-5.75f / (_period * _smooth * _sample_freq + 0.1f));
  _smooth_on = true;
}

void LfoModule::smooth_step(long nbr_spl) {
  if (!_smooth_on) {
    return;
  }
  const float target = _snh_on ? _snh_val : _osc->get_val();
  // One step stands for nbr_spl single ones towards a fixed target: a coefficient of 0.5 over 3
  // samples gives g = 0.125 and closes 87.5 % of the gap.
  const float g = pow_int(_smooth_coef, nbr_spl);
  _smooth_val += (1.0f - g) * (target - _smooth_val);
}

void LfoModule::snh_step(long nbr_spl) {
  if (!_snh_on) {
    return;
  }
  _snh_pos += double(nbr_spl) * _snh_step;
  if (_snh_pos >= 1) {
    _snh_pos -= double(int(std::floor(_snh_pos)));
    _snh_val = _osc->get_val();
  }
}

void LfoModule::tick_snh(long nbr_spl) {
  long first = nbr_spl;
  // e counts the hold instants reached in this block, and only the last matters, as one value is
  // read per block. From position 0.5 with a step of 1/16, 64 samples give e = 4 and first = 3.5 *
  // 16 = 56, leaving 8 to run on the new value.
  const int e = int(std::floor(double(nbr_spl) * _snh_step + _snh_pos));
  if (e >= 1) {
    // Samples up to the last hold instant inside this block.
    first = long(int(std::ceil((double(e) - _snh_pos) / _snh_step)));
    first = std::min(first, nbr_spl);
  }
  _osc->tick(first);
  smooth_step(first);
  snh_step(first);

  const long rest = nbr_spl - first;
  if (rest > 0) {
    _osc->tick(rest);
    smooth_step(rest);
    snh_step(rest);
  }
}

}  // namespace dsp
