#include "grindace/TessMidiMgr.h"

#include "basic/fnc.h"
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

template <class T>
T* make_algo(TessMidiMgr::AlgoSPtr& slot, T* algo) {
  slot = TessMidiMgr::AlgoSPtr(algo);
  return algo;
}

using Rule = basic::SharedPtr<rezi::ParamMutatorInterface>;

constexpr int NBR_BANDS = 4;
constexpr int BAND_BASE = 32;
constexpr int BAND_STRIDE = 17;

int band_index(int band, int ofs) { return BAND_BASE + BAND_STRIDE * band + ofs; }

}  // namespace

TessMidiMgr::TessMidiMgr() {
  _base_arr[Mode_MORPH] = make_algo(_algo_arr[Mode_MORPH], new rezi::TessalyPresetKbd<12>);
  _base_arr[Mode_MORPH_BF] = make_algo(_algo_arr[Mode_MORPH_BF], new rezi::TessalyPresetBfKbd<12>);
  _base_arr[Mode_MORPH_SEQ] = make_algo(_algo_arr[Mode_MORPH_SEQ], new rezi::TessalyPresetSeqKbd(12));
  _base_arr[Mode_MORPH_TRIG] = make_algo(_algo_arr[Mode_MORPH_TRIG], new rezi::TessalyPresetTrigKbd<12>);
  _base_arr[Mode_MORPH_SEQ_TRIG] = make_algo(_algo_arr[Mode_MORPH_SEQ_TRIG], new rezi::TessalyPresetSeqTrigKbd(12));
  _base_arr[Mode_MUTATE] = _mutate_ptr = make_algo(_algo_arr[Mode_MUTATE], new rezi::TessalyMutate(NBR_PARAM));
  _base_arr[Mode_MUTATE_PART] = _mutate_part_ptr =
      make_algo(_algo_arr[Mode_MUTATE_PART], new rezi::TessalyMutatePart(NBR_PARAM));
}

void TessMidiMgr::init(rezi::DspInterface& dsp, rezi::PMorpherCmdInterface& morpher, rezi::BankManager& bank,
                       rezi::TessLedMgrDspInterface& leds) {
  _toolkit.init(dsp, bank, morpher, _preset_mutator, leds);
  init_mutator();
  for (rezi::TessAlgoBase* algo : _base_arr) algo->set_toolkit(_toolkit);
  _mutate_ptr->set_consistency(_consistency);
  _mutate_part_ptr->set_consistency(_consistency);
  _mutate_part_ptr->set_zone_selector(_zone_sel);
  for (rezi::TessAlgoBase* algo : _base_arr) algo->init();
  change_cur_algo(_algo_arr[Mode_MORPH_BF].get(), nullptr);
}

void TessMidiMgr::restore() {
  for (rezi::TessAlgoBase* algo : _base_arr) algo->restore();
  _toolkit.restore();
  _mode = Mode_NONE;
  clear_cur_algo();
}

rezi::TessAlgoInterface* TessMidiMgr::use_algo(int mode) const {
  return mode >= 0 && mode < NBR_MODES ? _algo_arr[mode].get() : nullptr;
}

// Later steps replace the rules of earlier ones.
void TessMidiMgr::init_mutator() {
  auto& list = _preset_mutator.use_list();
  const Rule def(new rezi::ParamMutatorDefault);
  for (int i = 0; i < NBR_PARAM; ++i) list[i] = def;

  const Rule cst(new rezi::ParamMutatorConst);
  for (int i : {2, 3, 4}) list[i] = cst;
  for (int b = 0; b < NBR_BANDS; ++b) list[band_index(b, 6)] = cst;

  if (rezi::DspInterface* dsp = _toolkit.use_dsp()) {
    const Rule step(new rezi::ParamMutatorDefaultInt);
    const int nbr = dsp->get_nbr_param() < NBR_PARAM ? dsp->get_nbr_param() : NBR_PARAM;
    for (int i = 0; i < nbr; ++i) {
      if (dsp->get_param_ref(i).get_range_type() == 1) list[i] = step;
    }
  }

  const Rule bias(new MutatorParamBias);
  for (int b = 0; b < NBR_BANDS; ++b) list[band_index(b, 4)] = bias;

  auto* narrow = new rezi::ParamMutatorDefault;
  narrow->set_mutation_probability(0.4f);
  narrow->set_min_max(0.25f, 0.75f);
  const Rule vol(narrow);
  for (int b = 0; b < NBR_BANDS; ++b) list[band_index(b, 11)] = vol;

  const Rule split(new MutatorParamBandFreq);
  for (int i : {13, 14, 15}) list[i] = split;
}

void TessMidiMgr::do_set_sample_freq(float fs) {
  for (rezi::TessAlgoBase* algo : _base_arr) algo->do_set_sample_freq(fs);
}

// The mutation modes keep their own sensitivity.
void TessMidiMgr::do_set_sensitivity(float s) {
  TessAlgoMgrMixin::do_set_sensitivity(s);
  for (int m = Mode_MORPH; m <= Mode_MORPH_SEQ_TRIG; ++m) _base_arr[m]->do_set_sensibility(s);
}

void TessMidiMgr::do_set_max_morph_time(float t) {
  TessAlgoMgrMixin::do_set_max_morph_time(t);
  for (rezi::TessAlgoBase* algo : _base_arr) algo->do_set_max_morph_time(t);
}

void TessMidiMgr::do_set_mode(int mode) {
  if (mode == _mode || mode < 0 || mode >= NBR_MODES) return;
  _mode = mode;
  if (_algo_arr[mode].is_null()) return;
  change_cur_algo(_algo_arr[mode].get(), _toolkit.use_led_mgr());
}

void TessMidiMgr::do_get_mode_name(int mode, char* txt, int len) const {
  if (txt == nullptr || len <= 0) return;
  basic::strncpy_0(txt, (mode >= 0 && mode < NBR_MODES) ? MODE_NAME_0[mode] : "", len);
}
