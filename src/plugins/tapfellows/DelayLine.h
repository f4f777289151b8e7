#pragma once
// One delay line of the tap delay: a circular buffer that the final mixer feeds and that hands
// back, chunk by chunk, its delayed signal. A small change of the delay glides the read head
// over one control period; a larger one is cross-faded in place around the new read point.
// The line sends its level, pan and feedback to the mixer under its index.
//
// Threads: tick, get_biggest_process_len, get_line_ptr and process_feedback run on the audio
// thread; notify may come from any thread and only raises the update flag; init,
// set_sample_freq, set_default_state and clear_buffers run where the DSP object calls them,
// never beside processing.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "dsp/RingFreshness.h"
#include "rezi/FullLfoParam.h"
#include "rezi/HostBlockGuards.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PluginInternal.h"
#include "tapfellows/DelayLineParams.h"
#include "tapfellows/DistortionStage.h"
#include "tapfellows/FilterStage.h"
#include "tapfellows/ShelfStage.h"

class FinalMixer;

// What a delay line asks of the DSP object that owns it.
class DelayLineHost {
public:
  virtual ~DelayLineHost() = default;
  virtual bool get_dual_delay_flag() const = 0;
};

class DelayLine : public rezi::NotifiedInterface, public rezi::NotifierInterface {
public:
  enum {
    MAX_CHUNK = 256,
    PERIOD = 256,
    XFADE_LEN = 256,
    ZERO_AHEAD = 1024,  // how far past the steady read the stale line is zeroed while it fills
    NBR_OWN_PARAM = 13,
    NBR_PARAM = NBR_OWN_PARAM + FilterStage::NBR_PARAM + DistortionStage::NBR_PARAM + ShelfStage::NBR_PARAM
  };
  static constexpr float MAX_DLY_SEC = 4.0f;

  using Base = rezi::FullLfoParamBase;
  using PanModifier = Base::PanModifier;
  struct TimeRange {
    static constexpr double LO = ParamDlyTime::MIN_BEATS;
    static constexpr double HI = ParamDlyTime::MAX_BEATS;
  };
  using TimeModifier = Base::ScaleModifier<TimeRange>;
  using FdbkModifier = Base::HalfSwingModifier;
  template <class M>
  using LfoParam = rezi::FullLfoParam<M, rezi::TimeUnit::UnitType_BEAT, Base::DefaultAmpModifier>;

  DelayLine();
  ~DelayLine() override = default;
  DelayLine(const DelayLine&) = delete;
  DelayLine& operator=(const DelayLine&) = delete;

  void init(int index, rezi::PluginInternal& plugin, DelayLineHost& host, FinalMixer& mixer);
  void set_default_state();
  void set_sample_freq(float fs);
  void clear_buffers();
  void update_time();
  void tick(long nbr_spl);
  long get_biggest_process_len() const { return get_biggest_process_len(MAX_CHUNK); }
  // The same, no longer than want (at most MAX_CHUNK): a caller's chunk in one limit.
  long get_biggest_process_len(long want) const;
  float* get_line_ptr() { return _line.data() + _write_pos; }
  const float* process_feedback(long nbr_spl);
  // Whether the line's read, its filter or shelf went to NaN or infinity since the last call
  // (what it gave out then was silence); the product then clears its state.
  // Written only when raised: the check after every chunk mostly finds it down.
  bool take_non_finite() {
    if (!_non_finite_flag) return false;
    _non_finite_flag = false;
    return true;
  }

  void notify(rezi::NotifierInterface& source) override;

  // For the tests and the editor.
  std::int64_t get_line_len() const { return _line_len; }
  std::int64_t get_dly_max() const { return _dly_max; }
  std::int64_t get_dly_target() const { return _dly_target; }
  std::int64_t get_dly_cur() const { return _dly_cur; }
  std::int64_t get_write_pos() const { return _write_pos; }
  static const float* use_xfade_arr();
  const FilterStage& use_filter() const { return _filter; }

private:
  void update_param();
  void update_buf_size();
  void delay_crossfade();
  void delay_crossfade_fwd();
  void delay_crossfade_bkwd();
  void read_block(long nbr_spl);
  // read_block while the delay time moves (a glide, or a crossfade for a jump): out of line,
  // so that the steady read's block loop is not compiled around it.
  void read_block_moving(long nbr_spl);
  // A chunk the distortion's finite path refused: silenced where it is not finite, then
  // distorted (out of line, as it is rare).
  void distort_non_finite(long nbr_spl);
  double default_pan() const;

  alignas(16) float _out_buf[MAX_CHUNK] = {};
  bool _non_finite_flag = false;
  FilterStage _filter;
  DistortionStage _disto;
  ShelfStage _shelf;
  ParamDlyLvl* _lvl_param = nullptr;
  LfoParam<PanModifier> _pan;
  LfoParam<TimeModifier> _time;
  LfoParam<FdbkModifier> _fdbk;
  std::vector<float> _line;
  // What of the line was written since the last clear (a clear then costs nothing), and the
  // stale span that the steady read zeroed last while the line fills.
  dsp::RingFreshness _fresh;
  dsp::RingFreshness::Zeroed _read_zeroed;
  std::int64_t _line_len = 0;
  std::int64_t _line_mask = -1;
  std::int64_t _write_pos = 0;
  std::atomic<bool> _update_flag{false};
  float _sample_freq = 44100;
  std::int64_t _dly_max = 0;
  std::int64_t _dly_target = PERIOD;
  std::int64_t _dly_cur = PERIOD;
  double _dly_step = 0;
  double _dly_frac = 0;
  int _index = -1;
  FinalMixer* _mixer = nullptr;
  DelayLineHost* _host = nullptr;
  rezi::TimeUnit* _time_unit = nullptr;
  bool _xfade_flag = false;
};

// Inline: asked for each piece of every control period.
inline long DelayLine::get_biggest_process_len(long want) const {
  const std::int64_t w = _write_pos;
  std::int64_t lim = _line_len - w;
  lim = std::min(lim, _line_len - ((w - _dly_target) & _line_mask));
  lim = std::min(lim, _dly_target);
  if (_dly_cur != _dly_target) {
    lim = std::min(lim, _line_len - ((w - _dly_cur) & _line_mask));
    lim = std::min(lim, _dly_cur);
  }
  return long(std::min(lim, std::int64_t(want)));
}

// Inline: the product's block loop runs it for each chunk, a host's short block being one chunk.
[[gnu::always_inline]] inline void DelayLine::read_block(long nbr_spl) {
  const std::int64_t pos = (_write_pos - _dly_target) & _line_mask;
  if (!_fresh.is_ready(_read_zeroed, pos, nbr_spl)) {
    _fresh.before_read_ahead(_line.data(), _read_zeroed, pos, nbr_spl, ZERO_AHEAD);
  }
  _filter.process_block(_out_buf, _line.data() + pos, nbr_spl);
}

[[gnu::always_inline]] inline const float* DelayLine::process_feedback(long nbr_spl) {
  // The caller writes the block's input at the write position once this returns.
  _fresh.before_write(_line.data(), _write_pos, nbr_spl);
  if (_dly_cur == _dly_target) {
    read_block(nbr_spl);
  } else {
    read_block_moving(nbr_spl);
  }
  // A NaN or an infinity would stay in the filter, and the distortion would make it silence:
  // the line's output is checked before the distortion and after the shelf. Before, the
  // distortion's input level tells a finite block (nearly every one) at no cost of its own; a
  // block it does not take is looked at sample by sample and, holding a NaN or an infinity,
  // goes to the distortion as silence.
  float* const out[1] = {_out_buf};
  if (!_disto.process_finite_block(_out_buf, nbr_spl)) distort_non_finite(nbr_spl);
  _shelf.process_block(_out_buf, nbr_spl);
  if (rezi::silence_non_finite_in(out, 1, nbr_spl)) _non_finite_flag = true;
  _write_pos = (_write_pos + nbr_spl) & _line_mask;
  return _out_buf;
}
