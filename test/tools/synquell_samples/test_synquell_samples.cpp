// The factory samples: the format, lengths and rates the instrument's loader and oscillators
// take, a cycle that sounds at C4, loops without a seam, the level, and the same files in every
// Synquell bundle.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Expect {
  const char* name;
  int rate;
  long frames;
  bool harmonic;  // its strongest partial is the cycle's fundamental
};

constexpr int CYCLE_RATE = 535809;
constexpr long CYCLE = 2048;
constexpr long LOOP = 131072;

const Expect kSamples[] = {
    {"Saw.wav", CYCLE_RATE, CYCLE, true},           {"Square.wav", CYCLE_RATE, CYCLE, true},
    {"Pulse 25.wav", CYCLE_RATE, CYCLE, true},      {"Pulse 10.wav", CYCLE_RATE, CYCLE, true},
    {"Triangle.wav", CYCLE_RATE, CYCLE, true},      {"Organ Drawbars.wav", CYCLE_RATE, CYCLE, true},
    {"Choir Ah.wav", CYCLE_RATE, CYCLE, false},     {"Choir Oo.wav", CYCLE_RATE, CYCLE, true},
    {"EP Warm.wav", CYCLE_RATE, CYCLE, true},       {"EP Bright.wav", CYCLE_RATE, CYCLE, false},
    {"Pulse Sweep.wav", CYCLE_RATE, 64 * CYCLE, true}, {"Vowel Morph.wav", CYCLE_RATE, 64 * CYCLE, false},
    {"Bell Modes.wav", 44100, LOOP, false},         {"Breath Noise.wav", 44100, LOOP, false},
    {"Air Noise.wav", 44100, LOOP, false},
};

std::vector<float> read(const std::string& path, SF_INFO& info) {
  info = SF_INFO{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (f == nullptr) return {};
  std::vector<float> x(std::size_t(info.frames * info.channels));
  sf_readf_float(f, x.data(), info.frames);
  sf_close(f);
  return x;
}

// Magnitude of the k-th partial of one cycle of n frames starting at a.
double partial(const std::vector<float>& x, long a, long n, int k) {
  double re = 0, im = 0;
  for (long i = 0; i < n; ++i) {
    const double ph = 2 * std::numbers::pi * k * double(i) / double(n);
    re += x[std::size_t(a + i)] * std::cos(ph);
    im += x[std::size_t(a + i)] * std::sin(ph);
  }
  return std::hypot(re, im) / double(n);
}

std::string bytes_of(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(SynquellSamples, EachFileHasTheFormatLengthRateAndLevelTheInstrumentTakes) {
  for (const Expect& e : kSamples) {
    SCOPED_TRACE(e.name);
    SF_INFO info;
    const std::vector<float> x = read(std::string(SAMPLE_DIR) + "/" + e.name, info);
    ASSERT_FALSE(x.empty());
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.samplerate, e.rate);
    EXPECT_EQ(info.frames, e.frames);
    float peak = 0;
    for (float v : x) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.891f, 0.002f);  // -1 dBFS
    if (e.rate == CYCLE_RATE) {
      // One cycle at its own rate is C4 (261.63 Hz) within 0.01 cent.
      EXPECT_NEAR(1200 * std::log2(double(e.rate) / double(CYCLE) / 261.6255653), 0, 0.01);
      if (e.harmonic) {
        const double f1 = partial(x, 0, CYCLE, 1);
        for (int k = 2; k <= 12; ++k) EXPECT_GT(f1, partial(x, 0, CYCLE, k)) << "partial " << k;
      }
    }
    // The file runs on into its start (the oscillators loop every sample): the step across the
    // seam is about as large as the largest inside (a chain's cycles join with steps too).
    double max_step = 0;
    for (std::size_t i = 1; i < x.size(); ++i) max_step = std::max(max_step, double(std::fabs(x[i] - x[i - 1])));
    EXPECT_LE(std::fabs(x.front() - x.back()), 1.25 * max_step);
  }
}

TEST(SynquellSamples, EverySynquellBundleCarriesTheSameFiles) {
  std::istringstream dirs(BUNDLE_DIRS);
  std::string bundle;
  int nbr_bundles = 0;
  while (std::getline(dirs, bundle, '|')) {
    ++nbr_bundles;
    for (const Expect& e : kSamples) {
      SCOPED_TRACE(bundle + " " + e.name);
      const std::string copy = bytes_of(bundle + "/Contents/Resources/samples/" + e.name);
      EXPECT_FALSE(copy.empty());
      EXPECT_EQ(copy, bytes_of(std::string(SAMPLE_DIR) + "/" + e.name));
    }
  }
  EXPECT_EQ(nbr_bundles, 3);
}
