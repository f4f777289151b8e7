#pragma once
// A synth core on the framework's stub DSP, with the bus array, a modulation channel and
// mip-mapped samples made from generated waveforms, for the voice engine tests.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "../../lib/dsp/SignalMeasure.h"
#include "../../lib/dsp/VectorSampleProvider.h"
#include "FbtTestDsp.h"
#include "dsp/SampleMipMapper.h"
#include "dsp/SplLoadMonoData.h"
#include "rezi/FreqUnit.h"
#include "rezi/ModChannel.h"
#include "synquell/SynthCore.h"

namespace synthtest {

constexpr int SUB_BLOCK = 64;
constexpr long SPL_LEN = 2048;
constexpr int SPL_CYCLES = 12;
// The rate at which the test sample's sine is middle C (MIDI note 60).
constexpr double SPL_RATE = 261.6255653005986 * double(SPL_LEN) / SPL_CYCLES;

inline double note_to_hz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// A mip-mapped sample of a generated waveform, with its own memory.
class TestSample {
public:
  explicit TestSample(const std::vector<float>& wave, float rate = float(SPL_RATE)) : _data(1000, 1000), _rate(rate) {
    if (_data.init(long(wave.size())) != 0) std::abort();
    dsptest::VectorSampleProvider<SplData> provider(wave);
    dsp::SampleMipMapper<SplData> mapper;
    if (mapper.build_mipmaps(_data.use_sample_data(), provider) != 0) std::abort();
  }
  const SplData& use_sample_data() const { return _data.use_sample_data(); }
  float get_sample_freq() const { return _rate; }

  // SPL_CYCLES sine cycles in SPL_LEN frames, at half scale.
  static std::vector<float> sine_wave() {
    std::vector<float> w(SPL_LEN);
    for (long i = 0; i < SPL_LEN; ++i) {
      w[size_t(i)] = float(0.5 * std::sin(2 * std::numbers::pi * SPL_CYCLES * double(i) / SPL_LEN));
    }
    return w;
  }

private:
  dsp::SplLoadMonoData<SplData> _data;
  float _rate;
};

struct BusDeleter {
  void operator()(BusArr* p) const {
    p->~BusArr();
    std::free(p);
  }
};

inline std::unique_ptr<BusArr, BusDeleter> make_bus_arr() {
  void* mem = std::aligned_alloc(64, sizeof(BusArr));
  return std::unique_ptr<BusArr, BusDeleter>(new (mem) BusArr());
}

// The core initialised as the instrument does it: the tempo takes host index 0.
struct Rig {
  FbtTestDsp dsp;
  rezi::FreqUnit freq_unit;
  rezi::ModChannel mod_chn;
  std::unique_ptr<BusArr, BusDeleter> bus = make_bus_arr();
  SynthCore core{dsp, freq_unit, *bus};
  float fs;
  int init_result = 0;

  explicit Rig(float fs_ = 44100, bool default_flag = true) : fs(fs_) {
    dsp.init_hp();
    dsp.get_time_unit().set_tempo(120);
    dsp.register_param(FullFbtParamBase::ParamSPtr(new rezi::ParamReserved), -1);
    init_result = core.init(mod_chn, dsp.use_hp_dsp_mgr());
    core.set_sample_freq(fs);
    if (default_flag) core.set_default_state();
    core.set_sub_usage_from_mixer(false);
    core.process_block(SUB_BLOCK);  // takes the default state in
  }

  rezi::NormalizedParamInterface& param(int index) { return dsp.use_param(index); }
  // Real value of a setting of the modulated parameter whose block starts at first.
  void set(int index, double val) { param(index).set_val(val); }

  void note_on(int note, float velo = 1.0f, int chn = 0) { core.do_send_midi_note_on(chn, note, float(note), 0, velo, true); }
  void note_off(int note, int chn = 0) { core.do_send_midi_note_off(chn, note, 0.5f); }

  // Renders frames (whole sub-blocks) and returns rows 3 + 4 (the two synth buses) summed, or
  // one row when row >= 0.
  std::vector<float> render(long frames, int row = -1) {
    std::vector<float> out;
    out.reserve(size_t(frames));
    for (long done = 0; done < frames; done += SUB_BLOCK) {
      const long n = (frames - done < SUB_BLOCK) ? frames - done : SUB_BLOCK;
      core.process_block(n);
      for (long i = 0; i < n; ++i) {
        out.push_back(row >= 0 ? (*bus)[row][i] : (*bus)[3][i] + (*bus)[4][i]);
      }
    }
    return out;
  }

  int count_active() const {
    int n = 0;
    for (int v = 0; v < SynthCore::NBR_VOICES; ++v) n += core.use_voice(v).is_active() ? 1 : 0;
    return n;
  }
};

// Frequency from upward zero crossings over a span of a render.
inline double freq_of(const std::vector<float>& x, long from, long len, double fs) {
  const double period = dsptest::mean_period_from_crossings(x.data() + from, len);
  return period > 0 ? fs / period : 0;
}

inline double cents(double f, double ref) { return 1200 * std::log2(f / ref); }

}  // namespace synthtest
