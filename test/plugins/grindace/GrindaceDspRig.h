#pragma once
// The effect's DSP object as the host adapters start it, for the tests that drive it: a host
// bridge double that says which channels are connected and answers "can_tempo", and a bundle
// whose resources hold a factory bank of 12 programs.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../lib/rezi/RecordingHost.h"
#include "grindace/GrindaceDsp.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

#ifndef GRINDACE_BANK_FOLDER
#include <sys/stat.h>

#include "rezi/ZwpbFileOp.h"
#include "support/TempHome.h"
#endif

namespace grtest {

constexpr float FS = 44100;

class Host : public zolt::test::RecordingHost {
public:
  bool in_right = true;
  bool out_right = true;
  double can_tempo = 1;
  double get_property(const char* name) const override { return std::string(name) == "can_tempo" ? can_tempo : 0; }
  bool ask_input_connected(int, int chn) const override { return chn == 0 || in_right; }
  bool ask_output_connected(int, int chn) const override { return chn == 0 || out_right; }
};

// The bundle with the factory bank as the build writes it; where the build writes none (the
// ThreadSanitizer tree), a temporary bundle with a bank of 12 plain programs.
inline void use_bundle_with_bank() {
#ifdef GRINDACE_BANK_FOLDER
  static const std::string bundle = GRINDACE_BANK_FOLDER;
#else
  static const std::string bundle = [] {
    const std::string b = zolt::test::make_temp_dir("grbank") + "/G.component";
    const std::string dir = b + "/Contents/Resources/zwpb";
    for (const std::string& d : {b, b + "/Contents", b + "/Contents/Resources", dir}) ::mkdir(d.c_str(), 0755);
    rezi::BankManager bank(GrindaceDsp::NBR_PROG);
    for (int i = 0; i < GrindaceDsp::NBR_PROG; ++i) bank[i].set_nbr_param(GrindaceDsp::NBR_PARAM);
    rezi::ZwpbFileOp::save_bank((dir + "/default_preset_bank.zwpb").c_str(), bank);
    return b;
  }();
#endif
  sys::VarMac::use_instance().set_plugin_path(bundle);
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
}

// An instance as the adapters start one: host, init, default state, rate.
struct Rig {
  std::unique_ptr<GrindaceDsp> dsp = std::make_unique<GrindaceDsp>();
  Host* host = new Host;
  rezi::DspInterface& itf() { return *dsp; }
  rezi::MidiReceiverInterface& midi() { return *dsp; }

  int init_result = 0;

  explicit Rig(float fs = FS) {
    use_bundle_with_bank();
    host->dsp = dsp.get();
    itf().set_host(*host);
    init_result = itf().init();
    itf().set_default_state();
    itf().set_sample_freq(fs);
  }
  void set(int index, double real) { itf().get_param_ref(index).set_val(real); }
  double get(int index) { return itf().get_param_ref(index).get_val(); }
  // The band splits for nbr bands heard (1 to 4): the first nbr - 1 at 500, 2000 and 8000 Hz, the
  // others at the top.
  void set_active_bands(int nbr) {
    const double split[3] = {500, 2000, 8000};
    for (int k = 0; k < 3; ++k) set(13 + k, k + 1 < nbr ? split[k] : 20480);
  }
  // Renders l/r in host blocks of blk frames, replacing the outputs.
  void render(std::vector<float>& l, std::vector<float>& r, long blk = 256, bool mix = false) {
    std::vector<float> ol(l.size(), mix ? 0.25f : 0.0f), orr(r.size(), mix ? 0.25f : 0.0f);
    for (long pos = 0; pos < long(l.size()); pos += blk) {
      const long n = std::min(blk, long(l.size()) - pos);
      float* out[2] = {ol.data() + pos, orr.data() + pos};
      const float* in[2] = {l.data() + pos, r.data() + pos};
      if (mix) {
        itf().do_process_mix(out, in, n, false);
      } else {
        itf().do_process_replacing(out, in, n, false);
      }
    }
    l.swap(ol);
    r.swap(orr);
  }
  void render_silence(long n) {
    std::vector<float> l(size_t(n), 0.0f), r(size_t(n), 0.0f);
    render(l, r);
  }
};

}  // namespace grtest
