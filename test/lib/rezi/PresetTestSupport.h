#pragma once
// Doubles for the editors' preset sections: a host bridge that applies the programs it is sent
// to the DSP, as the adapter does, and an editor that only hands out its DSP and host bridge.

#include <string>
#include <vector>

#include "platform/carbon/events/CarbonEvents.h"
#include "platform/carbon/events/DriverServices.h"
#include "rezi/DspInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/ProgramSlot.h"
#include "support/BankHost.h"

namespace zolt::test {

class ProgHost : public BankHost {
public:
  void set_program(const rezi::ProgramSlot& prog, int priority) override {
    priorities.push_back(priority);
    names.push_back(prog.get_name());
    dsp->set_program_name(prog.get_name());
    dsp->do_set_program(prog);
  }
  rezi::DspInterface* dsp = nullptr;
  std::vector<int> priorities;
  std::vector<std::string> names;
};

class GuiStub : public rezi::GuiInterface {
public:
  GuiStub(rezi::DspInterface& dsp, rezi::HostGuiInterface& host) : _dsp(dsp), _host(host) {}
  int init() override { return 0; }
  void set_default_state() override {}
  void restore() override {}
  rezi::HostGuiInterface* get_host() const override { return &_host; }
  void set_host(rezi::HostGuiInterface&) override {}
  rezi::DspInterface* get_dsp() const override { return &_dsp; }
  void set_dsp(rezi::DspInterface&) override {}
  void set_msg_mgr_ptr(void*) override {}
  void* get_msg_mgr_ptr() const override { return nullptr; }
  void get_max_window_size(int&, int&) const override {}
  void get_window_size(int&, int&) const override {}
  int open(void*) override { return 0; }
  int close() override { return 0; }
  void set_param(int, float, int) override {}
  void set_hidden_param(int, float) override {}
  void update_bank(const rezi::BankManager&) override {}
  void set_tempo(float) override {}
  void set_control_top_layer_pic(int, int) override {}

private:
  rezi::DspInterface& _dsp;
  rezi::HostGuiInterface& _host;
};

// The run loop's clock only goes forward, across the tests and files of one test program.
inline double& pump_clock() {
  static double t = 0;
  return t;
}
// Runs the timers that are due now (a timer set since the last pump is armed by it).
inline void pump_now() { zolt_event_loop_pump(pump_clock()); }
// The test clock and the run loop s seconds on; the timers due then fire.
inline void advance_clocks(double s) {
  zolt_test_clock_advance(uint64_t(s * 1e9 + 0.5));
  pump_clock() += s;
  pump_now();
}

}  // namespace zolt::test
