#include "fourbrine/FilterStage.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fb_lib/FilterBreedBiquad.h"
#include "fb_lib/FilterBreedSvf.h"
#include "fb_lib/ParamLink.h"
#include "fb_lib/ParamVoiceFilt.h"
#include "fourbrine/BufMgr.h"
#include "fourbrine/ModClamp.h"
#include "rezi/PluginInternal.h"

namespace fourbrine {

namespace {

// Nearest integer, halves upwards.
int round_int(double x) { return int(std::floor(x + 0.5)); }

}  // namespace

int FilterStage::init(BufMgr& buf_mgr, float* const* buf_ptr_arr) {
  _buf_mgr_ptr = &buf_mgr;
  _buf_ptr_arr = buf_ptr_arr;
  _pos = 0;
  return 0;
}

int FilterStage::init(rezi::PluginInternal& plugin, BufMgr& buf_mgr, float* const* buf_ptr_arr,
                      rezi::ModChannelContainerInterface& ef_channels,
                      rezi::ModChannelContainerInterface& event_channels, rezi::FreqUnit& freq_unit) {
  fb_lib::ParamCutoffLinkFlag* link = nullptr;
  fb_lib::ParamCutoffLinkMode* mode = nullptr;
  plugin.register_param(make_param(&link, 0.0, 0), -1);
  plugin.register_param(make_param(&mode, 0.0, 0), -1);
  _link_ratio_param.init(make_param<fb_lib::ParamCutoffLinkVal>(nullptr, 0.0, 0), plugin, 100, ef_channels,
                         event_channels);
  link->set_notified(&_link_param_changed);
  mode->set_notified(&_link_param_changed);
  _link_ratio_param.set_notified(&_link_param_changed);
  _link_ratio_param.set_inertia_time(SMOOTHING_TIME);
  _link_ratio_param.join_group(_param_group);
  _link_param_ptr = link;
  _link_mode_param_ptr = mode;
  for (int b = 0; b < NBR_BANDS; ++b) {
    BandParams& bp = _band_param_arr[size_t(b)];
    fb_lib::ParamVoiceFiltType* type = nullptr;
    plugin.register_param(make_param(&type, double(DEFAULT_TYPE), 5, b), -1);
    bp._type_ptr = type;
    bp._cutoff.init(make_param<fb_lib::ParamVoiceFiltCutoff>(nullptr, double(DEFAULT_FREQ), 5, b, freq_unit), plugin,
                    100, ef_channels, event_channels);
    bp._fat.init(make_param<fb_lib::ParamVoiceFiltFatness>(nullptr, double(DEFAULT_FAT), 5, b), plugin, 100,
                 ef_channels, event_channels);
    bp._reso.init(make_param<fb_lib::ParamVoiceFiltReso>(nullptr, double(DEFAULT_RESO), 5, b), plugin, 100,
                  ef_channels, event_channels);
    type->set_notified(&bp._changed);
    for (FullFourbParamBase* p : {static_cast<FullFourbParamBase*>(&bp._cutoff), static_cast<FullFourbParamBase*>(&bp._fat),
                                  static_cast<FullFourbParamBase*>(&bp._reso)}) {
      p->set_notified(&bp._changed);
      p->set_inertia_time(SMOOTHING_TIME);
      p->join_group(_param_group);
    }
    bp._changed.set();
  }
  _bound_flag = true;
  _link_param_changed.set();
  return init(buf_mgr, buf_ptr_arr);
}

[[gnu::always_inline]] inline void FilterStage::pull_values() {
  if (_link_param_changed.get_state()) {
    _link_param_changed.reset();
    set_link(_link_param_ptr->get_val(), _link_mode_param_ptr->get_val(), float(_link_ratio_param.get_result()));
  }
  // No band's values changed (the usual tick): the four flags looked at side by side, without
  // the loop's steps.
  static_assert(NBR_BANDS == 4);
  const auto& bpa = _band_param_arr;
  if (!(bpa[0]._changed.get_state() || bpa[1]._changed.get_state() || bpa[2]._changed.get_state() ||
        bpa[3]._changed.get_state())) {
    return;
  }
  for (int b = 0; b < NBR_BANDS; ++b) {
    BandParams& bp = _band_param_arr[size_t(b)];
    if (!bp._changed.get_state()) continue;
    bp._changed.reset();
    set_band_values(b, bp._type_ptr->get_val(), float(bp._cutoff.get_result()), float(bp._reso.get_result()),
                    float(bp._fat.get_result()));
  }
}

void FilterStage::set_sample_freq(float sample_freq) {
  _sample_freq = sample_freq;
  drop_kept_lanes();
  for (BandValues& v : _band_val_arr) v.pair_kept = false;
  for (auto& f : _filter_arr) f.set_sample_freq(sample_freq);
  if (!_bound_flag) return;
  _link_ratio_param.set_sample_freq(sample_freq);
  for (BandParams& bp : _band_param_arr) {
    bp._cutoff.set_sample_freq(sample_freq);
    bp._fat.set_sample_freq(sample_freq);
    bp._reso.set_sample_freq(sample_freq);
  }
}

void FilterStage::update_time() {
  if (_bound_flag) {
    _link_ratio_param.update_time();
    for (BandParams& bp : _band_param_arr) {
      bp._cutoff.update_time();
      bp._fat.update_time();
      bp._reso.update_time();
    }
  }
  update_params(true);
}

void FilterStage::set_default_state() {
  if (_bound_flag) {
    _link_param_ptr->set_val(0.0);
    _link_mode_param_ptr->set_val(0.0);
    _link_ratio_param.set_default_state(0.0);
    for (BandParams& bp : _band_param_arr) {
      bp._type_ptr->set_val(DEFAULT_TYPE);
      bp._cutoff.set_default_state(DEFAULT_FREQ);
      bp._fat.set_default_state(DEFAULT_FAT);
      bp._reso.set_default_state(DEFAULT_RESO);
    }
  }
  _pos = 0;
  set_link(0, 0, 0);
  for (int b = 0; b < NBR_BANDS; ++b) set_band_values(b, DEFAULT_TYPE, DEFAULT_FREQ, DEFAULT_RESO, DEFAULT_FAT);
  clear_buffers();
}

void FilterStage::clear_buffers() {
  _pos = 0;
  drop_kept_lanes();
  for (BandValues& v : _band_val_arr) v.pair_kept = false;
  for (auto& f : _filter_arr) f.clear_buffers();
  if (_bound_flag) {
    for (BandParams& bp : _band_param_arr) {
      bp._cutoff.clear_buffers();
      bp._fat.clear_buffers();
      bp._reso.clear_buffers();
      bp._changed.set();
    }
  }
  _band_flag_arr.fill(true);
}

void FilterStage::set_band_values(int band, double type, float freq, float reso, float fat) {
  BandValues& v = _band_val_arr[band];
  // A steady "SVF" band whose filters already hold these values, bit for bit (a value woken
  // whose result came out the same): nothing to push, as their update on the same values would
  // change nothing (other breeds' updates, as a ring modulator's, do not hold to that, and
  // neither does a cross-fade from one of them).
  // The cutoff first: a moving one tells at once.
  if (std::bit_cast<std::uint32_t>(freq) == std::bit_cast<std::uint32_t>(v.freq) && !_band_flag_arr[band] &&
      v.svf_type && std::bit_cast<std::uint32_t>(reso) == std::bit_cast<std::uint32_t>(v.reso) &&
      std::bit_cast<std::uint32_t>(fat) == std::bit_cast<std::uint32_t>(v.fat) &&
      std::bit_cast<std::uint64_t>(type) == std::bit_cast<std::uint64_t>(v.type_val) &&
      _filter_arr[band * 2].use_steady_module() != nullptr &&
      _filter_arr[band * 2 + 1].use_steady_module() != nullptr) {
    return;
  }
  // A moving band's type mostly stays: its rounding is kept (a NaN is never equal).
  if (!(type == v.type_val)) {
    v.type_val = type;
    v.type = round_int(type);
    v.svf_type = fb_lib::FilterModule::is_svf_type(v.type);
    v.pair_kept = false;
  }
  v.svf_cutoff_alone = v.svf_type & (reso == v.reso) & (fat == v.fat);
  v.pair_kept = v.pair_kept & v.svf_cutoff_alone;
  v.freq = freq;
  v.reso = reso;
  v.fat = fat;
  _band_flag_arr[band] = true;
}

void FilterStage::set_link(double link_val, double mode_val, float ratio) {
  _link_val = link_val;
  _mode_val = mode_val;
  _link_ratio_val = ratio;
  _link_changed_flag = true;
}

void FilterStage::tick_values(std::uint64_t mask, long nbr_spl) {
  if (mask != 0) {
    tick_group_pass(_param_group, mask, nbr_spl, [&](auto tick) {
      tick(_link_ratio_param);
      for (BandParams& bp : _band_param_arr) {
        tick(bp._cutoff);
        tick(bp._fat);
        tick(bp._reso);
      }
    });
  }
  pull_values();
}

void FilterStage::update_params(bool force_flag) {
  if (force_flag || _link_changed_flag) {
    _link_changed_flag = false;
    _link_flag = (round_int(_link_val) == 1);
    _link_ratio = _link_ratio_val;
    _harmonic_flag = (round_int(_mode_val) == 0);
    update_voices_params(true);
  } else {
    update_voices_params(false);
  }
}

void FilterStage::update_voices_params(bool force_flag) {
  const bool stereo_flag = _buf_mgr_ptr->is_process_stereo();
  if (stereo_flag != _stereo_flag) {
    _stereo_flag = stereo_flag;
    if (stereo_flag) force_flag = true;
  }
  // The bands to bring up to date, a byte each (band b's in byte b, 0 or 1): all of them when
  // forced or when the first one moves the linked others. The loop ends past the last one.
  static_assert(NBR_BANDS == 4 && sizeof(_band_flag_arr) == sizeof(std::uint32_t));
  static_assert(std::endian::native == std::endian::little);
  std::uint32_t todo = 0;
  std::memcpy(&todo, _band_flag_arr.data(), sizeof(todo));
  if (force_flag || (_link_flag && (todo & 0xFFu) != 0)) todo = 0x01010101u;
  for (std::size_t b = 0; todo != 0; ++b, todo >>= 8) {
    if ((todo & 0xFFu) == 0) continue;
    _band_flag_arr[b] = false;
    BandValues& v = _band_val_arr[b];
    float freq = v.freq;
    if (_link_flag) compute_linked_freq(_band_val_arr[0].freq, int(b), freq);
    auto& l_filter = _filter_arr[b * 2];
    // Both channels' steady "SVF" breeds on a cutoff moving alone (a modulated band, most
    // ticks): retuned together (looked at only for an "SVF" type, so that a moving "STD" band
    // does not pay the call), without the looks when the last update did the same.
    // Kept only on a cutoff moving alone (see set_band_values), and so dropped here only then.
    if (v.svf_cutoff_alone) {
      if (stereo_flag && fb_lib::DualFilterModule<fb_lib::FilterModule>::set_values_update_pair(
                             l_filter, _filter_arr[b * 2 + 1], v.type, freq, v.reso, v.fat, v.pair_kept)) {
        v.pair_kept = true;
        continue;
      }
      v.pair_kept = false;
    }
    // Another steady "SVF" type on moving values is brought up to date here, without the call;
    // the rest goes through apply.
    if (!l_filter.set_values_update(v.type, freq, v.reso, v.fat, nullptr)) {
      apply(l_filter, v.type, freq, v.reso, v.fat, nullptr);
    }
    // The right channel takes the same values: what the left one just worked out serves it.
    if (!stereo_flag) continue;
    auto& r_filter = _filter_arr[b * 2 + 1];
    if (!r_filter.set_values_update(v.type, freq, v.reso, v.fat, &l_filter)) {
      apply(r_filter, v.type, freq, v.reso, v.fat, &l_filter);
    }
  }
}

void FilterStage::apply(fb_lib::DualFilterModule<fb_lib::FilterModule>& filter, int type, float freq, float reso, float fat,
                        const fb_lib::DualFilterModule<fb_lib::FilterModule>* ref) {
  // A type change, or a type other than a steady "SVF" one: the cross-fade that follows ends on
  // the other module, whichever way the bands run meanwhile.
  // A new type leaves the module pending, and the "STD" breeds kept go with it; the same type
  // keeps them (their values are brought up to date as they run).
  if (filter.set_type(type) || _kept_lanes == KeptLanes::SVF_LIST) drop_kept_lanes();
  filter.set_freq_reso_fatness(freq, reso, fat);
  if (ref != nullptr) {
    filter.update_filter_like(*ref);
  } else {
    filter.update_filter();
  }
}

void FilterStage::compute_linked_freq(float base, int band, float& freq) const {
  const float br = float(band) * _link_ratio;
  if (_harmonic_flag) {
    freq = base * float(std::exp(double(br) * 0.6931471805599453));
  } else if (_link_ratio >= 0) {
    freq = base * (1 + br);
  } else {
    freq = base * (1 + br * 0.25f);
  }
  if (band == 0) freq = base;
  if (!(freq >= MIN_FREQ)) {
    freq = MIN_FREQ;
  } else if (freq > MAX_FREQ) {
    freq = MAX_FREQ;
  }
}

void FilterStage::process_block(long nbr_spl, long band, bool stereo_flag) {
  if (_buf_mgr_ptr->use_band_connection(int(band))._state != BufMgr::STATE_RUN) return;
  process_voice(band, nbr_spl, stereo_flag);
}

[[gnu::always_inline]] inline bool FilterStage::use_steady_modules(long band, int nbr_bands, fb_lib::FilterModule* mod[],
                                                                   float* buf[]) {
  if (!are_bands_running(band, nbr_bands)) return false;
  bool steady = true;
  for (int k = 0; k < 2 * nbr_bands; ++k) {
    mod[k] = _filter_arr[size_t(band * 2 + k)].use_steady_module();
    buf[k] = _buf_ptr_arr[2 + 2 * band + k] + _pos;
    steady = steady && (mod[k] != nullptr);
  }
  return steady;
}

[[gnu::always_inline]] inline bool FilterStage::process_biquad_lanes(fb_lib::FilterModule* const mod[], int nbr,
                                                                     float* const buf[], long nbr_spl,
                                                                     bool single_section, fb_lib::FilterBreedBiquad* biq[]) {
  int n = 0;
  while (n < nbr && (biq[n] = mod[n]->prepare_biquad_breed()) != nullptr
         && (!single_section || biq[n]->get_nbr_stages() == 1)) {
    ++n;
  }
  if (n < nbr) return false;
  fb_lib::FilterBreedBiquad::process_block_lanes(biq, nbr, buf, nbr_spl);
  return true;
}

[[gnu::always_inline]] inline bool FilterStage::prepare_svf_breeds(fb_lib::FilterModule* const mod[], int nbr,
                                                                   fb_lib::FilterBreedSvf* svf[]) {
  int n = 0;
  while (n < nbr && (svf[n] = mod[n]->prepare_svf_breed()) != nullptr) ++n;
  return n == nbr;
}

[[gnu::always_inline]] inline bool FilterStage::process_lanes(fb_lib::FilterModule* const mod[], float* const buf[],
                                                              long nbr_spl, long band) {
  fb_lib::FilterBreedBiquad* biq[4];
  if (process_biquad_lanes(mod, 4, buf, nbr_spl, false, biq)) return true;
  fb_lib::FilterBreedSvf* svf[4];
  return prepare_svf_breeds(mod, 4, svf) && process_svf_quad(svf, buf, nbr_spl, band);
}

bool FilterStage::process_svf_quad(fb_lib::FilterBreedSvf* const svf[], float* const buf[], long nbr_spl, long band) {
  using LaneRun = fb_lib::FilterBreedSvf::LaneRun;
  const LaneRun run = fb_lib::FilterBreedSvf::process_block_lanes_run(svf, 4, buf, nbr_spl, LaneRun::NONE);
  if (run == LaneRun::NONE) return false;
  const long quad = band / 2;
  for (int k = 0; k < 4; ++k) _quad_breeds[quad][k] = svf[k];
  _quad_run[quad] = run;
  if (run == LaneRun::CASCADE_PAIRS) fb_lib::FilterBreedSvf::make_pair_list(svf, _quad_pairs[quad]);
  _kept_quads |= 1u << band;
  return true;
}

[[gnu::always_inline]] inline void FilterStage::run_kept_quad(long nbr_spl, long band) {
  const long quad = band / 2;
  fb_lib::FilterBreedSvf* const* svf = _quad_breeds[quad];
  float* buf[4];
  for (int k = 0; k < 4; ++k) buf[k] = _buf_ptr_arr[2 + 2 * band + k] + _pos;
  if (_quad_run[quad] == fb_lib::FilterBreedSvf::LaneRun::CASCADE_PAIRS) {
    fb_lib::FilterBreedSvf::process_pair_list(svf, _quad_pairs[quad], buf, nbr_spl);
  } else {
    fb_lib::FilterBreedSvf::process_block_lanes_run(svf, 4, buf, nbr_spl, _quad_run[quad]);
  }
}

void FilterStage::process_kept_quad_updated(long nbr_spl, long band) {
  for (fb_lib::FilterBreedSvf* b : _quad_breeds[band / 2]) fb_lib::FilterBreedShapedBase::bring_up_to_date(*b);
  run_kept_quad(nbr_spl, band);
}

void FilterStage::process_kept_quad(long nbr_spl, long band, bool stereo_flag) {
  const long quad = band / 2;
  if (!stereo_flag || !are_bands_running(band, 2)) {
    _kept_quads &= ~(1u << band);
    process_pair_unkept(nbr_spl, band, stereo_flag);
    return;
  }
  fb_lib::FilterBreedSvf* const* svf = _quad_breeds[quad];
  // A breed to bring up to date goes on in a call of its own: the usual block (the four up to
  // date, as a retune leaves them) calls nothing before the run, and keeps no registers for it.
  if (!(svf[0]->is_up_to_date() && svf[1]->is_up_to_date() && svf[2]->is_up_to_date() && svf[3]->is_up_to_date())) {
    process_kept_quad_updated(nbr_spl, band);
    return;
  }
  run_kept_quad(nbr_spl, band);
}

void FilterStage::process_kept_bands(long nbr_spl, long band, bool stereo_flag) {
  const long quad = band / 2;
  if (!stereo_flag || !are_bands_running(band, 2)) {
    _kept_quads &= ~(3u << band);
    process_pair_unkept(nbr_spl, band, stereo_flag);
    return;
  }
  // The pair's buffers, filters and the position read once: the runs below leave them as they
  // are.
  float* const* const band_buf = _buf_ptr_arr + 2 + 2 * band;
  fb_lib::DualFilterModule<fb_lib::FilterModule>* const band_filter = &_filter_arr[size_t(2 * band)];
  const long long pos = _pos;
  for (int i = 0; i < 2; ++i) {
    const KeptBandLanes& kb = _band_lanes[quad][i];
    float* const buf[2] = {band_buf[2 * i] + pos, band_buf[2 * i + 1] + pos};
    if (kb.biq[0] != nullptr) {
      // Both breeds up to date, of one section each, their gains standing still (the usual
      // block): the pair run as process_block_lanes would run it, without its look at the
      // counts and the glides.
      dsp::BiquadTpt* f[2];
      float gain[2];
      if (fb_lib::FilterBreedBiquad::hand_over_steady_pair(kb.biq, f, gain)) {
        dsp::BiquadTpt::process_block_pair(f, buf, nbr_spl, gain[0], gain[1]);
        fb_lib::FilterBreedBiquad::finish_single_pair(f);
        continue;
      }
      for (fb_lib::FilterBreedBiquad* b : kb.biq) fb_lib::FilterBreedShapedBase::bring_up_to_date(*b);
      fb_lib::FilterBreedBiquad::process_block_lanes(kb.biq, 2, buf, nbr_spl);
    } else if (kb.run != fb_lib::FilterBreedSvf::LaneRun::NONE) {
      for (fb_lib::FilterBreedSvf* b : kb.svf) fb_lib::FilterBreedShapedBase::bring_up_to_date(*b);
      fb_lib::FilterBreedSvf::process_kept_lanes_2(kb.svf, buf, nbr_spl, kb.run);
    } else {
      // Each channel's steady module, as process_steady_parts ran it.
      for (int k = 0; k < 2; ++k) band_filter[2 * i + k].process_block(buf[k], buf[k], nbr_spl);
    }
  }
}

[[gnu::always_inline]] inline bool FilterStage::run_band_lanes(const LaneBreeds& br, int c, float* const buf[],
                                                               long nbr_spl, fb_lib::FilterBreedSvf::LaneRun& run) {
  if (br.biq[c] != nullptr && br.biq[c + 1] != nullptr) {
    fb_lib::FilterBreedBiquad::process_block_lanes(br.biq + c, 2, buf + c, nbr_spl);
    return true;
  }
  if (br.svf[c] == nullptr || br.svf[c + 1] == nullptr) return false;
  run = fb_lib::FilterBreedSvf::process_block_lanes_run(br.svf + c, 2, buf + c, nbr_spl,
                                                        fb_lib::FilterBreedSvf::LaneRun::NONE);
  return run != fb_lib::FilterBreedSvf::LaneRun::NONE;
}

[[gnu::always_inline]] inline void FilterStage::prepare_breeds(fb_lib::FilterModule* const mod[], int nbr,
                                                              LaneBreeds& br) {
  for (int k = 0; k < nbr; ++k) {
    br.biq[k] = mod[k]->prepare_biquad_breed();
    br.svf[k] = (br.biq[k] != nullptr) ? nullptr : mod[k]->prepare_svf_breed();
  }
}

[[gnu::always_inline]] inline bool FilterStage::run_lanes(const LaneBreeds& br, int first, int nbr,
                                                          float* const buf[], long nbr_spl) {
  bool biq = true;
  bool svf = true;
  for (int k = first; k < first + nbr; ++k) {
    biq = biq && br.biq[k] != nullptr;
    svf = svf && br.svf[k] != nullptr;
  }
  if (biq) {
    fb_lib::FilterBreedBiquad::process_block_lanes(br.biq + first, nbr, buf + first, nbr_spl);
    return true;
  }
  return svf && fb_lib::FilterBreedSvf::process_block_lanes_if(br.svf + first, nbr, buf + first, nbr_spl);
}

template <int NBR_BANDS>
void FilterStage::process_steady_parts(long band, float* const buf[], long nbr_spl) {
  // The steady modules are the active ones, taken again here rather than kept through the
  // callers' usual pass; the breeds process_lanes brought up to date are found so at once.
  fb_lib::FilterModule* mod[2 * NBR_BANDS];
  for (int k = 0; k < 2 * NBR_BANDS; ++k) {
    auto& f = _filter_arr[size_t(band * 2 + k)];
    mod[k] = &f.use_module(f.get_active_index());
  }
  LaneBreeds br;
  constexpr int nbr = 2 * NBR_BANDS;
  prepare_breeds(mod, nbr, br);
  // A pair's bands are kept as they ran (see process_kept_bands), the "SVF" lanes with their run.
  fb_lib::FilterBreedSvf::LaneRun run[2] = {fb_lib::FilterBreedSvf::LaneRun::NONE,
                                            fb_lib::FilterBreedSvf::LaneRun::NONE};
  for (int p = 0; p < nbr; p += 4) {
    if (NBR_BANDS == 4 && run_lanes(br, p, 4, buf, nbr_spl)) continue;
    for (int c = p; c < p + 4; c += 2) {
      if constexpr (NBR_BANDS == 2) {
        if (run_band_lanes(br, c, buf, nbr_spl, run[c / 2])) continue;
      } else if (run_lanes(br, c, 2, buf, nbr_spl)) {
        continue;
      }
      // Steady: the module's own block, as process_voice runs a channel alone.
      for (int k = c; k < c + 2; ++k) _filter_arr[size_t(band * 2 + k)].process_block(buf[k], buf[k], nbr_spl);
    }
  }
  if constexpr (NBR_BANDS == 2) {
    for (int i = 0; i < 2; ++i) {
      KeptBandLanes& kb = _band_lanes[band / 2][i];
      const bool biq = br.biq[2 * i] != nullptr && br.biq[2 * i + 1] != nullptr;
      for (int k = 0; k < 2; ++k) {
        kb.biq[k] = biq ? br.biq[2 * i + k] : nullptr;
        kb.svf[k] = br.svf[2 * i + k];
      }
      kb.run = biq ? fb_lib::FilterBreedSvf::LaneRun::NONE : run[i];
    }
    _kept_quads |= 3u << band;
  }
}

void FilterStage::process_band_pairs(long nbr_spl, bool stereo_flag) {
  process_block_pair(nbr_spl, 0, stereo_flag);
  // Bands 3 and 4 switched off, and nothing kept of them to drop (the usual case of a pair
  // off): process_block_pair would find nothing to do.
  if ((_kept_quads & 4u) == 0 && _buf_mgr_ptr->use_band_connection(2)._state != BufMgr::STATE_RUN &&
      _buf_mgr_ptr->use_band_connection(3)._state != BufMgr::STATE_RUN) {
    return;
  }
  process_block_pair(nbr_spl, 2, stereo_flag);
}

void FilterStage::process_four_bands(long nbr_spl) {
  // The kept list stands for the breeds' sorting out, and for the modules' look-up, while the
  // same eight modules stay steady: a type change, which alone could end that (through a
  // pending change and a cross-fade), drops it, so its breeds are only brought up to date.
  // So do the "STD" breeds kept.
  float* buf[8];
  if (_kept_lanes != KeptLanes::NONE) {
    for (int k = 0; k < 8; ++k) buf[k] = _buf_ptr_arr[2 + k] + _pos;
    if (_kept_lanes == KeptLanes::SVF_LIST) {
      for (fb_lib::FilterBreedSvf* b : _svf_breeds) fb_lib::FilterBreedShapedBase::bring_up_to_date(*b);
      fb_lib::FilterBreedSvf::process_cascade_list(_svf_breeds, 8, _svf_list, buf, nbr_spl);
    } else {
      fb_lib::FilterBreedBiquad::process_block_lanes_8(_biq_breeds, buf, nbr_spl);
    }
    return;
  }
  fb_lib::FilterModule* mod[8];
  if (use_steady_modules(0, 4, mod, buf)) {
    if (process_biquad_lanes(mod, 8, buf, nbr_spl, true, _biq_breeds)) {
      _kept_lanes = KeptLanes::BIQUADS;
      return;
    }
    if (prepare_svf_breeds(mod, 8, _svf_breeds) && fb_lib::FilterBreedSvf::make_cascade_list(_svf_breeds, _svf_list)) {
      _kept_lanes = KeptLanes::SVF_LIST;
      fb_lib::FilterBreedSvf::process_cascade_list(_svf_breeds, 8, _svf_list, buf, nbr_spl);
      return;
    }
    process_steady_parts<4>(0, buf, nbr_spl);
    return;
  }
  process_band_pairs(nbr_spl, true);
}

void FilterStage::process_block_pair(long nbr_spl, long band, bool stereo_flag) {
  // The eight lanes' list and breeds go; the pairs handed over stay what they are.
  _kept_lanes = KeptLanes::NONE;
  // The "SVF" breeds kept, with their run, stand for the modules' look-up and the breeds'
  // sorting out while the same four modules stay steady (a type change, which alone could end
  // that, drops them), so that they are only brought up to date; so do the bands' lanes kept.
  // The pair's own bits are looked at here (after the usual answer, none kept): the other
  // pair's kept breeds (a pair of "SVF" bands beside another routing) do not make this one pay
  // for the call. Each road goes on in a call of its own, so that this one needs no frame.
  if (_kept_quads != 0 && ((_kept_quads >> band) & 1u) != 0) {
    if (((_kept_quads >> band) & 2u) != 0) {
      process_kept_bands(nbr_spl, band, stereo_flag);
    } else {
      process_kept_quad(nbr_spl, band, stereo_flag);
    }
    return;
  }
  process_pair_unkept(nbr_spl, band, stereo_flag);
}

void FilterStage::process_pair_unkept(long nbr_spl, long band, bool stereo_flag) {
  // Both bands' filters running steadily as "STD" types, or as "SVF" types that can go side by
  // side (of one shape, or of one count of stages, each band's channels of one shape), run as
  // four lanes; otherwise each band as process_voice runs it.
  fb_lib::FilterModule* mod[4];
  float* buf[4];
  if (stereo_flag && use_steady_modules(band, 2, mod, buf)) {
    if (!process_lanes(mod, buf, nbr_spl, band)) process_steady_parts<2>(band, buf, nbr_spl);
    return;
  }
  // Each band as process_block runs it, its look at the band in line (a band off, as beside a
  // driven one, makes no call).
  for (long b = band; b < band + 2; ++b) {
    if (_buf_mgr_ptr->use_band_connection(int(b))._state == BufMgr::STATE_RUN) process_voice(b, nbr_spl, stereo_flag);
  }
}

bool FilterStage::process_block_or_hand_over(long nbr_spl, long band, SinglePair& p) {
  // The kept breeds, up to date, whose gains stand still (the usual block): handed over as they
  // stand, still kept, without the general road's frame. A breed to bring up to date (as
  // prepare_biquad_breed would) takes the general road, which does so.
  if ((_kept_pairs & (1u << band)) != 0 && are_bands_running(band, 1) &&
      fb_lib::FilterBreedBiquad::hand_over_steady_pair<true>(_pair_breeds[band], p.f, p.gain)) {
    return true;
  }
  return hand_over_general(nbr_spl, band, p);
}

bool FilterStage::hand_over_general(long nbr_spl, long band, SinglePair& p) {
  fb_lib::FilterModule* mod[2];
  float* buf[2];
  fb_lib::FilterBreedBiquad** biq = _pair_breeds[band];
  fb_lib::GainSmoother::Span g[2];
  const unsigned bit = 1u << band;
  bool found = false;
  if ((_kept_pairs & bit) != 0 && are_bands_running(band, 1)) {
    // The breeds kept: the modules' steady ones, brought up to date as prepare_biquad_breed
    // would.
    for (int k = 0; k < 2; ++k) {
      buf[k] = _buf_ptr_arr[2 + 2 * band + k] + _pos;
      fb_lib::FilterBreedShapedBase::bring_up_to_date(*biq[k]);
    }
    found = true;
  } else if (use_steady_modules(band, 1, mod, buf) && (biq[0] = mod[0]->prepare_biquad_breed()) != nullptr &&
             (biq[1] = mod[1]->prepare_biquad_breed()) != nullptr) {
    found = true;
  }
  _kept_pairs &= ~bit;
  if (found && fb_lib::FilterBreedBiquad::tick_single_pair(biq, nbr_spl, p.f, g)) {
    _kept_pairs |= bit;
    if (g[0].is_steady() && g[1].is_steady()) {
      p.gain[0] = g[0].g0;
      p.gain[1] = g[1].g0;
      return true;
    }
    fb_lib::FilterBreedBiquad::process_single_pair(p.f, g, buf, nbr_spl);
    finish_hand_over(p);
    return false;
  }
  process_block(nbr_spl, band, true);
  return false;
}

void FilterStage::process_voice(long band, long nbr_spl, bool stereo_flag) {
  float* l_ptr = _buf_ptr_arr[2 + 2 * band] + _pos;
  auto& l_filter = _filter_arr[size_t(band * 2)];
  if (!stereo_flag) {
    l_filter.process_block(l_ptr, l_ptr, nbr_spl);
    return;
  }
  // Both channels' filters running steadily as "STD" or "SVF" types of one shape go side by
  // side as SIMD lanes, each channel coming out as its own filter would give it; otherwise
  // (fading, pending, other breeds) each channel runs alone.
  float* r_ptr = _buf_ptr_arr[3 + 2 * band] + _pos;
  auto& r_filter = _filter_arr[size_t(band * 2 + 1)];
  fb_lib::FilterModule* l_mod = l_filter.use_steady_module();
  fb_lib::FilterModule* r_mod = r_filter.use_steady_module();
  float* const buf[2] = {l_ptr, r_ptr};
  if (l_mod != nullptr && r_mod != nullptr) {
    fb_lib::FilterBreedBiquad* biq[2] = {l_mod->prepare_biquad_breed(), r_mod->prepare_biquad_breed()};
    if (biq[0] != nullptr && biq[1] != nullptr) {
      fb_lib::FilterBreedBiquad::process_block_lanes(biq, 2, buf, nbr_spl);
      return;
    }
    fb_lib::FilterBreedSvf* svf[2] = {l_mod->prepare_svf_breed(), r_mod->prepare_svf_breed()};
    if (svf[0] != nullptr && svf[1] != nullptr && fb_lib::FilterBreedSvf::process_block_lanes_if(svf, 2, buf, nbr_spl)) {
      return;
    }
  }
  l_filter.process_block(l_ptr, l_ptr, nbr_spl);
  r_filter.process_block(r_ptr, r_ptr, nbr_spl);
}

}  // namespace fourbrine
