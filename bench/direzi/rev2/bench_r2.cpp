// The revision-2 knob's frame building for one redraw, 97 frames of 64 x 64 (a sharp frame, a
// blend of two neighbours, the blur of all 97), and a 1,000-point stroke of the disc pen into a
// grey map.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "direzi/AlphaPicData24.h"
#include "direzi/Bullet.h"
#include "direzi/Picture.h"
#include "direzi/PotInterp.h"

namespace {

using direzi::AlphaRGB;
using direzi::Coord2D;

constexpr int kFrames = 97;
constexpr int kSize = 64;

struct Knob {
  Knob() {
    std::vector<direzi::Picture> arr;
    for (int f = 0; f < kFrames; ++f) {
      auto& pix = pix_arr.emplace_back(kSize * kSize);
      for (int i = 0; i < kSize * kSize; ++i) {
        const auto v = std::uint32_t(i + f * 977) * 2654435761u;
        pix[std::size_t(i)] = AlphaRGB(std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24), std::uint8_t(v));
      }
      data_arr.push_back(std::make_unique<direzi::AlphaPicData24>(Coord2D(kSize, kSize), pix.data()));
      direzi::Picture p;
      p.set_data(*data_arr.back());
      arr.push_back(p);
    }
    knob.set_button_pics(arr);
  }
  std::vector<std::vector<AlphaRGB>> pix_arr;
  std::vector<std::unique_ptr<direzi::AlphaPicData24>> data_arr;
  direzi::PotInterp knob;
};

void BM_KnobSharp(benchmark::State& state) {
  Knob k;
  int f = 0;
  for (auto _ : state) {
    k.knob.build_sharp_frame(double(f) / (kFrames - 1));
    f = (f + 1) % kFrames;
    benchmark::DoNotOptimize(k.knob.use_blend_buf());
  }
}
BENCHMARK(BM_KnobSharp);

void BM_KnobBlended(benchmark::State& state) {
  Knob k;
  int f = 0;
  for (auto _ : state) {
    k.knob.build_sharp_frame((double(f) + 0.5) / (kFrames - 1));
    f = (f + 1) % (kFrames - 1);
    benchmark::DoNotOptimize(k.knob.use_blend_buf());
  }
}
BENCHMARK(BM_KnobBlended);

void BM_KnobBlurredAll(benchmark::State& state) {
  Knob k;
  for (auto _ : state) {
    k.knob.build_blurred_frame(0, 1);
    benchmark::DoNotOptimize(k.knob.use_blend_buf());
  }
}
BENCHMARK(BM_KnobBlurredAll);

void BM_DiscPenStroke1000(benchmark::State& state) {
  direzi::Bullet pen;
  pen.set_max_size(2, 2);
  pen.set_pattern_round(1, 4);
  std::vector<std::uint8_t> map(512 * 256);
  std::vector<float> ys(1000);
  for (int i = 0; i < 1000; ++i) ys[std::size_t(i)] = 128 + 100 * std::sin(float(i) * 0.02f);
  for (auto _ : state) {
    pen.draw_start(map.data(), 512, 256, 255);
    for (int i = 1; i < 1000; ++i) {
      pen.draw_line(float(i - 1) * 0.5f, ys[std::size_t(i - 1)], float(i) * 0.5f, ys[std::size_t(i)]);
    }
    pen.draw_end();
    benchmark::DoNotOptimize(map.data());
  }
}
BENCHMARK(BM_DiscPenStroke1000);

}  // namespace

BENCHMARK_MAIN();
