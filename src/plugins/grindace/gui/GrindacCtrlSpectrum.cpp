// The main display's spectra: a new transform at each paint, its power smoothed by a peak hold
// with a falling decay, drawn on the logarithmic frequency axis (20 Hz to 20480 Hz) against
// -96 dB to 0 dB, as pen lines where bins lie apart and one run per column where they crowd.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "GrindacCtrl.h"

namespace {

// 20 / log2(10), about 6.02: the decibels gained each time an amplitude doubles.
constexpr float DB_PER_LOG2 = 20 / 3.321928094887362f;

// Rounds halves up and clamps before the cast, since converting an out-of-range float to a byte is
// undefined. NaN fails both comparisons and gives 0.
std::uint8_t round_byte(float v) {
  const float r = std::floor(v + 0.5f);
  return std::uint8_t(r > 255 ? 255 : (r > 0 ? r : 0));
}

}  // namespace

// Splits the float into its exponent and a mantissa m in [1, 2), then fits 1 + log2(m) with a
// parabola that is exact at both ends; the extra 1 is why 128 is subtracted, not 127. For x = 8, e
// = 130 and m = 1, giving 1 + 2 = 3. Zero gives about -127 instead of minus infinity.
float GrindacCtrl::fast_log2(float x) {
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int e = int((bits >> 23) & 0xFF);
  bits = (bits & ~(0xFFu << 23)) | (127u << 23);
  float m;
  std::memcpy(&m, &bits, sizeof m);
  return (m * (m * -0.33333334f + 2) - 0.6666667f) + float(e - 128);
}

float GrindacCtrl::get_dB_fast(float x) { return DB_PER_LOG2 * fast_log2(x); }

float GrindacCtrl::normalize_amp_sq(float p) {
  // Written as a negated comparison so that NaN also returns 0.
  if (!(p > 1e-20f)) return 0;
  // p is a power, so the amplitude scale is halved: p = 1 is 0 dB and gives 1, p = 1/256 is about
  // -24.1 dB and gives about 0.75.
  const float n = (DB_PER_LOG2 * fast_log2(p) * 0.5f + 96) * (1.0f / 96);
  return n < 0 ? 0 : std::min(n, 1.0f);
}

// Turns the transform into powers in place, then smooths them into lvl_arr. When the manager has
// nothing to deliver, levels and decays stay as they were.
bool GrindacCtrl::update_spectrum(FftDataMgrInterface& mgr, SpecArray& lvl_arr, SpecArray& decay_arr) {
  if (!mgr.update_spectrum(_fft_buf)) return false;
  constexpr int HALF = FFT_LEN / 2;
  // Slot 0 has no imaginary partner: slot HALF holds a bin of its own, squared after the loop,
  // which reads imaginary parts from HALF + 1 up.
  _fft_buf[0] = _fft_buf[0] * _fft_buf[0];
  for (int k = 1; k < HALF; ++k) {
    const float r = _fft_buf[k], i = _fft_buf[HALF + k];
    _fft_buf[k] = (r * r + i * i) * 0.10000002f;
  }
  _fft_buf[HALF] = _fft_buf[HALF] * _fft_buf[HALF];
  for (int j = 0; j < NBR_BINS; ++j) {
    // A power that is not a number counts as silence.
    const float s = std::isnan(_fft_buf[j]) ? 0.0f : _fft_buf[j];
    float& l = lvl_arr[j];
    float& d = decay_arr[j];
    if (l > s) {
      // The decay starts at 0.9 and shrinks slowly for about 16 updates, until it is below 0.8;
      // from then on it shrinks by an eighth each time, so a held peak drops away quickly.
      d = d < 0.79999995f ? d * 0.875f : d * 0.9921875f;
    } else {
      // A new peak lands at ten times s: with s = 0.01, l becomes 0.1, then 0.01 + 0.9 x 0.1 =
      // 0.1.
      d = 0.9f;
      l = s * 9.999998f;
    }
    l = s + d * l;
  }
  return true;
}

float GrindacCtrl::bin_x(int bin, float sample_freq) const {
  const float f = float(bin) * (sample_freq / float(FFT_LEN));
  // 0.14426951 is 1 / (10 ln 2), so the width spans ten octaves: 640 Hz, five octaves above 20 Hz,
  // sits at half. Bin 0 gives minus infinity, which the clamp turns into 0.
  return std::max(0.0f, float(std::log(double(f) * 0.05)) * 0.14426951f * float(_width));
}

float GrindacCtrl::level_y(float level) const {
  return float(_height) - normalize_amp_sq(level) * float(_height - 20);
}

void GrindacCtrl::draw_spectrum() {
  const auto draw = [&](bool flag, const FftDataMgrInterface* mgr_ptr, float intensity, Spectrum s) {
    if (!flag || mgr_ptr == nullptr) return;
    const float rate = mgr_ptr->get_sample_freq();
    // The rate is compared too because bin_x depends on it: the same levels at another rate need a
    // new drawing.
    if (_spec_drawn_flag_arr[s] && _spec_drawn_rate_arr[s] == rate) return;
    draw_spectrum(*mgr_ptr, _spec_lvl_arr[s], intensity, s);
    _spec_drawn_flag_arr[s] = true;
    _spec_drawn_rate_arr[s] = rate;
  };
  draw(_fft_in_flag, _fft_in_mgr_ptr, 0.5f, Spectrum_IN);
  draw(_fft_out_flag, _fft_out_mgr_ptr, 1.0f, Spectrum_OUT);
}

void GrindacCtrl::draw_spectrum(const FftDataMgrInterface& mgr, const SpecArray& lvl_arr, float intensity,
                                Spectrum layer) {
  Layer& dst = _spec_layer_arr[layer];
  _spec_drawn_flag_arr[layer] = false;
  _screen_fresh_flag = false;
  std::fill(dst.begin(), dst.end(), std::uint8_t(0));
  if (dst.empty()) return;
  _spec_pen.draw_start(dst.data(), _width, _height, round_byte(intensity * 255));
  const float rate = mgr.get_sample_freq();
  float px = 0;
  float py = level_y(lvl_arr[0]);
  bool column_mode = false;
  int col = 0;
  float top = 0, bottom = 0;
  for (int i = 1; i < NBR_BINS; ++i) {
    const float x = bin_x(i, rate);
    const float y = level_y(lvl_arr[i]);
    if (!column_mode) {
      _spec_pen.draw_line(px, py, x, y);
      // Bins below 20 Hz all share x = 0; without the px > 0 test they would start the column mode
      // at once.
      if (px > 0 && x - px < 0.25f) {
        column_mode = true;
        col = int(std::floor(x));
        top = bottom = y;
      } else {
        px = x;
        py = y;
      }
      continue;
    }
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    // The bin that enters a new column still extends the old run, so neighbouring runs join. With
    // col = 300, bins at 300.2 and 300.7 are gathered, and one at 301.1 draws column 300 and
    // starts 301.
    if (x - float(col) >= 1) {
      draw_vertical_line(dst.data(), _width, col, top, bottom + 2 * _spec_thickness, intensity);
      if (x >= float(_width)) break;
      col = int(std::floor(x));
      top = bottom = y;
    }
  }
  _spec_pen.draw_end();
}

// The end rows are shaded by the part covered: from 10.25 to 13.5 at intensity 1, row 10 gets 191,
// rows 11 and 12 get 255 and row 13 gets 128.
void GrindacCtrl::draw_vertical_line(unsigned char* layer_ptr, long stride, long col, float top, float bottom,
                                     float intensity) {
  // Every run stays inside the W x H layer, whatever its ends.
  if (col < 0 || col >= _width || !(top <= bottom)) return;
  const float a = intensity * 255;
  const long t = long(std::floor(top));
  const long e = long(std::floor(bottom));
  auto put = [&](long row, float v) {
    if (row < 0 || row >= _height) return;
    unsigned char& p = layer_ptr[row * stride + col];
    // Keeps the brighter value, so a run never darkens what the pen has drawn.
    p = std::max(p, round_byte(v));
  };
  put(t, (1 - (top - float(t))) * a);
  for (long r = std::max(t + 1, 0L); r < std::min(e, long(_height)); ++r) put(r, a);
  put(e, (bottom - float(e)) * a);
}
