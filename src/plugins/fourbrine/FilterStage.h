#pragma once
// The second stage of every band: filters the band's working buffers in place through a dual
// filter module per channel, so that a change of filter type is cross-faded over 128 frames.
// A cutoff link lets band 1's cutoff drive all four bands, harmonically (each band 2^ratio times
// the one before) or linearly.
//
// Each band's type, cutoff, resonance and fatness come from its modulated values through
// set_band_values, and the link settings through set_link; both are taken at the next tick, and
// only the bands whose values changed get new coefficients.

#include <array>
#include <cmath>
#include <cstdint>

#include <emmintrin.h>

#include "fb_lib/DualFilterModule.h"
#include "fb_lib/FilterModule.h"
#include "fourbrine/BufMgr.h"
#include "fourbrine/FullFourbParamBase.h"
#include "fourbrine/ModClamp.h"
#include "rezi/NotificationFlag.h"

namespace dsp {
class BiquadTpt;
}

namespace rezi {
class FreqUnit;
class PluginInternal;
}  // namespace rezi

namespace fourbrine {

class FilterStage {
public:
  enum { NBR_BANDS = 4 };
  static constexpr float MIN_FREQ = 20.0f;
  static constexpr float MAX_FREQ = 20480.0f;
  static constexpr int DEFAULT_TYPE = 4;  // "LP STD 12dB"
  static constexpr float DEFAULT_FREQ = 4000.0f;
  static constexpr float DEFAULT_FAT = 0.5f;
  static constexpr float DEFAULT_RESO = 0.25f;
  static constexpr float SMOOTHING_TIME = 0.05f;

  // The modifiers of the modulated values: base and modulation sum (the LFO, ADSR and four times
  // the envelope-follower terms) to the value, clamped to the range; a NaN gives the low end.
  // Inline, so that each value's compute_val takes its own in whichever unit it is built.
  class FltCutoffLinkValModifier {
  public:
    static double apply(float base, float mod_sum, double val_min, double val_max) {
      return clamp_mod(double(base) + double(mod_sum), val_min, val_max);
    }
  };
  // A modulation sum of 1 raises the cutoff by 50 semitones.
  class FltCutoffModifier {
  public:
    static double apply(float base, float mod_sum, double val_min, double val_max) {
      return clamp_mod(double(base) * std::exp(double(mod_sum) * 2.8881132523331057), val_min, val_max);
    }
  };
  class FltResoModifier {
  public:
    static double apply(float base, float mod_sum, double val_min, double val_max) {
      return clamp_mod(double(base + mod_sum), val_min, val_max);
    }
  };
  class FltFatnessModifier {
  public:
    static double apply(float base, float mod_sum, double val_min, double val_max) {
      return clamp_mod(double(base + mod_sum), val_min, val_max);
    }
  };

  FilterStage() = default;
  virtual ~FilterStage() = default;
  FilterStage(const FilterStage&) = delete;
  FilterStage& operator=(const FilterStage&) = delete;

  int init(BufMgr& buf_mgr, float* const* buf_ptr_arr);
  // The same, registering "Frq Lnk", "Frq Lnk Mode", the "Frq Lnk Rat" value and per band the
  // type and the cutoff (shown in the frequency unit), fatness and resonance values, whose
  // results the stage then takes at each tick.
  int init(rezi::PluginInternal& plugin, BufMgr& buf_mgr, float* const* buf_ptr_arr,
           rezi::ModChannelContainerInterface& ef_channels, rezi::ModChannelContainerInterface& event_channels,
           rezi::FreqUnit& freq_unit);
  void set_sample_freq(float sample_freq);
  void update_time();
  void set_default_state();
  void restore() {}
  void clear_buffers();

  // The band's type (real value of its type parameter) and its modulated cutoff, resonance and
  // fatness.
  void set_band_values(int band, double type, float freq, float reso, float fat);
  // The link switch and mode (real values: on is 1, Harmonic is 0) and the modulated ratio.
  void set_link(double link_val, double mode_val, float ratio);

  // Inline, for the engine's sub-block loop: the usual tick (the values resting, none changed,
  // the stereo as it was) makes no call.
  void tick(long nbr_spl) {
    _pos = 0;
    if (_bound_flag) {
      const std::uint64_t mask = _param_group.begin_pass(~std::uint64_t(0));
      // The link's and the four bands' change flags looked at side by side.
      static_assert(NBR_BANDS == 4);
      const auto& bpa = _band_param_arr;
      if (mask != 0 || _link_param_changed.get_state() || bpa[0]._changed.get_state() ||
          bpa[1]._changed.get_state() || bpa[2]._changed.get_state() || bpa[3]._changed.get_state()) {
        tick_values(mask, nbr_spl);
      }
    }
    // The usual tick: no band and no link changed, the stereo as it was; update_params would
    // find nothing to bring up to date.
    if (!_link_changed_flag && _buf_mgr_ptr->is_process_stereo() == _stereo_flag &&
        !(_band_flag_arr[0] || _band_flag_arr[1] || _band_flag_arr[2] || _band_flag_arr[3])) {
      return;
    }
    update_params(false);
  }
  void process_pre(long /*nbr_spl*/) {}
  void process_block(long nbr_spl, long band, bool stereo_flag);
  void process_voice(long band, long nbr_spl, bool stereo_flag);
  // A band's stereo filter sections handed to a caller that runs them in a pass of its own.
  // Left unset until process_block_or_hand_over fills it in (its true return): the engine
  // makes one for every band of every sub-block and would otherwise pay for zeroing it.
  struct SinglePair {
    dsp::BiquadTpt* f[2];
    float gain[2];
  };
  // process_block for a running stereo band, save that when both its filters run steadily as
  // "STD" types of one section whose gains hold through the block, nothing is run and true is
  // returned with the sections and gains in p: the caller then runs section k on channel k's
  // buffer in place, each output multiplied by gain[k], and calls finish_hand_over.
  bool process_block_or_hand_over(long nbr_spl, long band, SinglePair& p);
  // The usual block leaves both sections' four states within finish_single_pair's +/-100, told
  // here by one SIMD compare of their squares (a square above 100 * 100, or a NaN, for any state
  // beyond it: rounding keeps the order); only then is finish_single_pair called, out of line,
  // which keeps each section as before.
  static void finish_hand_over(SinglePair& p) {
    alignas(16) static constexpr float lim[4] = {100.0f * 100.0f, 100.0f * 100.0f, 100.0f * 100.0f, 100.0f * 100.0f};
    const __m128 s =
        _mm_setr_ps(p.f[0]->get_state(0), p.f[0]->get_state(1), p.f[1]->get_state(0), p.f[1]->get_state(1));
    if (_mm_movemask_ps(_mm_cmpnle_ps(_mm_mul_ps(s, s), _mm_load_ps(lim))) != 0) clip_hand_over(p);
  }
  [[gnu::noinline]] static void clip_hand_over(SinglePair& p) { fb_lib::FilterBreedBiquad::finish_single_pair(p.f); }
  // Bands band and band + 1 (band even), whose inputs do not hang on each other, each as
  // process_block gives it.
  void process_block_pair(long nbr_spl, long band, bool stereo_flag);
  // All four bands, none of whose inputs hang on another's, each as process_block gives it:
  // all four bands' filters running steadily as "STD" types of one section each, or as "SVF"
  // types of one shape and count of stages, run as eight lanes, the two pairs' recursions
  // overlapping; otherwise pair by pair as process_block_pair runs them (with all four steady,
  // their breeds looked at once for both pairs). Inline, for the engine's sub-block loop: the
  // four bands running in stereo, or a pair of them off (the usual routing of two), each go on
  // in a call of their own.
  void process_block_pairs(long nbr_spl, bool stereo_flag) {
    if (stereo_flag && are_bands_running(0, 4)) {
      process_four_bands(nbr_spl);
    } else {
      process_band_pairs(nbr_spl, stereo_flag);
    }
  }
  void process_post(long nbr_spl) { _pos += nbr_spl; }
  // Drops what the stage keeps of its lanes between blocks (the next blocks find it again).
  void drop_kept_lanes() {
    _kept_lanes = KeptLanes::NONE;
    _kept_pairs = 0;
    _kept_quads = 0;
  }
  void update_params(bool force_flag);
  void update_voices_params(bool force_flag);
  // Band 0 always gets the base; the result lies within 20..20480 Hz (a NaN gives 20).
  void compute_linked_freq(float base, int band, float& freq) const;

  FullFourbParam<FltCutoffModifier>& use_cutoff_param(int band) { return _band_param_arr[size_t(band)]._cutoff; }
  FullFourbParam<FltCutoffLinkValModifier>& use_link_ratio_param() { return _link_ratio_param; }

  const fb_lib::DualFilterModule<fb_lib::FilterModule>& use_filter(int band, int chn) const {
    return _filter_arr[band * 2 + chn];
  }

private:
  struct BandValues {
    // The type parameter's value, and type rounded from it (kept while the value stays), and
    // whether that is an "SVF" type (the default is an "STD" one).
    double type_val = DEFAULT_TYPE;
    int type = DEFAULT_TYPE;
    bool svf_type = false;
    float freq = DEFAULT_FREQ;
    float reso = DEFAULT_RESO;
    float fat = DEFAULT_FAT;
    // An "SVF" type whose last values set held the resonance and fatness they followed (the
    // cutoff moved alone, or nothing did): only then may both channels be retuned together (see
    // update_voices_params), which would otherwise find them moved, or another breed, and refuse.
    bool svf_cutoff_alone = false;
    // The band's last update was both channels retuned together, and since then nothing but
    // the cutoff moved (set_band_values keeps it only where the cutoff moved alone and the
    // type value stayed; any other road for the band, a new rate and a clear drop it): the
    // next retune may skip its looks.
    bool pair_kept = false;
  };

  // ref, when given, is a filter brought up to date just before (see update_filter_like). For
  // a filter that set_values_update refused (nothing changed by it).
  void apply(fb_lib::DualFilterModule<fb_lib::FilterModule>& filter, int type, float freq, float reso, float fat,
             const fb_lib::DualFilterModule<fb_lib::FilterModule>* ref);
  // The steady modules of both channels of nbr_bands bands from band on, and their buffers at
  // the stage's position, channel k in mod[k] and buf[k]: false when a band is not running or a
  // filter is not steady (what was filled in is then of no use).
  bool use_steady_modules(long band, int nbr_bands, fb_lib::FilterModule* mod[], float* buf[]);
  // Whether nbr_bands bands from band on all run. Inlined in the callers, whose band counts are
  // known.
  [[gnu::always_inline]] bool are_bands_running(long band, int nbr_bands) const {
    bool run = true;
    for (int b = 0; b < nbr_bands; ++b) {
      run = run && _buf_mgr_ptr->use_band_connection(int(band) + b)._state == BufMgr::STATE_RUN;
    }
    return run;
  }
  // The four channels' steady modules of the pair of bands from band on side by side, each on
  // its buffer, as "STD" breeds or as "SVF" breeds that can go side by side (these then kept,
  // see process_svf_quad): false, and nothing run, when neither applies.
  bool process_lanes(fb_lib::FilterModule* const mod[], float* const buf[], long nbr_spl, long band);
  // process_lanes' two parts: the "STD" breeds run side by side (true), or nothing run; the
  // "SVF" breeds, brought up to date, in svf (true when all are).
  static bool process_biquad_lanes(fb_lib::FilterModule* const mod[], int nbr, float* const buf[], long nbr_spl,
                                   bool single_section, fb_lib::FilterBreedBiquad* biq[]);
  static bool prepare_svf_breeds(fb_lib::FilterModule* const mod[], int nbr, fb_lib::FilterBreedSvf* svf[]);
  // The steady modules' breeds as "STD" or "SVF" ones (the other nullptr; both for another
  // breed), brought up to date as process_block would before rendering.
  struct LaneBreeds {
    fb_lib::FilterBreedBiquad* biq[8];
    fb_lib::FilterBreedSvf* svf[8];
  };
  static void prepare_breeds(fb_lib::FilterModule* const mod[], int nbr, LaneBreeds& br);
  // Channels first .. first + nbr - 1 (2 or 4 of them) side by side, each on its buffer, as
  // "STD" breeds or as "SVF" breeds that can go side by side: false, and nothing run, when
  // neither applies.
  static bool run_lanes(const LaneBreeds& br, int first, int nbr, float* const buf[], long nbr_spl);
  // NBR_BANDS (2 or 4) running bands from band on, whose steady modules (use_steady_modules)
  // process_lanes did not take all side by side: each channel as process_block gives it, by
  // pairs of bands (of four), then by band, then by channel; a pair's two bands are then kept
  // as each ran (see process_kept_bands). Out of line, so that the callers' usual path keeps
  // its registers.
  template <int NBR_BANDS>
  [[gnu::noinline]] void process_steady_parts(long band, float* const buf[], long nbr_spl);
  // process_block_pairs for all four bands running in stereo: the lanes kept, or looked up.
  [[gnu::noinline]] void process_four_bands(long nbr_spl);
  // process_block_pairs pair by pair.
  [[gnu::noinline]] void process_band_pairs(long nbr_spl, bool stereo_flag);
  // process_block_pair's kept "SVF" breeds of the pair of bands from band on, run as they ran
  // while both bands run in stereo; otherwise they are dropped and the pair goes as
  // process_pair_unkept runs it.
  [[gnu::noinline]] void process_kept_quad(long nbr_spl, long band, bool stereo_flag);
  // process_kept_quad's run for breeds of which one at least is to bring up to date: each
  // brought up to date in turn, then run_kept_quad.
  [[gnu::noinline]] void process_kept_quad_updated(long nbr_spl, long band);
  // The kept breeds' run, all up to date, on the pair's buffers at the stage's position.
  void run_kept_quad(long nbr_spl, long band);
  // process_kept_quad for the pair's bands kept each as process_steady_parts ran it.
  [[gnu::noinline]] void process_kept_bands(long nbr_spl, long band, bool stereo_flag);
  // process_block_pair for a pair of bands of which nothing is kept.
  [[gnu::noinline]] void process_pair_unkept(long nbr_spl, long band, bool stereo_flag);
  // run_lanes on a band's two channels from channel c on, the "SVF" breeds' run (when they
  // run) in run.
  static bool run_band_lanes(const LaneBreeds& br, int c, float* const buf[], long nbr_spl,
                             fb_lib::FilterBreedSvf::LaneRun& run);
  // process_block_or_hand_over past its look at the kept breeds whose gains stand still: the
  // breeds looked up (or the kept ones again) and moved on, the sections handed over with
  // steady gains, or the block run.
  [[gnu::noinline]] bool hand_over_general(long nbr_spl, long band, SinglePair& p);
  // Four steady modules' "SVF" breeds (svf) of the pair of bands from band on, side by side:
  // true, and the breeds kept with their run; false, nothing run nor kept, when they cannot go
  // side by side.
  [[gnu::noinline]] bool process_svf_quad(fb_lib::FilterBreedSvf* const svf[], float* const buf[], long nbr_spl,
                                          long band);
  void pull_values();
  // The pass of tick over the values of mask (none for 0), after the group's begin_pass, then
  // pull_values.
  void tick_values(std::uint64_t mask, long nbr_spl);

  struct BandParams {
    rezi::NormalizedParamInterface* _type_ptr = nullptr;
    FullFourbParam<FltCutoffModifier> _cutoff;
    FullFourbParam<FltFatnessModifier> _fat;
    FullFourbParam<FltResoModifier> _reso;
    // Raised by the band's type and three values, on any thread; taken at the next tick.
    rezi::NotificationFlag _changed;
  };
  // The values' group wake (see tick_group); before them, so that it outlives them.
  rezi::ParamWake _param_group;
  bool _bound_flag = false;
  rezi::NormalizedParamInterface* _link_param_ptr = nullptr;
  rezi::NormalizedParamInterface* _link_mode_param_ptr = nullptr;
  FullFourbParam<FltCutoffLinkValModifier> _link_ratio_param;
  rezi::NotificationFlag _link_param_changed;
  std::array<BandParams, NBR_BANDS> _band_param_arr;

  std::array<BandValues, NBR_BANDS> _band_val_arr;
  std::array<bool, NBR_BANDS> _band_flag_arr{};
  bool _link_changed_flag = false;
  double _link_val = 0;
  double _mode_val = 0;
  float _link_ratio_val = 0;
  float* const* _buf_ptr_arr = nullptr;
  BufMgr* _buf_mgr_ptr = nullptr;
  std::array<fb_lib::DualFilterModule<fb_lib::FilterModule>, NBR_BANDS * 2> _filter_arr;
  // What process_block_pairs keeps of the eight channels' lanes between blocks, kept while
  // _kept_lanes stays: the "SVF" stages' list as it last ran them side by side, or the "STD"
  // breeds of one section each it last ran so. Both fall wherever they could go out of date: a
  // type change (the list at any change of a type other than a steady "SVF" one, the cross-fade
  // that follows ending on the other module of a dual module; the "STD" breeds when a module
  // takes a new type), the bands run pair by pair (as another routing or a fade runs them), a
  // new rate, a clear.
  enum class KeptLanes : unsigned char { NONE, SVF_LIST, BIQUADS };
  KeptLanes _kept_lanes = KeptLanes::NONE;
  fb_lib::FilterBreedSvf::CascadeList _svf_list;
  // The breeds kept, channel k's in [k] (the steady modules' own).
  fb_lib::FilterBreedSvf* _svf_breeds[8] = {};
  fb_lib::FilterBreedBiquad* _biq_breeds[8] = {};
  // The bands (a bit each) whose two "STD" breeds of one section process_block_or_hand_over
  // found steady at its last look, kept in _pair_breeds[band] and dropped with the lanes: while
  // no module takes a new type, the same breeds stay the modules' steady ones.
  unsigned _kept_pairs = 0;
  fb_lib::FilterBreedBiquad* _pair_breeds[NBR_BANDS][2] = {};
  // The pairs of bands (bands 0 and 1 bit 0, 2 and 3 bit 2) whose four steady "SVF" breeds
  // process_block_pair last ran side by side, kept in _quad_breeds[pair] with the run they took,
  // and dropped with the lanes: while no module takes a new type, the same breeds stay the
  // modules' steady ones, of the same shapes and counts of stages. With the next bit up too
  // (bits 1 and 3), the pair's bands as process_steady_parts last ran them, each by itself (its
  // two channels as lanes of "SVF" breeds of a run of their own or of "STD" ones, or each
  // channel through its module), as where a pair holds an "SVF" band beside an "STD" one or
  // another breed, kept in _band_lanes[pair] on the same grounds instead.
  unsigned _kept_quads = 0;
  fb_lib::FilterBreedSvf* _quad_breeds[NBR_BANDS / 2][4] = {};
  fb_lib::FilterBreedSvf::LaneRun _quad_run[NBR_BANDS / 2] = {};
  // Of the pairs whose run is CASCADE_PAIRS, their stages and output kinds in that run's order.
  fb_lib::FilterBreedSvf::PairList _quad_pairs[NBR_BANDS / 2];
  // How a band's two channels are kept: as lanes of "STD" breeds (biq), else of "SVF" ones (svf,
  // with their run), else (run NONE) each channel through its steady module.
  struct KeptBandLanes {
    fb_lib::FilterBreedSvf* svf[2] = {};
    fb_lib::FilterBreedBiquad* biq[2] = {};
    fb_lib::FilterBreedSvf::LaneRun run = fb_lib::FilterBreedSvf::LaneRun::NONE;
  };
  KeptBandLanes _band_lanes[NBR_BANDS / 2][2];
  float _sample_freq = 0;
  long long _pos = 0;
  bool _stereo_flag = false;
  bool _link_flag = false;
  bool _harmonic_flag = true;
  float _link_ratio = 0;
};

}  // namespace fourbrine
