#pragma once
// Radix-2 FFT of real signals of power-of-two length.
//
// Spectrum layout of do_fft: f[0 .. N/2] hold the real parts of bins 0 .. N/2; f[N/2 + m] for
// m = 1 .. N/2 - 1 holds the imaginary part of bin m with its sign inverted (bin m is
// sum x[n] e^(-2 pi i m n / N)). Neither direction scales: forward then inverse gives N * x.
//
// Every transform writes the object's scratch buffer and rotation oscillators, so one object
// serves one thread at a time.

#include "basic/DynArray.h"
#include "dsp/OscSinCosEuler.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dsp {

template <class T>
class FFTReal;

template <>
class FFTReal<float> {
public:
  // nbr_spl: a power of two >= 1; anything else throws std::runtime_error.
  explicit FFTReal(long nbr_spl);
  virtual ~FFTReal() = default;

  FFTReal(const FFTReal&) = delete;
  FFTReal& operator=(const FFTReal&) = delete;

  long get_length() const { return long(_length); }

  void do_fft(float f[], const float x[]) const;
  // Spectrum in the layout above to N times the signal. f and x must differ.
  void do_ifft(const float f[], float x[]) const;

private:
  class PassTwiddles;

  void init_br_lut();
  void init_trigo_lut();
  void init_trigo_osc();

  const float* use_cos_section(long span) const { return &_trigo_lut[std::size_t(span - 4)]; }
  PassTwiddles use_pass_twiddles(int pass) const;

  std::int64_t _length;
  int _nbr_bits;
  std::vector<std::int64_t> _br_lut;
  std::vector<float> _trigo_lut;
  mutable std::vector<float> _buffer;
  mutable basic::DynArray<OscSinCosEulerBase> _trigo_osc;
};

}  // namespace dsp
