#pragma once
// The instrument's four-band effect: links and routing, the four bands in order, the master
// volume with 256-sample fades, the output limiter and the output analysis for the editor.

#include "BandStage.h"
#include "BandsLinkStage.h"
#include "BandsPathStage.h"
#include "BusArr.h"
#include "FbtParamSlot.h"
#include "OutputLimiter.h"
#include "dsp/ClipDetector.h"
#include "dsp/EnvFollowerPeak.h"
#include "rezi/NotificationFlag.h"
#include "zolt/sys/CreatorThread.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace rezi {
class FreqUnit;
class ModChannel;
class TimeUnit;
}

class Effect : public DelaySetListener {
public:
  static constexpr int NBR_BANDS = 4;
  static constexpr std::int64_t VOL_FADE_LEN = 256;
  static constexpr double DEFAULT_MASTER_VOL = 0.5;
  // Bound of the output (+60 dBFS). Every gain of the chain at its top (the VCA, the mix
  // matrix, a band filter's resonance compensation, the band gains and the master volume, each
  // within its range) multiplies to far more; no setting anyone plays comes near it, so what
  // reaches it is a runaway, held here instead of going out at any level.
  static constexpr float OUTPUT_CEILING = 1024.0f;

  Effect(BusArr& bus_arr, rezi::TimeUnit& time_unit);
  virtual ~Effect() = default;

  // Without a plug-in: every parameter is a plain value.
  int init();
  // Registers, in this order, the master volume and the limiter amount, the link stage's,
  // the path stage's and the four bands' parameters; the time unit given at construction
  // should be the plug-in's.
  int init(rezi::PluginInternal& plugin, rezi::ModChannel& channel, rezi::FreqUnit& freq_unit);
  void set_sample_freq(float fs);
  // Not on the audio thread: makes the rings for the longest delay of the bands whose delay is
  // set (band 1's, which linked bands follow, for all four) or whose render asked for one.
  void make_delay_rings();
  // The instance's main thread and the audio thread's marker: a delay set on the main thread
  // outside a render makes its rings at once; set on another thread, it asks for them.
  void set_threads(const zolt::sys::CreatorThread& main, const zolt::sys::RenderingThread& rendering) {
    _main_ptr = &main;
    _rendering_ptr = &rendering;
  }
  void on_delay_set() override;
  void set_default_state();
  void clear_buffers();
  void update_time();
  void update_params(bool force);
  void tick(long nbr_spl);
  void process_block_stereo(long nbr_spl);
  void process_block_mono(long nbr_spl);
  void process_final_vol_stereo(long nbr_spl);
  void process_final_vol_mono(long nbr_spl);
  static void subprocess_final_vol_stereo_vv(float* l, float* r, long n, float beg, float step);
  static void subprocess_final_vol_mono_vv(float* buf, long n, float beg, float step);
  static void subprocess_final_vol_stereo_cv(float* l, float* r, long n, float gain);
  static void subprocess_final_vol_mono_cv(float* buf, long n, float gain);
  static void bound_output(float* buf, long n);
  // Both in one pass: buf times gain, then bounded.
  static void scale_bound_output(float* buf, long n, float gain);
  void process_signal_analysis_stereo(long nbr_spl);
  void process_signal_analysis_mono(long nbr_spl);
  void save_params() { _vol_cur = _vol_target; }
  void init_fade();
  void restore() {}

  // Editor side: meters and the clip flag. Accessors answer 0 outside their channel or band.
  void activate_signal_detection(bool flag) { activate_signal_detection(flag, flag); }
  // The output and band-output detectors; the bands' input detectors (their tap delays) only
  // where an editor's meters read them.
  void activate_signal_detection(bool flag, bool band_input_flag);
  dsp::ClipDetector& use_clip_detector() { return _clip_detector; }
  const dsp::ClipDetector& use_clip_detector() const { return _clip_detector; }
  float get_peak_out_val(int chn) const;
  float get_rms_band_val_input(int band) const;
  float get_rms_band_val_output(int band) const;

  // Current values of the effect's own parameters: master gain 0..10, limiter amount 0..1.
  void set_master_vol_val(double gain);
  void set_limiter_amount_val(double amount);
  const OutputLimiter& use_limiter() const { return _limiter; }

  BandsLinkStage& use_link_stage() { return _link_stage; }
  BandsPathStage& use_path_stage() { return _path_stage; }
  BandStage& use_band(int band) { return _band_arr[band]; }

private:
  template <bool STEREO>
  void process_block(long nbr_spl);
  // With no band feeding another, each band on a block of its own in place of the work buffer:
  // every band's delay first, then the delays' high-passes, the filters and the distortions of
  // the bands together, then the rest of each band in band order.
  template <bool STEREO>
  void process_bands_side_by_side(long nbr_spl);
  // With bound_flag, a steady volume without the limiter bounds the output too (true then).
  template <bool STEREO>
  bool process_final_vol(long nbr_spl, bool bound_flag);

  BusArr& _bus_arr;
  rezi::TimeUnit& _time_unit;
  FbtPlainParamSlot _master_vol;
  FbtPlainParamSlot _limiter_amount;
  rezi::NotificationFlag _vol_change_flag;
  rezi::NotificationFlag _limiter_change_flag;
  // Raised by whatever gives a resting band or link parameter something to do; a band (the
  // link stage) whose parameters rest is passed over until then. Outlives the parameters.
  rezi::ParamWake _wake;
  BandsLinkStage _link_stage;
  BandsPathStage _path_stage;
  BandStage _band_arr[NBR_BANDS];
  std::mutex _ring_mutex;  // the delay rings are made by one thread at a time
  const zolt::sys::CreatorThread* _main_ptr = nullptr;
  const zolt::sys::RenderingThread* _rendering_ptr = nullptr;
  dsp::ClipDetector _clip_detector;
  std::atomic<bool> _peak_active_flag{false};
  dsp::EnvFollowerPeak _peak_env_arr[2];
  std::atomic<float> _peak_out_arr[2] = {0.0f, 0.0f};
  OutputLimiter _limiter;
  std::int64_t _vol_fade_remain = 0;
  float _vol_target = 0;
  float _vol_cur = 0;
  alignas(16) float _band_copy_arr[NBR_BANDS][128];  // the bands' own blocks, a bus row each
};
