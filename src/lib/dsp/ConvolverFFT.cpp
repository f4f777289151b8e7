/*
 * Convolves a stream block by block by multiplying spectra. An impulse setter fixes the transform
 * length and stores the impulse's spectrum; process() then transforms a frame of kept inputs
 * followed by the new block, multiplies and transforms back. The first _overlap outputs are
 * spoiled by circular wrap-around, so the output pointer skips them.
 */
#include "dsp/ConvolverFFT.h"

#include <algorithm>

namespace dsp {

ConvolverFFT::ConvolverFFT(long len, const float impulse[]) { set_impulse(len, impulse); }

int ConvolverFFT::set_impulse(long len, const float impulse[]) {
  if (len < 2 || impulse == nullptr) {
    return -1;
  }
  // Twice the smallest power of two at or above len - 1.
  int nbr_bits = 0;
  // For len = 5, v runs 3, 1, 0, giving 2 bits and a transform of 8, hence blocks of 4 with an
  // overlap of 4.
  for (std::int64_t v = len - 2; v > 0; v >>= 1) {
    ++nbr_bits;
  }
  const std::int64_t fft_len = std::int64_t(2) << nbr_bits;

  if (fft_len != _fft_len) {
    // Everything is built aside first, so a failed allocation leaves the convolver as it was.
    FftPtr fft(new FFTReal<float>(long(fft_len)));
    std::vector<float> impulse_freq(size_t(fft_len), 0.0f);
    std::vector<float> input_buf(size_t(fft_len), 0.0f);
    std::vector<float> spectrum_buf(size_t(fft_len), 0.0f);
    std::vector<float> output_buf(size_t(fft_len), 0.0f);
    _impulse_freq.swap(impulse_freq);
    _input_buf.swap(input_buf);
    _spectrum_buf.swap(spectrum_buf);
    _output_buf.swap(output_buf);
    _fft = fft;
    _fft_len = fft_len;
  }
  _impulse_len = len;
  _block_len = _fft_len - len + 1;
  _overlap = len - 1;

  std::copy(impulse, impulse + len, _spectrum_buf.begin());
  std::fill(_spectrum_buf.begin() + len, _spectrum_buf.end(), 0.0f);
  _fft->do_fft(_impulse_freq.data(), _spectrum_buf.data());
  // The inverse transform does not divide by its length, so that factor is folded into the impulse
  // once and process() needs no scaling pass.
  const float scale = float(1.0 / double(_fft_len));
  for (float& v : _impulse_freq) {
    v *= scale;
  }
  return 0;
}

int ConvolverFFT::set_impulse_of(const ConvolverFFT& other) {
  if (&other == this) {
    return is_valid() ? 0 : -1;
  }
  if (!other.is_valid()) {
    return -1;
  }
  const size_t n = size_t(other._fft_len);
  // Built aside first, as in set_impulse.
  FftPtr fft(new FFTReal<float>(long(other._fft_len)));
  std::vector<float> impulse_freq(other._impulse_freq);
  std::vector<float> input_buf(n, 0.0f);
  std::vector<float> spectrum_buf(n, 0.0f);
  std::vector<float> output_buf(n, 0.0f);
  _impulse_freq.swap(impulse_freq);
  _input_buf.swap(input_buf);
  _spectrum_buf.swap(spectrum_buf);
  _output_buf.swap(output_buf);
  _fft = fft;
  _fft_len = other._fft_len;
  _impulse_len = other._impulse_len;
  _block_len = other._block_len;
  _overlap = other._overlap;
  return 0;
}

float* ConvolverFFT::get_input_buffer() const {
  return is_valid() ? _input_buf.data() + _overlap : nullptr;
}

const float* ConvolverFFT::get_output_buffer() const {
  return is_valid() ? _output_buf.data() + _overlap : nullptr;
}

void ConvolverFFT::process() {
  if (!is_valid()) {
    return;
  }
  const std::int64_t n = _fft_len;
  const std::int64_t half = n / 2;
  float* spectrum = _spectrum_buf.data();
  _fft->do_fft(spectrum, _input_buf.data());
  // Must follow the forward transform, because it overwrites the start of the frame just read.
  keep_overlap();

  const float* h = _impulse_freq.data();
  // The first and middle bins are purely real; the others keep their real part at m and imaginary
  // part at half + m, and need a complex product.
  spectrum[0] *= h[0];
  spectrum[half] *= h[half];
  for (std::int64_t m = 1; m < half; ++m) {
    const float re_x = spectrum[m];
    const float im_x = spectrum[half + m];
    const float re_h = h[m];
    const float im_h = h[half + m];
    spectrum[m] = re_h * re_x - im_h * im_x;
    spectrum[half + m] = re_h * im_x + im_h * re_x;
  }

  _fft->do_ifft(spectrum, _output_buf.data());
}

void ConvolverFFT::keep_overlap() {
  // _overlap is at most half the transform length and _block_len at least half, so source and
  // destination never overlap.
  std::copy(_input_buf.begin() + _block_len, _input_buf.begin() + _block_len + _overlap, _input_buf.begin());
}

void ConvolverFFT::clear_buffers() { std::fill(_input_buf.begin(), _input_buf.end(), 0.0f); }

}  // namespace dsp
