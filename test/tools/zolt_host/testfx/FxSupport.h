// The test effect in the headless host: its library, the program, and measures of the audio.
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/SoundFiles.h"
#include "support/TempHome.h"
#include "tools/zolt_host/AUHost.h"

namespace fxtest {

inline double rms(const std::vector<float>& x, std::size_t from = 0) {
  double s = 0;
  for (std::size_t i = from; i < x.size(); ++i) s += double(x[i]) * x[i];
  return x.size() > from ? std::sqrt(s / double(x.size() - from)) : 0.0;
}

inline double db(double ratio) { return 20 * std::log10(ratio); }

// The channels of a WAV file (empty when it cannot be read).
inline std::vector<std::vector<float>> read_wav(const std::string& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (f == nullptr) return {};
  std::vector<float> data(std::size_t(info.frames) * std::size_t(info.channels));
  sf_readf_float(f, data.data(), info.frames);
  sf_close(f);
  std::vector<std::vector<float>> out(std::size_t(info.channels));
  for (std::size_t i = 0; i < data.size(); ++i) out[i % std::size_t(info.channels)].push_back(data[i]);
  return out;
}

// A second of two sines at 48 kHz as a stereo 32-bit float WAV file (440 Hz at 0.4 on the left,
// 660 Hz at 0.3 on the right), written once per process.
inline std::string input_wav() {
  static const std::string path = [] {
    const std::string p = zolt::test::make_temp_dir("fxin") + "/in.wav";
    std::vector<float> data;
    for (int i = 0; i < 48000; ++i) {
      data.push_back(float(0.4 * std::sin(2 * M_PI * 440.0 * i / 48000.0)));
      data.push_back(float(0.3 * std::sin(2 * M_PI * 660.0 * i / 48000.0)));
    }
    zolt::test::write_sound(p, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000, data);
    return p;
  }();
  return path;
}

// The effect opened (not initialised) in the host library.
inline void load_and_open(zolt::host::AUHost& host, const std::string& bundle = ZOLT_TESTFX_BUNDLE) {
  std::string err;
  ASSERT_TRUE(host.load(bundle, err)) << err;
  ASSERT_TRUE(host.open(err)) << err;
}

}  // namespace fxtest
