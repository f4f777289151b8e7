#pragma once
// The effect's keyboard morph: twelve keys above a base key drive one of seven algorithms (its
// modes), which morph the effect to bank programs, play preset sequences or mutate the current
// program and morph to the result.
//
// The DSP object owns one manager: it constructs it, calls init once its parameters, bank,
// program morpher and key LEDs exist, feeds it MIDI at the events' sample times and one tick per
// sub-block, and calls restore before it is deleted or initialised again. Mode and keyboard
// settings arrive from the hidden keyboard-morph parameters on the audio thread.
//
// Threads: construction, init, restore and destruction on the main thread; MIDI, ticks and every
// setting on the audio thread, one call at a time. Nothing allocates after init.

#include "grindace/PresetConsistency.h"
#include "grindace/TessalyMutPartZoneSel.h"
#include "rezi/ParamMutator.h"
#include "rezi/PresetMutator.h"
#include "rezi/TessAlgo.h"
#include "rezi/TessAlgoMgr.h"

namespace rezi {
class BankManager;
class DspInterface;
class PMorpherCmdInterface;
class TessLedMgrDspInterface;
class TessalyMutate;
class TessalyMutatePart;
}  // namespace rezi

class TessMidiMgr final : public rezi::TessAlgoMgrModes<7> {
public:
  enum { NBR_MODES = 7, NBR_PARAM = 100 };
  enum Mode {
    Mode_NONE = -1,
    Mode_MORPH = 0,
    Mode_MORPH_BF,
    Mode_MORPH_SEQ,
    Mode_MORPH_TRIG,
    Mode_MORPH_SEQ_TRIG,
    Mode_MUTATE,
    Mode_MUTATE_PART
  };
  static const char* const MODE_NAME_0[NBR_MODES];

  TessMidiMgr();
  ~TessMidiMgr() override = default;
  TessMidiMgr(const TessMidiMgr&) = delete;
  TessMidiMgr& operator=(const TessMidiMgr&) = delete;

  // Links every algorithm to the DSP, the morpher, the bank, the mutator and the LEDs, gives the
  // mutation modes the consistency check and the zones, and makes the back-and-forth keyboard
  // current; the mode itself stays none until the mode parameter sets one.
  void init(rezi::DspInterface& dsp, rezi::PMorpherCmdInterface& morpher, rezi::BankManager& bank,
            rezi::TessLedMgrDspInterface& leds);
  // Unlinks everything; no algorithm is current afterwards, the mode is none.
  void restore();
  // The 100 rules; the integer rule goes where the DSP's parameter is integer-valued.
  void init_mutator();

  rezi::PresetMutator<NBR_PARAM>& use_preset_mutator() { return _preset_mutator; }
  PresetConsistency& use_consistency() { return _consistency; }

  void do_set_sensitivity(float s) override;
  void do_set_mode(int mode) override;

  // The owner's flag, kept true while the current algorithm has a tick, false otherwise: the
  // owner's idle tick tests it in place of the manager's algorithm. Null keeps none.
  void set_tick_flag(bool* flag) {
    _tick_flag = flag;
    update_tick_flag();
  }

private:
  // Called wherever the current algorithm may have changed.
  void update_tick_flag() {
    if (_tick_flag != nullptr) *_tick_flag = use_cur_algo() != nullptr && use_cur_algo()->do_has_tick();
  }

  bool* _tick_flag = nullptr;
  TessalyMutPartZoneSel _zone_sel;
  PresetConsistency _consistency;
  rezi::PresetMutator<NBR_PARAM> _preset_mutator;

  // Typed views of the mutation algorithms, owned by the mode table.
  rezi::TessalyMutate* _mutate_ptr = nullptr;
  rezi::TessalyMutatePart* _mutate_part_ptr = nullptr;
};
