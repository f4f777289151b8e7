#pragma once
// Fast convolution of a stream with a finite impulse response (overlap-save, one FFT block per
// call). Per block: write get_block_len() samples at get_input_buffer(), call process(), read
// as many at get_output_buffer(). Copies share one FFT object and so must run on one thread.

#include "basic/SharedPtr.h"
#include "dsp/FFTReal.h"

#include <cstdint>
#include <vector>

namespace dsp {

class ConvolverFFT {
public:
  ConvolverFFT() = default;
  ConvolverFFT(long len, const float impulse[]);

  // len >= 2; a shorter impulse is refused (returns -1, nothing changes).
  int set_impulse(long len, const float impulse[]);
  // The impulse of `other` (its transform copied, not made again), with an FFT object of this
  // convolver's own: `other` is only read, so many threads may take the impulse of one convolver
  // none of them changes. Returns -1 (nothing changes) when `other` holds no impulse.
  int set_impulse_of(const ConvolverFFT& other);

  long get_block_len() const { return long(_block_len); }
  float* get_input_buffer() const;
  // Convolves the current block; does nothing before the first impulse.
  void process();
  const float* get_output_buffer() const;
  // The get_fft_len() values process() transforms: the inputs kept from the blocks before, then
  // the current block. The output of process() is a function of them alone.
  const float* get_frame() const { return _input_buf.data(); }
  // What process() does to the inputs alone (keeps the newest for the next block), for a caller
  // that holds the output of the current frame already.
  void keep_overlap();
  void clear_buffers();
  bool is_valid() const { return _fft_len > 0; }

  long get_impulse_len() const { return long(_impulse_len); }
  long get_fft_len() const { return long(_fft_len); }

private:
  using FftPtr = basic::SharedPtr<FFTReal<float>>;

  FftPtr _fft;
  std::vector<float> _impulse_freq;
  mutable std::vector<float> _input_buf;
  std::vector<float> _spectrum_buf;
  std::vector<float> _output_buf;
  std::int64_t _impulse_len = 0;
  std::int64_t _fft_len = 0;
  std::int64_t _block_len = 0;
  std::int64_t _overlap = 0;
};

}  // namespace dsp
