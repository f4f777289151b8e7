#pragma once

#include <cstdint>

namespace zolt::dsp {

// Source of sample frames, implemented by the owner of a sample. get_data writes len frames of
// every channel, the frames pos to pos + len - 1, into dst[channel][0 .. len - 1]; with reverse
// set it writes them last frame first.
class SplDataRetrievalInterface {
public:
  virtual ~SplDataRetrievalInterface() = default;

  void get_data(float* const* dst, std::int64_t pos, long len, bool reverse) { do_get_data(dst, pos, len, reverse); }

protected:
  virtual void do_get_data(float* const* dst, std::int64_t pos, long len, bool reverse) = 0;
};

}  // namespace zolt::dsp
