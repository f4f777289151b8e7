#pragma once
// The instrument's DSP object: the one object that the host adapters create for an instance.
// It owns the signal chain (synth core, mix stage, effect), the sample machinery, the
// keyboard-morph manager, the bank, the MIDI queue and the bus rows, and it is its own state
// serializer (see StateChunk.h for the block).
//
// Threads: construction, init, restore, properties, programs and state on the main thread;
// update_bank, set_tempo, the MIDI calls and rendering on the audio thread. Requests from the
// main thread (oversampling, panic, clearing) only raise flags that the next block takes.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "BankConverter.h"
#include "BusArr.h"
#include "FbtDspPresetStLd.h"
#include "FbtPresetCodec.h"
#include "SampleBanker.h"
#include "SplDsp.h"
#include "SplDspInterfaces.h"
#include "StateChunk.h"
#include "basic/LockFreeText.h"
#include "basic/SerializableInterface.h"
#include "rezi/BankManager.h"
#include "synquell/PresetConsistency.h"
#include "rezi/FreqUnit.h"
#include "rezi/HPMgr.h"
#include "rezi/MPCDspPart.h"
#include "rezi/MetaPLoader.h"
#include "rezi/MidiChannelState.h"
#include "rezi/MidiModFilter.h"
#include "rezi/MidiReceiverAsync2Sync.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/ModChannel.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PMorpherDspPart.h"
#include "rezi/PinProperty.h"
#include "rezi/PluginInternal.h"
#include "rezi/SettingMgr.h"
#include "rezi/TessDspPart.h"
#include "zolt/sys/CreatorThread.h"

class Effect;
class FBTessalyBkg;
class FbtTessAlgoMgr;
class FullFbtParamBase;
class MixStage;
class ParamTempo;
class SynthCore;
class TotalSampleObject;

namespace rezi {
class MidiGuiKbdMgrInterface;
class NormalizedParamInterface;
}  // namespace rezi

class FBTessalyDsp : public virtual rezi::DspInterface,
                     public virtual rezi::PluginInternal,
                     public virtual rezi::HPDspPart,
                     public rezi::PMorpherDspPart,
                     public rezi::MetaPProgChangeDspPart,
                     public rezi::MPCDspPart,
                     public rezi::TessDspPart,
                     public rezi::SettingDspMixin,
                     public virtual rezi::MidiReceiverInterface,
                     public rezi::NotifierInterface,
                     public basic::SerializableInterface,
                     private SplVoiceOscInterface {
public:
  static constexpr int NBR_PARAM = 1216;
  static constexpr int MAX_SUB_BLOCK = 64;
  static constexpr int MIN_SAMPLE_FREQ = 42000;
  static constexpr int MAX_SAMPLE_FREQ = 384000;

  // tempo_text_form: the printf form of the tempo's text, the editor edition's (ParamTempo).
  explicit FBTessalyDsp(const char* tempo_text_form = "%.2f");
  ~FBTessalyDsp() override;
  FBTessalyDsp(const FBTessalyDsp&) = delete;
  FBTessalyDsp& operator=(const FBTessalyDsp&) = delete;

  // basic::SerializableInterface: the host state block.
  int read_from_memory(const std::uint8_t* data, std::int64_t nbr_bytes) override;
  int write_to_memory(std::uint8_t* data) const override;
  std::int64_t get_object_size() const override;

  // rezi::DspInterface
  int init() override;
  void set_default_state() override;
  void restore() override;
  int get_nbr_in_pin() const override { return 0; }
  const rezi::PinProperty& get_input_pin_prop(int) const override { return _input_pin; }
  int get_nbr_out_pin() const override { return 1; }
  const rezi::PinProperty& get_output_pin_prop(int) const override { return _output_pin; }
  int get_min_sample_freq() const override { return MIN_SAMPLE_FREQ; }
  int get_max_sample_freq() const override { return MAX_SAMPLE_FREQ; }
  void set_sample_freq(float fs) override;
  int get_nbr_param() const override { return NBR_PARAM; }
  // Throws std::out_of_range for an index outside the registered parameters.
  rezi::NormalizedParamInterface& get_param_ref(int index) const override;
  // Any thread: a MIDI program change sets it on the audio thread while the host may read it.
  void set_program_name(const std::string& name) override { _program_name.write(name); }
  std::string get_program_name() const override { return _program_name.read(); }
  void send_scalar_msg(int index, float value) override;
  void update_bank(basic::LockFreeBuffer<rezi::BankManager>& buffer) override;
  // The bank a save writes (and use_bank gives) until the audio thread takes it.
  void bank_handed_over(const rezi::BankManager& bank) override;
  double get_property(const char* name) const override;
  std::string get_string_property(const char* name) const override;
  void clear_buffers() override;
  void set_tempo(float bpm) override;
  rezi::HostDspInterface* get_host() const override { return _host; }
  void set_host(rezi::HostDspInterface& host) override;
  rezi::GuiInterface* get_gui() const override { return _gui; }
  void set_gui(rezi::GuiInterface& gui) override { _gui = &gui; }
  void do_set_bkg(rezi::BkgInterface& bkg) override;
  rezi::BkgInterface* do_get_bkg() const override;
  basic::SerializableInterface* do_get_serializer() const override;
  rezi::BankConverterInterface* do_get_converter() const override;
  void do_set_program(const rezi::ProgramSlot& prog) override;
  void do_get_program(rezi::ProgramSlot& prog) override;
  void do_get_program_parameters(rezi::ProgramSlot& prog) override { PluginInternal::do_get_program_parameters(prog); }
  void do_process_replacing(float** out, const float** in, long nbr_frames, bool flag) override;
  void do_process_mix(float** out, const float** in, long nbr_frames, bool flag) override;

  // rezi::MidiReceiverInterface: queued for the coming block.
  void do_set_time_stamp(long frame) override { _midi_receiver.do_set_time_stamp(frame); }
  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override;
  int do_send_midi_note_off(int chn, int note, float velo) override;
  int do_send_midi_velo(int chn, int note, float velo) override;
  int do_send_midi_pitch_bend(int chn, float bend) override;
  int do_send_midi_program_change(int chn, long program) override;
  int do_send_midi_cc(int chn, int ctrl, int value) override;
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override;

  // The instrument's own services.
  SynthCore& use_synth_core() { return *_synth_core; }
  const SynthCore& use_synth_core() const { return *_synth_core; }
  MixStage& use_mix_stage() { return *_mix_stage; }
  const MixStage& use_mix_stage() const { return *_mix_stage; }
  Effect& use_effect() { return *_effect; }
  // Not on the audio thread: the tap delay's rings for the delays the program sets or the render
  // asked for.
  void make_delay_rings();
  const Effect& use_effect() const { return *_effect; }
  FbtTessAlgoMgr& use_tess_algo_mgr() { return *_tess_algo_mgr; }
  SplDsp& use_spl_dsp() { return _spl_dsp; }
  SampleBanker& use_sample_banker() { return _sample_banker; }
  TotalSampleObject* use_total_sample_object() { return _sample_object.get(); }
  const TotalSampleObject* use_total_sample_object() const { return _sample_object.get(); }
  rezi::FreqUnit& get_freq_unit() { return _freq_unit; }
  // Main thread: the bank as the instance holds it (the audio thread has its own copy).
  const rezi::BankManager& use_bank() const;
  bool is_initialised() const { return _init_flag; }
  // The parameters alone (tempo, synth core, mix stage, effect), as init makes them; for tools
  // that build programs from the instrument's defaults without a host. 0 or the first error.
  int init_parameters(bool host_tempo_flag);

  void set_synth_channel(int chn);
  int get_synth_channel() const { return _synth_channel.get_channel(); }
  // 0, or -1 when the bundle has no factory bank, or the loader's code.
  int load_default_bank();
  void notify_trig_mode(int mode);
  // Main thread; returns once no audio-thread call can still use the previous manager.
  void set_gui_kbd_mgr(rezi::MidiGuiKbdMgrInterface* mgr_ptr);
  rezi::MidiGuiKbdMgrInterface* get_gui_kbd_mgr() const { return _gui_kbd_mgr.load(std::memory_order_acquire); }
  // Takes effect at the next block.
  void set_ovrspl(int ovrspl);
  int get_ovrspl() const { return _ovrspl.load(std::memory_order_relaxed); }
  void send_midi_panic_async() { _panic_pending.store(true, std::memory_order_release); }

  // The modulated-parameter registry: the first registration of a parameter object stays.
  void register_fbt_param(rezi::NormalizedParamInterface* param_ptr, FullFbtParamBase* fbt_ptr);
  // Null when the parameter object is not wrapped; a lookup adds nothing.
  FullFbtParamBase* get_fbt_param(rezi::NormalizedParamInterface* param_ptr) const;
  long get_nbr_fbt_param() const { return long(_fbt_params.size()); }
  void restore_fbt_params() { _fbt_params.clear(); }

private:
  void allocate_objects();
  void deallocate_objects();
  int init_steps();
  void undo_init();
  void process_block(float** out, long nbr_frames, bool mix_flag);
  void process_block_owned(float** out, long nbr_frames, bool mix_flag);
  // The current program's samples loaded and handed to the oscillators before a program set on
  // the main thread (initialisation, a restore, the host's or the editor's choice) returns.
  void complete_sample_load();
  void tick(long nbr_spl);
  void process_frame_stereo(float** out, long nbr_spl);
  void process_frame_mono(float* out, long nbr_spl);
  void sync_clear_buffers();
  void update_param();
  void apply_state_tess(const FbtStateTess& tess);
  void apply_next_bank();
  void refresh_main_bank() const;
  void count_bank_handed_over();
  void read_state_tess(FbtStateTess& tess) const;
  void do_set_osc_sample_data(int osc, const SampleLoadObj& obj) override;
  void do_clear_osc_sample_data(int osc) override;

  rezi::HostDspInterface* _host = nullptr;
  rezi::GuiInterface* _gui = nullptr;
  FBTessalyBkg* _bkg = nullptr;
  rezi::FreqUnit _freq_unit;
  ParamTempo* _tempo_param = nullptr;
  rezi::NotificationFlag _tempo_changed;  // raised by the tempo parameter
  float _sample_freq = 0;
  float _last_host_tempo = 120;
  std::atomic<bool> _clear_pending{false};
  bool _mix_output = false;
  basic::LockFreeText<rezi::ProgramSlot::NAME_LEN + 1> _program_name;
  rezi::PinProperty _input_pin{2};
  rezi::PinProperty _output_pin{2};
  // The bank: _bank is the audio thread's (the keyboard-morph modes read its programs); banks
  // reach it only through the host's buffer (update_bank), never swapped or freed under it.
  // _bank_main is the main thread's: the bank it handed over last (a restored state's, the
  // editor's, the host's) until the audio thread has taken it, else copied from _bank when first
  // asked for and again once the audio thread made another bank live. The two flags keep the
  // copy and the audio thread's swap apart; the audio thread never waits, it swaps at a later
  // block.
  rezi::BankManager _bank{BankConverter::NBR_PROG};
  rezi::BankManager _bank_next{0};     // audio thread: taken from the buffer, not live yet
  bool _bank_next_flag = false;        // audio thread
  std::uint64_t _bank_next_epoch = 0;  // audio thread: _handed_count seen before the take
  mutable rezi::BankManager _bank_main{BankConverter::NBR_PROG};
  std::uint64_t _handed_count = 0;     // main thread: banks handed over
  std::atomic<std::uint64_t> _handed_epoch{0};
  std::atomic<std::uint64_t> _live_epoch{0};
  mutable std::atomic<bool> _bank_changed_flag{false};
  mutable std::atomic<bool> _bank_reading_flag{false};
  std::atomic<bool> _bank_swapping_flag{false};
  PresetConsistency _preset_consistency;
  BusArr* _bus_array = nullptr;
  std::unique_ptr<MixStage> _mix_stage;
  std::unique_ptr<SynthCore> _synth_core;
  std::unique_ptr<Effect> _effect;
  std::unique_ptr<FbtTessAlgoMgr> _tess_algo_mgr;
  std::map<rezi::NormalizedParamInterface*, FullFbtParamBase*> _fbt_params;
  SampleBanker _sample_banker;
  SplDsp _spl_dsp;
  FbtDspPresetStLd _preset_st_ld;
  const char* _tempo_text_form;
  std::shared_ptr<TotalSampleObject> _sample_object;
  rezi::MidiModFilterTrigVelo _trig_velo_filter;
  rezi::ModChannel _mod_channel;
  std::atomic<rezi::MidiGuiKbdMgrInterface*> _gui_kbd_mgr{nullptr};
  std::atomic<int> _gui_kbd_in_use{0};  // MIDI calls using _gui_kbd_mgr
  template <class F>
  void with_gui_kbd(F fnc) {
    _gui_kbd_in_use.fetch_add(1, std::memory_order_seq_cst);
    if (rezi::MidiGuiKbdMgrInterface* p = _gui_kbd_mgr.load(std::memory_order_seq_cst)) fnc(*p);
    _gui_kbd_in_use.fetch_sub(1, std::memory_order_release);
  }
  rezi::MidiReceiverAsync2Sync<64> _midi_receiver;
  rezi::MidiChannelFilter _synth_channel;
  BankConverter _converter;
  std::atomic<int> _ovrspl{1};
  std::atomic<bool> _ovrspl_change_pending{false};
  std::atomic<bool> _panic_pending{false};
  bool _init_flag = false;
  bool _bkg_tasks_pushed = false;
  // Who works on the audio side of the samples (the hand-over SplDsp does in a block): the audio
  // thread for a block, or the main thread while it completes a sample load. Neither waits for
  // the other: a block that finds the main thread there renders silence.
  enum AudioSide { AudioSide_FREE = 0, AudioSide_RENDER, AudioSide_MAIN };
  std::atomic<int> _audio_side{AudioSide_FREE};
  zolt::sys::CreatorThread _main_thread;
  zolt::sys::RenderingThread _rendering;
};
