#pragma once
// Sound files for tests, written and read with libsndfile itself (never through the code under
// test).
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

// The first channel of a sound file, read with libsndfile; empty (and a failure) when it cannot
// be opened.
inline std::vector<float> read_first_channel(const std::string& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (f == nullptr || info.channels < 1) {
    ADD_FAILURE() << "cannot read " << path << ": " << sf_strerror(f);
    if (f != nullptr) sf_close(f);
    return {};
  }
  std::vector<float> x(std::size_t(info.frames) * std::size_t(info.channels));
  const sf_count_t got = sf_readf_float(f, x.data(), info.frames);
  sf_close(f);
  std::vector<float> first;
  for (std::size_t i = 0; i < std::size_t(got) * std::size_t(info.channels); i += std::size_t(info.channels)) {
    first.push_back(x[i]);
  }
  return first;
}

}  // namespace zolt::test
