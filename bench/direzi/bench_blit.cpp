// Picture blits into a 256 x 256 tile, reported per destination pixel: the integer blit of each
// kind, the sub-pixel blit and the rotated blit of the alpha kinds.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "direzi/AlphaPicData24.h"
#include "direzi/AlphaPicData8.h"
#include "direzi/PicData24.h"
#include "direzi/PicData8.h"
#include "direzi/Picture.h"
#include "direzi/RenderingBufferInterface.h"

namespace {

using direzi::AlphaP;
using direzi::AlphaRGB;
using direzi::Coord2D;
using direzi::Rect;

constexpr int kTile = 256;

class Tile : public direzi::RenderingBufferInterface {
public:
  Tile() : direzi::RenderingBufferInterface(Coord2D(kTile, kTile)), _pix(kTile * kTile, AlphaRGB(40, 80, 120, 255)) {}
  AlphaRGB* get_data_ptr() override { return _pix.data(); }
  void blit(const Coord2D&, const Coord2D&) override {}

private:
  std::vector<AlphaRGB> _pix;
};

// Pictures as large as the tile, with varied colours and alphas (a few fully transparent or
// opaque pixels, most in between), so that every branch of the blends is taken.
struct Pictures {
  Pictures() : pix24(kTile * kTile), pix8(kTile * kTile), pixa8(kTile * kTile), pal(256) {
    for (int i = 0; i < kTile * kTile; ++i) {
      const auto v = std::uint32_t(i) * 2654435761u;
      pix24[std::size_t(i)] = AlphaRGB(std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24));
      pix8[std::size_t(i)] = std::uint8_t(v >> 8);
      pixa8[std::size_t(i)]._index = std::uint8_t(v >> 16);
      pixa8[std::size_t(i)]._alpha = std::uint8_t(v >> 24);
    }
    for (int i = 0; i < 256; ++i) {
      pal[std::size_t(i)] = AlphaRGB(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7), 255);
    }
  }
  std::vector<AlphaRGB> pix24;
  std::vector<unsigned char> pix8;
  std::vector<AlphaP> pixa8;
  std::vector<AlphaRGB> pal;
};

Pictures& pics() {
  static Pictures p;
  return p;
}

template <class F>
void run(benchmark::State& state, const direzi::PicDataInterface& data, F draw) {
  Tile tile;
  direzi::Picture pic;
  pic.set_data(data);
  pic.set_hot(Coord2D(kTile / 2, kTile / 2));
  for (auto _ : state) {
    draw(pic, tile);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTile * kTile);
  state.counters["ns_per_pixel"] =
      benchmark::Counter(double(state.iterations()) * kTile * kTile, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const direzi::PicDataInterface& kind(int k) {
  static const direzi::PicData24 d24(Coord2D(kTile, kTile), pics().pix24.data());
  static const direzi::PicData8 d8(Coord2D(kTile, kTile), pics().pix8.data(), pics().pal.data());
  static const direzi::AlphaPicData24 a24(Coord2D(kTile, kTile), pics().pix24.data());
  static const direzi::AlphaPicData8 a8(Coord2D(kTile, kTile), pics().pixa8.data(), pics().pal.data());
  const direzi::PicDataInterface* all[4] = {&d24, &d8, &a24, &a8};
  return *all[k];
}

const char* const kNames[4] = {"PicData24", "PicData8", "AlphaPicData24", "AlphaPicData8"};

void bm_blit(benchmark::State& state) {
  run(state, kind(int(state.range(0))),
      [](const direzi::Picture& p, Tile& t) { p.blit(Rect(-kTile / 2, -kTile / 2, kTile / 2, kTile / 2), t); });
  state.SetLabel(kNames[state.range(0)]);
}

void bm_subpix(benchmark::State& state) {
  run(state, kind(int(state.range(0))),
      [](const direzi::Picture& p, Tile& t) { p.blit_subpix(-127.63f, -127.39f, Coord2D(kTile, kTile), t); });
  state.SetLabel(kNames[state.range(0)]);
}

void bm_subpix_alpha(benchmark::State& state) {
  run(state, kind(int(state.range(0))),
      [](const direzi::Picture& p, Tile& t) { p.blit_subpix_alpha(-127.63f, -127.39f, Coord2D(kTile, kTile), t, 0.7f); });
  state.SetLabel(kNames[state.range(0)]);
}

// Rotated about the picture's centre (the hot spot) by 30 degrees; buffer pixel (0, 0) is the
// point (-128, -128) from the centre, so the scanned box covers the whole tile.
void bm_rotate(benchmark::State& state) {
  run(state, kind(int(state.range(0))), [](const direzi::Picture& p, Tile& t) {
    p.blit_rotate(-128.0f, -128.0f, Coord2D(kTile, kTile), 0.5235988f, t);
  });
  state.SetLabel(kNames[state.range(0)]);
}

}  // namespace

BENCHMARK(bm_blit)->DenseRange(0, 3);
BENCHMARK(bm_subpix)->DenseRange(2, 3);
BENCHMARK(bm_subpix_alpha)->DenseRange(2, 3);
BENCHMARK(bm_rotate)->DenseRange(2, 3);

BENCHMARK_MAIN();
