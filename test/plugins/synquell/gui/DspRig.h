#pragma once
// The instrument's DSP object initialised as the adapter does it, on a recording host, with
// the factory bank of the built bundle; renders blocks and measures them.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <FbtEdition.h>

#include "../../../lib/rezi/RecordingHost.h"
#include "rezi/HPListenerBase.h"
#include "rezi/HPMgr.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/SynthCore.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

namespace guitest {

// A recording host that says whether it supplies the tempo.
struct RigHost : zolt::test::RecordingHost {
  double can_tempo = 0;
  double get_property(const char* name) const override {
    return (name != nullptr && std::string(name) == "can_tempo") ? can_tempo : 0;
  }
};

class DspRig {
public:
  static constexpr float FS = 44100;
  static constexpr long BLOCK = 256;

  DspRig() : host(new RigHost) {
    sys::VarMac::use_instance().set_plugin_path(SYNQUELL_BUNDLE);
    sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
    dsp.set_host(*host);  // owned by the DSP object
    host->dsp = &dsp;
    dsp.do_set_bkg(bkg);
    bkg.set_dsp(dsp);  // joined both ways, as the plug-in adapters join them
    ok = dsp.init() == 0;
    dsp.set_sample_freq(FS);
    dsp.set_default_state();
    // The GUI end of the hidden-parameter bus, as the window object joins it.
    hp_gui.init(dsp.use_hp_main_mgr());
    dsp.use_hp_main_mgr().set_gui_mgr(hp_gui);
    hp_cmd.set_main_mgr(dsp.use_hp_main_mgr());
    l.assign(BLOCK, 0);
    r.assign(BLOCK, 0);
    if (ok) render(2);  // the first program is taken in, ending what plays
  }
  ~DspRig() {
    dsp.use_hp_main_mgr().clear_gui_mgr();
    dsp.restore();
  }

  rezi::NormalizedParamInterface& hidden(int index) { return dsp.use_hp_main_mgr().use_param_ref(index); }
  // Binds a listener to a hidden parameter and its control, as the sections do.
  void bind_hidden(int index, direzi::ControlInterface& ctrl, rezi::HPListenerBase& l) {
    l.set_meta_list(hp_gui.use_meta_list());
    l.set_cmd(hp_cmd);
    l.associate_param(index, hidden(index));
    hp_gui.use_meta_list()[std::uint64_t(index)].connect(ctrl, l);
  }
  int active_voices();

  // Renders n blocks; answers the peak of the left channel over them.
  float render(int n = 1) {
    float peak = 0;
    float* out[2] = {l.data(), r.data()};
    for (int b = 0; b < n; ++b) {
      dsp.do_process_replacing(out, nullptr, BLOCK, false);
      for (float x : l) peak = std::fmax(peak, std::fabs(x));
    }
    return peak;
  }

  rezi::HPGuiMgr hp_gui;
  rezi::HPGuiCmd hp_cmd;
  FBTessalyBkg bkg;
  FBTessalyDsp dsp{FBT_TEMPO_TEXT_FORM};  // as the edition's product descriptor makes it
  RigHost* host;
  bool ok = false;
  std::vector<float> l, r;
};

inline int DspRig::active_voices() {
  int n = 0;
  for (int v = 0; v < SynthCore::NBR_VOICES; ++v) n += dsp.use_synth_core().use_voice(v).is_active() ? 1 : 0;
  return n;
}

}  // namespace guitest
