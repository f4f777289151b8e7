#pragma once
// Sound files for the sample tests, written with libsndfile directly, and measures of what the
// instrument stored from them.

#include "support/TempHome.h"
#include "synquell/SplTypes.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace spl_test {

constexpr double kPi = 3.14159265358979323846;

// Sine of freq cycles per frame count on channel 0; channel 1 (stereo) at twice the rate.
inline std::vector<float> make_sines(long frames, int channels, double cycles) {
  std::vector<float> out(std::size_t(frames * channels));
  for (long i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      out[std::size_t(i * channels + c)] = float(0.5 * std::sin(2 * kPi * cycles * (c + 1) * double(i) / double(frames)));
    }
  }
  return out;
}

inline void write_sound(const std::string& path, int format, int channels, int rate, const std::vector<float>& data) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  ASSERT_EQ(sf_writef_float(f, data.data(), sf_count_t(data.size() / std::size_t(channels))),
            sf_count_t(data.size() / std::size_t(channels)));
  sf_close(f);
}

// Sign changes over one table of a stored sample.
inline int zero_crossings(const FbtSampleData& data, int level) {
  const short* t = data.use_table(level);
  int n = 0;
  for (std::int64_t i = 1; i < data.get_len(level); ++i) {
    n += (t[i - 1] < 0) != (t[i] < 0);
  }
  return n;
}

}  // namespace spl_test
