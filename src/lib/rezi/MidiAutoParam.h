#pragma once

#include <atomic>

#include "rezi/MidiModParam.h"

namespace rezi {

// A MIDI-modulated parameter that keeps its real value with its global MIDI modulation ready
// for the DSP (get_mod_val(-1)); a voice's value is computed from that voice's modulation.
class MidiAutoParam : public virtual MidiModParam {
public:
  ~MidiAutoParam() override = default;

protected:
  // The initialisation of the modulation wrappers' parameters: the default, class tag and base
  // name of the named part, then the MIDI modulation.
  void init_named(ParamNamed& named, double default_value, int index, const char* name) {
    named.ParamNamed::init(default_value, index, name);
    MidiModParam::init(default_value, index);
  }
  void do_set_val() override;
  double do_get_mod_val(int voice) const override;

private:
  double compute_mod_val(int voice) const;

  // Written by host changes (main thread) and by MIDI modulation (audio thread).
  std::atomic<float> _mod_val{0.0f};
};

}  // namespace rezi
