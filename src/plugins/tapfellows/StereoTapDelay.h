#pragma once
// The first stage of the tap delay: the stereo input goes into a ring and four taps read it,
// each with its own time (in beats, so it follows the tempo), level and pan, all three with an
// LFO. Within a 256-frame tick the gains ramp linearly; a changed length glides (the head
// changes speed, reading with linear interpolation) or, for a large jump, cross-fades.
//
// Threads: tick and process_block on the audio thread; a tap's notify, from any thread, only
// raises its dirty flag. init, set_sample_freq, set_default_state, clear_buffers and
// update_time run where the DSP object calls them, never beside processing.

#include <atomic>
#include <cstdint>
#include <vector>

#include "dsp/RingFreshness.h"
#include "dsp/StereoLevel.h"
#include "rezi/FullLfoParam.h"
#include "rezi/PluginInternal.h"
#include "tapfellows/TapParams.h"

class TapUnit : public rezi::NotifiedInterface, public rezi::NotifierInterface {
public:
  enum { NBR_PARAM = 12 };
  using Base = rezi::FullLfoParamBase;
  struct TimeRange {
    static constexpr double LO = 0;
    static constexpr double HI = ParamTapTime::MAX_BEATS;
  };
  struct LvlRange {
    static constexpr double LO = 0;
    static constexpr double HI = 1;
  };
  using TimeModifier = Base::ScaleModifier<TimeRange>;
  using LvlModifier = Base::ScaleModifier<LvlRange>;
  using PanModifier = Base::PanModifier;
  template <class M>
  using LfoParam = rezi::FullLfoParam<M, rezi::TimeUnit::UnitType_BEAT, Base::DefaultAmpModifier>;

  TapUnit() = default;
  ~TapUnit() override = default;
  TapUnit(const TapUnit&) = delete;
  TapUnit& operator=(const TapUnit&) = delete;

  void init(int index, rezi::PluginInternal& plugin);
  void tick(long nbr_spl, bool& len_changed_flag);
  void update(bool force_flag);
  void clear_buffers();
  void set_default_state();
  void set_sample_freq(float fs);
  void update_time();
  void set_max_len(long max_len);

  void notify(rezi::NotifierInterface& source) override;

  long get_len() const { return _len; }

private:
  friend class StereoTapDelay;

  void keep_as_previous();
  void keep_run_state();

  rezi::NotifiedInterface* _owner = nullptr;
  int _index = -1;
  rezi::TimeUnit* _time_unit = nullptr;
  LfoParam<TimeModifier> _time;
  LfoParam<LvlModifier> _lvl;
  LfoParam<PanModifier> _pan;
  float _time_sec = 0;
  float _cur_lvl = 0;
  float _cur_pan = 0;
  std::atomic<bool> _dirty{false};
  float _sample_freq = 44100;
  long _len = 0;
  long _max_len = 0;
  float _prev_lvl = 0;
  float _prev_pan = 0;
  long _prev_len = 0;
  // What process_block reads of the levels and pan, kept at each change of either: whether they
  // hold over the tick, and whether the tap then has nothing to add.
  bool _steady = true;
  bool _silent = true;
  dsp::StereoLevel _gains{0, 0, 0, 0};
  dsp::StereoLevel _run_gains{0, 0, 0, 0};
  dsp::StereoLevel _gain_steps{0, 0, 0, 0};
  double _len_step = 0;
  double _glide_len = 0;
};

class StereoTapDelay : public rezi::NotifiedInterface {
public:
  enum { NBR_TAPS = 4, TICK_LEN = 256, NBR_PARAM = NBR_TAPS * TapUnit::NBR_PARAM };
  struct StereoSample {
    float _l;
    float _r;
  };

  StereoTapDelay() = default;
  ~StereoTapDelay() override = default;
  StereoTapDelay(const StereoTapDelay&) = delete;
  StereoTapDelay& operator=(const StereoTapDelay&) = delete;

  void init(rezi::PluginInternal& plugin);
  void set_sample_freq(float fs);
  void set_default_state();
  void clear_buffers();
  void update_time();
  void tick(long nbr_spl);
  // Replaces n frames of the two outputs (two distinct buffers) with the tap mix of n input frames.
  void process_block(float* const* out, const float* const* in, long nbr_spl);

  void notify(rezi::NotifierInterface& source) override;

  long get_max_len() const { return _max_len; }
  long get_ring_size() const { return _ring_size; }
  const TapUnit& use_tap(int t) const { return _tap_arr[t]; }

private:
  void update_buf_size();
  void silence_ring();
  void copy_block_to_buffer(const float* const* in, long nbr_spl);
  void process_block_st_ct(float* const* out, long nbr_spl, TapUnit& tap, bool cv_flag, bool mix_flag);
  void process_block_st_vt(float* const* out, long nbr_spl, TapUnit& tap, bool cv_flag, bool mix_flag);
  void process_block_st_cv_ct(float* const* out, long nbr_spl, long pos, const dsp::StereoLevel& g, bool mix_flag);
  void process_block_st_vv_ct(float* const* out, long nbr_spl, long pos, dsp::StereoLevel& g,
                              const dsp::StereoLevel& step, bool mix_flag);
  template <bool RAMP>
  void process_block_st_ct_seg(float* const* out, long nbr_spl, long pos, dsp::StereoLevel& g,
                               const dsp::StereoLevel& step, bool mix_flag);
  void process_block_st_vt_glide(float* const* out, long nbr_spl, TapUnit& tap, bool cv_flag, bool mix_flag);

  TapUnit _tap_arr[NBR_TAPS];
  std::vector<StereoSample> _ring;
  // What of the ring was written since the last clear (a clear then costs nothing).
  dsp::RingFreshness _fresh;
  long _max_len = 0;
  long _ring_size = 0;
  long _mask = 0;
  long _write_pos = 0;
  float _sample_freq = 44100;
  long _frames_in_tick = 0;
};
