#pragma once
// The tone colouring before the phaser voices: four peaking filters per channel. Tone X sets
// the peak gains (stages 1 and 3 against 2 and 4), Tone Y slides the four centre frequencies
// along staggered curves from 60 Hz to 16 kHz and narrows the peaks towards both ends. The
// voices get the filtered signal at a level-compensating input gain; the dry output gets it
// times Colored Vol and the master volume.

#include <xmmintrin.h>

#include "driftling/DriftlingParams.h"
#include "dsp/BasicMixing.h"
#include "dsp/BiquadChainPair.h"
#include "dsp/Filter2p.h"
#include "dsp/SlewRateWrong.h"
#include "rezi/FullLfoParam.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PluginInternal.h"

class PreFilter {
public:
  struct ToneXModifier {
    double operator()(double base, double offset) const {
      const double v = base + offset;
      return v < -1 ? -1 : (v > 1 ? 1 : v);
    }
  };
  struct ToneYModifier {
    double operator()(double base, double offset) const {
      const double v = base + 0.5 * offset;
      return v < 0 ? 0 : (v > 1 ? 1 : v);
    }
  };
  enum { NBR_STAGES = 4, NBR_CHN = 2 };

  PreFilter();
  virtual ~PreFilter() = default;
  PreFilter(const PreFilter&) = delete;
  PreFilter& operator=(const PreFilter&) = delete;

  int init(rezi::PluginInternal& plugin);
  void set_sample_freq(float fs);
  void set_default_state();
  void clear_buffers();
  void restore() {}
  void report_tempo_change();
  void set_master_vol(float vol);
  // The flag that the pre-filter's own raises in its turn (the owner's look at everything that
  // can change before a sub-block).
  void set_change_notified(rezi::NotifiedInterface* flag) { _flag_any.set_notified(flag); }
  // Inline: nothing raised (a moving Tone Y raises its flag at each tick), both LFOs resting
  // and the gains up to date, a tick only moves the old gains on. Whether the next tick has old
  // gains to move on (after a tick that looked): the owner hears of the flag raised itself.
  bool tick(long nbr_spl) {
    if (_ramp_stale) {
      _in_gain_old = _in_gain;
      _out_gain_old = _out_gain;
      _unit = _unit_now;
      _ramp_stale = false;
    }
    // The tests' full ticks, a gain to work out again, a new rate and a Tone LFO that runs keep
    // the flag raised (set_full_ticks, set_master_vol, set_sample_freq, tick_changes).
    if (_flag_any()) {
      tick_changes(nbr_spl);
    }
    return _ramp_stale;
  }

  // voice_ptr gets the filtered mono signal at the input gain, dry the same times the output
  // gain. nbr_spl 1..256.
  void process_block_1_1(float voice_ptr[], float dry_ptr[], const float in_ptr[], long nbr_spl);
  void process_block_2_1(float voice_ptr[], float dry_ptr[], const float in_l_ptr[], const float in_r_ptr[],
                         long nbr_spl);
  // Inline (below): the owner's block loop runs it for every sub-block. The stereo dry signal
  // is filtered in work_l_ptr and work_r_ptr and ends, times the output gain, in out_l_ptr and
  // out_r_ptr: the working pair itself, or two other buffers (the inputs are read by then).
  // OUT_APART: the caller's outputs are never the working pair, which the block then takes
  // without looking.
  template <bool OUT_APART = false>
  void process_block_2_2(float voice_ptr[], float work_l_ptr[], float work_r_ptr[], float out_l_ptr[],
                         float out_r_ptr[], const float in_l_ptr[], const float in_r_ptr[], long nbr_spl);

  // For the tests and the editor.
  float get_gain_a() const { return _gain_a; }
  float get_gain_b() const { return _gain_b; }
  float get_input_gain() const { return _in_gain; }
  float get_output_gain() const { return _out_gain; }
  // The stage with its memories and its design up to date.
  const dsp::Filter2p& use_stage(int chn, int stage) {
    put_back_chain();
    take_right_designs();
    return _filter_arr[chn * NBR_STAGES + stage];
  }
  // Ticks that took the whole look so far (for the tests).
  long get_nbr_whole_ticks() const { return _nbr_whole_ticks; }
  // For the tests: every tick looks at the flags, the LFOs and the Tone Y ramp, and every block
  // copies its input at its gain.
  void set_full_ticks(bool flag) {
    _full_ticks = flag;
    _flag_any.set();
  }

private:
  using ToneX = rezi::FullLfoParam<ToneXModifier>;
  using ToneY = rezi::FullLfoParam<ToneYModifier>;

  void update_x();
  void update_y();
  void update_xy_post();
  void update_filters();
  void update_gain();
  void kill_ramps();
  void tick_changes(long nbr_spl);
  void filter_block_mono(float buf_ptr[], long nbr_spl);
  // The voices' input: half the sum of both channels, as BasicMixing::copy_2_1_v gives it at a
  // gain of 0.5, four frames at a time (its call and its loop a frame cost a short block more).
  // voice_ptr is neither channel; nbr_spl 1..256. With OUT, both channels also go to out_l_ptr
  // and out_r_ptr times gain (each frame as the library's copy gives it), two buffers apart
  // from the channels.
  template <bool OUT = false>
  static void take_voice_input(float voice_ptr[], const float l_ptr[], const float r_ptr[], long nbr_spl,
                               float out_l_ptr[] = nullptr, float out_r_ptr[] = nullptr, float gain = 1.0f);
  template <bool OUT>
  static void voice_group(float voice_ptr[], const float l_ptr[], const float r_ptr[], float out_l_ptr[],
                          float out_r_ptr[], long i, __m128 half, __m128 g);
  template <bool OUT>
  static void voice_frame(float voice_ptr[], const float l_ptr[], const float r_ptr[], float out_l_ptr[],
                          float out_r_ptr[], long i, float gain);
  void filter_block_stereo(float dst_l_ptr[], float dst_r_ptr[], const float src_l_ptr[], const float src_r_ptr[],
                           long nbr_spl);
  // The input at its gain into dst, then filtered there: apart from the block's body, whose
  // registers it leaves alone (the chain's call its tail). dst may be the input itself.
  void filter_block_stereo_at_gain(float dst_l_ptr[], float dst_r_ptr[], const float src_l_ptr[],
                                   const float src_r_ptr[], long nbr_spl);
  // The same through the library's copy, the chain taken first if it must be (a gain ramp, a
  // chain to take).
  void filter_block_stereo_ramp(float dst_l_ptr[], float dst_r_ptr[], const float src_l_ptr[],
                                const float src_r_ptr[], long nbr_spl);
  // The chain loaded from the filters (live) or its coefficients again (stale).
  void take_chain();
  void collect_stages(dsp::Biquad* stage[NBR_STAGES][2]);
  void put_back_chain();
  // The right channel's stages take the left's designs (see update_filters).
  void take_right_designs();

  ParamToneVol* _vol_ptr = nullptr;
  ToneX _tone_x;
  ToneY _tone_y;
  // Raised with the three flags below and by the Tone LFOs' wake-ups; it raises the owner's flag
  // in its turn (set_change_notified).
  rezi::NotificationFlagCascade _flag_any{true};
  rezi::NotificationFlagCascade _flag_vol;
  rezi::NotificationFlagCascade _flag_x;
  rezi::NotificationFlagCascade _flag_y;
  dsp::SlewRateWrong _slew_y;
  float _sample_freq = 44100;
  float _master_vol = 1.0f;
  float _in_gain = 1.0f;
  float _in_gain_old = 1.0f;
  float _out_gain = 1.0f;
  float _out_gain_old = 1.0f;
  float _gain_a = 1.0f;
  float _gain_b = 1.0f;
  dsp::Filter2p _filter_arr[NBR_STAGES * NBR_CHN];
  // The stereo form's stages in lane form. Without CHAIN_DEAD, the chain holds the memories
  // (the filters' own are stale) and CHAIN_COEFS_STALE tells a redesign since it loaded: a block
  // looks at the word alone (take_chain when either is set).
  enum : unsigned { CHAIN_DEAD = 1, CHAIN_COEFS_STALE = 2 };
  dsp::BiquadChainPair<NBR_STAGES, 1> _chain;
  unsigned _chain_state = CHAIN_DEAD;
  // The right channel's stages still have the designs from before the left's last redesign.
  bool _right_stale = false;
  bool _gain_dirty_flag = false;
  bool _full_ticks = false;
  // The gains that are 1 (UNIT_ bits): _unit_now of the gains as they stand, _unit of both ends
  // of this block (none in the tests' full ticks).
  enum { UNIT_IN = 1, UNIT_OUT = 2 };
  unsigned _unit_now = UNIT_IN | UNIT_OUT;
  unsigned _unit = UNIT_IN | UNIT_OUT;
  // Raised where a gain or _unit is set: while it is down, each old gain is the gain itself,
  // _unit is _unit_now, and a tick has nothing to move on.
  bool _ramp_stale = true;
  long _nbr_whole_ticks = 0;
};

template <bool OUT_APART>
inline void PreFilter::process_block_2_2(float voice_ptr[], float work_l_ptr[], float work_r_ptr[],
                                         float out_l_ptr[], float out_r_ptr[], const float in_l_ptr[],
                                         const float in_r_ptr[], long nbr_spl) {
  // A gain of 1 at both ends of the block (Tone X at 0 gives it at the input, Colored Vol and
  // the master volume at 0 dB at the output) leaves every frame as it is (the render flushes
  // denormals, and a NaN silences the block): its copy is left out, the chain reading the input
  // itself, and the output filtered in its own place when that gain is 1 too. The chain, as the
  // copy at the input's gain, reads each frame (each group of frames) of both channels before it
  // writes them, as an output in the input's place needs.
  const unsigned unit = _unit;
  const auto filter = [this, unit, in_l_ptr, in_r_ptr, nbr_spl](float* dst_l, float* dst_r) {
    if ((unit & UNIT_IN) != 0) {
      filter_block_stereo(dst_l, dst_r, in_l_ptr, in_r_ptr, nbr_spl);
    } else {
      filter_block_stereo_at_gain(dst_l, dst_r, in_l_ptr, in_r_ptr, nbr_spl);
    }
  };
  if ((unit & UNIT_OUT) != 0) {
    filter(out_l_ptr, out_r_ptr);
    take_voice_input(voice_ptr, out_l_ptr, out_r_ptr, nbr_spl);
    return;
  }
  filter(work_l_ptr, work_r_ptr);
  // A still gain (the library's copy takes the gain at the block's start where both ends compare
  // equal) goes out with the voices' input, in the same pass, where the output is not the
  // working pair itself; the gain is taken in the library's copy out otherwise: each frame as
  // the in-place scaling gives it. With the ramp flag down the old gain is the gain itself (see
  // tick), and the look at both is left out; the tests' full ticks keep the flag raised.
  const float out_gain = _out_gain_old;
  if ((!_ramp_stale || (out_gain == _out_gain && !_full_ticks)) && (OUT_APART || out_l_ptr != work_l_ptr)) {
    take_voice_input<true>(voice_ptr, work_l_ptr, work_r_ptr, nbr_spl, out_l_ptr, out_r_ptr, out_gain);
    return;
  }
  take_voice_input(voice_ptr, work_l_ptr, work_r_ptr, nbr_spl);
  dsp::BasicMixing::copy_2_2_vlrauto(out_l_ptr, out_r_ptr, work_l_ptr, work_r_ptr, nbr_spl, out_gain, _out_gain);
}

template <bool OUT>
[[gnu::always_inline]] inline void PreFilter::take_voice_input(float voice_ptr[], const float l_ptr[],
                                                              const float r_ptr[], long nbr_spl, float out_l_ptr[],
                                                              float out_r_ptr[], float gain) {
  // The pointers passed on by value: the steps inline with nothing of theirs on the stack.
  if (nbr_spl >= 4) {
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 g = _mm_set1_ps(gain);
    // The last four frames over the group before them where the length is no multiple of 4
    // (over the first group itself at 4 frames, which then takes no look before the loop).
    // Their start worked out here, from a length the compiler knows nothing of: the same
    // difference taken earlier in the owner's block would be held across the chain's call.
    long last = nbr_spl;
    __asm__("" : "+r"(last));
    last -= 4;
    long i = 0;
    do {
      voice_group<OUT>(voice_ptr, l_ptr, r_ptr, out_l_ptr, out_r_ptr, i, half, g);
      i += 4;
    } while (i < last);
    voice_group<OUT>(voice_ptr, l_ptr, r_ptr, out_l_ptr, out_r_ptr, last, half, g);
  } else {
    voice_frame<OUT>(voice_ptr, l_ptr, r_ptr, out_l_ptr, out_r_ptr, 0, gain);
    if (nbr_spl > 1) voice_frame<OUT>(voice_ptr, l_ptr, r_ptr, out_l_ptr, out_r_ptr, 1, gain);
    if (nbr_spl > 2) voice_frame<OUT>(voice_ptr, l_ptr, r_ptr, out_l_ptr, out_r_ptr, 2, gain);
  }
}

template <bool OUT>
[[gnu::always_inline]] inline void PreFilter::voice_group(float voice_ptr[], const float l_ptr[], const float r_ptr[],
                                                         float out_l_ptr[], float out_r_ptr[], long i, __m128 half,
                                                         __m128 g) {
  const __m128 l = _mm_loadu_ps(l_ptr + i);
  const __m128 r = _mm_loadu_ps(r_ptr + i);
  const __m128 v = _mm_mul_ps(_mm_add_ps(l, r), half);
  if constexpr (OUT) {
    const __m128 ol = _mm_mul_ps(l, g);
    const __m128 orr = _mm_mul_ps(r, g);
    _mm_storeu_ps(out_l_ptr + i, ol);
    _mm_storeu_ps(out_r_ptr + i, orr);
  }
  _mm_storeu_ps(voice_ptr + i, v);
}

template <bool OUT>
[[gnu::always_inline]] inline void PreFilter::voice_frame(float voice_ptr[], const float l_ptr[], const float r_ptr[],
                                                         float out_l_ptr[], float out_r_ptr[], long i, float gain) {
  const float l = l_ptr[i];
  const float r = r_ptr[i];
  if constexpr (OUT) {
    out_l_ptr[i] = l * gain;
    out_r_ptr[i] = r * gain;
  }
  voice_ptr[i] = (l + r) * 0.5f;
}

inline void PreFilter::filter_block_stereo(float dst_l_ptr[], float dst_r_ptr[], const float src_l_ptr[],
                                           const float src_r_ptr[], long nbr_spl) {
  // Both channels' chains at once, as two lanes, each frame through the four stages in one pass:
  // what each channel's stages give alone. The first stage with the anti-denormal offset, as in
  // the mono form. The memories stay in the chain from block to block.
  if (_chain_state != 0) take_chain();
  float* const dst[2] = {dst_l_ptr, dst_r_ptr};
  const float* const src[2] = {src_l_ptr, src_r_ptr};
  _chain.process(dst, src, nbr_spl);
}
