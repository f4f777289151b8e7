#pragma once
// The frequency shifter's DSP object. Every frequency of the input moves by the same number of
// hertz: "Amount" (with its own LFO) plus "Env amnt" times the input's envelope level. A
// tempo-aware delay either holds the shifter in its feedback loop ("Feedback") or runs in
// series with it ("Direct"), and a dry/wet mix blends the result with the input.
//
// Host blocks are cut into sub-blocks of at most 256 frames, never longer than the delay, so a
// sub-block reads only what earlier sub-blocks wrote; parameter changes are taken at each
// sub-block start. Rings and everything that allocates are sized on the main thread.

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "dsp/BiquadTpt.h"
#include "dsp/EnvFollowerRms.h"
#include "dsp/Filter2p.h"
#include "dsp/OscSinCosEuler.h"
#include "dsp/Phase90Iir.h"
#include "dsp/RingFreshness.h"
#include "dsp/RmsDetector.h"
#include "dsp/RmsDetectorLanes.h"
#include "rezi/DspInterface.h"
#include "rezi/FullLfoParam.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/ParamTempo.h"
#include "rezi/PinProperty.h"
#include "rezi/PluginInternal.h"
#include "rezi/SettingMgr.h"
#include "sanguel/SanguelParams.h"

class SanguelDsp : public virtual rezi::DspInterface,
                   public virtual rezi::MidiReceiverInterface,
                   public rezi::NotifierInterface,
                   public virtual rezi::PluginInternal,
                   public rezi::SettingDspMixin {
public:
  enum {
    NBR_PARAM = 12,
    MAX_BLOCK = 256,
    SCALAR_LFO_BASE = NBR_PARAM,
    // Parameter indices, in registration order.
    PARAM_TEMPO = 0,
    PARAM_DRY_WET,
    PARAM_AMOUNT,
    PARAM_AMOUNT_LFO_PER,
    PARAM_AMOUNT_LFO_AMT,
    PARAM_AMOUNT_LFO_WF,
    PARAM_ENV_AMOUNT,
    PARAM_ENV_ATK_TIME,
    PARAM_ENV_REL_TIME,
    PARAM_DLY_ROUTING,
    PARAM_DLY_TIME,
    PARAM_DLY_FDBK
  };
  enum Routing { Routing_FEEDBACK = 0, Routing_DIRECT = 1 };

  // The Amount plus its LFO part, kept within the shift range.
  struct AmountModifier {
    double operator()(double base, double offset) const {
      return std::clamp(base + offset, -ParamShiftFreqMixin::MAX_FREQ, ParamShiftFreqMixin::MAX_FREQ);
    }
  };
  // The depth 0..1 as a swing in hertz, on the Amount's law.
  struct AmountDepthModifier {
    float operator()(double depth) const;
  };
  using AmountLfo = rezi::FullLfoParam<AmountModifier, rezi::TimeUnit::UnitType_BEAT, AmountDepthModifier>;

  SanguelDsp();
  ~SanguelDsp() override;
  SanguelDsp(const SanguelDsp&) = delete;
  SanguelDsp& operator=(const SanguelDsp&) = delete;

  int init() override;
  void set_default_state() override;
  void restore() override;
  int get_nbr_in_pin() const override { return 1; }
  const rezi::PinProperty& get_input_pin_prop(int /*pin*/) const override { return _pin_in; }
  int get_nbr_out_pin() const override { return 1; }
  const rezi::PinProperty& get_output_pin_prop(int /*pin*/) const override { return _pin_out; }
  int get_min_sample_freq() const override { return 22050; }
  int get_max_sample_freq() const override { return 384000; }
  void set_sample_freq(float fs) override;
  int get_nbr_param() const override { return NBR_PARAM; }
  // An index outside 0..11 throws std::out_of_range.
  rezi::NormalizedParamInterface& get_param_ref(int index) const override;
  void set_program_name(const std::string& name) override { _prog_name = name; }
  std::string get_program_name() const override { return _prog_name; }
  void send_scalar_msg(int index, float value) override;
  void update_bank(basic::LockFreeBuffer<rezi::BankManager>& /*buffer*/) override {}
  double get_property(const char* name) const override;
  std::string get_string_property(const char* name) const override;
  void clear_buffers() override;
  void set_tempo(float bpm) override;
  rezi::HostDspInterface* get_host() const override { return _host_ptr; }
  void set_host(rezi::HostDspInterface& host) override { _host_ptr = &host; }
  rezi::GuiInterface* get_gui() const override { return _gui_ptr; }
  void set_gui(rezi::GuiInterface& gui) override { _gui_ptr = &gui; }
  void do_set_bkg(rezi::BkgInterface& /*bkg*/) override {}
  rezi::BkgInterface* do_get_bkg() const override { return nullptr; }
  basic::SerializableInterface* do_get_serializer() const override { return nullptr; }
  rezi::BankConverterInterface* do_get_converter() const override { return nullptr; }
  void do_set_program(const rezi::ProgramSlot& prog) override;
  void do_get_program(rezi::ProgramSlot& prog) override;
  void do_get_program_parameters(rezi::ProgramSlot& /*prog*/) override {}
  void do_process_replacing(float** dst_arr, const float** src_arr, long nbr_spl, bool flag) override;
  void do_process_mix(float** dst_arr, const float** src_arr, long nbr_spl, bool flag) override;

  // What the tests look at: the shift, the delay and the sub-block cutting.
  const AmountLfo& use_amount() const { return _amount; }
  float get_ssb_freq() const { return _ssb_freq; }
  float get_env_level() const { return _env_level; }
  long get_dly_len() const { return _dly_len; }
  long get_dly_buf_len() const { return _dly_buf_len; }
  long get_sub_block_len() const { return _sub_block_len; }
  long get_last_sub_block_len() const { return _last_sub_block_len; }
  float get_hpf_freq() const { return _hpf_arr[0].use_filter().get_freq(); }

private:
  void update_can_tempo();
  void process_block(float** dst_arr, const float** src_arr, long nbr_spl);
  void tick(long nbr_spl);
  void update_param();
  void take_env_amount();
  void update_dly_len();
  void process_frame_stereo(float* const dst_arr[2], const float* const src_arr[2], long nbr_spl);
  void process_frame_mono(float* dst_ptr, const float* src_ptr, long nbr_spl);
  void shift_long_stereo(long nbr_spl);
  void process_loop_end_stereo(long nbr_spl);
  void process_open_loop_mono(long nbr_spl);
  void process_phase90(int chn, long nbr_spl);
  void check_finite(float* const shifted[2], long nbr_spl);
  void shift_block_stereo(long nbr_spl);
  template <class In>
  void shift_short_stereo(In&& in, float* l, float* r, long nbr_spl);
  void shift_block_mono(long nbr_spl);
  void update_ssb_freq();
  void update_hpf();
  void mix_dry_wet_stereo(float* const dst_arr[2], const float* const src_arr[2], const float* const wet_arr[2],
                          long nbr_spl);
  void mix_dry_wet_mono(float* dst_ptr, const float* src_ptr, long nbr_spl);
  void mix_dry_wet_chn(float* dst_ptr, const float* src_ptr, const float* wet_ptr, float wet, long nbr_spl);
  void prepare_delay_read(int chn, long nbr_spl);
  void zero_delay_ahead(int chn, long pos, long len);
  void mix_delayed_data(int chn, const float* src_ptr, long nbr_spl);
  void mix_delayed_data_ct(int chn, const float* src_ptr, long nbr_spl);
  void mix_delayed_data_vt_interp(int chn, const float* src_ptr, long nbr_spl);
  void mix_delayed_data_vt_crossfade(int chn, const float* src_ptr, long nbr_spl);
  void write_to_delay(int chn, long nbr_spl);
  void load_limiter_coef();
  void limit_delay_buf(int chn, long nbr_spl);
  void limit_delay_bufs(long nbr_spl);
  void update_delay_pos(long nbr_spl);
  void update_dly_buffer();
  void sync_clear_buffers();

  rezi::HostDspInterface* _host_ptr = nullptr;
  rezi::GuiInterface* _gui_ptr = nullptr;
  rezi::ParamTempo* _tempo_ptr = nullptr;
  ParamDryWetMix* _dry_wet_ptr = nullptr;
  AmountLfo _amount;
  ParamEnvAmount* _env_amount_ptr = nullptr;
  ParamEnvAtkTime* _env_atk_time_ptr = nullptr;
  ParamEnvRelTime* _env_rel_time_ptr = nullptr;
  ParamDlyRouting* _dly_routing_ptr = nullptr;
  ParamDlyTime* _dly_time_ptr = nullptr;
  ParamDlyFdbk* _dly_fdbk_ptr = nullptr;
  // Each of the four raises _flag_any as well, so that a sub-block with none raised looks at one.
  rezi::NotificationFlagCascade _flag_tempo;
  rezi::NotificationFlagCascade _flag_misc;
  rezi::NotificationFlagCascade _flag_env;
  rezi::NotificationFlagCascade _flag_dly_time;
  rezi::NotificationFlag _flag_any;
  float _sample_freq = 0;
  // Raised on the main thread, taken by the audio thread at its next block.
  std::atomic<bool> _clear_req_flag{false};
  bool _non_finite_flag = false;  // audio thread: the last sub-block's shifted signal was not finite
  bool _mix_flag = false;
  std::string _prog_name = "Sanguel default";
  rezi::PinProperty _pin_in{2};
  rezi::PinProperty _pin_out{2};
  long _sub_block_len = MAX_BLOCK;
  long _last_sub_block_len = 0;
  bool _env_active_flag = false;
  float _env_level = 0;
  // Env amnt as the last change of it left it, and its product with a level of 0.
  double _env_amt = 0;
  float _env_off = 0;
  float _ssb_freq = 0;
  bool _dly_active_flag = false;
  long _dly_buf_len = 0;
  long _dly_buf_mask = 0;
  long _dly_len = 0;
  long _dly_len_old = 0;
  long _dly_write_pos = 0;
  int _routing = Routing_DIRECT;
  dsp::OscSinCosEuler _osc;
  dsp::EnvFollowerRms _env_arr[2];
  dsp::Filter2p _hpf_arr[2];
  // The high-passes run in state-variable form on their designers' coefficients: retuned every
  // sub-block, by thousands of hertz when the shift changes sign, a direct form would ring up.
  // Between their updates they run as the two lanes of _hpf_pair, which holds their states.
  dsp::BiquadTpt _hpf_run_arr[2];
  dsp::BiquadTptPair _hpf_pair;
  float _hpf_freq_set = 0;  // the high-passes' design frequency, NaN when they need one
  // The channels' 90-degree networks, a for the left and b for the right.
  dsp::Phase90IirPair<8> _phase90_pair;
  dsp::RmsDetector _limiter_arr[2];
  // Their coefficients as lanes, loaded where they are set (the state is taken at each use).
  dsp::RmsDetectorLanes _limiter_coef;
  alignas(16) float _buf_mono[MAX_BLOCK] = {};
  alignas(16) float _buf_work[2][MAX_BLOCK] = {};
  // [branch][channel]: branch 0 the delayed one, branch 1 the direct one.
  alignas(16) float _buf_branch[2][2][MAX_BLOCK] = {};
  std::vector<float> _dly_buf_arr[2];
  // What of each ring was written since the last clear (a clear then costs nothing).
  dsp::RingFreshness _dly_fresh_arr[2];
  // The stale span each channel's read zeroed last.
  dsp::RingFreshness::Zeroed _dly_zeroed_arr[2];
};
