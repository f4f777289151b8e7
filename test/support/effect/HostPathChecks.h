// The paths real hosts take with an effect's deliverable, as test failures (nonfatal): a
// non-finite sample in the input, VST 2 rates the plug-in does not support and no rate at all,
// silence after sound, and a reset at a high rate with short blocks. Each takes the bundle as
// built, through the headless host's library.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#endif
#include <malloc.h>
#include <xmmintrin.h>

#include "support/TempHome.h"
#include "support/effect/EffectWorld.h"
#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Vst2Host.h"

namespace zolt::fxh {

namespace host_path_detail {

inline double now_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Bytes on the heap of this process now (the sanitizer's count under ASan).
inline std::size_t heap_bytes() {
#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/allocator_interface.h>)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

inline float peak_of(const Channels& out, std::size_t from = 0, std::size_t to = std::size_t(-1)) {
  float peak = 0;
  for (const auto& c : out) {
    const std::size_t end = std::min(to, c.size());
    const std::size_t begin = std::min(from, end);
    // Over a span, not by index: at -O3 GCC 12 reports the indexed loop for an index past 2^62
    // floats (-Waggressive-loop-optimizations), which no vector reaches.
    for (float x : std::span(c).subspan(begin, end - begin)) peak = std::max(peak, std::fabs(x));
  }
  return peak;
}

inline long first_non_finite(const Channels& out) {
  long first = -1;
  for (const auto& c : out) {
    for (std::size_t i = 0; i < c.size(); ++i) {
      if (!std::isfinite(c[i])) {
        if (first < 0 || long(i) < first) first = long(i);
        break;
      }
    }
  }
  return first;
}

// frames in blocks of block_len, the outputs gathered, as World::render but without the main
// loop between blocks (a VST 2 world's pump waits the blocks' real time).
inline Channels render_through(World& w, long frames, int block_len) {
  Channels all(std::size_t(w.get_nbr_out()));
  for (long done = 0; done < frames;) {
    const int n = int(std::min<long>(std::min(block_len, w.get_setup().max_block), frames - done));
    if (!w.block(n)) {
      ADD_FAILURE() << "the render call failed";
      break;
    }
    for (std::size_t c = 0; c < all.size(); ++c) all[c].insert(all[c].end(), w.out(int(c)), w.out(int(c)) + n);
    done += n;
  }
  return all;
}

// A two-channel float WAV of a 440 Hz sine at 0.5 at rate, with value at frame bad on both
// channels (none when bad is negative).
inline std::string sine_wav(const std::string& dir, double rate, long frames, long bad, float value) {
  const std::string path = dir + "/in_" + std::to_string(bad) + "_" + std::to_string(int(std::fpclassify(value))) +
                           (std::signbit(value) ? "m" : "p") + ".wav";
  std::vector<float> l(std::size_t(frames), 0.0f);
  for (long i = 0; i < frames; ++i) l[std::size_t(i)] = float(0.5 * std::sin(2 * M_PI * 440 * double(i) / rate));
  if (bad >= 0) l[std::size_t(bad)] = value;
  const float* chn[2] = {l.data(), l.data()};
  host::WavWriter wav;
  std::string err;
  if (!wav.open(path, 2, int(rate), err) || !wav.write(chn, l.size(), err)) ADD_FAILURE() << err;
  wav.close();
  return path;
}

}  // namespace host_path_detail

// A NaN, +inf or -inf at one frame in the middle of a sine: every output sample stays finite,
// and from a second after it the output equals that of the same input with the sample at 0,
// within tolerance times the peak (the product's own smoothing; 0 asks for the same samples).
inline void expect_non_finite_input_forgotten(Form form, const Setup& setup, double tolerance = 1e-4) {
  namespace d = host_path_detail;
  SCOPED_TRACE(form_name(form));
  const long bad = long(setup.rate / 2) + 17;
  const long frames = bad + long(setup.rate * 1.5);
  const long later = bad + long(setup.rate);
  const std::string dir = zolt::test::make_temp_dir("nonfinite");
  const auto render = [&](long at, float value) {
    auto w = make_world(form);
    std::string err;
    Channels out;
    if (!w->open(setup, err)) {
      ADD_FAILURE() << err;
      return out;
    }
    if (!w->use_input().open_wav(d::sine_wav(dir, setup.rate, frames, at, value), setup.rate, err)) {
      ADD_FAILURE() << err;
      return out;
    }
    return d::render_through(*w, frames, 512);
  };
  const Channels ref = render(bad, 0.0f);
  ASSERT_FALSE(ref.empty());
  ASSERT_EQ(d::first_non_finite(ref), -1);
  const float peak = d::peak_of(ref, std::size_t(later));
  ASSERT_GT(peak, 1e-3f) << "the reference is silent";
  const float inf = std::numeric_limits<float>::infinity();
  for (const float value : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
    SCOPED_TRACE(testing::Message() << value << " at frame " << bad);
    const Channels out = render(bad, value);
    ASSERT_EQ(out.size(), ref.size());
    EXPECT_EQ(d::first_non_finite(out), -1) << "first non-finite output frame";
    for (std::size_t c = 0; c < out.size(); ++c) {
      ASSERT_EQ(out[c].size(), ref[c].size());
      float diff = 0;
      long worst = -1;
      for (std::size_t i = std::size_t(later); i < out[c].size(); ++i) {
        const float e = std::fabs(out[c][i] - ref[c][i]);
        if (!(e <= diff)) {
          diff = e;
          worst = long(i);
        }
      }
      EXPECT_LE(diff, tolerance * peak) << "channel " << c << ", peak " << peak << ", worst at frame " << worst;
    }
  }
}

// A VST 2 block longer than 1024 frames (the host's block size) with a NaN in its input and
// notes at frames past 1024: the render equals that of the same input with the sample at 0,
// within tolerance times the peak, so every note starts at its own frame. The note-on goes at
// frame 3000 of the second block, the NaN at frame 100 of it.
// params: values set before the render (an effect's mode that plays notes).
inline void expect_non_finite_block_keeps_its_midi(const std::string& bundle,
                                                   const std::vector<std::pair<int, float>>& params = {},
                                                   double tolerance = 1e-4) {
  namespace d = host_path_detail;
  constexpr int BLOCK = 4096;
  constexpr long BAD = BLOCK + 100;
  constexpr long NOTE = BLOCK + 3000;
  const double rate = 44100;
  const std::string dir = zolt::test::make_temp_dir("nonfinite_midi");
  int nbr_in = 0;
  const auto render = [&](float value, bool with_notes) {
    Channels all;
    host::Vst2Host h;
    std::string err;
    host::InputSource input;
    if (!h.load(bundle, err) || !input.open_wav(d::sine_wav(dir, rate, 4 * BLOCK, BAD, value), rate, err) ||
        (h.set_input(&input), !h.open(rate, BLOCK, err))) {
      ADD_FAILURE() << err;
      return all;
    }
    all.resize(std::size_t(std::max(h.effect()->numOutputs, 0)));
    nbr_in = h.effect()->numInputs;
    for (const auto& [index, v] : params) h.set_param(index, v);
    std::vector<host::MidiEvent> notes;
    if (with_notes) {
      notes = {{NOTE, 0x90, 57, 110}, {NOTE, 0x90, 64, 110},  // a fifth, held 8000 frames
               {NOTE + 8000, 0x80, 57, 0}, {NOTE + 8000, 0x80, 64, 0}};
    }
    const bool ok = h.render(4 * BLOCK, BLOCK, notes, 0, 0, [&](const float* const* chn, int len) {
      for (std::size_t c = 0; c < all.size(); ++c) all[c].insert(all[c].end(), chn[c], chn[c] + len);
      return true;
    });
    EXPECT_TRUE(ok);
    h.close();
    return all;
  };
  const Channels ref = render(0.0f, true);
  if (nbr_in <= 0) GTEST_SKIP() << "the plug-in takes no input";
  const Channels no_notes = render(0.0f, false);
  ASSERT_FALSE(ref.empty());
  ASSERT_EQ(no_notes.size(), ref.size());
  const float peak = d::peak_of(ref);
  ASSERT_GT(peak, 1e-3f) << "the reference is silent";
  const Channels out = render(std::numeric_limits<float>::quiet_NaN(), true);
  ASSERT_EQ(out.size(), ref.size());
  EXPECT_EQ(d::first_non_finite(out), -1) << "first non-finite output frame";
  // Where the notes start: the first frame that differs from the render without them by more
  // than a hundredth of the peak.
  const auto onset = [&](const Channels& a) {
    for (std::size_t i = 0; i < a[0].size(); ++i) {
      if (std::fabs(a[0][i] - no_notes[0][i]) > 0.01f * peak) return long(i);
    }
    return -1L;
  };
  const long ref_onset = onset(ref);
  ASSERT_GE(ref_onset, NOTE) << "the notes change nothing, or start early without a NaN";
  ASSERT_LT(ref_onset, NOTE + 2000) << "the notes change nothing";
  EXPECT_EQ(onset(out), ref_onset) << "where the notes start after a NaN (without it " << ref_onset << ")";
  for (std::size_t c = 0; c < out.size(); ++c) {
    float diff = 0;
    long worst = -1;
    for (std::size_t i = 0; i < out[c].size(); ++i) {
      const float e = std::fabs(out[c][i] - ref[c][i]);
      if (!(e <= diff)) {
        diff = e;
        worst = long(i);
      }
    }
    EXPECT_LE(diff, tolerance * peak) << "channel " << c << ", peak " << peak << ", worst at frame " << worst;
  }
}

// Every rate a VST 2 host may set, and no rate at all (effProcessReplacing straight after
// effOpen): noise through the plug-in in blocks of 512 renders without a crash, finite and
// below +24 dBFS, and the instance holds less than max_mb megabytes of heap.
inline void expect_any_vst2_rate_renders(const std::string& bundle, long frames = 16384, double max_mb = 256) {
  namespace d = host_path_detail;
  for (const double rate : {1000.0, 8000.0, 16000.0, 22049.0, 1e6, 0.0}) {
    SCOPED_TRACE(rate > 0 ? testing::Message() << rate << " Hz" : testing::Message() << "no rate");
    const std::size_t heap_before = d::heap_bytes();
    host::Vst2Host h;
    std::string err;
    ASSERT_TRUE(h.load(bundle, err)) << err;
    host::InputSource input;
    input.set_noise(9, 0.5);
    h.set_input(&input);
    ASSERT_TRUE(h.open(rate, 512, err)) << err;
    float peak = 0;
    long non_finite = 0;
    std::size_t heap_most = 0;
    const bool ok = h.render(frames, 512, {}, 0, 0, [&](const float* const* chn, int len) {
      for (int c = 0; c < std::max(h.effect()->numOutputs, 0); ++c) {
        for (int i = 0; i < len; ++i) {
          non_finite += !std::isfinite(chn[c][i]);
          peak = std::max(peak, std::fabs(chn[c][i]));
        }
      }
      heap_most = std::max(heap_most, d::heap_bytes());
      return true;
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(non_finite, 0);
    EXPECT_LT(peak, 16.0f);
    const double mb = double(heap_most > heap_before ? heap_most - heap_before : 0) / (1024.0 * 1024.0);
    EXPECT_LT(mb, max_mb) << "MB of heap";
    h.close();
  }
}

// Noise for two seconds, then 30 seconds of silence: no subnormal sample comes out, the last
// second is at most tail_floor (exact zero, or the product's own anti-denormal offset, a few
// hundred dB down), and the silent part costs no more than max_cost_ratio times noise. The cost
// is compared in this process with a second instance fed noise all along, the two rendered in
// turns, so that the load of the machine weighs on both alike.
inline void expect_silence_after_sound(Form form, const Setup& setup, float tail_floor = 1e-8f,
                                       double max_cost_ratio = 2.0) {
  namespace d = host_path_detail;
  SCOPED_TRACE(form_name(form));
  std::string err;
  auto quiet = make_world(form);
  auto loud = make_world(form);
  ASSERT_TRUE(quiet->open(setup, err)) << err;
  ASSERT_TRUE(loud->open(setup, err)) << err;
  quiet->use_input().set_noise(21, 0.5);
  loud->use_input().set_noise(21, 0.5);
  const long chunk = long(setup.rate / 4);
  d::render_through(*quiet, long(setup.rate * 2), 512);
  d::render_through(*loud, long(setup.rate * 2), 512);
  // The host's floating-point mode (its control bits, not the sticky flags) is what it was once
  // the plug-in's process calls return.
  const unsigned host_mode = _mm_getcsr() & ~0x3Fu;
  quiet->use_input() = host::InputSource();
  quiet->use_input().set_channels(setup.in_chn);
  double quiet_s = 0, loud_s = 0;
  long last_sound = -1;  // the last frame of the silent part above tail_floor
  float last_value = 0;
  long subnormal = 0;
  const long total = long(setup.rate * 30);
  for (long pos = 0; pos < total; pos += chunk) {
    double t = d::now_s();
    const Channels q = d::render_through(*quiet, chunk, 512);
    quiet_s += d::now_s() - t;
    t = d::now_s();
    d::render_through(*loud, chunk, 512);
    loud_s += d::now_s() - t;
    for (const auto& c : q) {
      for (std::size_t i = 0; i < c.size(); ++i) {
        if (!(std::fabs(c[i]) <= tail_floor) && pos + long(i) >= last_sound) {
          last_sound = pos + long(i);
          last_value = c[i];
        }
        subnormal += std::fpclassify(c[i]) == FP_SUBNORMAL;
      }
    }
  }
  EXPECT_LT(last_sound, total - long(setup.rate)) << "the output is still above " << tail_floor << " " << double(last_sound) / setup.rate
                                                   << " s into the silence (" << last_value << ")";
  EXPECT_EQ(subnormal, 0) << "subnormal output samples";
  EXPECT_EQ(_mm_getcsr() & ~0x3Fu, host_mode) << "the host's floating-point mode";
  EXPECT_LE(quiet_s, max_cost_ratio * loud_s) << "30 s of silence took " << quiet_s << " s, of noise " << loud_s << " s";
}

// At setup's rate (192 kHz) with blocks of 64: noise for a second, then five rounds of an
// ordinary block and, a quarter of a second later, a reset (the Audio Unit's, or a VST 2 suspend
// and resume, on the host's main thread) and the block after it. Each timed block follows a walk
// through more memory than the caches hold, so both run as a host's blocks do after other work
// (a block of 64 frames that follows other work costs several times one in a tight loop of
// blocks, reset or not). The quickest of the five first blocks fits the block's real-time
// budget, or where this build renders a block in more than a quarter of it, four times the
// quickest ordinary block. An instrument (setup.instrument) plays a chord held all along instead.
inline void expect_quick_reset(Form form, const Setup& setup) {
  namespace d = host_path_detail;
  SCOPED_TRACE(form_name(form));
  std::string err;
  auto w = make_world(form);
  ASSERT_TRUE(w->open(setup, err)) << err;
  w->use_input().set_noise(5, 0.5);
  if (setup.instrument) {
    for (const uint8_t key : {48, 55, 60, 64, 67, 72}) ASSERT_TRUE(w->midi(0x90, key, 100));
  }
  constexpr int BLOCK = 64;
  const double budget = BLOCK / setup.rate;
  std::vector<std::uint32_t> other_work(std::size_t(64) << 18, 1);  // 64 MiB
  const auto evict_caches = [&other_work] {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < other_work.size(); i += 16) sum += other_work[i] += 1;
    return sum;
  };
  const auto timed_block = [&](double& quickest) {
    const double t = d::now_s();
    const bool ok = w->block(BLOCK);
    quickest = std::min(quickest, d::now_s() - t);
    return ok;
  };
  d::render_through(*w, long(setup.rate), BLOCK);
  double ordinary = std::numeric_limits<double>::infinity();
  double first_after = std::numeric_limits<double>::infinity();
  std::uint32_t walked = 0;
  for (int round = 0; round < 5; ++round) {
    walked += evict_caches();
    ASSERT_TRUE(timed_block(ordinary));
    d::render_through(*w, long(setup.rate / 4), BLOCK);
    w->reset();
    walked += evict_caches();
    ASSERT_TRUE(timed_block(first_after));
  }
  EXPECT_NE(walked, 0u);
  EXPECT_LE(first_after, std::max(budget, 4 * ordinary))
      << "the first block after a reset took " << first_after * 1e3 << " ms, an ordinary one " << ordinary * 1e3
      << " ms, the budget " << budget * 1e3 << " ms";
}

// An Audio Unit in a host that offers no beat-and-tempo call: the product's own "Tempo"
// parameter takes what the host sets and keeps it over renders (with a host tempo it would
// follow the host's).
inline void expect_own_tempo_without_host_tempo(const std::string& bundle) {
  host::AUHost h;
  std::string err;
  ASSERT_TRUE(h.load(bundle, err)) << err;
  ASSERT_TRUE(h.open(err)) << err;
  ASSERT_EQ(h.set_tempo_known(false), 0);
  ASSERT_EQ(h.set_format(44100, 2, 512), 0);
  ASSERT_EQ(h.initialize(), 0);
  std::vector<host::ParamDesc> list;
  ASSERT_EQ(h.list_params(list), 0);
  const auto tempo = std::find_if(list.begin(), list.end(), [](const host::ParamDesc& d) { return d.name == "Tempo"; });
  ASSERT_NE(tempo, list.end()) << "no Tempo parameter";
  const float want = tempo->min_value + 0.55f * (tempo->max_value - tempo->min_value);
  ASSERT_NE(want, tempo->default_value);
  const auto sink = [](const float* const*, UInt32) { return true; };
  ASSERT_EQ(h.render(4096, 512, {}, sink), 0);
  ASSERT_EQ(h.set_param(tempo->id, want), 0);
  ASSERT_EQ(h.render(22050, 512, {}, sink), 0);
  h.pump(0.6);
  float got = 0;
  ASSERT_EQ(h.get_param(tempo->id, got), 0);
  EXPECT_NEAR(got, want, 1e-4f * (tempo->max_value - tempo->min_value)) << h.get_value_text(tempo->id);
}

// Silence after sound for an instrument (no input), through its VST 2 or Audio Unit bundle: a
// chord held for a second and released, then 30 seconds of silence, with no subnormal sample and
// the last second at most tail_floor.
inline void expect_instrument_silence_after_sound(const std::string& bundle, float tail_floor = 1e-8f) {
  namespace d = host_path_detail;
  const bool vst2 = host::Vst2Host::is_vst2_path(bundle);
  SCOPED_TRACE(vst2 ? "VST2" : "AU");
  host::Vst2Host v;
  host::AUHost a;
  std::string err;
  if (vst2) {
    ASSERT_TRUE(v.load(bundle, err) && v.open(44100, 512, err)) << err;
  } else {
    ASSERT_TRUE(a.load(bundle, err) && a.open(err)) << err;
    ASSERT_EQ(a.set_format(44100, 2, 512), 0);
    ASSERT_EQ(a.initialize(), 0);
  }
  Channels out;
  const auto render = [&](long frames, const std::vector<host::MidiEvent>& events) {
    out.assign(2, {});
    const auto keep = [&out](const float* const* chn, long len) {
      for (std::size_t c = 0; c < 2; ++c) out[c].insert(out[c].end(), chn[c], chn[c] + len);
      return true;
    };
    if (vst2) return v.render(frames, 512, events, 0, 0, [&](const float* const* c, int n) { return keep(c, n); });
    return a.render(frames, 512, events, [&](const float* const* c, UInt32 n) { return keep(c, long(n)); }) == 0;
  };
  ASSERT_TRUE(render(44100, {{0, 0x90, 48, 100}, {0, 0x90, 55, 100}, {0, 0x90, 64, 100}}));
  ASSERT_GT(d::peak_of(out), 1e-3f) << "the chord is silent";
  ASSERT_TRUE(render(512, {{0, 0x80, 48, 0}, {0, 0x80, 55, 0}, {0, 0x80, 64, 0}}));
  long subnormal = 0;
  float last_peak = 0;
  for (int s = 0; s < 30; ++s) {
    ASSERT_TRUE(render(44100, {}));
    for (const auto& c : out) {
      for (float x : c) subnormal += std::fpclassify(x) == FP_SUBNORMAL;
    }
    last_peak = d::peak_of(out);
  }
  EXPECT_EQ(subnormal, 0) << "subnormal output samples";
  EXPECT_LE(last_peak, tail_floor) << "the last second of silence";
}

}  // namespace zolt::fxh
