#pragma once
// Sample source for the mip-map builder in the DSP tests: the frames of a float vector,
// delivered modulo its length and stored as 16-bit values rounded half up and saturated.
// It counts its calls and can be told to fail.

#include "dsp/SampleMipMapper.h"

#include <cmath>
#include <utility>
#include <vector>

namespace dsptest {

template <class SPL>
class VectorSampleProvider : public dsp::SampleMipMapper<SPL>::SampleProviderInterface {
public:
  explicit VectorSampleProvider(std::vector<float> x) : _x(std::move(x)) {}

  int restart(long pos) override {
    const long n = long(_x.size());
    _pos = ((pos % n) + n) % n;
    ++restart_count;
    return restart_result;
  }
  int get_block(float buf[], long nbr_spl) override {
    ++block_count;
    if (fail_at_block >= 0 && block_count > fail_at_block) {
      return -994;
    }
    for (long i = 0; i < nbr_spl; ++i) {
      buf[i] = _x[size_t(_pos)];
      _pos = (_pos + 1) % long(_x.size());
    }
    return 0;
  }
  void store_block(short dst[], const float src[], long nbr_spl) override {
    for (long i = 0; i < nbr_spl; ++i) {
      const long k = long(std::rint(double(src[i]) * 65536.0 + 0.5));
      dst[i] = short((k >= 65536) ? 32767 : (k < -65536) ? -32768 : (k >> 1));
      ++stored;
    }
  }
  void stop() override { ++stop_count; }

  int restart_result = 0;
  long fail_at_block = -1;
  long block_count = 0;
  int restart_count = 0;
  int stop_count = 0;
  long stored = 0;

private:
  std::vector<float> _x;
  long _pos = 0;
};

}  // namespace dsptest
