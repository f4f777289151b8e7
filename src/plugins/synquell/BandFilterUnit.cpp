/*
 * Runs one band's filter in place on its work buffer, with the cutoff taken either from its own
 * parameter or from the frequency link between bands. Parameters raise an update flag, and
 * update_params passes the values to the filter at the next tick, or at once from update_time.
 * Each tick calls tick_state first, which also rewinds the position that the block calls advance.
 * process_block_copies filters up to four units' blocks together, sharing passes between the
 * filters that allow it.
 */
#include "BandFilterUnit.h"

#include <algorithm>
#include <cassert>

#include "BandsLinkStage.h"
#include "BandsPathStage.h"
#include "basic/fnc.h"
#include "dsp/OnePole.h"
#include "fb_lib/FilterBreedBiquad.h"
#include "fb_lib/ParamVoiceFilt.h"

BandFilterUnit::BandFilterUnit() {
  // The flag is attached before the defaults are set, so that setting them can already mark the
  // filter for an update.
  _cutoff.set_target(_update_flag);
  _reso.set_target(_update_flag);
  _fatness.set_target(_update_flag);
  _type.set_target(_update_flag);
  _type.set_val(DEFAULT_TYPE);
  _cutoff.set_val(DEFAULT_CUTOFF);
  _reso.set_val(DEFAULT_RESO);
  _fatness.set_val(DEFAULT_FATNESS);
}

int BandFilterUnit::init(rezi::PluginInternal& plugin, BusArr& bus_arr, BandsLinkStage& link,
                         BandsPathStage& path, rezi::ModChannel& channel,
                         rezi::FreqUnit& freq_unit, int band) {
  auto* cutoff = new fb_lib::ParamVoiceFiltCutoff;
  FbtParamSPtr cutoff_sptr(cutoff);
  auto* fatness = new fb_lib::ParamVoiceFiltFatness;
  FbtParamSPtr fatness_sptr(fatness);
  auto* reso = new fb_lib::ParamVoiceFiltReso;
  FbtParamSPtr reso_sptr(reso);
  auto* type = new fb_lib::ParamVoiceFiltType;
  FbtParamSPtr type_sptr(type);
  cutoff->init(DEFAULT_CUTOFF, 5, band, freq_unit);
  fatness->init(DEFAULT_FATNESS, 5, band);
  reso->init(DEFAULT_RESO, 5, band);
  type->rezi::ParamNumbered::init(DEFAULT_TYPE, 5, band);
  _type.bind(type_sptr, plugin);
  _cutoff.bind(cutoff_sptr, plugin, 100, channel, SMOOTHING_TIME);
  _fatness.bind(fatness_sptr, plugin, 100, channel, SMOOTHING_TIME);
  _reso.bind(reso_sptr, plugin, 100, channel, SMOOTHING_TIME);
  return init(bus_arr, link, path, band);
}

int BandFilterUnit::init(BusArr& bus_arr, BandsLinkStage& link, BandsPathStage& path, int band) {
  _link_ptr = &link;
  _path_ptr = &path;
  _bus_arr_ptr = &bus_arr;
  _band = band;
  _pos = 0;
  _filter.set_max_process_len(MAX_BLOCK_LEN);
  return 0;
}

void BandFilterUnit::set_type_val(double t) { _type.set_val(t); }

void BandFilterUnit::set_cutoff_val(double f) { _cutoff.set_val(f); }

void BandFilterUnit::set_reso_val(double r) { _reso.set_val(r); }

void BandFilterUnit::set_fatness_val(double a) { _fatness.set_val(a); }

void BandFilterUnit::set_sample_freq(float fs) {
  _cutoff.set_sample_freq(fs);
  _fatness.set_sample_freq(fs);
  _reso.set_sample_freq(fs);
  _filter.set_sample_freq(fs);
}

void BandFilterUnit::set_default_state() {
  _pos = 0;
  _cutoff.set_default_state(DEFAULT_CUTOFF);
  _fatness.set_default_state(DEFAULT_FATNESS);
  _reso.set_default_state(DEFAULT_RESO);
  _type.set_val(DEFAULT_TYPE);
  clear_buffers();
}

void BandFilterUnit::clear_buffers() {
  _pos = 0;
  _filter.clear_buffers();
  _cutoff.clear_buffers();
  _fatness.clear_buffers();
  _reso.clear_buffers();
  // Raised last, so the next tick_state hands the parameters to the cleared filter even if none
  // has changed.
  _update_flag.set();
}

void BandFilterUnit::update_time() {
  _cutoff.update_time();
  _fatness.update_time();
  _reso.update_time();
  update_params(true);
}

// The type has no part here: it is bound without modulation or smoothing. Each slot is ticked
// whether or not an earlier one woke.
bool BandFilterUnit::tick_params(long len) {
  bool woken = _cutoff.tick_woken(len);
  woken |= _fatness.tick_woken(len);
  woken |= _reso.tick_woken(len);
  return woken;
}

void BandFilterUnit::tick_state(long /*len*/) {
  _pos = 0;
  update_params(false);
}

void BandFilterUnit::set_wake(rezi::ParamWake& wake) {
  _cutoff.set_wake(wake);
  _fatness.set_wake(wake);
  _reso.set_wake(wake);
}

void BandFilterUnit::update_params(bool force) {
  if (!(force || _update_flag())) {
    return;
  }
  // Lowered before the values are read, so that a change arriving meanwhile raises it again and is
  // not lost.
  _update_flag.reset();
  const int type = basic::round_int(_type.get_val());
  const bool link = (_link_ptr != nullptr && _link_ptr->get_freq_link_flag());
  float f = float(_cutoff.get_val());
  // While linked, the band's own cutoff value is ignored in favour of the link's frequency for
  // this band. The null test covers a unit that has not been through init.
  if (link) {
    f = _link_ptr->get_link_freq(_band);
  }
  _filter.set_freq(f);
  if (link && _band == 0) {
    notify_change();
  }
  _filter.set_type(type);
  _filter.set_reso(float(_reso.get_val()));
  _filter.set_fatness(float(_fatness.get_val()));
  // Comes after all four setters, so the filter is updated once with a consistent set of values.
  _filter.update_filter();
}

float* BandFilterUnit::use_work_block() {
  return &(*_bus_arr_ptr)[_path_ptr->use_band_connection(_band)._work][_pos];
}

void BandFilterUnit::process_block(long len) {
  float* buf = use_work_block();
  _filter.process_block(buf, buf, len);
  _pos += len;
}

void BandFilterUnit::process_block_copies(BandFilterUnit* const unit[], int nbr_units, float* const buf[], long len,
                                          dsp::OnePole* const pre[], const float* const src[]) {
  assert(nbr_units <= 4);
  // Separate sources are only read on the way through the high-passes, so src without pre would be
  // ignored.
  assert(src == nullptr || pre != nullptr);
  fb_lib::FilterBreedBiquad* breed[4] = {};
  fb_lib::FilterBreedBiquad* lane[4] = {};
  float* lane_buf[4] = {};
  int nbr_lanes = 0;
  for (int k = 0; k < nbr_units; ++k) {
    fb_lib::FilterModule* m = unit[k]->_filter.use_steady_module();
    // Filters that yield a biquad breed are packed without gaps: if unit 1 of three yields none,
    // lanes 0 and 1 hold units 0 and 2, and the null in breed[1] sends unit 1 through its own
    // process_block below.
    breed[k] = (m != nullptr) ? m->prepare_biquad_breed() : nullptr;
    if (breed[k] != nullptr) {
      lane[nbr_lanes] = breed[k];
      lane_buf[nbr_lanes] = buf[k];
      ++nbr_lanes;
    }
    // Advanced here for every unit, because the combined pass below returns early.
    unit[k]->_pos += len;
  }
  if (pre != nullptr && nbr_units > 0) {
    // Every filter a steady single section: the high-passes run in the filters' pass.
    dsp::BiquadTpt* f[4] = {};
    fb_lib::GainSmoother::Span g[4] = {};
    // The sections are ticked only once every unit is known to have a lane; a single unit without
    // one sends the whole group down the separate passes.
    if (nbr_lanes == nbr_units && fb_lib::FilterBreedBiquad::tick_single_sections(lane, nbr_lanes, len, f, g)) {
      fb_lib::FilterBreedBiquad::process_single_sections(f, g, nbr_lanes, lane_buf, len, pre, src);
      return;
    }
    for (int k = 0; src != nullptr && k < nbr_units; ++k) {
      // The high-passes below work in place, so each source is first brought into its block. A
      // source that already is the block is skipped, as std::copy must not be given its own range
      // as destination.
      if (src[k] != buf[k]) {
        std::copy(src[k], src[k] + len, buf[k]);
      }
    }
    // Has to finish before the filters run, since they take the high-passed signal as their input.
    dsp::OnePole::process_block_lanes(pre, nbr_units, buf, len);
  }
  for (int k = 0; k < nbr_units; ++k) {
    if (breed[k] == nullptr) {
      unit[k]->_filter.process_block(buf[k], buf[k], len);
    }
  }
  if (nbr_lanes > 0) {
    // Takes the units that the loop above left out, so each block is filtered exactly once.
    fb_lib::FilterBreedBiquad::process_block_lanes(lane, nbr_lanes, lane_buf, len);
  }
}
