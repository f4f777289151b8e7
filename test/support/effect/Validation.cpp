#include "support/effect/Validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "support/AllocCounter.h"

namespace zolt::fxh {

namespace {

constexpr int WARM = 4096;
constexpr int CHECK_BLOCK = 512;
constexpr int MEASURE = 8192;

}  // namespace

Report run_validation(Form form, const Setup& base, double rate, const ValidationOptions& options) {
  Report r;
  r.what = std::string(form_name(form)) + " at " + std::to_string(long(rate)) + " Hz";
  Setup setup = base;
  setup.rate = rate;
  setup.max_block = BLOCKS[std::size(BLOCKS) - 1];
  std::unique_ptr<World> world = make_world(form);
  if (!world->open(setup, r.error)) return r;
  world->use_input().set_noise(options.seed, options.input_level);
  const std::vector<Param> params = world->params();
  r.params = int(params.size());
  std::mt19937 rng(options.seed ^ uint32_t(rate));
  std::vector<std::size_t> order(params.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), rng);
  std::vector<int> visits(params.size(), 0);
  std::size_t next = 0;
  std::vector<bool> on(16 * 128, false);  // the notes the run turned on and not off, by channel
  // The block and frame of each key's latest event: within a block a key's events take effect
  // in frame order, whatever order they were queued in.
  std::vector<long> last_event(16 * 128, -1);
  long block_nbr = 0;

  auto take = [&](int n) {
    for (int c = 0; c < world->get_nbr_out(); ++c) {
      const float* x = world->out(c);
      for (int i = 0; i < n; ++i) {
        r.finite = r.finite && std::isfinite(x[i]);
        r.peak = std::max(r.peak, std::fabs(x[i]));
      }
    }
  };
  // A note-on or note-off, the notes still on kept.
  auto note = [&](uint8_t status, uint8_t key, uint8_t velo, int frame) {
    const std::size_t k = std::size_t((status & 0x0F) * 128 + key);
    const long at = block_nbr * 65536 + frame;
    if (at >= last_event[k]) {
      on[k] = (status & 0xF0) == 0x90;
      last_event[k] = at;
    }
    world->midi(status, key, velo, frame);
  };
  // A block as the audio thread renders it, its calls counted for allocations.
  auto audio_block = [&](int n, bool automate) {
    zolt::test::AllocCounter count;
    if (automate) {
      for (int k = 0; k < std::min<int>(8, int(params.size())); ++k) {
        const std::size_t p = order[next];
        next = (next + 1) % order.size();
        const Param& d = params[p];
        float v = d.min_value;
        switch (visits[p]++ % 3) {
          case 0: v = d.min_value; break;
          case 1: v = d.max_value; break;
          default: v = d.min_value + (d.max_value - d.min_value) * float(rng() % 1001) / 1000.0f; break;
        }
        if (!world->set_param(d, v, int(rng() % unsigned(n))) && r.error.empty()) r.error = "automation refused: " + d.name;
      }
      if (options.midi) {
        note(uint8_t(0x90 | (rng() % 16)), uint8_t(24 + rng() % 80), uint8_t(1 + rng() % 127), int(rng() % unsigned(n)));
        note(uint8_t(0x80 | (rng() % 16)), uint8_t(24 + rng() % 80), 0, int(rng() % unsigned(n)));
        ++r.notes;
      }
    }
    const bool ok = world->block(n);
    ++block_nbr;
    r.allocations += count.count();
    if (!ok && r.error.empty()) r.error = "a block of " + std::to_string(n) + " failed";
    take(n);
    r.frames += n;
    ++r.blocks;
  };
  // Note-offs for the notes still on, at most 256 to a block, then the main loop a while later.
  auto release_notes = [&]() {
    int queued = 0;
    for (std::size_t k = 0; k < on.size(); ++k) {
      if (!on[k]) continue;
      on[k] = false;
      world->midi(uint8_t(0x80 | (k / 128)), uint8_t(k % 128), 0, 0);  // no longer on
      if (++queued == 256) {
        audio_block(64, false);
        queued = 0;
      }
    }
    if (queued > 0) audio_block(64, false);
    // The changes the effect made itself while the keys were down hold their parameters
    // against the host's for a moment (half a second); the state is restored after it.
    world->pump(0.6);
  };
  // The first state back, the instance settled (the settle time in whole check blocks), then
  // the level of a window.
  const long settle = (std::lround(options.settle_seconds * rate) + CHECK_BLOCK - 1) / CHECK_BLOCK * CHECK_BLOCK;
  auto check_level = [&]() {
    double s = 0;
    for (long done = 0; done < settle + MEASURE; done += CHECK_BLOCK) {
      audio_block(CHECK_BLOCK, false);
      if (done >= settle) {
        for (int c = 0; c < world->get_nbr_out(); ++c) s += std::pow(rms(world->out(c), CHECK_BLOCK), 2);
      }
    }
    return std::sqrt(s / (double(MEASURE / CHECK_BLOCK) * std::max(world->get_nbr_out(), 1)));
  };

  for (int done = 0; done < WARM; done += 512) audio_block(512, false);
  std::string first;
  if (!world->save_state(first)) {
    r.error = "the state could not be saved";
    return r;
  }
  r.first_level = check_level();
  std::string state = first;
  std::vector<bool> cut_seen(16, false);
  int cut = 0;
  long run = 0;  // frames of the automated run, the check windows apart
  long next_check = long(rate * 0.25);
  const long end = long(rate * options.seconds);
  // As long as asked, and at least until every cut was tried and every parameter reached both
  // ends.
  auto covered = [&] {
    if (cut < 15) return false;
    return std::all_of(visits.begin(), visits.end(), [](int v) { return v >= 2; });
  };
  for (int i = 0; (run < end || !covered()) && i < 100000 && r.error.empty(); ++i) {
    const int n = BLOCKS[rng() % std::size(BLOCKS)];
    audio_block(n, true);
    run += n;
    if (i % 10 == 9) {
      if (!world->save_state(state) || !world->restore_state(state)) r.error = "a saved state was refused";
      ++r.saved_and_restored;
    }
    if (i % 4 == 3) {
      const int sixteenths = 1 + cut++ % 15;
      cut_seen[std::size_t(sixteenths)] = true;
      r.truncated_refused += !world->restore_state(world->truncated(state, sixteenths));
      ++r.truncated;
    }
    if (i % 16 == 0) world->pump();
    if (run >= next_check) {
      next_check = run + long(rate * 0.25);
      if (options.release_notes_before_checks) release_notes();
      if (!world->restore_state(first)) r.error = "the first state was refused";
      r.check_levels.push_back(check_level());
    }
  }
  r.sixteenths_seen = int(std::count(cut_seen.begin(), cut_seen.end(), true));
  for (std::size_t p = 0; p < params.size(); ++p) r.params_reaching_both_ends += visits[p] >= 2;
  return r;
}

void expect_valid(const Report& r, const ValidationOptions& options) {
  SCOPED_TRACE(r.what);
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(r.finite) << "the output holds NaN or infinity";
  EXPECT_LT(r.peak, options.bound) << "the output ran away";
  EXPECT_EQ(r.allocations, 0) << "the audio thread allocated";
  EXPECT_EQ(r.params_reaching_both_ends, r.params) << "some parameters were not automated over their range";
  EXPECT_EQ(r.sixteenths_seen, 15) << "not every cut of the state was tried";
  EXPECT_GE(r.check_levels.size(), 1u);
  if (options.level_tolerance_db >= 0) {
    EXPECT_GT(r.first_level, 1e-4) << "the first state is silent";
    for (std::size_t k = 0; k < r.check_levels.size(); ++k) {
      EXPECT_NEAR(db(r.check_levels[k] / r.first_level), 0.0, options.level_tolerance_db) << "check " << k;
    }
  }
}

}  // namespace zolt::fxh
