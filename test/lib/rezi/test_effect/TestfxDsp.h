#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "basic/LockFreeBuffer.h"
#include "rezi/BankManager.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PinProperty.h"
#include "rezi/PluginInternal.h"
#include "rezi/SettingMgr.h"

// The test effect's DSP: one stereo input pin, one stereo output pin; the output is the input
// times the gain and the trim, inverted when the polarity says so.
// Parameters: 0 gain (dB, -60 to 0), 1 trim (dB, -60 to 0, in steps), 2 polarity (normal,
// inverted; not morphable). Properties: "can_mono" 1, "hide_parameters" as switched.
// MIDI: the last note-on is kept (channel, note, velocity, frame), for tests to read.
// Its initialisation fails while the environment variable TESTFX_FAIL_INIT is set;
// "hide_parameters" is 1 when TESTFX_HIDE_PARAMETERS is set as the DSP is made.
// Two faulty variants, for tests that must catch them, switched on as the DSP is made:
// TESTFX_ALLOC_IN_RENDER allocates on the heap in every render call, TESTFX_NAN_STATE turns the
// gain into NaN when a program or a state is set.
class TestfxDsp : public virtual rezi::DspInterface,
                  public virtual rezi::PluginInternal,
                  public rezi::SettingDspMixin,
                  public virtual rezi::MidiReceiverInterface {
public:
  enum Param { Param_GAIN = 0, Param_TRIM, Param_POLARITY, Param_NBR_ELT };

  TestfxDsp();
  ~TestfxDsp() override;

  int init() override;
  void set_default_state() override;
  void restore() override;
  rezi::HostDspInterface* get_host() const override { return _host; }
  void set_host(rezi::HostDspInterface& host) override { _host = &host; }
  rezi::GuiInterface* get_gui() const override { return _gui; }
  void set_gui(rezi::GuiInterface& gui) override { _gui = &gui; }
  int get_nbr_in_pin() const override { return 1; }
  const rezi::PinProperty& get_input_pin_prop(int) const override { return _in_pin; }
  int get_nbr_out_pin() const override { return 1; }
  const rezi::PinProperty& get_output_pin_prop(int) const override { return _out_pin; }
  int get_min_sample_freq() const override { return 22050; }
  int get_max_sample_freq() const override { return 192000; }
  void set_sample_freq(float hz) override { _sample_freq = hz; }
  int get_nbr_param() const override { return get_next_param_id(); }
  rezi::NormalizedParamInterface& get_param_ref(int index) const override { return use_param(index); }
  void set_program_name(const std::string& name) override { _program_name = name; }
  std::string get_program_name() const override { return _program_name; }
  void send_scalar_msg(int, float) override {}
  void update_bank(basic::LockFreeBuffer<rezi::BankManager>& buffer) override { buffer.read(_bank); }
  double get_property(const char* name) const override;
  std::string get_string_property(const char* name) const override;
  void clear_buffers() override {}
  void set_tempo(float bpm) override { _tempo = bpm; }
  void do_set_bkg(rezi::BkgInterface& bkg) override { _bkg = &bkg; }
  rezi::BkgInterface* do_get_bkg() const override { return _bkg; }
  basic::SerializableInterface* do_get_serializer() const override { return nullptr; }
  rezi::BankConverterInterface* do_get_converter() const override { return nullptr; }
  void do_set_program(const rezi::ProgramSlot& prog) override;
  void do_get_program(rezi::ProgramSlot& prog) override;
  void do_process_replacing(float** out, const float** in, long nbr_frames, bool flag) override;
  void do_process_mix(float** out, const float** in, long nbr_frames, bool flag) override;

  // MidiReceiverInterface
  void do_set_time_stamp(long offset) override { _time_stamp = offset; }
  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override;
  int do_send_midi_note_off(int, int, float) override { return 0; }
  int do_send_midi_pitch_bend(int, float) override { return 0; }

  void set_hide_parameters(bool flag) { _hide_val = flag ? 1.0 : 0.0; }
  struct Note {
    int chn = -1;
    int note = -1;
    float velo = 0;
    long offset = -1;
  };
  Note get_last_note() const { return _last_note; }
  float get_tempo() const { return _tempo; }

protected:
  // The block rendered from the parameters' current values (a revision's DSP renders it in
  // sub-blocks); the bank that plays.
  void process(float** out, const float** in, long nbr_frames, bool mix);
  rezi::BankManager& use_bank() { return _bank; }

private:
  void update_params();

  rezi::HostDspInterface* _host = nullptr;
  rezi::GuiInterface* _gui = nullptr;
  rezi::BkgInterface* _bkg = nullptr;
  rezi::PinProperty _in_pin;
  rezi::PinProperty _out_pin;
  rezi::NotificationFlag _param_flag;
  rezi::BankManager _bank;
  std::string _program_name = "Default";
  double _sample_freq = 44100;
  float _gain = 1;
  float _tempo = 0;
  double _hide_val = 0.0;
  long _time_stamp = 0;
  Note _last_note;
  bool _alloc_in_render = false;
  bool _nan_state = false;
  bool _nan_gain = false;
  std::unique_ptr<float[]> _scratch;
};
