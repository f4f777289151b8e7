#pragma once
// A product DSP with per-parameter MIDI control over a number of test parameters; the
// parameters listed as plain are not MIDI-modulatable. It registers two hidden parameters of
// its own, so the preset number is hidden index 2.

#include <memory>
#include <set>
#include <vector>

#include "lib/rezi/mod/ModTestParam.h"
#include "lib/rezi/mod/StubDsp.h"
#include "rezi/MPCDspPart.h"

namespace rezi::test {

class MpcTestDsp : public StubDsp, public MPCDspPart {
public:
  enum { HP_PRESET = 2 };

  explicit MpcTestDsp(int nbr_params, std::set<int> plain = {}) : MPCDspPart(nbr_params, HP_PRESET) {
    init_hp();
    for (int i = 0; i < HP_PRESET; ++i) use_hp_dsp_mgr().register_param(PluginInternal::ParamSPtr(new ParamReserved));
    for (int i = 0; i < nbr_params; ++i) {
      if (plain.count(i) != 0) {
        register_param(PluginInternal::ParamSPtr(new ParamReserved), -1);
        _params.push_back(nullptr);
      } else {
        ModTestParam* p = new ModTestParam;
        p->init(0.0, 0, "P");
        register_param(PluginInternal::ParamSPtr(p), -1);
        _params.push_back(p);
      }
    }
  }

  ModTestParam& param(int i) { return *_params[std::size_t(i)]; }
  // The source channel the parameter's destination is on, -1 for none.
  int channel_of(int i) {
    const ModChannel* c = param(i).use_dest(0).get_channel();
    MPCMidiModFilterContainer& cont = use_mpc_filter_container();
    for (int s = 0; s < cont.get_nbr_chn(); ++s) {
      if (&cont.use_channel(s) == c) return s;
    }
    return -1;
  }
  int preset_nbr_shown() { return basic::round_int(use_hp_dsp_mgr().use_param_ref(HP_PRESET).get_val()); }

private:
  std::vector<ModTestParam*> _params;
};

}  // namespace rezi::test
