#pragma once
// The instrument's seven Tess modes: keyboard-driven algorithms that morph between programs of
// the bank, bend the LFOs and levels of the sounding program or mutate it, fed by the keys of
// one octave, the modulation wheel and the resets of the instrument's MIDI input.
//
// The DSP object owns one manager: it constructs it, calls init once its parameters, bank,
// program morpher and key LEDs exist, registers it as its first synchronous MIDI receiver,
// calls do_tick once per sub-block (before the keyboard-morph part's tick and the morpher's),
// passes sample rates, and calls restore before it is deleted or initialised again. The mode
// and the keyboard settings arrive from the hidden keyboard-morph parameters on the audio thread.
//
// Threads: construction, init, restore, do_set_sample_freq and destruction on the main thread;
// MIDI, ticks and every setting on the audio thread, one call at a time. Nothing allocates
// after init.

#include "basic/SharedPtr.h"
#include "rezi/ParamMutator.h"
#include "rezi/PresetMutator.h"
#include "rezi/TessAlgo.h"
#include "rezi/TessAlgoMgr.h"
#include "synquell/TessalyMutPartZoneSel.h"

namespace rezi {
class BankManager;
class DspInterface;
class PMorpherCmdInterface;
class PresetConsistencyInterface;
class TessLedMgrDspInterface;
class TessalyMutate;
class TessalyMutatePart;
}  // namespace rezi

class TessalyLfoMorpher1;
class TessalyMultiParamCtrl;

class FbtTessAlgoMgr : public rezi::TessAlgoMgrModes<7> {
public:
  enum { NBR_MODES = 7, NBR_PARAM = 1216 };
  enum Mode {
    Mode_NONE = -1,
    Mode_MORPH = 0,
    Mode_MORPH_BF,
    Mode_LFO_MW,
    Mode_LFO_NOTES,
    Mode_MULTI_PARAM,
    Mode_MUTATE,
    Mode_MUTATE_PART
  };
  using MutatorSPtr = basic::SharedPtr<rezi::ParamMutatorInterface>;

  static const char* const MODE_NAME_0[NBR_MODES];

  FbtTessAlgoMgr();
  ~FbtTessAlgoMgr() override = default;
  FbtTessAlgoMgr(const FbtTessAlgoMgr&) = delete;
  FbtTessAlgoMgr& operator=(const FbtTessAlgoMgr&) = delete;

  // The checker that repairs mutated programs, given to both mutation modes at init; not owned,
  // it must outlive the manager's use. Without one, mutated programs are morphed to unrepaired.
  void set_preset_consistency(rezi::PresetConsistencyInterface* checker) { _consistency_ptr = checker; }

  // Links every algorithm to the DSP, the morpher, the bank, the mutator and the LEDs, sets the
  // mutation rules and the modes' tables, and makes the back-and-forth keyboard current (the
  // mode itself stays none until the mode parameter sets one).
  void init(rezi::DspInterface& dsp, rezi::PMorpherCmdInterface& morpher, rezi::BankManager& bank,
            rezi::TessLedMgrDspInterface& leds);
  // Unlinks everything. No algorithm is current afterwards, so MIDI passes through untouched
  // until init links one again.
  void restore();

  void init_mutator();
  void configure_morph_algos();

  rezi::PresetMutatorInterface& use_preset_mutator() { return _preset_mutator; }
  const rezi::PresetMutator<NBR_PARAM>& use_preset_mutator_list() const { return _preset_mutator; }
  void setup_mutator_default_lfo_per(int index) { set_rule(index, _mutator_lfo_per); }
  void setup_mutator_default_lfo_amp(int index) { set_rule(index, _mutator_lfo_amp); }
  void setup_mutator_default_adsr_amp(int index) { set_rule(index, _mutator_adsr_amp); }
  void setup_mutator_default_adsr_time(int index) { set_rule(index, _mutator_adsr_time); }

  // Switching off also gives the wheel back to the synth: keys held now will not be released
  // to the algorithm.
  void do_set_activity(bool flag) override;
  void do_set_sensitivity(float s) override;

private:
  void set_rule(int index, const MutatorSPtr& rule);
  void release_captures();
  // The wheel goes back to the synth before another mode takes the keys.
  void before_mode_change() override { release_captures(); }

  TessalyMutPartZoneSel _zone_sel;
  rezi::PresetConsistencyInterface* _consistency_ptr = nullptr;
  rezi::PresetMutator<NBR_PARAM> _preset_mutator;
  MutatorSPtr _mutator_lfo_per;
  MutatorSPtr _mutator_lfo_amp;
  MutatorSPtr _mutator_adsr_amp;
  MutatorSPtr _mutator_adsr_time;

  bool _morph_algos_configured_flag = false;

  // Typed views of the algorithms, owned by the mode table.
  TessalyLfoMorpher1* _lfo_mw_ptr = nullptr;
  TessalyMultiParamCtrl* _multi_ptr = nullptr;
  rezi::TessalyMutate* _mutate_ptr = nullptr;
  rezi::TessalyMutatePart* _mutate_part_ptr = nullptr;
};
