// Program changes as a host makes them (its program call: VST 2 effSetProgram), from every
// factory program to every other, on one steady input: the peak in the 50 ms after each change
// stays within 6 dB of the louder of the two programs' steady peaks on that input. A pop, a
// burst of feedback or a gain jump at the change shows above that; a cross-fade does not.
//
//   const zolt::fxh::ProgramChanges r = zolt::fxh::run_program_changes(*world);
//   zolt::fxh::expect_program_changes_within(r, 6.0);
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/effect/EffectWorld.h"

namespace zolt::fxh {

struct ProgramChangeOptions {
  double after_seconds = 0.05;   // the window after a change
  double settle_seconds = 0.4;   // played after it before the next change
  double steady_seconds = 0.25;  // the end of the settle time, where the steady peak is taken too
  // Before the changes, each program alone: played that long, then its steady peak taken over
  // the next window (long enough for its slowest modulation).
  double alone_settle_seconds = 1.0;
  double alone_steady_seconds = 1.5;
  int block = 256;
  // The input: a sine of this frequency and peak; with notes, the same held chord as MIDI
  // (for an instrument, or an effect whose sound follows keys).
  double sine_hz = 220;
  double level = 0.25;
  bool notes = false;
};

struct ProgramChange {
  int from = 0;
  int to = 0;
  float peak_after = 0;  // in the window after the change
  double peak_ms = 0;    // where in it, from the change
};

struct ProgramChanges {
  std::string error;
  int nbr_programs = 0;
  std::vector<float> steady_peak;  // per program, the largest of its steady windows
  std::vector<ProgramChange> changes;
  bool finite = true;
};

// The peak of frames from..to of every channel, and its frame in at.
inline float peak_of(const Channels& out, std::size_t from, std::size_t to, std::size_t* at = nullptr) {
  float p = 0;
  for (const std::vector<float>& c : out) {
    for (std::size_t i = from; i < std::min(to, c.size()); ++i) {
      if (std::fabs(c[i]) > p) {
        p = std::fabs(c[i]);
        if (at != nullptr) *at = i;
      }
    }
  }
  return p;
}

// Each program's steady peak alone, then every ordered pair of programs once at least: from each
// program a to each later b and back, each change after the settle time of the program before
// it (whose end is taken into that program's steady peak too). Rendered offline: a product's
// walk is a few minutes of audio.
inline ProgramChanges run_program_changes(World& world, const ProgramChangeOptions& o = {}) {
  ProgramChanges r;
  r.nbr_programs = world.get_nbr_programs();
  if (r.nbr_programs < 2) {
    r.error = "fewer than two programs";
    return r;
  }
  r.steady_peak.assign(std::size_t(r.nbr_programs), 0.0f);
  const double rate = world.get_setup().rate;
  const long after = long(o.after_seconds * rate), settle = long(o.settle_seconds * rate);
  const std::size_t steady_from = std::size_t(settle - long(o.steady_seconds * rate));
  world.use_input().set_sine(o.sine_hz, o.level, rate);
  const auto play = [&](long frames) {
    Channels out = world.render(frames, o.block, World::Pace::OFFLINE);
    for (const std::vector<float>& c : out) {
      for (float x : c) r.finite = r.finite && std::isfinite(x);
    }
    return out;
  };
  const auto change = [&](int from, int to) {
    if (!world.set_program(to)) {
      r.error = "program " + std::to_string(to) + " was refused";
      return false;
    }
    std::size_t at = 0;
    const float peak = peak_of(play(after), 0, std::size_t(after), &at);
    r.changes.push_back({from, to, peak, 1000.0 * double(at) / rate});
    const Channels rest = play(settle);
    float& steady = r.steady_peak[std::size_t(to)];
    steady = std::max(steady, peak_of(rest, steady_from, std::size_t(settle)));
    return true;
  };
  if (o.notes) {
    for (uint8_t key : {48, 55, 60, 64}) world.midi(0x90, key, 100);
  }
  for (int p = r.nbr_programs - 1; p >= 0; --p) {
    if (!world.set_program(p)) {
      r.error = "program " + std::to_string(p) + " was refused";
      return r;
    }
    play(long(o.alone_settle_seconds * rate));
    const long n = long(o.alone_steady_seconds * rate);
    r.steady_peak[std::size_t(p)] = peak_of(play(n), 0, std::size_t(n));
  }
  play(settle);  // on program 0
  for (int a = 0; a < r.nbr_programs; ++a) {
    if (a > 0 && !change(a - 1, a)) return r;
    for (int b = a + 1; b < r.nbr_programs; ++b) {
      if (!change(a, b) || !change(b, a)) return r;
    }
  }
  return r;
}

// No error, finite, and every change's peak at most bound_db above the louder program's steady
// peak (a failure names the pair and the figures).
inline void expect_program_changes_within(const ProgramChanges& r, double bound_db) {
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.finite);
  int over = 0;
  for (const ProgramChange& c : r.changes) {
    const float louder = std::max(r.steady_peak[std::size_t(c.from)], r.steady_peak[std::size_t(c.to)]);
    const double above = db(double(c.peak_after) / std::max(double(louder), 1e-6));
    if (c.peak_after > 1e-4f && above > bound_db && ++over <= 12) {
      ADD_FAILURE() << "program " << c.from << " -> " << c.to << ": peak " << db(c.peak_after) << " dBFS at "
                    << c.peak_ms << " ms, " << above << " dB above the louder steady peak (" << db(louder) << " dBFS)";
    }
  }
  EXPECT_EQ(over, 0) << "changes over the bound, of " << r.changes.size();
}

}  // namespace zolt::fxh
