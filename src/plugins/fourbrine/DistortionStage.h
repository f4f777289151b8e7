#pragma once
// The third stage of every band: the band's distortion unit (type, level and density feeding a
// kernel per channel), run in place on the band's working buffers, and the band's output meters
// for the editor.

#include <array>
#include <atomic>

#include "dsp/EnvFollowerPeakBlock.h"
#include "dsp/RmsDetector.h"
#include "fourbrine/BufMgr.h"
#include "fourbrine/DistoUnitDsp.h"
#include "fourbrine/FullFourbParamBase.h"
#include "fourbrine/WakeRaisingFlag.h"
#include "rezi/NotificationFlag.h"

namespace rezi {
class PluginInternal;
}

namespace fourbrine {

// One band's distortion: its three values and a kernel per channel. The values come from the
// band's modulated type, level and density through set_values; the next tick hands changed ones
// to the kernels, the right kernel only when processing is stereo.
class DistoUnit : public rezi::NotifiedInterface {
public:
  static constexpr float SMOOTHING_TIME = 0.05f;

  // The modifier of the three values: base + half the modulation sum (the LFO, ADSR and four
  // times the envelope-follower terms), clamped to the range; a NaN gives the low end.
  class DistoModifier {
  public:
    static double apply(float base, float mod_sum, double val_min, double val_max);
  };
  using DistoTypeModifier = DistoModifier;
  using DistoLevelModifier = DistoModifier;
  using DistoDensityModifier = DistoModifier;

  DistoUnit() = default;
  ~DistoUnit() override = default;
  DistoUnit(const DistoUnit&) = delete;
  DistoUnit& operator=(const DistoUnit&) = delete;

  void init(int band) { _band = band; }
  // The stage's wake, raised after anything that gives the unit something to do at its next
  // tick (its values' group and their change flag wake it in turn); at set-up, before the
  // stage's first tick.
  void join_stage(rezi::ParamWake& stage_wake) {
    _stage_wake = &stage_wake;
    _param_group.set_parent(&stage_wake);
    _values_changed.set_wake(&stage_wake);
  }
  // Registers the band's " Dist Type", " Dist Lvl" and " Dist Fat" values (15 parameters each,
  // in that order), whose results the unit then takes at each tick.
  void init(rezi::PluginInternal& plugin, int band, rezi::ModChannelContainerInterface& ef_channels,
            rezi::ModChannelContainerInterface& event_channels);
  int get_band() const { return _band; }
  void set_sample_freq(float fs);
  void clear_buffers();
  void set_default_state();
  void update_time();
  void restore() {}
  void set_values(float type, float level, float density);
  // Once per sub-block, from the stage's tick alone (its body is inlined there). Tells whether
  // the unit has something to do at the next tick without a raise of the stage's wake or a
  // change of stereo_flag.
  bool tick(long nbr_spl, bool stereo_flag);
  bool is_stereo_ticked() const { return _stereo_flag; }
  void process_block_mono(float* l_ptr, long nbr_spl) { _dsp_l.process_block(l_ptr, nbr_spl); }
  void process_block_stereo(float* l_ptr, float* r_ptr, long nbr_spl);
  // process_block_stereo on what a stereo pair of filter sections makes of the block, as
  // DistoUnitDsp::process_block_pair_filtered gives it (false when a filtered sample is not
  // finite), for a unit whose channels are both driven or both bypassed (is_stereo_of_one_mode).
  // With mono_ptr, the mono mix and the finiteness of the output as DistoUnitDsp gives them.
  bool process_block_stereo_filtered(float* l_ptr, float* r_ptr, long nbr_spl, dsp::BiquadTpt* const f[2],
                                     const float gain[2], float* mono_ptr = nullptr, bool* out_finite = nullptr) {
    return DistoUnitDsp::process_block_pair_filtered(_lanes, _dsp_l, l_ptr, _dsp_r, r_ptr, nbr_spl, f, gain, mono_ptr,
                                                     out_finite);
  }
  bool is_stereo_of_one_mode() const { return DistoUnitDsp::is_pair_of_one_mode(_dsp_l, _dsp_r); }
  // What DistoUnitDsp::process_block_pairs takes of two stereo bands' units a and b (a's
  // channels on its first two buffers, b's on the other two), each as process_block_stereo
  // gives it: the four kernels, a's left and right then b's, and the two units' lanes, which
  // keep each pair's recursions between such blocks.
  static void refer_pairs(DistoUnit& a, DistoUnit& b, DistoUnitDsp* unit[4], DistoUnitDsp::Lanes* pair_lanes[2]) {
    unit[0] = &a._dsp_l;
    unit[1] = &a._dsp_r;
    unit[2] = &b._dsp_l;
    unit[3] = &b._dsp_r;
    pair_lanes[0] = &a._lanes;
    pair_lanes[1] = &b._lanes;
  }
  void notify(rezi::NotifierInterface& /*source*/) override { mark_changed(); }

  const DistoUnitDsp& use_dsp(int chn) const { return (chn == 0) ? _dsp_l : _dsp_r; }
  FullFourbParam<DistoTypeModifier>& use_type_param() { return _type_param; }
  FullFourbParam<DistoLevelModifier>& use_level_param() { return _level_param; }
  FullFourbParam<DistoDensityModifier>& use_density_param() { return _density_param; }

private:
  void mark_changed() {
    _changed_flag = true;
    if (_stage_wake != nullptr) _stage_wake->raise();
  }

  bool _bound_flag = false;
  rezi::ParamWake* _stage_wake = nullptr;
  // The values' group wake (see tick_group); before them, so that it outlives them.
  rezi::ParamWake _param_group;
  FullFourbParam<DistoLevelModifier> _level_param;
  FullFourbParam<DistoTypeModifier> _type_param;
  FullFourbParam<DistoDensityModifier> _density_param;
  // Raised by the three values, on any thread, a value's after its wake; it raises the stage's
  // wake in turn. Taken at the next tick.
  WakeRaisingFlag _values_changed;

  int _band = -1;
  float _type = 0;
  float _level = 0;
  float _density = 0;
  bool _changed_flag = false;
  // The kernels' old values are their current ones: nothing updated them since they were saved.
  bool _old_saved_flag = false;
  // The processing was stereo at the last tick. The right kernel rests through mono ticks;
  // back in stereo both kernels take the current values.
  bool _stereo_flag = true;
  DistoUnitDsp _dsp_l;
  DistoUnitDsp _dsp_r;
  // The two channels' recursions between stereo blocks.
  DistoUnitDsp::Lanes _lanes;
};

class DistortionStage {
public:
  enum { NBR_BANDS = 4 };
  static constexpr float METER_RELEASE_TIME = 0.25f;

  class MonoRmsBundle {
  public:
    MonoRmsBundle();
    virtual ~MonoRmsBundle() = default;
    dsp::RmsDetector _rms;
    dsp::EnvFollowerPeakBlock _peak;
    // Written by the audio thread, read by the editor.
    std::atomic<float> _meter_level{0};
  };

  class DistoBundle {
  public:
    virtual ~DistoBundle() = default;
    DistoUnit _unit;
    MonoRmsBundle _meter_l;
    MonoRmsBundle _meter_r;
  };

  DistortionStage() = default;
  virtual ~DistortionStage() = default;
  DistortionStage(const DistortionStage&) = delete;
  DistortionStage& operator=(const DistortionStage&) = delete;

  long init(BufMgr& buf_mgr, float* const* buf_ptr_arr);
  // The same, each unit registering its band's three values.
  long init(rezi::PluginInternal& plugin, BufMgr& buf_mgr, float* const* buf_ptr_arr,
            rezi::ModChannelContainerInterface& ef_channels, rezi::ModChannelContainerInterface& event_channels);
  void set_sample_freq(float fs);
  void clear_buffers();
  void set_default_state();
  void restore() {}
  void update_time();
  // Inline, for the engine's sub-block loop: while the units all rest, one look at the stage's
  // wake and the processing's stereo flag. A value raises its change flag after its wake, and
  // the flag raises the wake again: a flag raised after a pass took the value's wake is seen
  // at the next pass.
  void tick(long nbr_spl) {
    const bool stereo_flag = _buf_mgr_ptr->is_process_stereo();
    if (_rest_wake.begin_pass(1) == 0 && stereo_flag == _bundle_arr[0]._unit.is_stereo_ticked()) return;
    tick_units(nbr_spl, stereo_flag);
  }
  void process_pre(long /*nbr_spl*/) {}
  void process_post(long /*nbr_spl*/) {}
  void process_block(long nbr_spl, int band, bool stereo_flag);
  // process_block of a band that does not run (not STATE_RUN): only its meters, fed silence
  // while they are on. Inline, for the engine's band loop.
  void process_block_idle(long nbr_spl, int band) {
    if (_rms_detection_flag.load(std::memory_order_relaxed)) feed_idle_meters(band, nbr_spl);
  }
  // Bands band and band + 1 (neither reading the other), both running and stereo, each as
  // process_block gives it. The engine calls it only so, having looked at both bands' states.
  // Returns whether the four channels' output may hold a sample that is not a finite number.
  // Inline, for the engine's band loop: without the meters (the usual block) the pair's
  // kernels and lanes as the stage keeps them, the four buffers where the engine keeps them.
  bool process_block_pair(long nbr_spl, int band) {
    if (_rms_detection_flag.load(std::memory_order_relaxed)) return process_block_pair_metered(nbr_spl, band);
    const PairRefs& p = _pair_refs_arr[size_t(band / 2)];
    return DistoUnitDsp::process_block_pairs(*p.quad, p.pair_lanes, p.unit, _buf_ptr_arr + 2 + 2 * band, nbr_spl);
  }
  // Whether process_block_filtered can take the band: running and stereo, its channels both
  // driven or both bypassed. Inline, as process_block_filtered, in the engine's band loop.
  bool can_process_filtered(int band, bool stereo_flag) const {
    return stereo_flag && _buf_mgr_ptr->use_band_connection(band)._state == BufMgr::STATE_RUN &&
           _bundle_arr[size_t(band)]._unit.is_stereo_of_one_mode();
  }
  // process_block on what the band's stereo pair of filter sections makes of its buffers
  // (DistoUnit::process_block_stereo_filtered); false, the distortion and meters as they were,
  // when a filtered sample is not finite. After a true return, mono_ptr holds the band's
  // (left + right) * 0.5 and out_finite whether its output is all finite.
  bool process_block_filtered(long nbr_spl, int band, dsp::BiquadTpt* const f[2], const float gain[2],
                              float* mono_ptr, bool& out_finite) {
    DistoBundle& bundle = _bundle_arr[size_t(band)];
    float* l_ptr = _buf_ptr_arr[2 + 2 * band];
    float* r_ptr = _buf_ptr_arr[3 + 2 * band];
    if (!bundle._unit.process_block_stereo_filtered(l_ptr, r_ptr, nbr_spl, f, gain, mono_ptr, &out_finite)) {
      return false;
    }
    if (_rms_detection_flag.load(std::memory_order_relaxed)) feed_meters(bundle, l_ptr, r_ptr, nbr_spl);
    return true;
  }
  // Any thread: the editor switches the meters on while it is open.
  void activate_rms_detection(bool active_flag) { _rms_detection_flag.store(active_flag, std::memory_order_relaxed); }
  // The band's meter (channel 0 left or mono, 1 right); 0 for a band or channel out of range.
  float get_meter_level(int band, int chn) const;

  DistoUnit& use_unit(int band) { return _bundle_arr[size_t(band)]._unit; }

private:
  // The kernels and lanes of bands 1 and 2, or 3 and 4, as process_block_pair hands them over;
  // set by init.
  struct PairRefs {
    DistoUnitDsp* unit[4];
    DistoUnitDsp::Lanes* pair_lanes[2];
    DistoUnitDsp::Lanes* quad;
  };

  // process_block_pair with the meters on (an open editor's), out of the usual block's way.
  [[gnu::cold]] bool process_block_pair_metered(long nbr_spl, int band);
  // The pass of tick over the four units, after its begin_pass.
  void tick_units(long nbr_spl, bool stereo_flag);
  void feed_meter(MonoRmsBundle& meter, const float* buf_ptr, long nbr_spl);
  // Both meters of a band that does not run, fed silence.
  void feed_idle_meters(int band, long nbr_spl);
  // The meters of a stereo band after its block.
  void feed_meters(DistoBundle& bundle, const float* l_ptr, const float* r_ptr, long nbr_spl);

  // Raised after anything that gives a unit something to do (through the units' value groups
  // and their values' change flags too): while it was not, a tick passes over the four units at
  // once.
  rezi::ParamWake _rest_wake;
  std::array<DistoBundle, NBR_BANDS> _bundle_arr;
  // The recursions of bands 1 and 2, and of bands 3 and 4, between paired blocks.
  std::array<DistoUnitDsp::Lanes, NBR_BANDS / 2> _quad_lanes_arr;
  std::array<PairRefs, NBR_BANDS / 2> _pair_refs_arr{};
  std::atomic<bool> _rms_detection_flag{false};
  float* const* _buf_ptr_arr = nullptr;
  BufMgr* _buf_mgr_ptr = nullptr;
};

}  // namespace fourbrine
