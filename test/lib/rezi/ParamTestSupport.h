#pragma once
// A percentage parameter and a host bridge that keeps priorities as the adapter does and records
// what it is sent: what the editor tests share that needs no toolkit widget.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rezi/HostGuiInterface.h"
#include "rezi/MetaControl.h"
#include "rezi/MidiMgr.h"
#include "rezi/NormalizedParamInterface.h"

namespace zolt::test {

// A parameter in 0..100 printed with one decimal. With clamp_norm set, normalize_val clamps
// to 0..1 as the tempo's and most product parameters' do, so that an infinite value comes out
// as an end of the range.
class Pct : public rezi::NormalizedParamInterface {
public:
  explicit Pct(const char* name) : _name(name) {}
  void get_name(char* txt, long len) const override { snprintf(txt, std::size_t(len), "%s", _name.c_str()); }
  void get_unit(char* txt, long len) const override { snprintf(txt, std::size_t(len), "%%"); }
  double denormalize_val(float n) const override { return 100.0 * n; }
  float normalize_val(double r) const override {
    const double n = r / 100.0;
    if (clamp_norm) return n < 0 ? 0.0f : (n > 1 ? 1.0f : float(n));
    return float(n);
  }

  bool clamp_norm = false;

protected:
  void do_print_val(char* txt, long len, double r) const override { snprintf(txt, std::size_t(len), "%.1f", r); }
  double do_scan_val(const char* txt, bool& ok) const override {
    char* end = nullptr;
    const double v = strtod(txt, &end);
    ok = end != txt;
    return v;  // no range check: the editor clamps
  }

private:
  std::string _name;
};

class Bridge : public rezi::HostGuiInterface {
public:
  struct Sent {
    int index;
    float val;
    int priority;
  };
  void init() override {}
  double get_property(const char*) const override { return 0; }
  std::string get_string_property(const char*) const override { return ""; }
  bool is_param_free(int, int priority) override { return priority >= holder; }
  bool reserve_param(int, int priority) override {
    if (priority < holder) return false;
    holder = priority;
    return true;
  }
  void release_param(int, int priority) override {
    if (priority == holder) holder = 0;
  }
  bool set_param(int index, float v, int priority) override {
    sent.push_back({index, v, priority});
    params[std::size_t(index)]->set_val_norm(v);
    if (mcl != nullptr) mcl->set_param(index, v, priority);
    return true;
  }
  void set_program(const rezi::ProgramSlot&, int) override {}
  void update_dsp_bank(const rezi::BankManager&) override {}
  int resize_window(int, int) override { return 0; }
  std::string get_plugin_dir() override { return ""; }
  rezi::MidiMgr* use_midi_interface() override { return midi; }
  rezi::MidiMgr* midi = nullptr;

  int holder = 0;
  std::vector<Sent> sent;
  std::vector<rezi::NormalizedParamInterface*> params;
  rezi::MetaControlList* mcl = nullptr;
};

}  // namespace zolt::test
