#pragma once
// Shared set-up of the band unit tests: an aligned bus array, the routing and helpers that
// fill buffers and render in sub-blocks.

#include "synquell/BandsPathStage.h"
#include "synquell/BusArr.h"

#include <algorithm>
#include <vector>

struct BandTestBench {
  alignas(16) BusArr _bus;
  BandsPathStage _path;

  BandTestBench() {
    _path.init();
    for (long b = 0; b < BusArr::size(); ++b) {
      std::fill(&_bus[b][0], &_bus[b][0] + 128, 0.0f);
    }
  }
  float* buf(int i) { return &_bus[i][0]; }
  void fill(int i, const float* src, long n) { std::copy(src, src + n, buf(i)); }
};
