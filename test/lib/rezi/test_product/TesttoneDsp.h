#pragma once

#include <vector>

#include "basic/LockFreeBuffer.h"
#include "basic/SerializableInterface.h"
#include "rezi/BankManager.h"
#include "rezi/FreqUnit.h"
#include "rezi/HPMgr.h"
#include "rezi/MidiGuiKeyboardMgr.h"
#include "rezi/MidiReceiverAsync2Sync.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PMorpherDspPart.h"
#include "rezi/PinProperty.h"
#include "rezi/PluginInternal.h"
#include "rezi/SettingMgr.h"

class TesttoneBkg;

// The test product's DSP: a stereo tone (sine or square) at a frequency and a gain.
// Parameters: 0 gain (dB), 1 frequency (Hz), 2 release (time), 3 waveform (indexed).
// Hidden parameters: two placeholders.
//
// A program morpher (rates 10000 to 30000 changes per second) is ticked before every sub-block
// of at most 64 frames; its background side runs in the product's background container.
//
// MIDI: note events arrive time-stamped and are applied at their frame through a scheduler. In
// gated mode the tone sounds only while a note is held; otherwise it runs freely.
//
// State (the serializer's image, big-endian): "TTS1", parameter count n, n normalised values,
// name length (at most 63) and the name's bytes.
class TesttoneDsp : public virtual rezi::DspInterface,
                    public virtual rezi::PluginInternal,
                    public virtual rezi::HPDspPart,
                    public rezi::SettingDspMixin,
                    public rezi::PMorpherDspPart,
                    public virtual rezi::MidiReceiverInterface {
public:
  enum Param { Param_GAIN = 0, Param_FREQ, Param_RELEASE, Param_WAVE, Param_NBR_ELT };
  static constexpr int NBR_HIDDEN = 2;
  static constexpr int NBR_PROG = 2;  // programs of a bank
  // For the adapter tests: while set, every write of the state image fails with -1.
  static inline bool _fail_state_write = false;
  // For the adapter tests: while set, each render keeps the connections its DSP sees through the
  // host at the render's start: get_second_channels(0) in bits 0 and 1, then the first pin's
  // first input channel (bit 2) and first output channel (bit 3).
  bool _watch_connections = false;
  unsigned _seen_connections = 0;

  TesttoneDsp();
  ~TesttoneDsp() override;

  // While one lives, DSP objects that are initialised register that many more parameters after
  // the four (gains named "Extra", then stepped gains named "Step"), as a product of many
  // parameters would.
  class ExtraParams {
  public:
    explicit ExtraParams(int nbr, int nbr_step = 0) {
      _nbr_extra_param = nbr;
      _nbr_step_param = nbr_step;
    }
    ~ExtraParams() {
      _nbr_extra_param = 0;
      _nbr_step_param = 0;
    }
    ExtraParams(const ExtraParams&) = delete;
    ExtraParams& operator=(const ExtraParams&) = delete;
  };

  int init() override;
  void set_default_state() override;
  void restore() override;
  rezi::HostDspInterface* get_host() const override { return _host; }
  void set_host(rezi::HostDspInterface& host) override { _host = &host; }
  rezi::GuiInterface* get_gui() const override { return _gui; }
  void set_gui(rezi::GuiInterface& gui) override { _gui = &gui; }
  int get_nbr_in_pin() const override { return 0; }
  const rezi::PinProperty& get_input_pin_prop(int pin) const override;
  int get_nbr_out_pin() const override { return 1; }
  const rezi::PinProperty& get_output_pin_prop(int pin) const override;
  int get_min_sample_freq() const override { return 22050; }
  int get_max_sample_freq() const override { return 192000; }
  void set_sample_freq(float hz) override;
  int get_nbr_param() const override { return get_next_param_id(); }
  rezi::NormalizedParamInterface& get_param_ref(int index) const override { return use_param(index); }
  void set_program_name(const std::string& name) override { _program_name = name; }
  std::string get_program_name() const override { return _program_name; }
  void send_scalar_msg(int index, float value) override;
  void update_bank(basic::LockFreeBuffer<rezi::BankManager>& buffer) override;
  double get_property(const char* name) const override;
  std::string get_string_property(const char* name) const override;
  void clear_buffers() override { _phase = 0; }
  void set_tempo(float bpm) override;
  void do_set_bkg(rezi::BkgInterface& bkg) override;
  rezi::BkgInterface* do_get_bkg() const override;
  basic::SerializableInterface* do_get_serializer() const override { return &_serializer; }
  rezi::BankConverterInterface* do_get_converter() const override { return nullptr; }
  void do_set_program(const rezi::ProgramSlot& prog) override;
  void do_get_program(rezi::ProgramSlot& prog) override;
  void do_process_replacing(float** out, const float** in, long nbr_frames, bool flag) override;
  void do_process_mix(float** out, const float** in, long nbr_frames, bool flag) override;

  // MidiReceiverInterface: queued for the block being rendered.
  void do_set_time_stamp(long offset) override { _sched.do_set_time_stamp(offset); }
  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override {
    return _sched.do_send_midi_note_on(chn, note, pitch, second, velo, flag);
  }
  int do_send_midi_note_off(int chn, int note, float velo) override {
    return _sched.do_send_midi_note_off(chn, note, velo);
  }
  int do_send_midi_pitch_bend(int chn, float bend) override { return _sched.do_send_midi_pitch_bend(chn, bend); }

  // The editor's keyboard: what the user plays there reaches this DSP at the start of the next
  // block; the notes and the bend this DSP receives are shown there.
  rezi::MidiGuiKeyboardMgr& use_kbd_mgr() { return _kbd_mgr; }

  void set_gated(bool flag) { _gated = flag; }
  // The property "hide_parameters" (0 by default).
  void set_hide_parameters(bool flag) { _hide_val = flag ? 1.0 : 0.0; }
  // The property's value itself, for a product that answers something between 0 and 1.
  void set_hide_parameters_val(double val) { _hide_val = val; }
  int get_nbr_held_notes() const { return _gate.held; }
  int get_nbr_scalar_msgs() const { return int(_hidden_msgs.size()); }

  rezi::FreqUnit& use_freq_unit() { return _freq_unit; }
  const rezi::BankManager& use_bank() const { return _bank; }
  int get_nbr_bank_updates() const { return _nbr_bank_updates; }

private:
  class Serializer : public basic::SerializableInterface {
  public:
    explicit Serializer(TesttoneDsp& dsp) : _dsp(dsp) {}
    int read_from_memory(const uint8_t* data, int64_t nbr_bytes) override;
    int write_to_memory(uint8_t* data) const override;
    int64_t get_object_size() const override;

  private:
    TesttoneDsp& _dsp;
  };

  struct Gate : public rezi::MidiReceiverSyncInterface {
    int do_send_midi_note_on(int, int note, float, float, float, bool) override {
      ++held;
      kbd->note_on_auto(note);
      return 1;
    }
    int do_send_midi_note_off(int, int note, float) override {
      if (held > 0) --held;
      kbd->note_off_auto(note);
      return 1;
    }
    int do_send_midi_pitch_bend(int, float bend) override {
      kbd->set_pitch_bend_auto(bend);
      return 1;
    }
    int held = 0;
    rezi::MidiGuiKbdMgrInterface* kbd = nullptr;
  };

  static constexpr long MAX_SUB_BLOCK = 64;
  static int _nbr_extra_param;
  static int _nbr_step_param;

  void watch_connections();
  void render(float** out, long nbr_frames, bool mix);
  void render_sub_block(float** out, long pos, long len, bool mix);
  void update_params();

  rezi::HostDspInterface* _host = nullptr;
  rezi::GuiInterface* _gui = nullptr;
  TesttoneBkg* _bkg = nullptr;
  rezi::PinProperty _out_pin;
  rezi::PinProperty _in_pin;
  rezi::FreqUnit _freq_unit;
  rezi::NotificationFlag _param_flag;
  std::string _program_name = "Default";
  double _sample_freq = 44100;
  double _phase = 0;
  double _phase_step = 0;
  float _gain = 0;
  bool _square = false;
  bool _initialised = false;
  bool _morph_bkg_pushed = false;
  std::vector<float> _hidden_msgs;
  rezi::BankManager _bank;
  int _nbr_bank_updates = 0;
  rezi::MidiReceiverAsync2Sync<256> _sched;
  rezi::MidiGuiKeyboardMgr _kbd_mgr;
  Gate _gate;
  bool _gated = false;
  double _hide_val = 0.0;
  mutable Serializer _serializer{*this};
};
