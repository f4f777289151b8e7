#pragma once
// The instrument's DSP object initialised as the adapter does it, on a recording host, with
// the factory bank of the built bundle; renders blocks and measures them.

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "../../../lib/rezi/RecordingHost.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

namespace guitest {

class DspRig {
public:
  static constexpr float FS = 44100;
  static constexpr long BLOCK = 256;

  DspRig() : host(new zolt::test::RecordingHost) {
    sys::VarMac::use_instance().set_plugin_path(SYNQUELL_BUNDLE);
    sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
    dsp.set_host(*host);  // owned by the DSP object
    host->dsp = &dsp;
    dsp.do_set_bkg(bkg);
    ok = dsp.init() == 0;
    dsp.set_sample_freq(FS);
    dsp.set_default_state();
    l.assign(BLOCK, 0);
    r.assign(BLOCK, 0);
  }
  ~DspRig() { dsp.restore(); }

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

  FBTessalyBkg bkg;
  FBTessalyDsp dsp;
  zolt::test::RecordingHost* host;
  bool ok = false;
  std::vector<float> l, r;
};

}  // namespace guitest
