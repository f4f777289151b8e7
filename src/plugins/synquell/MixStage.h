#pragma once
// The 4 x 4 matrix from the synth buses "Bus1", "Bus2", "Sub" and "RM" (buffers 3 to 6) to the
// band inputs B1 to B4 (buffers 7 to 10). Gain changes ramp linearly over 64 samples; the Sub
// and RM rows are skipped while silent, which the synth core learns through is_using_sub.

#include "BusArr.h"
#include "FbtParamSlot.h"
#include "VuRmsDetector.h"
#include "dsp/StereoLevel.h"
#include "rezi/NotificationFlag.h"

#include <cstdint>

class MixStage {
public:
  static constexpr int NBR_BUSES = 4;
  static constexpr int NBR_BANDS = 4;
  static constexpr int NBR_CELLS = NBR_BUSES * NBR_BANDS;
  static constexpr std::int64_t RAMP_LEN = 64;

  explicit MixStage(BusArr& bus_arr);
  virtual ~MixStage() = default;

  // Without a plug-in: the sixteen gains are plain values.
  int init();
  // Creates and registers the sixteen cells, Bus1-B1 to RM-B4, with their modulation.
  int init(rezi::PluginInternal& plugin, rezi::ModChannel& channel);
  void set_sample_freq(float fs);
  void set_default_state();
  void clear_buffers();
  static double get_default_vol(int bus, int band);
  void tick(int nbr_spl);
  void update_time();
  void update_params(bool force);
  void compute_params_steps();
  bool check_sub_activity() const;
  bool is_using_sub() const { return _using_sub_flag; }
  void process_block_pre(long nbr_spl);
  void process_block(long nbr_spl);
  void process_block_vv(long nbr_spl, long len);
  void process_block_cv(long nbr_spl);
  void process_detection(long nbr_spl);
  void activate_rms_detection(bool flag);
  // 0 for a bus outside 0..3.
  float get_rms_val_input(int bus) const;
  void save_params();
  void init_morphing();
  void restore() {}

  // Current value of cell k = 4 * bus + band: the parameter's value v (0..1), whose gain is
  // (100^v - 1) / 99. Raises the change flag.
  void set_gain_val(int k, double v);
  double get_target(int k) const { return _target_arr[k]; }
  bool is_ramping() const { return _ramp_flag; }

private:
  typedef void (*MatV)(float*, float*, const float*, const float*, long, const dsp::StereoLevel&);
  typedef void (*MatVlr)(float*, float*, const float*, const float*, long,
                         const dsp::StereoLevel&, const dsp::StereoLevel&);
  struct Kernels {
    MatV _copy_v;
    MatV _mix_v;
    MatVlr _copy_vlrauto;
    MatVlr _mix_vlrauto;
  };
  static const Kernels& use_kernels();
  // Creates cell k's parameter and binds it.
  void bind_cell(rezi::PluginInternal& plugin, rezi::ModChannel& channel, int k);
  static dsp::StereoLevel make_level(const float g_arr[NBR_CELLS], int out_pair, int in_pair);
  // The table's copy_mat_2_2_v from the pair s1, s2 with m, then its mix_mat_2_2_v from the pair
  // s3, s4 with k, in one pass: each output sample the same sums, added in the same order.
  static void copy_mix_mat_4_2_v(float* d1, float* d2, const float* s1, const float* s2, const float* s3,
                                 const float* s4, long n, const dsp::StereoLevel& m, const dsp::StereoLevel& k);

  BusArr& _bus_arr;
  // Raised by whatever gives a resting cell something to do; a resting cell is passed over
  // until then. Outlives the cells.
  rezi::ParamWake _wake;
  FbtParamSlot<ParModAdditive<1, 2> > _gain_param_arr[NBR_CELLS];
  double _target_arr[NBR_CELLS] = {};
  double _prev_arr[NBR_CELLS] = {};
  double _step_arr[NBR_CELLS] = {};
  bool _ramp_flag = false;
  std::int64_t _ramp_pos = 0;
  rezi::NotificationFlag _param_change_flag;
  bool _using_sub_flag = true;
  float _sub_change = 0;
  float* _in_ptr_arr[NBR_BUSES] = {};
  float* _out_ptr_arr[NBR_BANDS] = {};
  VuRmsDetector _vu_in_arr[NBR_BUSES];
};
