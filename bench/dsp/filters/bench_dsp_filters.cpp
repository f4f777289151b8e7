// Biquad per sample, real FFT per N log2 N, and the sample oscillators at a pitch ratio of 1.5.

#include "dsp/Filter2p.h"
#include "dsp/FFTReal.h"
#include "dsp/Interpolator.h"
#include "dsp/OscSample.h"
#include "dsp/OscSampleSync.h"
#include "dsp/OscSampleSyncFade.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"
#include "dsp/SampleMipMapper.h"
#include "dsp/SplLoadMonoData.h"
#include "dsp/WavetablePolyphaseData.h"

#include <benchmark/benchmark.h>

#include "../BenchNoise.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

typedef dsp::SampleData<dsp::SampleDataTplPar<8, short, 529l, 531l> > Spl;
typedef dsp::OscSample<Spl, dsp::Interpolator::CubicHermite, int> Osc;
typedef dsp::OscSampleSync<Osc, 16, 8> OscSync;
typedef dsp::OscSampleSyncFade<Osc> OscFade;
typedef dsp::WavetablePolyphaseData<16, 8, short> StepTable;

constexpr std::int64_t ONE = std::int64_t(1) << 32;

using benchdsp::noise;

void BM_BiquadPerSample(benchmark::State& state) {
  const long n = state.range(0);
  dsp::Filter2p f;
  f.set_type(dsp::Filter2p::Type_LP);
  f.set_shape_a(2.0f);
  f.set_freq(2000.0f);
  f.update_eq();
  auto x = noise(n);
  std::vector<float> y(x.size());
  for (auto _ : state) {
    f.use_filter().process_block(y.data(), x.data(), n);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);  // items = samples
}
BENCHMARK(BM_BiquadPerSample)->Arg(64)->Arg(1024);

void BM_FFTReal(benchmark::State& state) {
  const long n = state.range(0);
  dsp::FFTReal<float> fft(n);
  auto x = noise(n);
  std::vector<float> f(x.size());
  for (auto _ : state) {
    fft.do_fft(f.data(), x.data());
    benchmark::DoNotOptimize(f.data());
    benchmark::ClobberMemory();
  }
  // items = N log2 N butterfly units, so items/s compares the two lengths directly.
  const double nlogn = double(n) * std::log2(double(n));
  state.SetItemsProcessed(std::int64_t(double(state.iterations()) * nlogn));
  state.counters["ns_per_NlogN"] = benchmark::Counter(
      nlogn * double(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FFTReal)->Arg(1024)->Arg(8192);

class Provider : public dsp::SampleMipMapper<Spl>::SampleProviderInterface {
public:
  explicit Provider(const std::vector<float>& x) : _x(x) {}
  int restart(long pos) override {
    const long n = long(_x.size());
    _pos = ((pos % n) + n) % n;
    return 0;
  }
  int get_block(float buf[], long nbr) override {
    for (long i = 0; i < nbr; ++i) {
      buf[i] = _x[size_t(_pos)];
      _pos = (_pos + 1) % long(_x.size());
    }
    return 0;
  }
  void store_block(short dst[], const float src[], long nbr) override {
    for (long i = 0; i < nbr; ++i) {
      dst[i] = short(std::lrint(src[i] * 32767.0f));
    }
  }
  void stop() override {}

private:
  const std::vector<float>& _x;
  long _pos = 0;
};

struct Sample {
  Sample() : data(1000, 1000) {
    std::vector<float> x(44100);
    for (size_t i = 0; i < x.size(); ++i) {
      x[i] = 0.5f * float(std::sin(2 * std::numbers::pi * double(i) * 441.0 / 44100.0));
    }
    data.init(long(x.size()));
    Provider p(x);
    dsp::SampleMipMapper<Spl> m;
    m.build_mipmaps(data.use_sample_data(), p);
    for (int i = 0; i < StepTable::TABLE_LEN; ++i) {
      const double t = (double(i) + 0.5) / 256.0 - 8.0;
      const double v = 0.5 * std::sin(std::numbers::pi * t / 16.0) - ((t < 0) ? -0.5 : 0.5);
      steps.set_sample(i, short(std::lrint(v * 16384.0)));
    }
  }
  dsp::SplLoadMonoData<Spl> data;
  StepTable steps;
};

const Sample& sample() {
  static const Sample s;
  return s;
}

const int pitch_1_5 = int(std::lrint(std::log2(1.5) * 65536.0));
const int ref_pitch = int(std::lrint(std::log2(22050.0 / 8.1757989) * 65536.0));
const int master_pitch = int(std::lrint(std::log2(220.0 / 8.1757989) * 65536.0));

void wrap(Osc& o) {
  const std::int64_t len = o.get_cur_len();
  std::int64_t i = o.get_pos() >> 32;
  if (i < 0 || i >= len) {
    i = ((i % len) + len) % len;
    o.set_pos((i << 32) + std::int64_t(std::uint32_t(o.get_pos())));
  }
}

template <class E>
void setup_sync(E& e, Osc& head) {
  head.set_pitch(pitch_1_5);
  e.set_ref_pitch(ref_pitch);
  e.set_master_pitch(master_pitch);
  e.set_step_copy(head.get_step());
  e.set_sync_pos(0);
  e.set_sync_pos_lvl(0);
  e.set_sync_speed(ONE / 2);
  e.set_sync_speed_lvl((ONE / 2) >> head.get_level());
  e.update_master_pitch();
}

constexpr long osc_block = 64;

void BM_OscSamplePlain(benchmark::State& state) {
  Osc osc;
  osc.set_sample_data(sample().data.use_sample_data());
  osc.set_pitch(pitch_1_5);
  std::vector<int> out(osc_block);
  for (auto _ : state) {
    wrap(osc);
    osc.process_block(out.data(), osc_block);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * osc_block);
}
BENCHMARK(BM_OscSamplePlain);

void BM_OscSampleSyncStep(benchmark::State& state) {
  OscSync s;
  s.use_osc().set_sample_data(sample().data.use_sample_data());
  s.set_step_table(&sample().steps);
  s.clear_buffers();
  setup_sync(s, s.use_osc());
  std::vector<int> out(osc_block);
  for (auto _ : state) {
    wrap(s.use_osc());
    s.process_block(out.data(), osc_block);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * osc_block);
}
BENCHMARK(BM_OscSampleSyncStep);

void BM_OscSampleSyncFade(benchmark::State& state) {
  OscFade f;
  f.use_osc(0).set_sample_data(sample().data.use_sample_data());
  f.use_osc(1).set_sample_data(sample().data.use_sample_data());
  f.use_osc(1).set_pitch(pitch_1_5);
  f.clear_buffers();
  setup_sync(f, f.use_osc(0));
  f.set_level_len(f.use_osc(0).get_cur_len());
  std::vector<int> out(osc_block);
  for (auto _ : state) {
    wrap(f.use_osc(f.get_active()));
    f.wrap_osc_pos();
    f.process_block(out.data(), osc_block);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * osc_block);
}
BENCHMARK(BM_OscSampleSyncFade);

}  // namespace

BENCHMARK_MAIN();
