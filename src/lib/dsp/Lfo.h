#pragma once

#include <cmath>
#include <cstdint>

#include "dsp/InterpFncPeriodic.h"
#include "dsp/LcgNext.h"

namespace dsp {

// Table LFO: ten waveform kinds over a position counted in 16 segments per period, the
// sines read from a spline table. The owner writes _type, _amp, _sample_freq and _period
// and then calls update_param; the value is not scaled by _amp here.
class Lfo {
public:
  struct SinFnc {
    double operator()(double x) const;  // sin(2 pi x), x in periods
  };
  using SinTable = InterpFncPeriodic<4, SinFnc>;

  // "Sine", "Triangle", "Square", "Ramp Up", "Cos Up", "Ramp Down", "Cos Down", "Random",
  // "Brown Noise", "Red Noise", then a null pointer.
  static const char* const WF_TYPE_NAME_0[11];

  Lfo();

  void update_param();
  void clear_buffers();
  // Inline in the owner's tick: it runs and reads its LFO once per processing block.
  [[gnu::always_inline]] inline void tick(long nbr_spl);
  // tick, telling whether get_val may give another value: the noises stand between their draws.
  [[gnu::always_inline]] inline bool tick_moved(long nbr_spl);
  // tick of a periodic waveform (types 0 to 6), the type known to be one of them.
  [[gnu::always_inline]] void tick_periodic(long nbr_spl) { _pos = wrap16(_pos + double(nbr_spl) * _step); }
  // What tick_quick did.
  enum Quick { QUICK_NONE, QUICK_MOVED, QUICK_DRAWN, QUICK_STILL, QUICK_WRAPPED };
  // tick_moved where it needs no library remainder, with no call: QUICK_MOVED where a periodic
  // waveform (types 0 to 6) moved within its period, QUICK_WRAPPED where it moved past the
  // period's end, QUICK_DRAWN where Random or a noise drew (get_val may give another value in
  // each case), QUICK_STILL where they stand between their draws (get_val giving what it gave).
  // QUICK_NONE where a position goes two periods on at once or more, or the waveform is none of
  // the ten (the LFO as it was): tick_moved then.
  [[gnu::always_inline]] inline Quick tick_quick(long nbr_spl);
  // tick_quick of a periodic waveform (types 0 to 6), the type known to be one of them: false
  // where tick_quick gives QUICK_NONE (the position then as it was), else true, having done what
  // it does.
  [[gnu::always_inline]] bool tick_quick_periodic(long nbr_spl) {
    const double pos = _pos + double(nbr_spl) * _step;
    if (!(pos >= 0 && pos < 16)) {
      if (!(pos >= 16 && pos < 32)) return false;
      _pos = pos - 16;  // as wrap16
      return true;
    }
    _pos = pos;
    return true;
  }
  [[gnu::always_inline]] inline float get_val() const;
  // get_val of a periodic waveform (types 0 to 6), the type known to be one of them.
  [[gnu::always_inline]] inline float get_val_periodic() const;

  int _type = 0;
  float _amp = 1.0f;
  float _sample_freq = 44100;
  double _period = 0.5;
  double _pos = 0;
  double _step = 0;
  float _rnd = 0;
  std::int64_t _spl_count = 0;
  float _noise_scale = 0;
  std::int64_t _rnd_state = 1;
  float _val_1 = 0;
  float _val_2 = 0;
  float _lpf_coef = 0;

private:
  // fmod(pos, 16) without the library call in the usual cases: a position in [0, 16) (-0
  // included) is its own remainder, and one in [16, 32) loses exactly 16 (the difference of two
  // values within a factor of two of each other is exact, as fmod's result always is). NaN, the
  // infinities, negative positions and anything from 32 on go to the library.
  [[gnu::always_inline]] static double wrap16(double pos) {
    if (pos >= 0 && pos < 16) return pos;
    if (pos >= 16 && pos < 32) return pos - 16;
    return std::fmod(pos, 16.0);
  }

  void draw();
  // draw, inline.
  [[gnu::always_inline]] void draw_inline() {
    _rnd_state = lcg_next(_rnd_state);
    _rnd = float(_rnd_state - 1073741824) * 9.313225746154785e-10f;  // 2^-30
  }
  // A noise's step at each draw: the draw (in line or not) through its two smoothing filters.
  [[gnu::always_inline]] void draw_noise_step(bool in_line) {
    if (in_line) {
      draw_inline();
    } else {
      draw();
    }
    _val_1 += (_rnd * _noise_scale - _val_1) * _lpf_coef;
    _val_2 += (_val_1 - _val_2) * _lpf_coef;
  }
};

inline void Lfo::tick(long nbr_spl) {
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
        draw_noise_step(false);
      }
      break;
    default:
      _pos = wrap16(_pos + double(nbr_spl) * _step);
      break;
  }
}

inline bool Lfo::tick_moved(long nbr_spl) {
  switch (_type) {
    case 7:
      _pos += double(nbr_spl) * _step;
      if (_pos >= 16) {
        _pos = wrap16(_pos);
        draw();
        return true;
      }
      return false;
    case 8:
    case 9:
      _spl_count += nbr_spl;
      if (_spl_count <= 255) return false;
      do {
        _spl_count -= 256;
        draw_noise_step(false);
      } while (_spl_count > 255);
      return true;
    default:
      _pos = wrap16(_pos + double(nbr_spl) * _step);
      return true;
  }
}

inline Lfo::Quick Lfo::tick_quick(long nbr_spl) {
  if (unsigned(_type) <= 6) {
    const double pos = _pos + double(nbr_spl) * _step;
    if (!(pos >= 0 && pos < 16)) {
      if (!(pos >= 16 && pos < 32)) return QUICK_NONE;
      _pos = pos - 16;  // as wrap16
      return QUICK_WRAPPED;
    }
    _pos = pos;
    return QUICK_MOVED;
  }
  if (_type == 7) {
    double pos = _pos + double(nbr_spl) * _step;
    if (!(pos >= 16)) {
      _pos = pos;
      return QUICK_STILL;
    }
    if (!(pos < 32)) return QUICK_NONE;
    _pos = pos - 16;  // as wrap16
    draw_inline();
    return QUICK_DRAWN;
  }
  if (_type == 8 || _type == 9) {
    std::int64_t count = _spl_count + nbr_spl;
    if (count <= 255) {
      _spl_count = count;
      return QUICK_STILL;
    }
    do {
      count -= 256;
      draw_noise_step(true);
    } while (count > 255);
    _spl_count = count;
    return QUICK_DRAWN;
  }
  return QUICK_NONE;
}

inline float Lfo::get_val() const {
  double p;  // the sines' table position
  switch (_type) {
    case 0: p = _pos; break;
    case 1: return float(std::fabs(0.25 * _pos - 2) - 1);
    case 2: return _pos < 8 ? 1.0f : -1.0f;
    case 3: return float(0.125 * _pos - 1);
    case 4: p = 0.5 * _pos + 12; break;
    case 5: return float(1 - 0.125 * _pos);
    case 6: p = 0.5 * _pos + 4; break;
    case 7: return _rnd;
    case 8: return _val_1;
    case 9: return _val_2;
    default: return 0.0f;
  }
  return SinTable::eval(p);
}

// get_val's cases 0 to 6, with no look for the others; the sine (the default) first.
inline float Lfo::get_val_periodic() const {
  if (_type == 0) return SinTable::eval(_pos);
  double p;
  switch (_type) {
    case 1: return float(std::fabs(0.25 * _pos - 2) - 1);
    case 2: return _pos < 8 ? 1.0f : -1.0f;
    case 3: return float(0.125 * _pos - 1);
    case 4: p = 0.5 * _pos + 12; break;
    case 5: return float(1 - 0.125 * _pos);
    case 6: p = 0.5 * _pos + 4; break;
    default: __builtin_unreachable();
  }
  return SinTable::eval(p);
}

}  // namespace dsp
