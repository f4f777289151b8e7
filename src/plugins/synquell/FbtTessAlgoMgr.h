#pragma once
// The instrument's keyboard-morph algorithm manager, as far as the DSP object needs it: one mode
// ("Off") and no algorithm, so that keys pass on to the synth untouched. The keyboard-morph
// settings still live on the hidden-parameter bus and in the host state.

#include <cstring>

#include "rezi/TessAlgoMgr.h"

class FbtTessAlgoMgr : public rezi::TessAlgoMgrMixin, public rezi::TessAlgoMgrMultiInterface {
public:
  void restore() {}
  void do_set_sample_freq(float) override {}
  void do_set_mode(int) override {}
  int do_get_mode() const override { return 0; }
  int do_get_nbr_modes() const override { return 1; }
  void do_get_mode_name(int, char* txt, int len) const override {
    if (len < 1) return;
    std::strncpy(txt, "Off", std::size_t(len - 1));
    txt[len - 1] = '\0';
  }
};
