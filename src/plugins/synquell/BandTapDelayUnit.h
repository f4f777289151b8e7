#pragma once
// First stage of one band: records the band's input into its delay memory and writes it,
// delayed by a tempo-based time and high-passed at 5 Hz, into the work buffer. A delay change
// moves to the new delay within 256 frames, gliding the read position or, for large jumps,
// cross-fading two read taps.

#include "BusArr.h"
#include "BandUnitTick.h"
#include "FbtParamSlot.h"
#include "TapDlyMem.h"
#include "dsp/Shelf.h"
#include "rezi/NotificationFlag.h"

namespace rezi {
class ModChannel;
class TimeUnit;
}
class BandsLinkStage;
class BandsPathStage;

// Told when a band's delay time is set, on whichever thread sets it.
class DelaySetListener {
public:
  virtual void on_delay_set() = 0;

protected:
  ~DelaySetListener() = default;
};

class BandTapDelayUnit : public rezi::NotifierInterface, public BandUnitTick<BandTapDelayUnit> {
public:
  static constexpr long TRANSITION_LEN = 256;
  static constexpr float MAX_DLY_TIME = 4.0f;
  // Room kept between the longest delay and the memory size: a cross-fade's outgoing tap may
  // run 512 frames further back, and a block is written before it is read.
  static constexpr long MEM_MARGIN = 1024;
  static float _xfade_arr[TRANSITION_LEN];
  static bool _xfade_built_flag;

  // The delay's modulation law: the base delay in beats scaled by one plus the modulation,
  // within 0..4 beats.
  class TimeModModifier : public ParModBase {
  public:
    double compute(float base, float lfo, float env, float midi) const;
  };

  BandTapDelayUnit();
  ~BandTapDelayUnit() override = default;

  // Without a plug-in: the delay time is a plain value.
  int init(BusArr& bus_arr, BandsLinkStage& link, BandsPathStage& path, rezi::TimeUnit& tu,
           int band);
  // Creates and registers the delay time with its modulation; the time unit is the plug-in's.
  int init(rezi::PluginInternal& plugin, BusArr& bus_arr, BandsLinkStage& link,
           BandsPathStage& path, rezi::ModChannel& channel, int band);
  void set_delay_set_listener(DelaySetListener& l) { _delay_set_listener = &l; }
  void set_sample_freq(float fs);
  // The delay's own value is above 0 (its parameter's, once bound).
  bool is_delay_set() const;
  // Not on the audio thread: makes the ring for the longest delay.
  void make_full_mem() { _mem.make_full(); }
  bool is_full_mem_wanted() const { return _mem.is_full_wanted() && !_mem.has_full(); }
  void set_default_state();
  void clear_buffers();
  void update_time();
  void update_params(bool force);
  bool tick_params(long len);
  void tick_state(long len);
  void set_wake(rezi::ParamWake& wake);
  void process_block(long len);
  // What process_block does but the output high-pass (use_hpf, run on the returned block).
  // With block, the delay's output goes there (len frames) instead of the work buffer.
  float* read_block(long len, float* block = nullptr);
  // read_block into block, except that a steady delay of no frames on a band without a serial
  // input leaves block alone: its output is then the band's input, whose frames are returned
  // (block otherwise).
  const float* read_block_or_input(long len, float* block);
  dsp::OnePole& use_hpf() { return _hpf.use_filter(); }
  void process_input(long pos, long len);
  void process_input_only(long len);
  float get_cur_delay_time() const;
  void activate_rms_detection(bool flag) { _mem.activate_rms_detection(flag); }
  float get_rms_val() const { return _mem.use_meter().get_val(); }
  rezi::NotificationFlag& use_delay_link_notification() { return _update_flag; }
  void restore() {}

  // Current value of the delay-time parameter in beats (0..4); raises the update flag.
  void set_delay_beats_val(double beats);
  double get_target_delay() const { return _target_delay; }
  bool is_transition_running() const { return _transition_flag; }
  const TapDlyMem& use_mem() const { return _mem; }
  long get_pos() const { return _pos; }
  void set_pos(long pos) { _pos = pos; }

  static void build_xfade_arr();

private:
  void init_common(BusArr& bus_arr, BandsLinkStage& link, BandsPathStage& path, rezi::TimeUnit& tu, int band);
  double compute_delay();
  // Previous delay and step from the current ones, the target from the parameter; a change
  // starts a transition.
  void take_new_delay();
  // The n frames from the block's frame pos on, into out.
  void read_constant(float* out, long pos, long n);
  void read_variable(float* out, long pos, long n, long j0);

  DelaySetListener* _delay_set_listener = nullptr;
  int _band = -1;
  rezi::TimeUnit* _time_unit_ptr = nullptr;
  FbtParamSlot<TimeModModifier> _delay_time;
  rezi::NotificationFlag _update_flag;
  BusArr* _bus_arr_ptr = nullptr;
  BandsLinkStage* _link_ptr = nullptr;
  BandsPathStage* _path_ptr = nullptr;
  TapDlyMem _mem;
  dsp::Shelf _hpf;
  float _sample_freq = 0;
  double _target_delay = 0;
  double _prev_delay = 0;
  double _step = 0;
  double _prev_step = 0;
  long _pos = 0;
  bool _transition_flag = false;
  long _transition_pos = 0;
};
