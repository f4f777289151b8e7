// Writes the instrument's factory samples: our own waveforms and tones, drawn here and written as
// mono 16-bit WAV files through libsndfile.
//
//   synquell_make_samples --out <folder>     every sample into the folder
//   synquell_make_samples --list             the file names, one a line
//
// Pitch: a sample plays at its own rate on C4 (MIDI note 60). The waveforms are cycles of 2048
// frames whose rate puts one cycle at C4 (535809 Hz); the multi-cycle ones chain 64 such cycles,
// each a step of a slow change, and come back to the first so that a scan may run round. The
// noises and the bell are loops at 44100 Hz whose every partial makes a whole number of periods
// over the file, so that they loop without a seam.
#include <sndfile.h>

#include "dsp/FFTReal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kC4 = 261.6255653005986;  // Hz
constexpr int kCycle = 2048;
constexpr int kCycleRate = 535809;  // kCycle * kC4, rounded: 0.0003 cent off
constexpr int kLoopRate = 44100;
constexpr int kLoopLen = 1 << 17;  // 2.97 s at 44100 Hz
constexpr int kNbrSteps = 64;      // cycles of a multi-cycle waveform
constexpr double kPeak = 0.891;    // -1 dBFS

using Signal = std::vector<double>;

// Deterministic generator of our own, so that every build draws the same noise.
class Rng {
public:
  explicit Rng(std::uint64_t seed) : _s(seed ^ 0x9E3779B97F4A7C15ull) {}
  double uniform() {  // [0, 1)
    _s ^= _s << 13;
    _s ^= _s >> 7;
    _s ^= _s << 17;
    return double(_s >> 11) * (1.0 / 9007199254740992.0);
  }

private:
  std::uint64_t _s;
};

// One cycle of kCycle frames from harmonic amplitudes and phases (sine phase 0 for index k).
// The Lanczos factor tames the ringing of a truncated series.
Signal additive_cycle(const std::function<double(int)>& amp, const std::function<double(int)>& phase, int max_k) {
  Signal x(kCycle, 0.0);
  for (int k = 1; k <= max_k; ++k) {
    const double a = amp(k);
    if (a == 0) continue;
    const double s = (k == 1) ? 1.0 : std::sin(kPi * k / (max_k + 1)) / (kPi * k / (max_k + 1));
    const double ph = phase(k);
    for (int n = 0; n < kCycle; ++n) x[std::size_t(n)] += a * s * std::sin(2 * kPi * k * n / kCycle + ph);
  }
  return x;
}

Signal additive_cycle(const std::function<double(int)>& amp, int max_k = 960) {
  return additive_cycle(amp, [](int) { return 0.0; }, max_k);
}

// Pulse of duty cycle w, without its mean.
Signal pulse_cycle(double w) {
  return additive_cycle([w](int k) { return 2.0 / (kPi * k) * std::sin(kPi * k * w); },
                        [w](int k) { return kPi / 2 - kPi * k * w; }, 960);
}

// A vocal spectrum: a glottal source falling 12 dB an octave above its first harmonics, shaped
// by resonances (frequency, bandwidth in Hz, gain in dB), for harmonics of f0.
struct Formant {
  double f, bw, db;
};

double formant_gain(double f, const std::vector<Formant>& fmt) {
  double g = 0;
  for (const Formant& r : fmt) {
    const double d = (f - r.f) / (r.bw * 0.5);
    g += std::pow(10.0, r.db / 20) / (1 + d * d);
  }
  return g;
}

Signal vocal_cycle(const std::vector<Formant>& fmt) {
  return additive_cycle([&](int k) {
    const double f = k * kC4;
    if (f > 12000) return 0.0;
    return formant_gain(f, fmt) / (1 + double(k) * k / 4) * (1 + 0.15 * std::sin(1.7 * k));
  }, [](int k) { return 0.9 * k * k; }, 60);
}

const std::vector<Formant> kAh = {{730, 130, 0}, {1090, 140, -4}, {2440, 200, -16}, {3400, 260, -22}};
const std::vector<Formant> kOo = {{330, 80, 0}, {760, 100, -10}, {2300, 200, -28}, {3000, 260, -34}};
const std::vector<Formant> kEe = {{290, 80, 0}, {2250, 160, -12}, {2900, 200, -16}, {3500, 260, -24}};

std::vector<Formant> mix_formants(const std::vector<Formant>& a, const std::vector<Formant>& b, double t) {
  std::vector<Formant> r(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    r[i] = {a[i].f * std::pow(b[i].f / a[i].f, t), a[i].bw + (b[i].bw - a[i].bw) * t, a[i].db + (b[i].db - a[i].db) * t};
  }
  return r;
}

// Two-operator FM at 1:1 with a weak 14:1 tine partial, one cycle; index sets the brightness.
Signal fm_piano_cycle(double index, double tine) {
  Signal x(kCycle);
  for (int n = 0; n < kCycle; ++n) {
    const double ph = 2 * kPi * n / kCycle;
    x[std::size_t(n)] = std::sin(ph + index * std::sin(ph)) + tine * std::sin(14 * ph + 0.5 * std::sin(ph));
  }
  return x;
}

// A struck bar or bell as modes: ratio to the struck note, gain and decay rate (1/s). The loop
// holds the modes as they sound a quarter of a second after the strike; the instrument's
// envelopes give the decay. Each mode's frequency is moved to the nearest whole number of
// periods over the loop (at most 0.17 Hz away).
Signal modal_loop(const std::vector<std::array<double, 3>>& modes) {
  Signal x(kLoopLen, 0.0);
  const double t0 = 0.25;
  int i = 0;
  for (const auto& m : modes) {
    const double f = m[0] * kC4;
    const double periods = std::round(f * kLoopLen / kLoopRate);
    const double a = m[1] * std::exp(-m[2] * t0);
    const double ph = 0.7 * i++;
    for (int n = 0; n < kLoopLen; ++n) x[std::size_t(n)] += a * std::sin(2 * kPi * periods * n / kLoopLen + ph);
  }
  return x;
}

// Noise that loops without a seam: every bin of the loop gets the shape's magnitude at its
// frequency (Hz at 44100) and a random phase.
Signal shaped_noise_loop(const std::function<double(double)>& shape, std::uint64_t seed) {
  Rng rng(seed);
  // The half spectrum in the layout of the framework's real transform: real parts of bins
  // 0 .. N/2, then the imaginary parts of bins 1 .. N/2 - 1 with their sign inverted.
  std::vector<float> bins(kLoopLen, 0.0f);
  for (int b = 1; b < kLoopLen / 2; ++b) {
    const double f = double(b) * kLoopRate / kLoopLen;
    const double m = shape(f) * (0.5 + rng.uniform());
    const std::complex<double> c = std::polar(m, 2 * kPi * rng.uniform());
    bins[std::size_t(b)] = float(c.real());
    bins[std::size_t(kLoopLen / 2 + b)] = float(-c.imag());
  }
  std::vector<float> y(kLoopLen);
  dsp::FFTReal<float>(kLoopLen).do_ifft(bins.data(), y.data());
  Signal x(y.begin(), y.end());
  return x;
}

double band(double f, double lo, double hi) {
  const double a = f / lo;
  const double b = hi / f;
  return (a * a / (1 + a * a)) * (b * b / (1 + b * b));
}

Signal chain_cycles(const std::function<Signal(double)>& step) {
  Signal x;
  x.reserve(std::size_t(kCycle) * kNbrSteps);
  for (int j = 0; j < kNbrSteps; ++j) {
    const Signal c = step(double(j) / kNbrSteps);
    x.insert(x.end(), c.begin(), c.end());
  }
  return x;
}

struct Sample {
  const char* name;
  int rate;
  std::function<Signal()> make;
};

const std::vector<Sample>& samples() {
  static const std::vector<Sample> list = {
      {"Saw.wav", kCycleRate, [] { return additive_cycle([](int k) { return 1.0 / k; }); }},
      {"Square.wav", kCycleRate, [] { return additive_cycle([](int k) { return (k % 2) ? 1.0 / k : 0.0; }); }},
      {"Pulse 25.wav", kCycleRate, [] { return pulse_cycle(0.25); }},
      {"Pulse 10.wav", kCycleRate, [] { return pulse_cycle(0.10); }},
      {"Triangle.wav", kCycleRate,
       [] { return additive_cycle([](int k) { return (k % 2) ? ((k / 2) % 2 ? -1.0 : 1.0) / (double(k) * k) : 0.0; }); }},
      // 8', 4', 2 2/3', 2', 1 3/5', 1 1/3' and 1' drawbars; the sub oscillator adds the 16'.
      {"Organ Drawbars.wav", kCycleRate,
       [] {
         return additive_cycle([](int k) {
           switch (k) {
             case 1: return 1.0;
             case 2: return 0.75;
             case 3: return 0.55;
             case 4: return 0.45;
             case 5: return 0.2;
             case 6: return 0.3;
             case 8: return 0.25;
             default: return 0.0;
           }
         }, [](int k) { return 0.3 * k; }, 8);
       }},
      {"Choir Ah.wav", kCycleRate, [] { return vocal_cycle(kAh); }},
      {"Choir Oo.wav", kCycleRate, [] { return vocal_cycle(kOo); }},
      {"EP Warm.wav", kCycleRate, [] { return fm_piano_cycle(0.7, 0.0); }},
      {"EP Bright.wav", kCycleRate, [] { return fm_piano_cycle(2.6, 0.12); }},
      // Pulse width from 50 % down to 5 % and back.
      {"Pulse Sweep.wav", kCycleRate,
       [] { return chain_cycles([](double t) { return pulse_cycle(0.5 - 0.45 * 0.5 * (1 - std::cos(2 * kPi * t))); }); }},
      // Ah, Oo, Ee and back to Ah.
      {"Vowel Morph.wav", kCycleRate,
       [] {
         return chain_cycles([](double t) {
           const double u = t * 3;
           if (u < 1) return vocal_cycle(mix_formants(kAh, kOo, u));
           if (u < 2) return vocal_cycle(mix_formants(kOo, kEe, u - 1));
           return vocal_cycle(mix_formants(kEe, kAh, u - 2));
         });
       }},
      // A small church-bell set of modes: hum, prime, tierce, quint, nominal and the upper
      // partials, the prime doubled a little apart so that it beats.
      {"Bell Modes.wav", kLoopRate,
       [] {
         return modal_loop({{0.5, 0.6, 0.6},
                            {1.0, 1.0, 1.0},
                            {1.0027, 0.5, 1.0},
                            {1.19, 0.55, 1.6},
                            {1.5, 0.35, 2.0},
                            {2.0, 0.7, 2.4},
                            {2.51, 0.3, 3.0},
                            {2.66, 0.35, 3.2},
                            {3.01, 0.25, 3.8},
                            {4.1, 0.18, 4.8},
                            {5.43, 0.12, 6.0},
                            {6.8, 0.08, 7.5}});
       }},
      {"Breath Noise.wav", kLoopRate,
       [] { return shaped_noise_loop([](double f) { return band(f, 500, 3500) + 0.35 * band(f, 5000, 11000); }, 1); }},
      {"Air Noise.wav", kLoopRate, [] { return shaped_noise_loop([](double f) { return band(f, 4000, 16000); }, 2); }},
  };
  return list;
}

// Peak at -1 dBFS, then written as 16-bit PCM.
bool write_wav(const std::string& path, Signal x, int rate) {
  double peak = 0;
  for (double v : x) peak = std::max(peak, std::fabs(v));
  const double g = peak > 0 ? kPeak / peak : 0;
  std::vector<short> pcm(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) pcm[i] = short(std::lrint(x[i] * g * 32767.0));
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (f == nullptr) {
    std::fprintf(stderr, "synquell_make_samples: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  const sf_count_t n = sf_write_short(f, pcm.data(), sf_count_t(pcm.size()));
  const bool ok = n == sf_count_t(pcm.size()) && sf_close(f) == 0;
  if (!ok) std::fprintf(stderr, "synquell_make_samples: short write to %s\n", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const Sample& s : samples()) std::printf("%s\n", s.name);
    return 0;
  }
  if (argc != 3 || std::strcmp(argv[1], "--out") != 0) {
    std::fprintf(stderr, "usage: synquell_make_samples --out <folder> | --list\n");
    return 2;
  }
  for (const Sample& s : samples()) {
    if (!write_wav(std::string(argv[2]) + "/" + s.name, s.make(), s.rate)) return 1;
  }
  return 0;
}
