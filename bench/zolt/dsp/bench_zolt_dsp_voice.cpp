// Render speed of the resampling voice and of the ladder low-pass: counter sec_per_spl, the time
// per sample frame (shown with its SI prefix, "6.5n" for 6.5 ns; a stereo voice frame is two
// samples).

#include "zolt/dsp/BasicMixing.h"
#include "zolt/dsp/FilterMoogSse.h"
#include "zolt/dsp/rspl/InterpolatorHermite43.h"
#include "zolt/dsp/rspl/InterpolatorLerp.h"
#include "zolt/dsp/rspl/Voice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Frames per processing call. Both benchmarks add it to their frame total once per call, so the
// reported time stays per frame if it changes.
constexpr long BLK_LEN = 256;

class MemSource : public zolt::dsp::SplDataRetrievalInterface {
public:
  MemSource(int nbr_chn, long len) : _chn(static_cast<std::size_t>(nbr_chn), std::vector<float>(std::size_t(len))) {
    for (auto& c : _chn) {
      for (long i = 0; i < len; ++i) {
        c[std::size_t(i)] = float(std::sin(0.01 * double(i)));
      }
    }
  }

protected:
  // Positions are not checked: pos must be at least 0 and pos + len at most the length given to
  // the constructor. pos is the lowest position in both directions; with pos 100 and len 4,
  // reverse delivers samples 103, 102, 101, 100.
  void do_get_data(float* const* dst, std::int64_t pos, long len, bool reverse) override {
    for (std::size_t c = 0; c < _chn.size(); ++c) {
      const float* s = _chn[c].data() + pos;
      if (reverse) {
        for (long i = 0; i < len; ++i) {
          dst[c][i] = s[len - 1 - i];
        }
      } else {
        for (long i = 0; i < len; ++i) {
          dst[c][i] = s[i];
        }
      }
    }
  }

private:
  std::vector<std::vector<float>> _chn;
};

void set_sec_per_spl(benchmark::State& state, std::int64_t nbr_frames) {
  // The rate is frames over elapsed time, and the invert flag turns it into time over frames: 256
  // frames in 1664 ns give 6.5 ns.
  state.counters["sec_per_spl"] =
      benchmark::Counter(double(nbr_frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Arguments: interpolator (0 linear, 1 Hermite), channels, rate in thousandths.
void BM_Voice(benchmark::State& state) {
  zolt::dsp::BasicMixing::setup();
  const int nbr_chn = int(state.range(1));
  const double rate = double(state.range(2)) / 1000;
  zolt::dsp::rspl::InterpolatorLerp lerp;
  zolt::dsp::rspl::InterpolatorHermite43 hermite;
  MemSource src(nbr_chn, 1 << 16);
  // 1024 floats per channel; the voice is told the total, 2048 for stereo.
  std::vector<float> tmp(static_cast<std::size_t>(nbr_chn) * 1024);
  std::vector<std::vector<float>> out(static_cast<std::size_t>(nbr_chn), std::vector<float>(BLK_LEN));
  // These pointers go into out, so out must not be resized after this point.
  std::vector<float*> dst;
  for (auto& o : out) {
    dst.push_back(o.data());
  }
  zolt::dsp::rspl::Voice voice;
  if (state.range(0) == 0) {
    voice.set_interpolator(lerp);
  } else {
    voice.set_interpolator(hermite);
  }
  voice.set_tmp_buf(tmp.data(), long(tmp.size()));
  voice.activate(src, 1 << 16, nbr_chn, 44100);
  // The loop keeps the voice sounding for as many iterations as the library picks. At rate 1 the
  // 65536 source frames would last only 256 blocks.
  voice.set_loop_info(zolt::dsp::rspl::Voice::LoopMode_PING_PONG, 1000, 40000);
  voice.set_rate(rate, 0);
  voice.start(false);
  std::int64_t frames = 0;
  for (auto _ : state) {
    voice.process_block(dst.data(), BLK_LEN);
    benchmark::DoNotOptimize(out[0][BLK_LEN - 1]);
    frames += BLK_LEN;
  }
  set_sec_per_spl(state, frames);
}
// The third argument is divided by 1000 in the body, so 1370 plays at rate 1.37.
BENCHMARK(BM_Voice)
    ->ArgNames({"hermite", "chn", "rate_milli"})
    ->Args({0, 1, 1000})
    ->Args({0, 2, 1000})
    ->Args({0, 2, 1370})
    ->Args({1, 1, 1000})
    ->Args({1, 2, 1000})
    ->Args({1, 2, 1370})
    ->Args({1, 2, 500});

// Argument: 0 fixed cut-off, 1 cut-off per sample.
void BM_Ladder(benchmark::State& state) {
  // One filter serves the whole run, so its state carries over from block to block.
  zolt::dsp::FilterMoogSse f;
  f.set_freq(2000);
  f.set_reso(0.5f);
  std::vector<float> x(BLK_LEN);
  std::vector<float> freq(BLK_LEN);
  // The cut-off input climbs from 1000 to 2020 over the block, so the per-sample variant gets a
  // new value at each frame.
  for (long i = 0; i < BLK_LEN; ++i) {
    x[std::size_t(i)] = float(std::sin(0.05 * double(i)));
    freq[std::size_t(i)] = 1000.0f + 4.0f * float(i);
  }
  std::vector<float> y(BLK_LEN);
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (state.range(0) == 0) {
      f.process_block(y.data(), x.data(), BLK_LEN);
    } else {
      f.process_block_fm(y.data(), x.data(), freq.data(), BLK_LEN);
    }
    benchmark::DoNotOptimize(y[BLK_LEN - 1]);
    frames += BLK_LEN;
  }
  set_sec_per_spl(state, frames);
}
BENCHMARK(BM_Ladder)->ArgName("fm")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
