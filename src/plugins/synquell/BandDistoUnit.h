#pragma once

// Distortion of one band, in place on its work buffer: a blend of an overdrive (soft
// arctangent clipper) and a puncher (sine wave-folder) by the distortion type, driven harder
// as the level rises with its output gain compensated, a fixed 10 Hz high-pass, then the
// output level drawn back towards the input level by (1 - density).

#include "BusArr.h"
#include "BandUnitTick.h"
#include "FbtParamSlot.h"
#include "dsp/Filter2p.h"
#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/InterpFncPeriodic.h"
#include "dsp/RmsDetector.h"
#include "rezi/NotificationFlag.h"

#include <atomic>
#include <cmath>
#include <numbers>

class BandsPathStage;

class BandDistoUnit : public rezi::NotifiedInterface, public BandUnitTick<BandDistoUnit> {
public:
  class BoostFnc {
  public:
    double operator()(double x) const {
      return (2 / std::numbers::pi) * std::atan(std::numbers::pi * x * 0.5);
    }
  };
  // One period over the phase 0..1 (the table's positions are sixteenths of it).
  class PunchFnc {
  public:
    double operator()(double u) const { return std::sin(2 * std::numbers::pi * u); }
  };
  typedef dsp::InterpFncFiniteAsym<-16, 16, BoostFnc> BoostTable;
  typedef dsp::InterpFncPeriodic<4, PunchFnc> PunchTable;

  BandDistoUnit();
  ~BandDistoUnit() override = default;

  static constexpr float SMOOTHING_TIME = 0.05f;

  // Without a plug-in: the parameters are plain values.
  int init(BusArr& bus_arr, BandsPathStage& path, int band);
  // Creates and registers the type, level and density with their modulation.
  int init(rezi::PluginInternal& plugin, BusArr& bus_arr, BandsPathStage& path,
           rezi::ModChannel& channel, int band);
  void set_sample_freq(float fs);
  void set_default_state();
  void clear_buffers();
  void update_time();
  bool tick_params(long len);
  void tick_state(long len);
  void set_wake(rezi::ParamWake& wake);
  void process_block(long len);
  // What process_block does to each unit's work block, done to a copy of it (the copies
  // distinct): the units that do not shape run their detectors and high-passes side by side.
  static void process_block_copies(BandDistoUnit* const unit[], int nbr_units, float* const buf[], long len);
  // Any thread that sets one of the parameters; the audio thread takes the flag at its tick.
  void notify(rezi::NotifierInterface& /*src*/) override { _update_flag.store(true, std::memory_order_release); }
  float get_disto_threshold() const { return 0.005f; }
  void restore() {}

  // Current values of the unit's parameters (type 0..1, level 0..1, density 0..1).
  void set_type_val(float t);
  void set_level_val(float l);
  void set_density_val(float d);
  float get_post_gain() const { return _post_gain; }

  // The two shapers' values for one driven sample (u = input times pre-gain), defined for
  // every input.
  static float eval_boost(float u) { return BoostTable::eval(u); }
  static float eval_punch(float u);

private:
  enum Shaper { Shaper_OD, Shaper_PU, Shaper_MIX };

  struct ShaperGains {
    float _pre_gain = 0.25f;
    float _prev_pre_gain = 0.25f;
    float _mix_gain = 4.0f;
    float _prev_mix_gain = 4.0f;  // also the fading-out gain while the level changes
    float _fade_out_step = 0;
    float _fade_in_gain = 0;
    float _fade_in_step = 0;
  };

  template <bool OD, bool PU, bool FADE>
  void shape(float* buf, long len);
  void apply_post_gain(float* buf, long len, float p, float q);
  // Level below the threshold in this block and the one before: the signal only goes through
  // the high-pass.
  bool is_shaping() const;
  // process_block on the given block, its position left alone.
  void process_buf(float* buf, long len);
  // The output gain from the detectors' levels, applied to the block.
  void finish_block(float* buf, long len, float rms_in, float rms_out);

  int _band = -1;
  FbtParamSlot<ParModAdditive<1, 1> > _level_param;
  FbtParamSlot<ParModAdditive<1, 1> > _type_param;
  FbtParamSlot<ParModAdditive<1, 1> > _density_param;
  std::atomic<bool> _update_flag{false};  // raised by parameters from any thread
  BusArr* _bus_arr_ptr = nullptr;
  BandsPathStage* _path_ptr = nullptr;
  dsp::RmsDetector _det_in;
  dsp::RmsDetector _det_out;
  dsp::Filter2p _hpf;
  float _max_out_lvl = 2.0f;
  float _type = 0;
  float _density = 0;
  float _prev_type = 0;
  float _level = 0;
  float _prev_level = 0;
  ShaperGains _od;
  ShaperGains _pu;
  float _post_gain = 1.0f;
  float _prev_post_gain = 1.0f;
  long _pos = 0;
};
