/*
 * Gives the DSP interface just enough body to be instantiated, so that tests can register
 * parameters and run modulators without a host, a GUI or audio. Parameter count and lookup go to
 * the PluginInternal registry and the tempo goes to its time unit; most other members do nothing
 * or return an empty value.
 */
#pragma once
// A product DSP with nothing but the parameter registry and the hidden-parameter bus, for the
// tests of the modulation classes.

#include <stdexcept>
#include <string>

#include "rezi/DspInterface.h"
#include "rezi/HPMgr.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PluginInternal.h"

namespace rezi::test {

class StubDsp : public virtual DspInterface, public virtual PluginInternal, public virtual HPDspPart {
public:
  StubDsp() = default;
  StubDsp(const StubDsp&) = delete;
  StubDsp& operator=(const StubDsp&) = delete;
  int init() override { return 0; }
  void set_default_state() override {}
  void restore() override {}
  // The host and GUI setters drop their argument, so these getters stay null even after a set.
  HostDspInterface* get_host() const override { return nullptr; }
  void set_host(HostDspInterface&) override {}
  GuiInterface* get_gui() const override { return nullptr; }
  void set_gui(GuiInterface&) override {}
  // A reference cannot be null, so the accessors with no object to give throw instead.
  SettingMgr& use_settings() override { throw std::logic_error("no settings"); }
  const SettingMgr& use_settings() const override { throw std::logic_error("no settings"); }
  int get_nbr_in_pin() const override { return 0; }
  // With a pin count of 0, a loop over the pins never gets here.
  const PinProperty& get_input_pin_prop(int) const override { throw std::logic_error("no pin"); }
  int get_nbr_out_pin() const override { return 0; }
  const PinProperty& get_output_pin_prop(int) const override { throw std::logic_error("no pin"); }
  int get_min_sample_freq() const override { return 44100; }
  int get_max_sample_freq() const override { return 96000; }
  void set_sample_freq(float) override {}
  // Ids are handed out from 0, so the next free one is also the count: after one registration it
  // is 1 and the parameter is at index 0.
  int get_nbr_param() const override { return get_next_param_id(); }
  NormalizedParamInterface& get_param_ref(int index) const override { return use_param(index); }
  void set_program_name(const std::string&) override {}
  std::string get_program_name() const override { return ""; }
  void send_scalar_msg(int, float) override {}
  void update_bank(basic::LockFreeBuffer<BankManager>&) override {}
  double get_property(const char*) const override { return 0; }
  std::string get_string_property(const char*) const override { return "Stub"; }
  void clear_buffers() override {}
  // Running LFOs are told separately: tests call update_tempo_lfos() after this.
  void set_tempo(float bpm) override { get_time_unit().set_tempo(bpm); }
  void do_set_bkg(BkgInterface&) override {}
  BkgInterface* do_get_bkg() const override { return nullptr; }
  basic::SerializableInterface* do_get_serializer() const override { return nullptr; }
  BankConverterInterface* do_get_converter() const override { return nullptr; }
  void do_set_program(const ProgramSlot&) override {}
  void do_get_program(ProgramSlot&) override {}
  // The class name in the call keeps it from recursing into this override.
  void do_get_program_parameters(ProgramSlot& prog) override { PluginInternal::do_get_program_parameters(prog); }
  // The output buffers are left untouched.
  void do_process_replacing(float**, const float**, long, bool) override {}
  void do_process_mix(float**, const float**, long, bool) override {}
};

}  // namespace rezi::test
