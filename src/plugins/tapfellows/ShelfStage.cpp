/*
 * Ties a cutoff and a level parameter to a shelf filter and redesigns the filter when either
 * changes. A notification only raises a flag; the next tick takes it, reads both parameters and
 * computes the coefficients again, so a notifying thread does not touch the filter. init must come
 * before update_param and whatever leads to it, since it sets the parameter pointers.
 */
#include "tapfellows/ShelfStage.h"

#include <cmath>

#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace {

constexpr int GROUP = 10;
constexpr double DEF_CUTOFF = 4000;
constexpr double DEF_LVL = 1;
// Keeps the cutoff just below half the sample rate, the highest frequency a digital filter can
// represent.
constexpr float MAX_FREQ_REL = 0.49f;
// The natural logarithm of MAX_FREQ / MIN_FREQ (20000 / 200 = 100); it must change with those
// limits.
constexpr double LN_100 = 4.605170185988092;

}  // namespace

// Parameters ------------------------------------------------------------------------------------

void ParamDlyHsCutoff::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " HS cutoff"); }
void ParamDlyHsCutoff::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "Hz"); }
// Equal steps of norm multiply the frequency equally: 0 gives 200 Hz, 0.5 gives 2000 Hz and 1
// gives 20000 Hz.
double ParamDlyHsCutoff::denormalize_val(float norm) const { return MIN_FREQ * std::exp(double(norm) * LN_100); }
// The inverse of denormalize_val; real must be above zero for the logarithm to exist.
float ParamDlyHsCutoff::normalize_val(double real) const { return float(std::log(real / MIN_FREQ) / LN_100); }
void ParamDlyHsCutoff::do_print_val(char* txt, long len, double real) const { tfl_txt::print_freq(txt, len, real); }
double ParamDlyHsCutoff::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 1, MIN_FREQ, MAX_FREQ);
}

void ParamDlyHsLvl::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " HS level"); }
void ParamDlyHsLvl::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "dB"); }
void ParamDlyHsLvl::do_print_val(char* txt, long len, double real) const { ParamTxt::print_db_oo(txt, len, real); }
double ParamDlyHsLvl::do_scan_val(const char* txt, bool& ok) const { return tfl_txt::scan_gain_oo(txt, ok, 1); }

// Stage -----------------------------------------------------------------------------------------

void ShelfStage::init(int index, rezi::PluginInternal& plugin) {
  // The shared pointers handed to the plugin own the parameters; the raw members only keep typed
  // access to them.
  auto* cutoff_ptr = new ParamDlyHsCutoff;
  rezi::PluginInternal::ParamSPtr cutoff_sp(cutoff_ptr);
  auto* lvl_ptr = new ParamDlyHsLvl;
  rezi::PluginInternal::ParamSPtr lvl_sp(lvl_ptr);
  _cutoff_param = cutoff_ptr;
  _lvl_param = lvl_ptr;
  cutoff_ptr->rezi::ParamNumbered::init(DEF_CUTOFF, GROUP, index);
  lvl_ptr->rezi::ParamNumbered::init(DEF_LVL, GROUP, index);
  plugin.register_param(cutoff_sp, -1);
  plugin.register_param(lvl_sp, -1);
  cutoff_ptr->set_notified(this);
  lvl_ptr->set_notified(this);
  _shelf.set_sample_freq(_sample_freq);
  _shelf.set_freq(float(_cutoff_param->get_val()));
  _shelf.set_gain(float(_lvl_param->get_val()));
  design();
}

void ShelfStage::set_default_state() {
  _cutoff_param->set_val(DEF_CUTOFF);
  _lvl_param->set_val(DEF_LVL);
  // Applied at once rather than at the next tick, so the filter has the default coefficients
  // before its memories are cleared.
  update_param();
  _shelf.use_filter().clear_buffers();
}

void ShelfStage::set_sample_freq(float fs) {
  _sample_freq = fs;
  _shelf.set_sample_freq(fs);
  _shelf.set_freq(check_cutoff_freq(get_cutoff_freq()));
  design();
}

float ShelfStage::check_cutoff_freq(float f) const {
  const float lim = MAX_FREQ_REL * _sample_freq;
  // At 32000 Hz the limit is 15680, so a 20000 Hz cutoff is lowered to that. A NaN fails the
  // comparison and takes the limit too.
  return (f <= lim) ? f : lim;
}

void ShelfStage::update_param() {
  _shelf.set_freq(check_cutoff_freq(float(_cutoff_param->get_val())));
  _shelf.set_gain(float(_lvl_param->get_val()));
  design();
}

void ShelfStage::design() { _shelf.make_high_shelf(); }

void ShelfStage::clear_buffers() {
  update_param();
  _shelf.use_filter().clear_buffers();
}

void ShelfStage::tick(long /*nbr_spl*/) {
  // Taking the flag also lowers it, so several notifications between two ticks cost one redesign.
  if (rezi::take_raised(_update_flag)) update_param();
}

void ShelfStage::notify(rezi::NotifierInterface& /*source*/) { _update_flag.store(true, std::memory_order_release); }
