#pragma once
// The last stage of the chain: two cascaded state-variable sections run at twice the rate with
// a soft saturation in the band path (low-pass, band-pass, high-pass or peak), the master
// volume with a level compensation that follows the type and the resonance, and the output
// measurement for the editor's meters and clip light.
//
// Threads: tick(), process(), clear_buffers() and set_sample_freq() run on the audio thread.
// The editor reads the levels and the clip detector and switches the meters on the main
// thread: the switch and the levels are atomics, and levels read 0 while the meters are off.

#include <array>
#include <atomic>
#include <limits>

#include "dsp/ClipDetector.h"
#include "dsp/EnvFollowerPeakBlock.h"
#include "dsp/FilterSvf.h"
#include "dsp/ParamInertia.h"
#include "dsp/SwitchFade.h"
#include "dsp/WaveshaperPreGainPoly2.h"
#include "gaspwell/Denormals.h"
#include "gaspwell/GainMixing.h"
#include "gaspwell/GaspwellParams.h"
#include "gaspwell/StageClamp.h"
#include "rezi/FullLfoParam.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PluginInternal.h"

class FilterStage {
public:
  using FreqModifier = ModifierOct4;
  using ResoModifier = ModifierLinHalf;
  using Section = dsp::FilterSvf<dsp::WaveshaperPreGainPoly2<1, 64> >;
  enum Type { Type_LP = 0, Type_BP, Type_HP, Type_PEAK };
  enum { MAX_CHN = 2, MAX_FADE_BLOCK = 64 };

  FilterStage();
  virtual ~FilterStage() = default;
  FilterStage(const FilterStage&) = delete;
  FilterStage& operator=(const FilterStage&) = delete;

  // Registers 10 parameters: frequency and resonance (+3 LFO each), type, master volume.
  int init(rezi::PluginInternal& plugin);
  void set_nbr_chn(int nbr_chn) { _nbr_chn = nbr_chn; }
  void set_sample_freq(float fs);
  [[gnu::always_inline]] void tick(long nbr_spl) {
    // Resting parameters whose owner hears of no change and of no phase asked for would only
    // look for one, and the sub-block would find everything as the last one did (the test in
    // line; a phase asked for raises the flag too). A cutoff swinging alone under them takes
    // tick_moving's road for it in line.
    const Still still = _still;  // read once, before the flag's atomic load
    if (still != Still_NONE && !_flag()) {
      if (still >= Still_SWING) tick_swinging(nbr_spl, still == Still_SWING_PERIODIC);
      return;
    }
    tick_moving(nbr_spl);
  }
  // The tempo's change reached the LFOs (which then no longer rest): the next tick looks.
  void unsettle() { _still = Still_NONE; }
  void update_filter();
  // vacc: the buffers already took their offsets against denormals (the stage adds them first).
  void process(float** buf_arr, long nbr_spl, bool vacc = false);
  // process in line, for the DSP's sub-block: nbr_chn is the channel count set, given by a caller
  // that knows it where it sets it. The usual stereo sub-block (no type fade, the sections held
  // in lanes, the level at rest: _usual) runs without a call of its own; any other calls process.
  // There the fade stands stopped (a fade not running stands at its end: only a new rate sets its
  // length, and stops it), as process would leave it.
  [[gnu::always_inline]] void process_in_line(float** buf_arr, int nbr_chn, long nbr_spl, bool vacc = false) {
    if (nbr_chn == 2 && _usual) {
      if (!vacc) vaccinate_buffers_against_denormals_2(buf_arr, nbr_spl);
      if (_level_unity) {
        _held.process_block(buf_arr, nbr_spl, OUT_ARR[_type]);
      } else {
        // The level held applied as the sections' outputs are written.
        _held.process_block_scaled(buf_arr, nbr_spl, OUT_ARR[_type], _level_held);
      }
      if (_meters_flag.load()) measure(buf_arr, nbr_spl);
      return;
    }
    process(buf_arr, nbr_spl, vacc);
  }
  void clear_buffers();
  void set_default_state();
  void activate_vumeters(bool flag);
  void get_output_level(float* levels) const;
  dsp::ClipDetector& use_clip_detector() { return _clip_detector; }
  void restore() {}

  float get_freq() const { return _freq; }
  float get_reso() const { return _reso; }
  float get_section_reso(int sec) const { return _sec_arr[sec][0].get_reso(); }
  float get_level_target() const { return _level._target; }
  const dsp::ParamInertia& use_level() const { return _level; }

private:
  static constexpr Section::Output OUT_ARR[4] = {Section::Output_LP, Section::Output_BP, Section::Output_HP,
                                                 Section::Output_PEAK};
  // The output measured for the meters and the clip light, when they are on.
  void measure(float** buf_arr, long nbr_spl);
  // tick of a sub-block that may find something moving.
  void tick_moving(long nbr_spl);
  // tick_moving of a sub-block after one that left the cutoff's parameter running and all else
  // resting (Still_SWING), with no flag raised since: the frequency's tick and the retuning
  // alone, as tick_moving gives them there. The quick tick where it runs (a running LFO's usual
  // step), which leaves the LFO running as the usual tick would; else tick_moving itself, which
  // sends the next sub-block here again where it finds the same.
  // Where it ran on a periodic waveform, the next ones take it with periodic set
  // (Still_SWING_PERIODIC), while no flag is raised: the quick tick's tests would find what they
  // found then (tick_quick_periodic_unraised).
  [[gnu::always_inline]] void tick_swinging(long nbr_spl, bool periodic) {
    // The swing's exp in line: this is the usual sub-block of a swinging cutoff.
    if (!(periodic ? _freq_param.tick_quick_periodic_unraised<true>(nbr_spl) : tick_quick_seen(nbr_spl))) {
      tick_moving(nbr_spl);
      return;
    }
    _freq = clamp_nan_hi(_freq_param.get_val(), ParamFreq::MIN_FREQ, ParamFreq::MAX_FREQ);
    if (_freq != _coef_freq) retune();
  }
  // The cutoff's tick_quick_unraised, Still_SWING_PERIODIC the state where it ran on a periodic
  // waveform.
  [[gnu::always_inline]] bool tick_quick_seen(long nbr_spl) {
    if (!_freq_param.tick_quick_unraised(nbr_spl)) return false;
    if (_freq_param.is_periodic()) _still = Still_SWING_PERIODIC;
    return true;
  }
  // update_filter where only the frequency moved since the last one, or the rate changed.
  // Sections held in the lanes are retuned there alone: release_sections gives the sections
  // their cutoff's terms back.
  [[gnu::always_inline]] void retune() {
    if (_held_flag) {
      _held.retune_at(_freq, _sec_arr[0][0], _q_reso_lanes, _rate_terms);
    } else {
      Section::retune_cascade_2_at(lane_sections().data(), _freq, _q_reso, _rate_terms);
    }
    _coef_freq = _freq;
  }
  // The four sections of sec set to the current frequency and brought up to date.
  void update_sections(Section (&sec)[2][MAX_CHN]);
  // update_sections of _sec_arr, the bounds their resonances put on q kept for retune.
  void update_own_sections();
  // The sections' states, and the cutoff's terms a retune gave the lanes alone, stored back from
  // the lanes that hold them between stereo blocks, before anything else reads the sections or
  // changes them but their coefficients.
  void release_sections();
  // The four sections as the lanes hold them: stage s of channel k at 2 s + k.
  std::array<Section*, 4> lane_sections() {
    return {&_sec_arr[0][0], &_sec_arr[0][1], &_sec_arr[1][0], &_sec_arr[1][1]};
  }

  rezi::FullLfoParam<FreqModifier> _freq_param;
  rezi::FullLfoParam<ResoModifier> _reso_param;
  ParamFilterType* _type_ptr = nullptr;
  ParamMasterVol* _vol_ptr = nullptr;
  // Raised by a change of a parameter (the ticks' own steps included) and by a phase asked of
  // a resting LFO; lowered before the ticks, so that one raised while they run is seen next time.
  rezi::NotificationFlag _flag;
  // What the last tick left standing, for the next one while no flag is raised:
  // Still_ALL: it found everything as it was and both parameters resting: until a flag is
  // raised, the next ones would too (a parameter stirs only by its notification, which raises
  // the flag, or by what ends the steadiness: a new rate, cleared buffers, a tempo).
  // Still_SWING: the cutoff's parameter running, the resonance's resting and no type fade:
  // until a flag is raised or the steadiness ends, the next ones tick the cutoff alone.
  // Still_SWING_PERIODIC: Still_SWING where the cutoff's last quick tick ran on a periodic
  // waveform: until a flag is raised or the steadiness ends, the next ones would too.
  // (Still_ALL before the swings: one test tells the swings from the rest.)
  enum Still : unsigned char { Still_NONE, Still_ALL, Still_SWING, Still_SWING_PERIODIC };
  Still _still = Still_NONE;
  int _nbr_chn = 1;
  float _sample_freq = 44100;
  float _freq = 1000;
  float _reso = 0;
  float _gain = 1;
  int _type = Type_LP;
  // The type parameter's last value and what it rounds to (NaN: none yet).
  double _type_val = std::numeric_limits<double>::quiet_NaN();
  int _type_index = Type_LP;
  Section _sec_arr[2][MAX_CHN];
  // The sections' rate as retune takes it (set where the rate is set), for cutoffs up to MAX_FREQ.
  Section::RateTerms _rate_terms;
  // Section k's bound on q from its resonance (get_q_reso_bound), since _sec_arr's last update.
  float _q_reso[2] = {2, 2};
  // The same in the lanes' order: _q_reso[0] in lanes 0 and 1, _q_reso[1] in lanes 2 and 3.
  __m128 _q_reso_lanes = _mm_set1_ps(2);
  // A stereo block after another keeps the four sections in these lanes.
  Section::HeldCascade2 _held;
  bool _held_flag = false;
  // A type change fades from the old type's output to the new one's over 10 ms: the sections
  // as they stood at the change go on with the old type beside the new ones meanwhile.
  Section _old_sec_arr[2][MAX_CHN];
  int _old_type = Type_LP;
  dsp::SwitchFade _type_fade;
  dsp::ParamInertia _level;
  // The last block left the level standing (no glide) at _level_held as a float, within 0.001
  // of 1 (where no gain is applied) or not, and nothing has set it since: the blocks that follow
  // find the same without looking.
  bool _level_rest = false;
  bool _level_unity = false;
  float _level_held = 1;
  // The last process left the sections held in the lanes, the level at rest, a type of the four
  // and no type fade, and nothing has changed one of them since: the usual stereo sub-block's
  // conditions, found so without looking at each (process_in_line).
  bool _usual = false;
  int _last_type = -1;
  float _last_reso = -1;
  // The frequency the sections' coefficients were last worked out for (NaN: none yet).
  float _coef_freq = std::numeric_limits<float>::quiet_NaN();
  float _last_gain = -1;
  std::atomic<bool> _meters_flag{false};
  std::atomic<float> _level_arr[MAX_CHN] = {0.0f, 0.0f};
  dsp::EnvFollowerPeakBlock _env_arr[MAX_CHN];
  dsp::ClipDetector _clip_detector;
};
