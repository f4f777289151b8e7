/*
 * Builds the seven keyboard algorithms, links them to the DSP side and gives each of the 100
 * parameters its mutation rule. The constructor fills the mode table, which init then relies on.
 * init, restore and do_set_mode can change the current algorithm, so they end by refreshing the
 * owner's tick flag.
 */
#include "grindace/TessMidiMgr.h"

#include "grindace/GrindaceParamMutators.h"
#include "rezi/DspInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TessLedMgr.h"
#include "rezi/TessalyMutate.h"
#include "rezi/TessalyPresetKbd.h"
#include "rezi/TessalyPresetSeq.h"

const char* const TessMidiMgr::MODE_NAME_0[NBR_MODES] = {"Morphing",       "Morphing BF", "Morphing seq", "Morphing trig",
                                                         "Morph seq trig", "Mutate",      "Mut Part"};

namespace {

using Rule = basic::SharedPtr<rezi::ParamMutatorInterface>;

constexpr int NBR_BANDS = 4;
constexpr int BAND_BASE = 32;
constexpr int BAND_STRIDE = 17;

// Band 2, offset 6 is 32 + 34 + 6 = 72; the four 17-wide blocks end at 99, the last parameter.
int band_index(int band, int ofs) { return BAND_BASE + BAND_STRIDE * band + ofs; }

}  // namespace

TessMidiMgr::TessMidiMgr() : TessAlgoMgrModes(MODE_NAME_0) {
  set_algo(Mode_MORPH, new rezi::TessalyPresetKbd<12>);
  set_algo(Mode_MORPH_BF, new rezi::TessalyPresetBfKbd<12>);
  set_algo(Mode_MORPH_SEQ, new rezi::TessalyPresetSeqKbd(12));
  set_algo(Mode_MORPH_TRIG, new rezi::TessalyPresetTrigKbd<12>);
  set_algo(Mode_MORPH_SEQ_TRIG, new rezi::TessalyPresetSeqTrigKbd(12));
  _mutate_ptr = set_algo(Mode_MUTATE, new rezi::TessalyMutate(NBR_PARAM));
  _mutate_part_ptr = set_algo(Mode_MUTATE_PART, new rezi::TessalyMutatePart(NBR_PARAM));
}

void TessMidiMgr::init(rezi::DspInterface& dsp, rezi::PMorpherCmdInterface& morpher, rezi::BankManager& bank,
                       rezi::TessLedMgrDspInterface& leds) {
  _toolkit.init(dsp, bank, morpher, _preset_mutator, leds);
  // Has to follow the toolkit's init: it takes the DSP from there, and without one the integer
  // rules would be left out.
  init_mutator();
  link_algos();
  _mutate_ptr->set_consistency(_consistency);
  _mutate_part_ptr->set_consistency(_consistency);
  _mutate_part_ptr->set_zone_selector(_zone_sel);
  init_algos();
  change_cur_algo(_algo_arr[Mode_MORPH_BF].get(), nullptr);
  update_tick_flag();
}

void TessMidiMgr::restore() {
  restore_modes();
  update_tick_flag();
}

void TessMidiMgr::do_set_mode(int mode) {
  TessAlgoMgrModes::do_set_mode(mode);
  update_tick_flag();
}

// Later steps replace the rules of earlier ones.
void TessMidiMgr::init_mutator() {
  auto& list = _preset_mutator.use_list();
  // One rule object is shared by all the slots that hold it, so changing its settings would change
  // them all.
  const Rule def(new rezi::ParamMutatorDefault);
  for (int i = 0; i < NBR_PARAM; ++i) list[i] = def;

  const Rule cst(new rezi::ParamMutatorConst);
  for (int i : {2, 3, 4}) list[i] = cst;
  for (int b = 0; b < NBR_BANDS; ++b) list[band_index(b, 6)] = cst;

  if (rezi::DspInterface* dsp = _toolkit.use_dsp()) {
    const Rule step(new rezi::ParamMutatorDefaultInt);
    // The smaller count keeps the loop inside both the DSP's parameters and the rule list.
    const int nbr = dsp->get_nbr_param() < NBR_PARAM ? dsp->get_nbr_param() : NBR_PARAM;
    for (int i = 0; i < nbr; ++i) {
      if (dsp->get_param_ref(i).get_range_type() == 1) list[i] = step;
    }
  }

  const Rule bias(new MutatorParamBias);
  for (int b = 0; b < NBR_BANDS; ++b) list[band_index(b, 4)] = bias;

  // A separate object, since setting probability and range on def would alter every default slot.
  // It lands on 43, 60, 77 and 94.
  auto* narrow = new rezi::ParamMutatorDefault;
  narrow->set_mutation_probability(0.4f);
  narrow->set_min_max(0.25f, 0.75f);
  const Rule vol(narrow);
  for (int b = 0; b < NBR_BANDS; ++b) list[band_index(b, 11)] = vol;

  const Rule split(new MutatorParamBandFreq);
  for (int i : {13, 14, 15}) list[i] = split;
}

// The mutation modes keep their own sensitivity.
void TessMidiMgr::do_set_sensitivity(float s) {
  TessAlgoMgrMixin::do_set_sensitivity(s);
  // Relies on the enum keeping the five morph modes contiguous, ahead of the two mutation modes.
  for (int m = Mode_MORPH; m <= Mode_MORPH_SEQ_TRIG; ++m) _base_arr[m]->do_set_sensibility(s);
}
