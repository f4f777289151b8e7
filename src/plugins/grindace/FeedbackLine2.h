#pragma once
// Sends the effect's processed output back into the four bands. The output is recorded into
// two delay lines (left, right); each band with a feedback amount above zero reads it at its
// own delay (the period of its feedback frequency), band-limits it, spreads it between the
// channels, ducks it against the band input's level and subtracts it from the band input.
// Because a delay may be shorter than a sub-block, the line grants the length of each piece.
// Runs on the audio thread; construction, init, restore and the default state on the main one.

#include <algorithm>
#include <memory>

#include "dsp/InterpFirMakerLagrange4.h"
#include "dsp/OnePole.h"
#include "dsp/ParamInertia.h"
#include "dsp/RmsDetector.h"
#include "dsp/RmsDetectorLanes.h"
#include "dsp/Shelf.h"
#include "grindace/DelayLine.h"
#include "grindace/WorkBufArray.h"
#include "rezi/NotificationFlag.h"

namespace rezi {
class PluginInternal;
class ParamReserved;
}  // namespace rezi

class ParamBandFbkAmount;
class ParamBandFbkPitch;
class ParamBandFbkSpread;

using FeedbackDelayLine = DelayLine<float, 4, dsp::InterpFirMakerLagrange4<float>, std::allocator<float> >;

class FeedbackBandMix {
public:
  FeedbackBandMix();
  virtual ~FeedbackBandMix() = default;
  virtual void restore();

  // Creates and registers the band's amount, frequency, spread and reserved parameters.
  long init(rezi::PluginInternal& plugin, WorkBufArray& buf, FeedbackDelayLine* line_arr, int band);
  void set_sample_freq(float fs);
  void clear_buffers();
  void set_default_state();

  // Inline: a band whose parameters did not change costs its tick two tests.
  void tick() {
    if (_amount_spread_flag() || _pitch_flag()) update_param();
  }
  // The flag that each change of the two flags tick reads also raises.
  void set_summary_flag(rezi::NotifiedInterface* flag) {
    _amount_spread_flag.set_notified(flag);
    _pitch_flag.set_notified(flag);
  }
  // *taps and *work (null: none) raised with each delay time given to the band's taps.
  void set_taps_notes(bool* taps, bool* work) {
    _taps_note = taps;
    _work_note = work;
  }
  void update_param();
  void update_filter_sync();
  void update_delay_time_sync();

  void mix_feedback_stereo(float* const* band_in_arr, float norm, long nbr_spl);
  void mix_feedback_mono(float* band_in_ptr, float norm, long nbr_spl);

  // Settings from the feedback line's notifications.
  void set_inv_band_vol(float inv_vol);
  void set_band_edges(float low, float high);
  void set_tone_color(float color);
  void set_stereo_link(bool flag);
  void set_inv_master_vol(float inv_vol);

  float get_amount() const { return _amount; }
  float get_fbk_gain() const { return _fbk_gain; }
  bool is_active() const { return _amount > 1e-9f; }
  // Moves a gliding delay on by the granted length; its tap follows at the next mix call.
  void advance_delay(long nbr_spl);
  double get_delay_time() const { return _delay_smooth._cur; }

private:
  enum Det { DET_IN_L = 0, DET_FBK_L, DET_IN_R, DET_FBK_R, NBR_DET };
  enum Flt { FLT_HP_L = 0, FLT_LP_L, FLT_HP_R, FLT_LP_R, NBR_FLT };

  // Inline: a mix call with nothing pending costs one test, not a call.
  void update_if_pending() {
    if (_filter_pending || _delay_pending) update_pending();
  }
  void update_pending();
  void release_chain();
  // The stereo mix past the filters, from the spread on, four samples at a time (nbr_spl a
  // multiple of 4), the detectors' steps side by side in the same pass; the same operations in
  // the same order as the general road, so the same samples.
  void mix_groups_stereo(const float* fl_ptr, const float* fr_ptr, float* in_l, float* in_r, float norm,
                         long nbr_spl);

  WorkBufArray* _buf_ptr = nullptr;
  FeedbackDelayLine* _line_arr = nullptr;
  int _band = -1;
  ParamBandFbkAmount* _amount_ptr = nullptr;
  ParamBandFbkPitch* _pitch_ptr = nullptr;
  ParamBandFbkSpread* _spread_ptr = nullptr;
  rezi::ParamReserved* _reserved_ptr = nullptr;
  rezi::NotificationFlagCascade _amount_spread_flag{true};
  rezi::NotificationFlagCascade _pitch_flag{true};
  rezi::NotificationFlag _reserved_flag{true};
  float _amount = 0;
  bool _stereo_link = false;
  dsp::ParamInertia _delay_smooth;
  dsp::Shelf _low_shelf;
  dsp::Shelf _high_shelf;
  dsp::RmsDetector _det_arr[NBR_DET];
  // The detectors' coefficients in the lanes of the stereo groups' pass (inputs, feedbacks),
  // loaded again at each change of the sample rate, the only one that moves them.
  dsp::RmsDetectorLanes _lanes_in;
  dsp::RmsDetectorLanes _lanes_fbk;
  dsp::OnePole _flt_arr[NBR_FLT];
  // The stereo chain's lanes, kept from call to call while _chain_held (the filters' memories
  // stale meanwhile): handed back before the mono road or new coefficients, dropped at a clear.
  dsp::OnePole::PairChain _chain;
  bool _chain_held = false;
  float _sample_freq = 44100;
  float _fbk_gain = 0;
  float _inv_master_vol = 1;
  float _inv_band_vol = 1;
  float _band_low = 80;
  float _band_high = 8000;
  float _color_fact = 0.5f;  // the colour's loop factor: at the colour 1, exp2 (-1)
  float _link_straight = 1;
  float _link_cross = 0;
  float _spread_straight = 0.5f;
  float _spread_cross = 0.5f;
  bool _filter_pending = true;
  bool _delay_pending = true;
  bool* _taps_note = nullptr;
  bool* _work_note = nullptr;
};

class FeedbackLine2 {
public:
  static constexpr int nbr_bands = 4;
  static constexpr float max_delay_s = 0.0625f;
  static constexpr long max_block_len = 512;

  FeedbackLine2();
  virtual ~FeedbackLine2() = default;
  FeedbackLine2(const FeedbackLine2&) = delete;
  FeedbackLine2& operator=(const FeedbackLine2&) = delete;
  virtual void restore();

  int init(rezi::PluginInternal& plugin, WorkBufArray& buf);
  void set_sample_freq(float fs);
  void clear_buffers();
  void set_default_state();

  // Inline: with no tap change pending and no flag raised, a tick has nothing to take and costs
  // two tests.
  void tick() {
    if (has_tick_work() || _flag_any()) tick_changes();
  }
  // What the next tick takes with no flag raised: a tap's new delay time.
  bool has_tick_work() const { return _taps_pending; }
  // The flag that each raise of the one tick reads also raises, and the word each delay time
  // given to a tap between ticks raises (null: none).
  void set_tick_notes(rezi::NotifiedInterface* flag, bool* work) {
    _flag_any.set_notified(flag);
    for (auto& mix : _mix_arr) mix.set_taps_notes(&_taps_pending, work);
  }
  // Tests: every tick updates every tap, as if each had a new delay time.
  void keep_taps_whole() { _taps_always = _taps_pending = true; }
  // The length of the next piece, at most n; with no band's feedback on, a piece and its end
  // take no call.
  long start_block(long nbr_spl) { return _any_active ? start_block_active(nbr_spl) : std::min(nbr_spl, max_block_len); }
  void end_block(long nbr_spl) {
    if (_any_active) end_block_active(nbr_spl);
  }
  bool is_active(int band) const { return _mix_arr[band].is_active(); }
  // Any band's feedback on, as of the last tick (the amounts change only there).
  bool is_active() const { return _any_active; }

  // Inline: the band's mix is called straight from the band loop.
  void mix_feedback_stereo(float* const* band_in_arr, long nbr_spl, int band) {
    _mix_arr[band].mix_feedback_stereo(band_in_arr, _loop_norm, nbr_spl);
  }
  void mix_feedback_mono(float* band_in_ptr, long nbr_spl, int band) {
    _mix_arr[band].mix_feedback_mono(band_in_ptr, _loop_norm, nbr_spl);
  }
  // Records the processed output, the granted length of it.
  void read_feedback_stereo(const float* const* out_arr, long nbr_spl);
  void read_feedback_mono(const float* out_ptr, long nbr_spl);

  void notify_band_vol(float vol, int band);
  void notify_band_cutoff(float low, float high, int band);
  void notify_tone_filter_color(float color);
  void notify_stereo_link(bool flag);
  void notify_master_vol(float vol);
  void set_next_process_state(bool stereo_flag) { _next_stereo = stereo_flag; }

  float get_loop_norm() const { return _loop_norm; }
  const FeedbackBandMix& use_band(int band) const { return _mix_arr[band]; }
  const FeedbackDelayLine& use_line(int chn) const { return _line_arr[chn]; }

private:
  void tick_changes();
  long start_block_active(long nbr_spl);
  void end_block_active(long nbr_spl);

  FeedbackDelayLine _line_arr[2];
  FeedbackBandMix _mix_arr[nbr_bands];
  // Raised with any band mix's parameter flags, so that a tick with no change reads one flag.
  rezi::NotificationFlagCascade _flag_any{true};
  bool _next_stereo = false;
  bool _any_active = false;
  // A delay time given to a tap since the last tick (and the taps' state before the first one),
  // to take at the next.
  bool _taps_pending = true;
  bool _taps_always = false;  // tests: see keep_taps_whole
  float _sample_freq = 44100;
  float _loop_norm = 1;  // from the amounts, at the tick that last changed them
};
