#pragma once
// The comb resonator effect's DSP object: comb voices that sit at a fixed pitch or follow the
// incoming MIDI notes, then a distortion and a multi-mode filter with the master volume. Host
// blocks are cut into sub-blocks of at most 64 frames; the synth core cuts them further at the
// frames of the queued MIDI events.

#include <atomic>
#include <memory>
#include <string>

#include "gaspwell/CombStage.h"
#include "gaspwell/Denormals.h"
#include "gaspwell/DistoStage.h"
#include "gaspwell/FilterStage.h"
#include "gaspwell/SynthCore.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/ParamTempo.h"
#include "rezi/PinProperty.h"
#include "rezi/PluginInternal.h"
#include "rezi/SettingMgr.h"

class GaspwellDsp : public virtual rezi::DspInterface,
                    public virtual rezi::MidiReceiverInterface,
                    public rezi::NotifierInterface,
                    public virtual rezi::PluginInternal,
                    public rezi::SettingDspMixin {
public:
  enum { NBR_PARAM = 37, MAX_BLOCK = SynthCore::MAX_BLOCK, SCALAR_LFO_BASE = NBR_PARAM };
  static constexpr int MIN_SAMPLE_FREQ = 44100;
  static constexpr int MAX_SAMPLE_FREQ = 384000;

  GaspwellDsp();
  ~GaspwellDsp() override = default;
  GaspwellDsp(const GaspwellDsp&) = delete;
  GaspwellDsp& operator=(const GaspwellDsp&) = delete;

  int init() override;
  void set_default_state() override;
  void restore() override;
  rezi::HostDspInterface* get_host() const override { return _host_ptr; }
  // The DSP object owns the host bridge it is given, as the format adapters expect, and keeps
  // it until its parts are gone.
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
  int get_min_sample_freq() const override { return MIN_SAMPLE_FREQ; }
  int get_max_sample_freq() const override { return MAX_SAMPLE_FREQ; }
  // A rate outside 44100 .. 384000 Hz is refused with a log line; the stages keep theirs.
  void set_sample_freq(float fs) override;
  int get_nbr_param() const override { return NBR_PARAM; }
  // An index outside the registered parameters throws std::out_of_range.
  rezi::NormalizedParamInterface& get_param_ref(int index) const override;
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
  void do_process_replacing(float** dst_arr, const float** src_arr, long nbr_spl, bool flag) override;
  void do_process_mix(float** dst_arr, const float** src_arr, long nbr_spl, bool flag) override;

  void do_set_time_stamp(long offset) override { _synth.set_sample_offset(offset < 0 ? 0 : offset); }
  int do_send_midi_note_on(int chn, int note, float pitch, float glide, float velo, bool flag) override;
  int do_send_midi_note_off(int chn, int note, float velo) override;
  int do_send_midi_velo(int chn, int note, float velo) override;
  int do_send_midi_pitch_bend(int chn, float bend) override;

  // For the editor, on the main thread.
  void activate_vumeters(bool flag) { _filter_stage.activate_vumeters(flag); }
  void get_output_level(float* levels) const { _filter_stage.get_output_level(levels); }
  dsp::ClipDetector& use_clip_detector() { return _filter_stage.use_clip_detector(); }

  static void vaccinate_buffer_against_denormals(float* buf, long n) { ::vaccinate_buffer_against_denormals(buf, n); }

  // For the tests: sub-blocks cut so far, the synth core.
  long get_nbr_sub_blocks() const { return _nbr_sub_blocks; }
  long get_last_sub_block_len() const { return _last_sub_block_len; }
  const SynthCore& use_synth() const { return _synth; }
  float get_sample_freq() const { return _sample_freq; }

private:
  void update_can_tempo();
  // Every sub-block: the test in line.
  void check_tempo() {
    if (_flag_tempo()) {
      _flag_tempo.reset();
      update_tempo_lfos();
      _comb_stage.unsettle();
      _disto_stage.unsettle();
      _filter_stage.unsettle();
    }
  }
  void process_block(float** dst_arr, const float** src_arr, long nbr_spl);
  // The chain on one sub-block of one or two channels, into the host's buffers from pos.
  void process_frame(float** dst_arr, const float* src_l, const float* src_r, int nbr_chn, long pos, long nbr_spl);
  // One sub-block of process_block: len frames from pos.
  void process_sub_block(float** dst_arr, const float** src_arr, long pos, long len, bool in_stereo, bool out_stereo);

  std::unique_ptr<rezi::HostDspInterface> _host_owner;
  rezi::HostDspInterface* _host_ptr = nullptr;
  rezi::GuiInterface* _gui_ptr = nullptr;
  rezi::ParamTempo* _tempo_ptr = nullptr;
  rezi::NotificationFlag _flag_tempo;
  float _sample_freq = 0;
  // Raised on the main thread, taken by the audio thread at its next block.
  std::atomic<bool> _clear_req{false};
  bool _mix_flag = false;
  std::string _program_name = "Gaspwell default";
  rezi::PinProperty _in_pin{2};
  rezi::PinProperty _out_pin{2};
  SynthCore _synth;
  CombStage _comb_stage{_synth};
  DistoStage _disto_stage;
  FilterStage _filter_stage;
  alignas(16) float _buf_mono[MAX_BLOCK] = {};
  alignas(16) float _buf_l[MAX_BLOCK] = {};
  alignas(16) float _buf_r[MAX_BLOCK] = {};
  long _nbr_sub_blocks = 0;
  long _last_sub_block_len = 0;
};
