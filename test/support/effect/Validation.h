// The validation run, as a plug-in validator drives an effect: for each rate a new instance fed
// with noise, blocks whose size changes from call to call (1, 7, 64, 333, 512, 4096), every
// parameter automated in turn at random frames over its whole range (its lowest value, its
// highest, then one between), MIDI notes, and between blocks the state saved and restored, and
// restored cut to each sixteenth of its length in turn. Every quarter of a second the first
// state is restored, played for the settle time and a check window measured: the instance must
// sound as it did with that state at the start. The audio-thread calls (blocks, automation, MIDI) are counted for heap
// allocations.
//
//   const zolt::fxh::Report r = zolt::fxh::run_validation(zolt::fxh::Form::AU, setup, 48000);
//   zolt::fxh::expect_valid(r);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/effect/EffectWorld.h"

namespace zolt::fxh {

struct ValidationOptions {
  double seconds = 1.0;  // of audio per rate
  float bound = 16.0f;   // no sample may reach it (+24 dBFS)
  bool midi = true;
  // The check windows' level against the first one, in dB; negative: not checked (an effect
  // whose sound moves by itself).
  double level_tolerance_db = 0.5;
  // How long the first state plays before its window is measured: at least as long as the
  // effect's own slowest decay (a filter's tail from what played before) takes to die away.
  double settle_seconds = 2048 / 44100.0;
  double input_level = 0.5;  // the noise's
  // Before each check window, a note-off for every note of the run still on, in a short block
  // of its own, and the main loop 0.6 s later, ahead of the restore. The run's note-ons and
  // offs are random and unmatched, so keys stay down as a host's hanging notes do; an effect
  // whose held keys go on changing its sound (keys that play preset sequences) sounds as the
  // restored state only once a host releases them, as it does when it stops, and once the
  // hold of its own last changes against the host's (half a second) has passed, since a VST 2
  // host restores parameters as it automates them.
  bool release_notes_before_checks = false;
  uint32_t seed = 1;
};

inline constexpr double RATES[] = {44100, 48000, 96000, 192000};
inline constexpr int BLOCKS[] = {1, 7, 64, 333, 512, 4096};

struct Report {
  std::string what;  // form and rate, for messages
  std::string error;  // the world did not open, a call failed
  long frames = 0;
  int blocks = 0;
  bool finite = true;
  float peak = 0;
  int64_t allocations = 0;  // on the audio-thread calls
  int params = 0;
  int params_reaching_both_ends = 0;  // parameters automated to their lowest and highest value
  int notes = 0;
  int saved_and_restored = 0;
  int truncated = 0;
  int truncated_refused = 0;
  int sixteenths_seen = 0;  // of the 15 cuts, how many were tried
  double first_level = 0;           // RMS of the first check window
  std::vector<double> check_levels;  // those after each restore of the first state
};

Report run_validation(Form form, const Setup& setup, double rate, const ValidationOptions& options = {});

// The report's verdict as test failures (nonfatal): no error, finite and below the bound, no
// allocation, every parameter automated to both ends, every cut tried, each check window at the
// first one's level.
void expect_valid(const Report& r, const ValidationOptions& options = {});

}  // namespace zolt::fxh
