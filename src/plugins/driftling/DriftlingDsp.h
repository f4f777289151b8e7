#pragma once
// The phaser effect's DSP object: the tone pre-filter, four phased voices mixed to stereo, two
// 10 Hz DC-removing output filters and a clip detector. Host blocks are cut into sub-blocks of
// at most 256 frames; parameter, tempo and master-volume changes are taken before each one.

#include <atomic>
#include <memory>
#include <string>

#include "driftling/DriftlingParams.h"
#include "driftling/PhasedVoice.h"
#include "driftling/PreFilter.h"
#include "driftling/SharedTempBuf.h"
#include "dsp/ClipDetector.h"
#include "dsp/OnePole.h"
#include "dsp/Shelf.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/ParamTempo.h"
#include "rezi/PinProperty.h"
#include "rezi/PluginInternal.h"
#include "rezi/SettingMgr.h"

class DriftlingDsp : public virtual rezi::DspInterface,
                     public virtual rezi::MidiReceiverInterface,
                     public rezi::NotifierInterface,
                     public virtual rezi::PluginInternal,
                     public rezi::SettingDspMixin {
public:
  enum {
    NBR_VOICES = 4,
    NBR_PARAM = 123,
    NBR_EXTRA_BYTES = 4 * NBR_VOICES,
    MAX_BLOCK = SharedTempBuf::BUF_LEN,
    SCALAR_LFO_BASE = NBR_PARAM
  };

  DriftlingDsp();
  ~DriftlingDsp() override = default;
  DriftlingDsp(const DriftlingDsp&) = delete;
  DriftlingDsp& operator=(const DriftlingDsp&) = delete;

  int init() override;
  void set_default_state() override;
  void restore() override;
  rezi::HostDspInterface* get_host() const override { return _host_ptr; }
  // The DSP object owns the host bridge it is given, and keeps it until its parts are gone.
  void set_host(rezi::HostDspInterface& host) override {
    if (_host_owner.get() != &host) _host_owner.reset(&host);
    _host_ptr = &host;
  }
  rezi::GuiInterface* get_gui() const override { return _gui_ptr; }
  void set_gui(rezi::GuiInterface& gui) override { _gui_ptr = &gui; }
  int get_nbr_in_pin() const override { return 1; }
  const rezi::PinProperty& get_input_pin_prop(int /*pin*/) const override { return _in_pin; }
  int get_nbr_out_pin() const override { return 1; }
  const rezi::PinProperty& get_output_pin_prop(int /*pin*/) const override { return _out_pin; }
  int get_min_sample_freq() const override { return 44000; }
  int get_max_sample_freq() const override { return 384000; }
  void set_sample_freq(float fs) override;
  int get_nbr_param() const override { return NBR_PARAM; }
  // An index outside the registered parameters throws std::out_of_range.
  rezi::NormalizedParamInterface& get_param_ref(int index) const override { return use_param(index); }
  void set_program_name(const std::string& name) override { _program_name = name; }
  std::string get_program_name() const override { return _program_name; }
  void send_scalar_msg(int index, float value) override;
  void update_bank(basic::LockFreeBuffer<rezi::BankManager>& /*buffer*/) override {}
  double get_property(const char* name) const override;
  std::string get_string_property(const char* name) const override;
  void clear_buffers() override;
  void set_tempo(float bpm) override;
  void do_set_bkg(rezi::BkgInterface& /*bkg*/) override {}
  rezi::BkgInterface* do_get_bkg() const override { return nullptr; }
  basic::SerializableInterface* do_get_serializer() const override { return nullptr; }
  rezi::BankConverterInterface* do_get_converter() const override { return nullptr; }
  void do_set_program(const rezi::ProgramSlot& prog) override;
  void do_get_program(rezi::ProgramSlot& prog) override;
  void do_get_program_parameters(rezi::ProgramSlot& /*prog*/) override {}
  void do_process_replacing(float** dst_arr, const float** src_arr, long nbr_spl, bool flag) override;
  void do_process_mix(float** dst_arr, const float** src_arr, long nbr_spl, bool flag) override;

  dsp::ClipDetector& use_clip_detector() { return _clip_detector; }
  const dsp::ClipDetector& use_clip_detector() const { return _clip_detector; }

  // For the tests: every sub-block visits every voice, those at rest too.
  void set_full_voice_loop(bool flag) {
    _full_voice_loop = flag;
    release_idle_voices();
  }
  // For the tests: every sub-block looks at the tempo and the master volume and ticks the
  // pre-filter, as when something is raised.
  void set_full_ticks(bool flag) {
    _full_ticks = flag;
    _flag_param.set();
  }
  // Sub-blocks cut so far (for the tests).
  long get_nbr_sub_blocks() const { return _nbr_sub_blocks; }
  long get_last_sub_block_len() const { return _last_sub_block_len; }

private:
  void update_can_tempo();
  void update_param();
  void sync_clear_buffers();
  void take_clear_req();
  void take_changes(long nbr_spl);
  // The clear taken, the call's channels read: whether it has frames to render.
  bool begin_call(long nbr_spl);
  bool in_stereo() const { return (_second & rezi::HostDspInterface::SECOND_IN) != 0; }
  bool out_stereo() const { return (_second & rezi::HostDspInterface::SECOND_OUT) != 0; }
  void process_block(float** dst_arr, const float** src_arr, long nbr_spl, bool sub_block);
  void process_long_block(float** dst_arr, const float** src_arr, long nbr_spl);
  void process_buffered(float** dst_arr, const float** src_arr, long nbr_spl);
  void process_frame(long nbr_spl);
  void process_frame_dest_stereo(float** dst_arr, const float** src_arr, long nbr_spl);
  void process_frame_dest_mono(float** dst_arr, const float** src_arr, long nbr_spl);
  void process_frame_voice_mix(float* l_ptr, float* r_ptr, long nbr_spl);
  void give_back_out_pair();
  // The live voices (the last _nbr_live of _live_arr) each through run in their turn.
  template <class Run>
  void visit_live_voices(Run run);
  // The same for the last nbr of arr.
  template <class Run>
  static void visit_voices(PhasedVoice* const* arr, int nbr, Run run);
  void keep_idle_voices(long nbr_spl);
  void turn_idle_voices();
  // A sub-block that visits every voice: the flag taken, the waiting turns made.
  void begin_voice_visit();
  // The voices left out brought up to date and visited again from the next sub-block on (a
  // change that reaches them without their change flag: the master volume, the rate).
  void release_idle_voices() {
    if (_idle_turns != 0) turn_idle_voices();
    _mixed_len = 0;
    _steady_len = 0;
    _held_len = 0;
  }

  std::unique_ptr<rezi::HostDspInterface> _host_owner;
  rezi::HostDspInterface* _host_ptr = nullptr;
  rezi::GuiInterface* _gui_ptr = nullptr;
  rezi::ParamTempo* _tempo_ptr = nullptr;
  ParamMasterVol* _master_ptr = nullptr;
  // Each raises _flag_param in its turn, as does the pre-filter's flag: a sub-block looks at the
  // one while nothing is raised. Raised as well while the pre-filter's next tick has its old
  // gains to move on (a clear leaves them moved on: nothing to raise there).
  rezi::NotificationFlagCascade _flag_tempo;
  rezi::NotificationFlagCascade _flag_master;
  rezi::NotificationFlag _flag_param{true};
  bool _full_ticks = false;
  float _sample_freq = 0;
  // Raised on the main thread, taken by the audio thread at its next block.
  std::atomic<bool> _clear_req{false};
  bool _mix_flag = false;
  // The call's second channels as the host gives them (HostDspInterface::SECOND_IN and
  // SECOND_OUT), kept as the word: the call's start stores it as it comes.
  unsigned _second = rezi::HostDspInterface::SECOND_IN | rezi::HostDspInterface::SECOND_OUT;
  float _master_vol = 1.0f;
  std::string _program_name = "Driftling default";
  rezi::PinProperty _in_pin{2};
  rezi::PinProperty _out_pin{2};
  PreFilter _pre_filter;
  PhasedVoice _voice_arr[NBR_VOICES];
  // Raised by any voice's change flag. While it stays down, the voices of _idle_mask, at rest
  // at the last sub-block that visited them all, would only turn their phases: the sub-blocks
  // of that one's length (_idle_len) visit the others alone (_live_arr), counting the turns (at
  // most IDLE_MAX_TURNS), which are made before anything else reaches the voices left out. The
  // others are the last _nbr_live of _live_arr (from _live_begin), in their order: a visit enters
  // its straight run of calls at the first of them (visit_live_voices). The length is kept in
  // one of three: where the others are all steady and still there
  // (PhasedVoice::is_steady_still), whose steady blocks then run without tick_and_mix's looks,
  // _steady_len, or _held_len if a held pan's LFO runs among them (the last _nbr_held of
  // _held_arr, in their order); _mixed_len otherwise. The others are 0, all of them once the
  // voices are released.
  enum { IDLE_MAX_TURNS = 128 };
  rezi::NotificationFlag _flag_voices{true};
  unsigned _idle_mask = 0;
  long _idle_len = 0;
  long _mixed_len = 0;
  long _steady_len = 0;
  long _held_len = 0;
  long _idle_turns = 0;
  PhasedVoice* _live_arr[NBR_VOICES] = {};
  PhasedVoice* const* _live_begin = _live_arr + NBR_VOICES;
  int _nbr_live = 0;
  PhasedVoice* _held_arr[NBR_VOICES] = {};
  int _nbr_held = 0;
  bool _full_voice_loop = false;
  dsp::ClipDetector _clip_detector;
  dsp::Shelf _out_filter_l;
  dsp::Shelf _out_filter_r;
  // The two output filters as the stereo output runs them, packed from call to call while
  // _out_pair_live (their own memories stale meanwhile): the mono output and a new rate or a
  // clear take them back.
  dsp::OnePole::Pair _out_pair;
  bool _out_pair_live = false;
  alignas(16) float _buf_voice[MAX_BLOCK] = {};
  alignas(16) float _buf_l[MAX_BLOCK] = {};
  alignas(16) float _buf_r[MAX_BLOCK] = {};
  // The output of a sub-block that is mixed into the destination or whose channels overlap
  // there (see process_buffered), apart from the pre-filter's working pair (_buf_l, _buf_r).
  alignas(16) float _buf_out_l[MAX_BLOCK] = {};
  alignas(16) float _buf_out_r[MAX_BLOCK] = {};
  SharedTempBuf _tmp;
  long _nbr_sub_blocks = 0;
  long _last_sub_block_len = 0;
};
