#pragma once
// Small helpers of the phaser effect's tests: signals, measurements and scripted renders.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "support/Signals.h"

namespace driftling_test {

constexpr double FS = 44100;

using zolt::sig::name_of;
using zolt::sig::noise;
using zolt::sig::print;
using zolt::sig::rms;
using zolt::sig::sine;
using zolt::sig::tone_amp;

// A stage's render in blocks of odd sizes with changes made before given blocks, for the tests
// of the ticks that skip their looks when nothing changed.
template <class Rig>
struct TickCase {
  using Change = std::pair<long, std::function<void(Rig&)>>;  // block index, change
  const char* name;
  std::vector<Change> events;
};

// A change setting the rig's parameter k to a normalised value, or to a value in its own units.
template <class Rig>
std::function<void(Rig&)> set_norm(int k, float norm) {
  return [=](Rig& r) { r.param(k).set_val_norm(norm); };
}
template <class Rig>
std::function<void(Rig&)> set_val(int k, double val) {
  return [=](Rig& r) { r.param(k).set_val(val); };
}

constexpr long TICK_BLOCKS = 48;
constexpr long TICK_FRAMES = TICK_BLOCKS * 256;  // room for the longest run

// Runs TICK_BLOCKS blocks through block(pos, n), the events' changes made before their blocks.
// Returns the frames run.
template <class Rig, class Block>
long run_ticks(Rig& rig, const std::vector<typename TickCase<Rig>::Change>& events, Block block) {
  const long sizes[] = {7, 1, 33, 256, 5, 129};
  long pos = 0;
  for (long b = 0; b < TICK_BLOCKS; ++b) {
    for (const auto& e : events) {
      if (e.first == b) e.second(rig);
    }
    const long n = sizes[b % long(std::size(sizes))];
    block(pos, n);
    pos += n;
  }
  return pos;
}

// render(events, full_ticks) gives a stage's output. Each case renders with the short ticks as
// with the ticks that always look (the reference), bit for bit; and each changes the output, so
// a change the short ticks missed would show. With no change at all, the short ticks run from
// the first block on.
template <class Rig, class Render>
void expect_short_ticks_render_as_full(const std::vector<TickCase<Rig>>& cases, Render render) {
  const std::vector<float> still = render({}, true);
  for (const auto& c : cases) {
    const std::vector<float> ref = render(c.events, true);
    EXPECT_TRUE(render(c.events, false) == ref) << c.name;
    EXPECT_FALSE(ref == still) << c.name << " changes nothing heard";
  }
  EXPECT_TRUE(render({}, false) == still);
}

// The effect's stereo render of in (one channel fed to both inputs) over nbr_blocks blocks of
// 8, now and then one of 7 or 256 (the sub-blocks that wait for a run of one length see it
// broken), with the events' changes made before their blocks and the owner's voice loop full or
// not: left and right of each block in turn.
template <class Rig>
std::vector<float> render_blocks_of_8(const std::vector<float>& in, long nbr_blocks,
                                      const std::vector<typename TickCase<Rig>::Change>& events,
                                      bool full) {
  Rig rig;
  rig.owner->set_full_voice_loop(full);
  std::vector<float> out, l(512), r(512);
  long pos = 0;
  for (long b = 0; b < nbr_blocks; ++b) {
    for (const auto& e : events) {
      if (e.first == b) e.second(rig);
    }
    const long n = b % 101 == 60 ? 7 : (b % 211 == 90 ? 256 : 8);
    float* dst[2] = {l.data(), r.data()};
    const float* src[2] = {&in[std::size_t(pos)], &in[std::size_t(pos)]};
    rig.dsp.do_process_replacing(dst, src, n, false);
    out.insert(out.end(), l.begin(), l.begin() + n);
    out.insert(out.end(), r.begin(), r.begin() + n);
    pos += n;
  }
  return out;
}

// Block lengths for comparing a path that runs frames in groups of four against its one-by-one
// reference: every remainder by four alone (1 to 4) and after whole groups.
inline constexpr long GROUP_BLOCKS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 64, 255, 256, 300};
// Whether the lengths take every remainder by four both alone and after whole groups.
inline bool covers_group_remainders(const long* blocks, std::size_t count) {
  std::set<long> alone, after_groups;
  for (std::size_t k = 0; k < count; ++k) (blocks[k] <= 4 ? alone : after_groups).insert(blocks[k] % 4);
  return alone.size() == 4 && after_groups.size() == 4;
}

// nbr_blocks blocks of blk frames of noise (seed's) through two voices side by side, each mixing
// into a stereo output of its own, added to out: the first voice's left and right, then the
// second's.
template <class Voice>
void mix_two_voices(Voice* const on[2], long blk, long nbr_blocks, unsigned seed, std::vector<float>& out) {
  const auto in = noise(blk * nbr_blocks, seed);
  std::vector<float> l[2], r[2];
  for (int k = 0; k < 2; ++k) {
    l[k].assign(in.size(), 0.0f);
    r[k].assign(in.size(), 0.0f);
  }
  for (long b = 0; b < nbr_blocks; ++b) {
    const std::size_t pos = std::size_t(b * blk);
    for (int k = 0; k < 2; ++k) on[k]->tick_and_mix(&l[k][pos], &r[k][pos], &in[pos], blk);
  }
  for (int k = 0; k < 2; ++k) {
    out.insert(out.end(), l[k].begin(), l[k].end());
    out.insert(out.end(), r[k].begin(), r[k].end());
  }
}

}  // namespace driftling_test
