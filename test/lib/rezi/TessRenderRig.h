#pragma once
// A keyboard-morph algorithm played on the test product: the DSP object at 44.1 kHz with its real
// morpher (parameter changes at 20 kHz), key LEDs, a toolkit over the rig's bank and a manager
// that gives the one algorithm the keys from base key 60.

#include "RecordingHost.h"
#include "TessTestMgr.h"
#include "rezi/BankManager.h"
#include "rezi/TessAlgo.h"
#include "rezi/TessLedMgr.h"
#include "test_product/TesttoneDsp.h"

namespace zolt::test {

struct TessRenderRig {
  struct OneMgr : TestAlgoMgr {
    void use(rezi::TessAlgoInterface& a) { change_cur_algo(&a, nullptr); }
  };

  explicit TessRenderRig(int nbr_prog) : bank(nbr_prog) {
    auto* host = new RecordingHost;  // the DSP object deletes its host
    host->dsp = &dsp;
    dsp.set_host(*host);
    init_ret = dsp.init();
    dsp.set_sample_freq(44100);
    dsp.set_param_change_freq(20000);
    leds.init();
    toolkit.init(dsp, bank, *dsp.use_preset_morpher_cmd(), leds);
  }
  // The algorithm gets the toolkit and becomes the manager's, which is made active.
  void play(rezi::TessAlgoBase& algo) {
    algo.set_toolkit(toolkit);
    algo.init();
    mgr.use(algo);
    mgr.do_set_activity(true);
    mgr.do_set_base_key(60);
  }
  // Program p of the bank holds the value v for every parameter.
  void set_prog(int p, float v) {
    bank[p].set_nbr_param(dsp.get_nbr_param());
    for (int i = 0; i < dsp.get_nbr_param(); ++i) bank[p].set_param(i, v);
  }

  TesttoneDsp dsp;
  int init_ret = -1;
  rezi::BankManager bank;
  rezi::TessLedMgr<12> leds;
  rezi::TessToolkit toolkit;
  OneMgr mgr;
};

}  // namespace zolt::test
