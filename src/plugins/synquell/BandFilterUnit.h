#pragma once
// Filter of one band, in place on its work buffer through a dual filter module, which
// cross-fades type changes. With the cutoff link on, the cutoff follows band 1's.

#include "BusArr.h"
#include "BandUnitTick.h"
#include "FbtParamSlot.h"
#include "fb_lib/DualFilterModule.h"
#include "fb_lib/FilterModule.h"
#include "rezi/NotificationFlag.h"

namespace dsp {
class OnePole;
}
namespace rezi {
class FreqUnit;
class ModChannel;
}
class BandsLinkStage;
class BandsPathStage;

class BandFilterUnit : public rezi::NotifierInterface, public BandUnitTick<BandFilterUnit> {
public:
  static constexpr long MAX_BLOCK_LEN = 64;
  static constexpr double DEFAULT_TYPE = 4;
  static constexpr double DEFAULT_CUTOFF = 20480;
  static constexpr double DEFAULT_RESO = 0.25;
  static constexpr double DEFAULT_FATNESS = 0.5;

  static constexpr float SMOOTHING_TIME = 0.05f;

  BandFilterUnit();
  ~BandFilterUnit() override = default;

  // Without a plug-in: the parameters are plain values.
  int init(BusArr& bus_arr, BandsLinkStage& link, BandsPathStage& path, int band);
  // Creates and registers the type, then the cutoff, fatness and resonance with their
  // modulation.
  int init(rezi::PluginInternal& plugin, BusArr& bus_arr, BandsLinkStage& link,
           BandsPathStage& path, rezi::ModChannel& channel, rezi::FreqUnit& freq_unit, int band);
  void set_sample_freq(float fs);
  void set_default_state();
  void clear_buffers();
  void update_time();
  bool tick_params(long len);
  void tick_state(long len);
  void set_wake(rezi::ParamWake& wake);
  void update_params(bool force);
  void process_block(long len);
  // The block of the band's work buffer that process_block filters.
  float* use_work_block();
  // What process_block does to each unit's work block, done to a copy of it (the copies
  // distinct): the units whose filter is of an "STD" type and steady run side by side as
  // SIMD lanes, the others one by one. With pre, each copy first goes through its one-pole
  // pre[k] (as OnePole::process_block_lanes gives it), in the filters' pass when it can. With
  // src too, copy k's frames are first read from src[k] (which may be buf[k]).
  static void process_block_copies(BandFilterUnit* const unit[], int nbr_units, float* const buf[], long len,
                                   dsp::OnePole* const pre[] = nullptr, const float* const src[] = nullptr);
  float get_cur_freq_val() const { return float(_cutoff.get_val()); }
  rezi::NotificationFlag& use_freq_link_notification() { return _update_flag; }
  void restore() {}

  // Current values of the parameters: type (real value, 0..29), cutoff in Hz, resonance and
  // fatness 0..1. Each raises the update flag.
  void set_type_val(double t);
  void set_cutoff_val(double f);
  void set_reso_val(double r);
  void set_fatness_val(double a);

  fb_lib::DualFilterModule<fb_lib::FilterModule>& use_filter() { return _filter; }

private:
  int _band = -1;
  FbtParamSlot<ParModMulExp<100, 12> > _cutoff;
  FbtParamSlot<ParModAdditive<1, 1> > _reso;
  FbtParamSlot<ParModAdditive<1, 1> > _fatness;
  FbtPlainParamSlot _type;
  rezi::NotificationFlag _update_flag;
  BusArr* _bus_arr_ptr = nullptr;
  BandsLinkStage* _link_ptr = nullptr;
  BandsPathStage* _path_ptr = nullptr;
  fb_lib::DualFilterModule<fb_lib::FilterModule> _filter;
  long _pos = 0;
};
