#pragma once
// Test doubles of the instrument's DSP object: the registry part of FBTessalyDsp with the
// framework operations left empty, and plug-in internals of another class.

#include <string>

#include "rezi/PinProperty.h"
#include "rezi/SettingMgr.h"
#include "synquell/FBTessalyDsp.h"

template <class BASE>
class FbtTestDspTpl : public BASE {
public:
  int init() override { return 0; }
  void set_default_state() override {}
  void restore() override {}
  rezi::HostDspInterface* get_host() const override { return nullptr; }
  void set_host(rezi::HostDspInterface&) override {}
  rezi::GuiInterface* get_gui() const override { return nullptr; }
  void set_gui(rezi::GuiInterface&) override {}
  rezi::SettingMgr& use_settings() override { return _settings; }
  const rezi::SettingMgr& use_settings() const override { return _settings; }
  int get_nbr_in_pin() const override { return 0; }
  const rezi::PinProperty& get_input_pin_prop(int) const override { return _pin; }
  int get_nbr_out_pin() const override { return 1; }
  const rezi::PinProperty& get_output_pin_prop(int) const override { return _pin; }
  int get_min_sample_freq() const override { return 22050; }
  int get_max_sample_freq() const override { return 192000; }
  void set_sample_freq(float) override {}
  int get_nbr_param() const override { return this->get_next_param_id(); }
  rezi::NormalizedParamInterface& get_param_ref(int index) const override { return this->use_param(index); }
  void set_program_name(const std::string&) override {}
  std::string get_program_name() const override { return ""; }
  void send_scalar_msg(int, float) override {}
  void update_bank(basic::LockFreeBuffer<rezi::BankManager>&) override {}
  double get_property(const char*) const override { return 0; }
  std::string get_string_property(const char*) const override { return "Test"; }
  void clear_buffers() override {}
  void set_tempo(float bpm) override { this->get_time_unit().set_tempo(bpm); }
  void do_set_bkg(rezi::BkgInterface&) override {}
  rezi::BkgInterface* do_get_bkg() const override { return nullptr; }
  basic::SerializableInterface* do_get_serializer() const override { return nullptr; }
  rezi::BankConverterInterface* do_get_converter() const override { return nullptr; }
  void do_set_program(const rezi::ProgramSlot&) override {}
  void do_get_program(rezi::ProgramSlot&) override {}
  void do_process_replacing(float**, const float**, long, bool) override {}
  void do_process_mix(float**, const float**, long, bool) override {}

private:
  rezi::SettingMgr _settings;
  rezi::PinProperty _pin{2};
};

using FbtTestDsp = FbtTestDspTpl<FBTessalyDsp>;
using OtherTestDsp = FbtTestDspTpl<rezi::PluginInternal>;
