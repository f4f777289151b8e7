#pragma once
// The tap delay's DSP object: the stereo tap delay, two delay lines with their filter,
// distortion and shelf stages, and the final mixer. Audio runs in control periods of 256
// frames that carry on across host blocks: each period starts by applying pending parameter
// changes and ticking every stage, and no sub-block crosses a period.
//
// Threads: processing, the host tempo and the LFO phase messages run on the audio thread;
// initialisation, default state, rate changes, programs and parameter changes on the main
// thread. A parameter change only raises flags that the next period takes; clear_buffers only
// asks for the clearing, which the next block performs.

#include <atomic>
#include <string>

#include "rezi/FullLfoParam.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/ParamTempo.h"
#include "rezi/PinProperty.h"
#include "rezi/PluginInternal.h"
#include "rezi/SettingMgr.h"
#include "tapfellows/DelayLine.h"
#include "tapfellows/FinalMixer.h"
#include "tapfellows/GlobalParams.h"
#include "tapfellows/StereoTapDelay.h"

class Algo : public virtual rezi::MidiReceiverInterface,
                      public rezi::NotifiedInterface,
                      public rezi::NotifierInterface,
                      public virtual rezi::PluginInternal,
                      public rezi::SettingDspMixin,
                      public DelayLineHost,
                      public virtual rezi::DspInterface {
public:
  enum {
    NBR_LINES = 2,
    NBR_PARAM = 7 + StereoTapDelay::NBR_PARAM + NBR_LINES * DelayLine::NBR_PARAM,
    PERIOD = 256,
    SCALAR_LFO_BASE = NBR_PARAM
  };
  enum { PARAM_FLAGS = 0, PARAM_TEMPO = 1, PARAM_DRY_LVL = 2, PARAM_FDBK_SEP = 3 };
  using FdbkSepModifier = ParamFdbkSeparation::Modifier;
  using FdbkSepParam = rezi::FullLfoParam<FdbkSepModifier, rezi::TimeUnit::UnitType_BEAT,
                                          rezi::FullLfoParamBase::DefaultAmpModifier>;

  Algo();
  // Deletes the host bridge it was given.
  ~Algo() override;
  Algo(const Algo&) = delete;
  Algo& operator=(const Algo&) = delete;

  int init() override;
  void set_default_state() override;
  void restore() override;
  int get_nbr_in_pin() const override { return 1; }
  const rezi::PinProperty& get_input_pin_prop(int /*pin*/) const override { return _in_pin; }
  int get_nbr_out_pin() const override { return 1; }
  const rezi::PinProperty& get_output_pin_prop(int /*pin*/) const override { return _out_pin; }
  int get_min_sample_freq() const override { return 4000; }
  int get_max_sample_freq() const override { return 384000; }
  void set_sample_freq(float fs) override;
  int get_nbr_param() const override { return NBR_PARAM; }
  // An index outside 0..120 throws std::out_of_range.
  rezi::NormalizedParamInterface& get_param_ref(int index) const override;
  void set_program_name(const std::string& name) override { _program_name = name; }
  std::string get_program_name() const override { return _program_name; }
  void send_scalar_msg(int index, float value) override;
  void update_bank(basic::LockFreeBuffer<rezi::BankManager>& /*buffer*/) override {}
  double get_property(const char* name) const override;
  std::string get_string_property(const char* name) const override;
  void clear_buffers() override;
  void set_tempo(float bpm) override;
  // The tempo is read at the control ticks only (a clear ticks at once).
  bool reads_tempo_within(long nbr_frames) const override;
  rezi::HostDspInterface* get_host() const override { return _host_ptr; }
  void set_host(rezi::HostDspInterface& host) override { _host_ptr = &host; }
  rezi::GuiInterface* get_gui() const override { return _gui_ptr; }
  void set_gui(rezi::GuiInterface& gui) override { _gui_ptr = &gui; }
  void notify(rezi::NotifierInterface& source) override;
  void do_set_bkg(rezi::BkgInterface& /*bkg*/) override {}
  rezi::BkgInterface* do_get_bkg() const override { return nullptr; }
  basic::SerializableInterface* do_get_serializer() const override { return nullptr; }
  rezi::BankConverterInterface* do_get_converter() const override { return nullptr; }
  void do_set_program(const rezi::ProgramSlot& prog) override;
  void do_get_program(rezi::ProgramSlot& prog) override;
  void do_get_program_parameters(rezi::ProgramSlot& /*prog*/) override {}
  void do_process_replacing(float** out, const float** in, long nbr_spl, bool flag) override;
  void do_process_mix(float** out, const float** in, long nbr_spl, bool flag) override;

  bool get_dual_delay_flag() const override { return _dual_flag.load(std::memory_order_relaxed); }

  // For the tests: frames left in the control period and the periods started so far.
  long get_frames_left() const { return long(_frames_left); }
  long get_nbr_periods() const { return _nbr_periods; }
  const DelayLine& use_line(int d) const { return _line_arr[d]; }
  const FdbkSepParam& use_fdbk_sep() const { return _fdbk_sep; }

private:
  void update_can_tempo();
  // MIX: added into the outputs (do_process_mix), else written over them.
  template <bool MIX>
  void process_block(float** out, const float** in, long nbr_spl);
  void tick(long nbr_spl);
  void update_param();
  void sync_clear_buffers();
  void check_finite(float* const* work, long nbr_spl);
  // The sub-block of len frames at pos from the buffers into the outputs, when not worked in them.
  [[gnu::noinline]] void write_from_buffers(float** out, long pos, long len, bool stereo, bool mix_flag);
  // The lines and the mixer on the tap delay's output in work (the buffers or the outputs).
  void process_single_delay(float* const work[2], long nbr_spl);
  void process_dual_delay(float* const work[2], long nbr_spl);

  rezi::HostDspInterface* _host_ptr = nullptr;
  rezi::GuiInterface* _gui_ptr = nullptr;
  ParamFlags* _flags_ptr = nullptr;
  rezi::ParamTempo* _tempo_ptr = nullptr;
  ParamDryLvl* _dry_lvl_ptr = nullptr;
  FdbkSepParam _fdbk_sep;
  std::atomic<bool> _param_changed{false};
  std::atomic<bool> _tempo_changed{false};
  bool _program_tempo_flag = true;
  std::atomic<bool> _dual_flag{false};
  StereoTapDelay _tap_delay;
  DelayLine _line_arr[NBR_LINES];
  FinalMixer _mixer;
  float _sample_freq = 44100;
  std::int64_t _frames_left = 0;
  alignas(16) float _buf_l[PERIOD] = {};
  alignas(16) float _buf_r[PERIOD] = {};
  std::atomic<bool> _clear_req{false};
  bool _non_finite_flag = false;  // audio thread: the last sub-block was not finite
  std::string _program_name = "Tfl default";
  rezi::PinProperty _in_pin{2};
  rezi::PinProperty _out_pin{2};
  long _nbr_periods = 0;
};
