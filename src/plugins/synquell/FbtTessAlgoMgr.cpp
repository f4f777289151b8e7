/*
 * Fills the seven modes with their algorithms, gives each parameter index a mutation rule and
 * tells the modes which parameters they act on. The constructor creates the algorithms and shared
 * rules, init connects them to the DSP and loads rules and tables, and restore undoes the
 * connection. The mutation modes draw on the rule list held by the preset mutator, while the LFO
 * and multi-parameter modes work from index tables. Modes that claim the modulation wheel release
 * it on a mode change, on switching off and on restore.
 */
#include "synquell/FbtTessAlgoMgr.h"

#include <cmath>
#include <initializer_list>

#include "basic/fnc.h"
#include "fb_lib/ParamVoiceFilt.h"
#include "rezi/DspInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TessLedMgr.h"
#include "rezi/TessalyMutate.h"
#include "rezi/TessalyPresetKbd.h"
#include "synquell/FbtParamMutators.h"
#include "synquell/TessalyLfoMorpher.h"
#include "synquell/TessalyMultiParamCtrl.h"

// Indexed by Mode, so the names must stay in the order of that enum.
const char* const FbtTessAlgoMgr::MODE_NAME_0[NBR_MODES] = {
    "Morphing", "Morphing Back&Forth", "LFO Modifier MW", "LFO Modifier Notes", "Multi-parameter Ctrl", "Mutate",
    "Part mutation"};

namespace {

}  // namespace

// The four typed pointers kept here are later used without a null check, in init and
// release_captures, so their modes must be filled before either runs.
FbtTessAlgoMgr::FbtTessAlgoMgr() : TessAlgoMgrModes(MODE_NAME_0) {
  set_algo(Mode_MORPH, new rezi::TessalyPresetKbd<12>);
  set_algo(Mode_MORPH_BF, new rezi::TessalyPresetBfKbd<12>);
  _lfo_mw_ptr = set_algo(Mode_LFO_MW, new TessalyLfoMorpher1);
  set_algo(Mode_LFO_NOTES, new TessalyLfoMorpher2);
  _multi_ptr = set_algo(Mode_MULTI_PARAM, new TessalyMultiParamCtrl);
  _mutate_ptr = set_algo(Mode_MUTATE, new rezi::TessalyMutate(NBR_PARAM));
  _mutate_part_ptr = set_algo(Mode_MUTATE_PART, new rezi::TessalyMutatePart(NBR_PARAM));

  _mutator_lfo_per = MutatorSPtr(new rezi::ParamMutatorLfoPer<rezi::TimeUnit::UnitType_BEAT>);
  _mutator_lfo_amp = MutatorSPtr(new rezi::ParamMutatorLfoAmp);
  _mutator_adsr_amp = MutatorSPtr(new rezi::ParamMutatorAdsrAmp);
  _mutator_adsr_time = MutatorSPtr(new rezi::ParamMutatorAdsrTime<rezi::TimeUnit::UnitType_BEAT>);

  // One rule object serves all 1216 slots, so changing its settings would change every index that
  // still uses it. Give a single index its own behaviour by replacing its slot through set_rule.
  const MutatorSPtr def(new rezi::ParamMutatorDefault);
  for (int i = 0; i < NBR_PARAM; ++i) set_rule(i, def);
}

void FbtTessAlgoMgr::init(rezi::DspInterface& dsp, rezi::PMorpherCmdInterface& morpher, rezi::BankManager& bank,
                          rezi::TessLedMgrDspInterface& leds) {
  // Must come before init_mutator, which fetches the DSP from the toolkit to find the stepped
  // parameters.
  _toolkit.init(dsp, bank, morpher, _preset_mutator, leds);
  init_mutator();
  link_algos();
  // The checker is read only here, so one set after init reaches the mutation modes at the next
  // init.
  if (_consistency_ptr != nullptr) {
    _mutate_ptr->set_consistency(*_consistency_ptr);
    _mutate_part_ptr->set_consistency(*_consistency_ptr);
  }
  _mutate_part_ptr->set_zone_selector(_zone_sel);
  configure_morph_algos();
  init_algos();
  change_cur_algo(_algo_arr[Mode_MORPH_BF].get(), nullptr);
}

void FbtTessAlgoMgr::restore() {
  restore_modes();
  release_captures();
}

// An index outside 0 to 1215 is ignored without a message.
void FbtTessAlgoMgr::set_rule(int index, const MutatorSPtr& rule) {
  if (index >= 0 && index < NBR_PARAM) _preset_mutator.use_list()[index] = rule;
}

namespace {

// Logs of the range ends normalise logarithmic values: ln(999x + 1) / L1000 maps x = 0 to 0 and x
// = 1 to 1.
constexpr double L1000 = 6.907755278982138;  // ln 1000
constexpr double L256 = 5.545177444479562;   // ln 256
constexpr double L1024 = 6.931471805599453;  // ln 1024

using Rule = basic::SharedPtr<rezi::ParamMutatorInterface>;

// The weight is the reciprocal of f, so a smaller f weighs more: 0.25 gives 4 and 1/3 gives 3. f
// must not be zero.
Rule make_default(double lo, double hi, double f, double p) {
  auto* m = new rezi::ParamMutatorDefault;
  m->set_min_max(float(lo), float(hi));
  m->set_weight(float(1 / f));
  m->set_mutation_probability(float(p));
  return Rule(m);
}

}  // namespace

// Later steps overwrite earlier ones for the same index; an index not named keeps the stepped
// rule or the shared default rule of the constructor.
void FbtTessAlgoMgr::init_mutator() {
  // Without a DSP the stepped rules are skipped, but the fixed indices below still get theirs.
  // Each init runs this again and overwrites rules set earlier through the setup methods on
  // stepped or listed indices.
  rezi::DspInterface* dsp = _toolkit.use_dsp();
  if (dsp != nullptr) {
    const Rule step(new rezi::ParamMutatorDefaultInt);
    const int nbr = dsp->get_nbr_param() < NBR_PARAM ? dsp->get_nbr_param() : NBR_PARAM;
    for (int i = 0; i < nbr; ++i) {
      if (dsp->get_param_ref(i).get_range_type() == 1) set_rule(i, step);
    }
  }

  // ln(64.75) / ln 256, about 0.752: a quarter of the linear range already lies three quarters up
  // the normalised one.
  const double vca_hi = std::log(0.25 * 255 + 1) / L256;
  set_rule(630, make_default(std::log(0.025 * 999 + 1) / L1000, std::log(0.2 * 999 + 1) / L1000, 1.0 / 3, 0.4));
  const Rule matrix = make_default(0, std::exp(-L1000 / 10), 1, 1);
  // Sixteen indices 14 apart, from 406 to 616, share one rule limited to 0 to about 0.501.
  for (int j = 0; j < 16; ++j) set_rule(406 + 14 * j, matrix);
  set_rule(390, make_default(0, vca_hi, 0.25, 0.2));
  set_rule(277, make_default(0, vca_hi, 1.0 / 3, 0.7));
  set_rule(319, make_default(0, vca_hi, 0.5, 0.7));
  const Rule band_vol = make_default(0, std::log(0.1 * 999 + 1) / L1000, 1.0 / 3, 0.4);
  for (int i : {765, 906, 1047, 1188}) set_rule(i, band_vol);
  const Rule transp(new ParamMutatorTranspCoarse);
  for (int i : {1, 117, 29, 145, 291}) set_rule(i, transp);
  const Rule fine = make_default(0.4, 0.6, 0.5, 0.7);
  for (int i : {15, 131, 43, 159, 305}) set_rule(i, fine);
  const Rule delay(new ParamMutatorDelayTime);
  for (int i : {652, 793, 934, 1075}) set_rule(i, delay);
  const Rule p2spsl(new ParamMutatorP2Spsl);
  const Rule p2pr(new ParamMutatorP2Pr);
  for (int i : {99, 215}) set_rule(i, p2spsl);
  for (int i : {85, 201}) set_rule(i, p2pr);
  // The limits 5 and 500 on a logarithmic scale from 1 to 1024 become about 0.232 and 0.897.
  set_rule(234, make_default(std::log(5.0) / L1024, std::log(500.0) / L1024, 1.0 / 3, 0.7));
  const Rule cutoff = make_default(fb_lib::ParamVoiceFiltCutoff::conv_d_to_n(50),
                                   fb_lib::ParamVoiceFiltCutoff::conv_d_to_n(12000), 1.0 / 3, 0.7);
  for (int i : {667, 808, 949, 1090}) set_rule(i, cutoff);
}

// The group and key tables of the LFO modifiers and the multi-parameter control, given by the
// value index b of each modulated parameter (its LFO: depth b + 2, period b + 1). An algorithm
// of another class in those modes is left alone. The tables are filled once: initialising
// again after a restore keeps them as they are.
void FbtTessAlgoMgr::configure_morph_algos() {
  if (_morph_algos_configured_flag) return;
  _morph_algos_configured_flag = true;
  if (auto* a = dynamic_cast<TessalyLfoMorpher1*>(_algo_arr[Mode_LFO_MW].get())) {
    const std::initializer_list<int> groups[TessalyLfoMorpher1::NBR_GROUPS] = {
        {390}, {234}, {667, 808, 949, 1090}, {29, 145}, {263}, {362, 518, 532, 546, 560, 574, 588, 602, 616},
        {779, 920, 1061, 1202}};
    for (int g = 0; g < TessalyLfoMorpher1::NBR_GROUPS; ++g) {
      // For b = 390 this adds depth index 392 and period index 391 to group 0.
      for (int b : groups[g]) a->add_lfo(g, b + 2, b + 1);
    }
  }
  if (auto* a = dynamic_cast<TessalyLfoMorpher2*>(_algo_arr[Mode_LFO_NOTES].get())) {
    const std::initializer_list<int> groups[TessalyLfoMorpher2::NBR_GROUPS] = {
        {390}, {234}, {667, 808, 949, 1090}, {29, 145}, {263, 362, 518, 532, 546, 560, 574, 588, 602, 616}};
    for (int g = 0; g < TessalyLfoMorpher2::NBR_GROUPS; ++g) {
      for (int b : groups[g]) a->add_lfo(g, b + 2, b + 1);
    }
  }
  if (auto* a = dynamic_cast<TessalyMultiParamCtrl*>(_algo_arr[Mode_MULTI_PARAM].get())) {
    const std::initializer_list<int> keys[TessalyMultiParamCtrl::NBR_KEYS - 4] = {
        {234, 667, 808, 949, 1090}, {241}, {29, 145}, {241, 270}, {263}, {406, 420, 434, 448}, {364, 378},
        {462, 476, 490, 504}};
    // The eight listed keys come first; keys 8 to 11 follow from the stride of 14 below.
    for (int k = 0; k < 8; ++k) {
      for (int i : keys[k]) a->add_param_to_key(k, i);
    }
    // Keys 8 and 10 take the LFO depths (408 to 618) and periods (407 to 617) of all sixteen
    // matrix values. Keys 9 and 11 take the values 518 to 560 and 574 to 616, completing the set
    // begun by keys 5 and 7.
    for (int j = 0; j < 16; ++j) a->add_param_to_key(8, 406 + 14 * j + 2);
    for (int j = 8; j < 12; ++j) a->add_param_to_key(9, 406 + 14 * j);
    for (int j = 0; j < 16; ++j) a->add_param_to_key(10, 406 + 14 * j + 1);
    for (int j = 12; j < 16; ++j) a->add_param_to_key(11, 406 + 14 * j);
  }
}

void FbtTessAlgoMgr::do_set_activity(bool flag) {
  // Read before the base call changes the activity, so that only a switch from on to off releases
  // the wheel and a repeated off does nothing more.
  const bool off_flag = do_get_activity() && !flag;
  TessAlgoMgrMixin::do_set_activity(flag);
  if (off_flag) release_captures();
}

// Only the preset keyboards follow the sensitivity; the other modes keep their own.
void FbtTessAlgoMgr::do_set_sensitivity(float s) {
  TessAlgoMgrMixin::do_set_sensitivity(s);
  _base_arr[Mode_MORPH]->do_set_sensibility(s);
  _base_arr[Mode_MORPH_BF]->do_set_sensibility(s);
}


// The wheel goes back to the synth: the algorithms that claim it forget their held keys.
void FbtTessAlgoMgr::release_captures() {
  _lfo_mw_ptr->release_capture();
  _multi_ptr->release_capture();
}
