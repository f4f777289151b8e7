/*
 * Computes real transforms through successive radix-2 passes, with bit-reversal, cosine and
 * rotation tables built once by the constructor. The forward direction gathers its input in
 * bit-reversed order, then repeatedly merges pairs of half-size spectra; the inverse undoes those
 * passes in reverse order and scatters its output. From 8 points up, passes alternate between the
 * caller's output array and _buffer, with the starting side chosen so that the last pass lands in
 * the output. Lengths 1, 2 and 4 are computed directly.
 */
#include "dsp/FFTReal.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace dsp {

namespace {

constexpr float sqrt2_2 = 0.70710677f;
// Passes of span at most this use the cosine table; longer ones use the rotation oscillators.
constexpr long trigo_lut_max_span = 4096;
// Pass 13 has span 8192, the first above the table limit, so it takes oscillator 0. The limit,
// this value and the 12 in init_trigo_osc have to change together.
constexpr int trigo_osc_first_bit = 13;

}  // namespace

// Twiddle factors cos (pi j / (2 h)), sin (pi j / (2 h)) of one pass of half-span h, read
// from the cosine table for short spans and stepped by the pass's rotation oscillator for
// long ones. restart() goes back to j = 0 for the next group of the pass; next() gives j + 1.
class FFTReal<float>::PassTwiddles {
public:
  PassTwiddles(const float* lut, OscSinCosEulerBase* osc, long h) : _lut(lut), _osc(osc), _h(h) {}

  void restart() {
    if (_osc != nullptr) {
      _osc->_x = 1.0f;
      _osc->_y = 0.0f;
    }
  }

  // Call with j = 1, 2, 3 and so on after restart(): the oscillator ignores j and advances one
  // step per call. In the table, sin at j is cos at h - j, so j = 0 would read past this span's
  // section.
  void next(long j, float& c, float& s) {
    if (_lut != nullptr) {
      c = _lut[j];
      s = _lut[_h - j];
    } else {
      _osc->step();
      c = _osc->_x;
      s = _osc->_y;
    }
  }

private:
  const float* _lut;
  OscSinCosEulerBase* _osc;
  long _h;
};

FFTReal<float>::PassTwiddles FFTReal<float>::use_pass_twiddles(int pass) const {
  const long d = 1L << pass;
  const long h = d >> 1;
  const float* lut = (d <= trigo_lut_max_span) ? use_cos_section(h) : nullptr;
  OscSinCosEulerBase* osc =
      (lut == nullptr) ? &_trigo_osc[std::uint64_t(pass - trigo_osc_first_bit)] : nullptr;
  return PassTwiddles(lut, osc, h);
}

FFTReal<float>::FFTReal(long nbr_spl) : _length(nbr_spl), _nbr_bits(0) {
  // Clearing the lowest set bit leaves 0 only for a power of two: 8 & 7 = 0, but 12 & 11 = 8.
  if (nbr_spl < 1 || (nbr_spl & (nbr_spl - 1)) != 0) {
    throw std::runtime_error("dsp::FFTReal::FFTReal () : length is not a power of two.");
  }
  // Gives log2 of the length, which the init functions below depend on: 8 goes through 7, 3, 1 and
  // yields 3.
  for (std::int64_t v = _length - 1; v > 0; v >>= 1) {
    ++_nbr_bits;
  }
  init_br_lut();
  init_trigo_lut();
  init_trigo_osc();
  _buffer.assign(size_t(_length), 0.0f);
}

void FFTReal<float>::init_br_lut() {
  _br_lut.assign(size_t(_length), 0);
  for (std::int64_t i = 0; i < _length; ++i) {
    std::int64_t r = 0;
    for (int b = 0; b < _nbr_bits; ++b) {
      // With 3 bits, index 3 (011) becomes 6 (110).
      r |= ((i >> b) & 1) << (_nbr_bits - 1 - b);
    }
    _br_lut[size_t(i)] = r;
  }
}

void FFTReal<float>::init_trigo_lut() {
  if (_nbr_bits < 4) {
    return;
  }
  // Sections for spans 4, 8, 16 and up lie end to end, so each starts at span - 4. For 32 points,
  // spans 4 and 8 take 16 - 4 = 12 floats.
  _trigo_lut.assign(size_t((std::int64_t(1) << (_nbr_bits - 1)) - 4), 0.0f);
  for (int b = 2; b <= _nbr_bits - 2; ++b) {
    const long span = 1L << b;
    const double mul = std::numbers::pi / double(2 * span);
    for (long j = 0; j < span; ++j) {
      _trigo_lut[size_t(span - 4 + j)] = float(std::cos(double(j) * mul));
    }
  }
}

void FFTReal<float>::init_trigo_osc() {
  const int nbr_osc = (_nbr_bits >= trigo_osc_first_bit) ? _nbr_bits - 12 : 0;
  _trigo_osc.resize(std::uint64_t(nbr_osc));
  for (int j = 0; j < nbr_osc; ++j) {
    // Matches pi / (2 h) for the pass, since 2 h is 2 to the pass number.
    const double angle = std::numbers::pi / double(std::int64_t(1) << (trigo_osc_first_bit + j));
    _trigo_osc[std::uint64_t(j)]._c = float(std::cos(angle));
    _trigo_osc[std::uint64_t(j)]._s = float(std::sin(angle));
  }
}

void FFTReal<float>::do_fft(float f[], const float x[]) const {
  const int k = _nbr_bits;
  if (k == 0) {
    f[0] = x[0];
    return;
  }
  if (k == 1) {
    f[0] = x[0] + x[1];
    f[1] = x[0] - x[1];
    return;
  }
  if (k == 2) {
    const float s02 = x[0] + x[2];
    const float s13 = x[1] + x[3];
    f[0] = s02 + s13;
    f[1] = x[0] - x[2];
    f[2] = s02 - s13;
    f[3] = x[1] - x[3];
    return;
  }

  const long n = long(_length);
  float* const sf = _buffer.data();
  // k - 1 writing passes alternate between the two buffers and end in f.
  float* dst = ((k & 1) != 0) ? sf : f;
  float* src = nullptr;
  auto swap_bufs = [&]() {
    src = dst;
    dst = (dst == f) ? sf : f;
  };

  // Passes 1 and 2, reading through the bit-reversal table.
  for (long i = 0; i < n; i += 4) {
    // For 8 points the first group reads x[0], x[4], x[2], x[6] and leaves the 4-point spectrum of
    // the even samples. f must not be x: for even k this pass writes f while still reading x.
    const float a = x[_br_lut[size_t(i)]];
    const float b = x[_br_lut[size_t(i + 1)]];
    const float c = x[_br_lut[size_t(i + 2)]];
    const float d = x[_br_lut[size_t(i + 3)]];
    dst[i + 1] = a - b;
    dst[i + 3] = c - d;
    const float ab = a + b;
    const float cd = c + d;
    dst[i] = ab + cd;
    dst[i + 2] = ab - cd;
  }
  swap_bufs();

  // Pass 3.
  for (long i = 0; i < n; i += 8) {
    const float* q = src + i;
    float* u = dst + i;
    u[0] = q[0] + q[4];
    u[4] = q[0] - q[4];
    u[2] = q[2];
    u[6] = q[6];
    const float c = (q[5] - q[7]) * sqrt2_2;
    u[1] = q[1] + c;
    u[3] = q[1] - c;
    const float s = (q[5] + q[7]) * sqrt2_2;
    u[5] = s + q[3];
    u[7] = s - q[3];
  }

  // Remaining passes.
  for (int c = 3; c < k; ++c) {
    swap_bufs();
    const long d = 1L << c;
    const long h = d >> 1;
    PassTwiddles tw = use_pass_twiddles(c);
    for (long g = 0; g < n; g += 2 * d) {
      const float* a = src + g;
      const float* b = src + g + d;
      float* o = dst + g;
      o[0] = a[0] + b[0];
      o[d] = a[0] - b[0];
      // At j = h the factors are cos 0 and sin 1, so the merge reduces to two copies.
      o[h] = a[h];
      o[d + h] = b[h];
      tw.restart();
      for (long j = 1; j < h; ++j) {
        float cj, sj;
        tw.next(j, cj, sj);
        // v and w are bin j of the second half-spectrum after rotation. By the symmetry of real
        // signals, one rotation serves both bin j and bin d - j.
        const float v = cj * b[j] - sj * b[h + j];
        const float w = sj * b[j] + cj * b[h + j];
        o[j] = a[j] + v;
        o[d - j] = a[j] - v;
        o[d + j] = a[h + j] + w;
        o[2 * d - j] = w - a[h + j];
      }
    }
  }
}

void FFTReal<float>::do_ifft(const float f[], float x[]) const {
  const int k = _nbr_bits;
  if (k == 0) {
    x[0] = f[0];
    return;
  }
  if (k == 1) {
    x[0] = f[0] + f[1];
    x[1] = f[0] - f[1];
    return;
  }
  if (k == 2) {
    const float s02 = f[0] + f[2];
    const float d02 = f[0] - f[2];
    x[0] = s02 + 2 * f[1];
    x[2] = s02 - 2 * f[1];
    x[1] = d02 + 2 * f[3];
    x[3] = d02 - 2 * f[3];
    return;
  }

  const long n = long(_length);
  float* const sf = _buffer.data();
  // Same parity rule as in do_fft: k - 1 writing passes, the last one into x.
  float* dst = ((k & 1) != 0) ? sf : x;
  const float* src = f;
  auto swap_bufs = [&]() {
    src = dst;
    dst = (dst == x) ? sf : x;
  };

  for (int c = k - 1; c >= 3; --c) {
    const long d = 1L << c;
    const long h = d >> 1;
    PassTwiddles tw = use_pass_twiddles(c);
    for (long g0 = 0; g0 < n; g0 += 2 * d) {
      const float* g = src + g0;
      float* o = dst + g0;
      o[0] = g[0] + g[d];
      o[d] = g[0] - g[d];
      // The forward pass only copied these two. The sums and differences below come out doubled,
      // so these are doubled as well, giving a factor of 2 per pass and N overall.
      o[h] = 2 * g[h];
      o[d + h] = 2 * g[d + h];
      tw.restart();
      for (long j = 1; j < h; ++j) {
        float cj, sj;
        tw.next(j, cj, sj);
        o[j] = g[j] + g[d - j];
        o[h + j] = g[d + j] - g[2 * d - j];
        // p and q are twice the forward pass's v and w; rotating by the opposite angle recovers
        // the second half-spectrum.
        const float p = g[j] - g[d - j];
        const float q = g[d + j] + g[2 * d - j];
        o[d + j] = cj * p + sj * q;
        o[d + h + j] = cj * q - sj * p;
      }
    }
    swap_bufs();
  }

  // Inverse of pass 3.
  for (long i = 0; i < n; i += 8) {
    const float* q = src + i;
    float* u = dst + i;
    u[0] = q[0] + q[4];
    u[4] = q[0] - q[4];
    u[2] = 2 * q[2];
    u[6] = 2 * q[6];
    u[1] = q[1] + q[3];
    u[3] = q[5] - q[7];
    const float d13 = q[1] - q[3];
    const float s57 = q[5] + q[7];
    u[5] = (d13 + s57) * sqrt2_2;
    u[7] = (s57 - d13) * sqrt2_2;
  }
  swap_bufs();

  // Inverse of passes 1 and 2, writing through the bit-reversal table.
  for (long i = 0; i < n; i += 4) {
    const float t0 = src[i];
    const float t1 = src[i + 1];
    const float t2 = src[i + 2];
    const float t3 = src[i + 3];
    const float s02 = t0 + t2;
    const float d02 = t0 - t2;
    // Scattered writes would overwrite unread input if dst were src.
    dst[_br_lut[size_t(i)]] = s02 + 2 * t1;
    dst[_br_lut[size_t(i + 1)]] = s02 - 2 * t1;
    dst[_br_lut[size_t(i + 2)]] = d02 + 2 * t3;
    dst[_br_lut[size_t(i + 3)]] = d02 - 2 * t3;
  }
}

}  // namespace dsp
