#pragma once
// "Freezer": a looper. It records the driven input and, on upward crossings, freezes the last
// recording into a loop, plays it (scaled by the current envelope over the envelope at the
// freeze) and releases it again:
//   phase 0: record and pass, until an upward crossing of k x envelope;
//   phase 1: record and pass, until an upward zero crossing: freeze;
//   phase 2: play, until an upward crossing of k x envelope;
//   phase 3: play, until an upward zero crossing: restart.
// k = 2a below a = 0.5, 1 above (where the envelope's release shortens instead). Freeze and
// restart cross-fade over 16 samples; crossings during a fade are ignored. The result goes
// through the tanh table.
//
// The ring holds 50 ms at the rate make_room() was last given (at construction 4 x 44.1 kHz:
// 16384 samples, 64 KiB), at most 4 x 384 kHz (131072 samples, 512 KiB): the band makes room for
// four times the host's rate where the host sets it, so that its oversampling switch (on the
// audio thread) only changes the length in use. A rate beyond the room (a processor nobody made
// room for) grows the ring there. Rates above the largest use the whole largest ring. Every ring
// position is reduced to the length in use.

#include "grindace/DistoDspLinStageBase.h"
#include "grindace/WshpTable.h"
#include "dsp/CrossingDetector.h"
#include "dsp/DelayLineData.h"
#include "dsp/EnvFollowerRms.h"

#include <cmath>
#include <mutex>

class DistoDspFreezer : public DistoDspLinStageBase<DistoDspFreezer> {
public:
  class WaveshaperFnc {
  public:
    double operator()(double x) const { return std::tanh(x); }
  };
  using Table = WshpTableAsym<-8, 8, WaveshaperFnc>;

  static constexpr float MAX_SAMPLE_FREQ = 4 * 384000.0f;
  static constexpr float MAX_TIME = 0.05f;
  static constexpr int FADE_LEN = 16;

  DistoDspFreezer();

  float transfer(float x);
  void end_block();

  // Samples of the ring in use at the current rate, and its allocated capacity.
  long get_buf_len() const { return _buf_len; }
  long get_buf_capacity() const { return _buf.get_len(); }
  static const float* use_window() { return _window; }

protected:
  void do_set_sample_freq(float fs) override;
  void do_make_room(float fs) override;
  void do_clear_buffers() override;
  void do_set_pre_gain(float gain) override;
  void do_set_additional_parameter(float param) override;

private:
  static void init_static_data();
  long wrap(long pos) const { return pos & (_buf_len - 1); }  // power of two: never negative

  float _sample_freq = 44100;
  float _param = 0;
  int _phase = 0;
  dsp::CrossingDetector _detector;
  bool _last_cross_flag = false;
  dsp::EnvFollowerRms _env;
  dsp::DelayLineData<float> _buf;
  long _buf_len = 1;
  long _write_pos = 0;
  long _rec_count = 0;
  long _loop_len = 1;
  long _read_pos = 0;
  float _level_factor = 0;
  float _envelope = 0;
  float _loop_gain = 0;
  long _fade_count = 0;
  float _last_loop_spl = 0;

  static inline float _window[FADE_LEN] = {};
  static inline std::once_flag _static_inited_flag;
};
