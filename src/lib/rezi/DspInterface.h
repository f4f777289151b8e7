#pragma once

#include <string>

namespace basic {
class SerializableInterface;
template <class T>
class LockFreeBuffer;
}  // namespace basic

namespace rezi {

class BankConverterInterface;
class BankManager;
class BkgInterface;
class GuiInterface;
class HostDspInterface;
class NormalizedParamInterface;
class PinProperty;
class ProgramSlot;
class SettingMgr;

// What a product's DSP object offers the host adapters.
//
// Properties asked of the DSP: "can_mono", "can_scaled_val", "plugin_version",
// "hide_parameters" (numeric), "plugin_name", "manufacturer", "plugin_category" (text); an
// unknown name gives 0 or an empty text.
class DspInterface {
public:
  virtual ~DspInterface() = default;

  virtual int init() = 0;
  virtual void set_default_state() = 0;
  virtual void restore() = 0;
  virtual HostDspInterface* get_host() const = 0;
  virtual void set_host(HostDspInterface& host) = 0;
  virtual GuiInterface* get_gui() const = 0;
  virtual void set_gui(GuiInterface& gui) = 0;
  virtual SettingMgr& use_settings() = 0;
  virtual const SettingMgr& use_settings() const = 0;
  virtual int get_nbr_in_pin() const = 0;
  virtual const PinProperty& get_input_pin_prop(int pin) const = 0;
  virtual int get_nbr_out_pin() const = 0;
  virtual const PinProperty& get_output_pin_prop(int pin) const = 0;
  virtual int get_min_sample_freq() const = 0;
  virtual int get_max_sample_freq() const = 0;
  virtual void set_sample_freq(float hz) = 0;
  virtual int get_nbr_param() const = 0;
  virtual NormalizedParamInterface& get_param_ref(int index) const = 0;
  virtual void set_program_name(const std::string& name) = 0;
  virtual std::string get_program_name() const = 0;
  virtual void send_scalar_msg(int index, float value) = 0;
  virtual void update_bank(basic::LockFreeBuffer<BankManager>& buffer) = 0;
  // Main thread, just after the adapter has put bank into the buffer that update_bank takes at
  // the next block (the editor's memories, the host's program list, the DSP's own restore). A
  // DSP whose saved state holds its bank keeps this one for a save made before that block, so
  // that a host saving while stopped saves what was just handed over. Nothing by default.
  virtual void bank_handed_over(const BankManager& /*bank*/) {}
  virtual double get_property(const char* name) const = 0;
  virtual std::string get_string_property(const char* name) const = 0;
  virtual void clear_buffers() = 0;
  virtual void set_tempo(float bpm) = 0;
  // Whether rendering the next nbr_frames frames reads the host's tempo (audio thread, before
  // the render). False lets the adapters leave the host unasked for that block: a product whose
  // DSP and editor never read it, or one that takes it only at frames of its own (whose VST 2
  // entry asks it: REZI_VST2_ASKING_PLUGIN_MAIN; the others' take the default's answer as said).
  virtual bool reads_tempo_within(long /*nbr_frames*/) const { return true; }

  void set_bkg(BkgInterface& bkg) { do_set_bkg(bkg); }
  BkgInterface* get_bkg() const { return do_get_bkg(); }
  basic::SerializableInterface* get_serializer() const { return do_get_serializer(); }
  BankConverterInterface* get_converter() const { return do_get_converter(); }

  virtual void do_set_bkg(BkgInterface& bkg) = 0;
  virtual BkgInterface* do_get_bkg() const = 0;
  virtual basic::SerializableInterface* do_get_serializer() const = 0;
  virtual BankConverterInterface* do_get_converter() const = 0;
  virtual void do_set_program(const ProgramSlot& prog) = 0;
  virtual void do_get_program(ProgramSlot& prog) = 0;
  virtual void do_get_program_parameters(ProgramSlot& prog) = 0;
  virtual void do_process_replacing(float** out, const float** in, long nbr_frames, bool flag) = 0;
  virtual void do_process_mix(float** out, const float** in, long nbr_frames, bool flag) = 0;
};

}  // namespace rezi
