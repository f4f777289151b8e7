#pragma once
// The check every effect's factory programs meet on real material: noise, a sweep and a drum
// hit at -18 and -6 dBFS come out at most 9 dB above their input's peak (measured after a
// second of silence in which the program's values settle from the default state's), and every
// part the program sets up (a band, a voice, a line, a tap) is heard: switching it off changes
// the level of a probe signal by more than 1 dB somewhere in its course, in the part's range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "rezi/ProgramSlot.h"
#include "support/effect/TestSignals.h"

namespace zolt::fxh {

// One part of a program and the program with that part switched off.
struct ProgramPart {
  std::string name;
  rezi::ProgramSlot off;
};

// render(program, mono input) gives the program's output channels (the program set before the
// first block, its DSP fresh).
using ProgramRender =
    std::function<std::vector<std::vector<float>>(const rezi::ProgramSlot&, const std::vector<float>&)>;

// probe is the signal the parts are heard on: a sweep, whose course crosses a band's or a
// voice's range, unless given (a drum hit, whose echoes a delay line's part is).
inline void expect_program_bounded_and_whole(const ProgramRender& render, const rezi::ProgramSlot& prog,
                                             const std::vector<ProgramPart>& parts, double rate,
                                             const std::vector<float>* probe = nullptr) {
  constexpr long LEN = 65536;
  // Over every channel.
  const auto level = [](const std::vector<std::vector<float>>& x, std::size_t a, std::size_t b) {
    double s = 0;
    for (const std::vector<float>& c : x) {
      for (std::size_t i = a; i < b; ++i) s += double(c[i]) * c[i];
    }
    return std::sqrt(s / double(b - a));
  };
  const auto out_peak = [](const std::vector<std::vector<float>>& x, std::size_t from) {
    double p = 0;
    for (const std::vector<float>& c : x) p = std::max(p, peak(c, from));
    return p;
  };
  for (double level_db : {-18.0, -6.0}) {
    const double amp = std::pow(10.0, level_db / 20);
    std::vector<float> sigs[3] = {white(LEN, amp), sweep(LEN, amp, rate), drum_hit(LEN / 2, amp / 0.7, rate)};
    const char* const names[3] = {"noise", "sweep", "drum hit"};
    for (int k = 0; k < 3; ++k) {
      sigs[k].insert(sigs[k].begin(), std::size_t(rate), 0.0f);
      const double gain_db = 20 * std::log10(out_peak(render(prog, sigs[k]), std::size_t(rate)) / peak(sigs[k]));
      EXPECT_LT(gain_db, 9.0) << names[k] << " at " << level_db << " dBFS";
    }
  }
  std::vector<float> sw = probe != nullptr ? *probe : sweep(LEN, 0.25, rate);
  sw.insert(sw.begin(), std::size_t(rate), 0.0f);
  const std::vector<std::vector<float>> with = render(prog, sw);
  for (const ProgramPart& part : parts) {
    const std::vector<std::vector<float>> without = render(part.off, sw);
    double most = 0;
    for (std::size_t w = std::size_t(rate); w + 2048 <= sw.size(); w += 2048) {
      const double a = level(with, w, w + 2048), o = level(without, w, w + 2048);
      most = std::max(most, std::fabs(20 * std::log10((a + 1e-9) / (o + 1e-9))));
    }
    EXPECT_GT(most, 1.0) << part.name << " is not heard";
  }
}

}  // namespace zolt::fxh
