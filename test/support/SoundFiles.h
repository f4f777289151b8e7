#pragma once
// Sound files for tests, written with libsndfile itself (never through the code under test).
// The test links sndfile.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <string>
#include <vector>

namespace zolt::test {

// Interleaved frames of data, in the given libsndfile format.
inline void write_sound(const std::string& path, int format, int channels, int rate, const std::vector<float>& data) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  const sf_count_t frames = sf_count_t(data.size() / std::size_t(channels));
  ASSERT_EQ(sf_writef_float(f, data.data(), frames), frames);
  sf_close(f);
}

}  // namespace zolt::test
