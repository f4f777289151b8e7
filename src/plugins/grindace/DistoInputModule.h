#pragma once
// The pre-distortion stage: each channel goes through an inverse-tube waveshaper driven by the
// pre-gain, then is scaled back to the RMS level it had before the shaper (the gain glides
// over each block from the previous block's to the new one).
//
// A new pre-gain set while the stage runs is reached in steps of a few samples over GLIDE_TIME,
// equal ratios each. At each step the output detector's history and the compensation gain are
// rescaled by how much louder the shaper's output of that step's input is at the new pre-gain,
// so that the compensation moves with the pre-gain instead of lagging one analysis time behind
// it (a jump of 30 dB would otherwise come out 30 dB too loud for a moment).
//
// With oversampling on ("High Quality"), the stage runs at four times the rate, as the bands'
// distortion does, so that the shaper's products above the base rate's half fall away instead of
// folding back.

#include "dsp/RmsDetector.h"
#include "dsp/RmsDetectorLanes.h"
#include "grindace/DistType.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/DistoFactory.h"
#include "grindace/Resampler4x.h"
#include "grindace/WshpTable.h"

class DistoInputModule {
public:
  class MonoDspTools {
  public:
    MonoDspTools();
    dsp::RmsDetector _det_in;
    dsp::RmsDetector _det_out;
  };

  // The factory's input shaper.
  using Shaper = DistoDspWshp<WshpTable<128, DistType::FncTubeInv>>;

  DistoInputModule() = default;
  virtual ~DistoInputModule() = default;

  // The factory's status (0), or -1 when its processors are not the shaper.
  int init();
  void restore();

  // The base rate; the stage runs at 4 fs with oversampling on.
  void set_sample_freq(float fs);
  void notify_oversampling(bool flag);
  static constexpr float GLIDE_TIME = 0.03f;  // s
  static constexpr long GLIDE_STEP = 32;      // samples

  // Taken at the next tick(): at once before the first block and after clear_buffers(), in a
  // glide otherwise.
  void set_pre_gain(float g);
  // Inline: with no change pending a tick is one test and no call.
  void tick() {
    if (has_tick_work()) tick_changes();
  }
  // A new pre-gain for the next tick to take.
  bool has_tick_work() const { return _pre_gain_changed; }
  void clear_buffers();

  // In place; only between init() and restore().
  void process_block_mono(float* data_ptr, long nbr_spl);
  // Inline: at the stage's base rate with no glide to step, the one run of the whole block is a
  // direct call.
  void process_block_stereo(float* l_ptr, float* r_ptr, long nbr_spl) {
    if (!_ovrspl && _glide_steps_left <= 0 && nbr_spl > 0) {
      distort_block_stereo(l_ptr, r_ptr, nbr_spl, false);
      _running = true;
      return;
    }
    process_block_stereo_other(l_ptr, r_ptr, nbr_spl);
  }
  // process_block_stereo, then the chain's denormal offsets (grindace/DenormalOffsets.h) added to
  // both channels: in the pass of the gains where the whole block runs at once.
  void process_block_stereo_nd(float* l_ptr, float* r_ptr, long nbr_spl) {
    if (!_ovrspl && _glide_steps_left <= 0 && nbr_spl > 0) {
      distort_block_stereo(l_ptr, r_ptr, nbr_spl, true);
      _running = true;
      return;
    }
    process_block_stereo_other(l_ptr, r_ptr, nbr_spl);
    add_offsets_2(l_ptr, r_ptr, nbr_spl);
  }

private:
  static constexpr long CHUNK = 128;  // base-rate samples per pass through the 4x buffers

  // process_block_stereo's other cases: a glide to step, or oversampled.
  void process_block_stereo_other(float* l_ptr, float* r_ptr, long nbr_spl);
  void process_stereo_at_rate(float* l_ptr, float* r_ptr, long nbr_spl);
  void process_mono_at_rate(float* data_ptr, long nbr_spl);
  // gain: the channel's compensation gain, the last block's in, this one's out.
  static void distort_block(float* data_ptr, DistoDspInterface& disto, MonoDspTools& tools, float& gain,
                            long nbr_spl);
  // distort_block on both channels, their detectors side by side; with nd, the denormal offsets
  // added to the result.
  void distort_block_stereo(float* x_l, float* x_r, long nbr_spl, bool nd);
  static void add_offsets_2(float* l_ptr, float* r_ptr, long nbr_spl);
  // The detectors' state held by _det_lanes back into them; nothing held after.
  void settle_detectors();
  void tick_changes();
  void apply_pre_gain(float g);
  // One glide step over the next nbr_spl (at most GLIDE_STEP) samples of the nbr_chn channels.
  void step_glide(float* const data_ptr_arr[], int nbr_chn, long nbr_spl);
  template <class F>
  void process_gliding(long nbr_spl, F distort);

  float _pre_gain = 1;
  float _applied_pre_gain = 1;  // the processors'
  float _glide_mul = 1;         // per step
  int _glide_steps_left = 0;
  bool _running = false;        // blocks processed since init() or clear_buffers()
  bool _pre_gain_changed = true;
  float _sample_freq = 44100;  // the stage's rate
  float _base_freq = 44100;
  bool _ovrspl = false;
  Resampler4x _rspl_arr[2];
  alignas(16) float _buf_4x[2][4 * CHUNK] = {};
  DistoPair _disto_arr;
  const Shaper* _shaper_arr[2] = {};  // _disto_arr's processors, for the stereo form's pass
  // Their laws' terms (Shaper::law_terms: b_e, g) for the stereo form's pass, taken again
  // wherever the processors' pre-gain or bias may have changed (take_law_terms: init, and each
  // pre-gain applied; a rate leaves them as they are).
  __m128 _law_terms[2][2] = {};
  void take_law_terms();
  MonoDspTools _tools_arr[2];
  // The channels' compensation gains of the last block (the start of the next one's ramps), side
  // by side for the stereo form's pass.
  alignas(8) float _cur_gain[2] = {0, 0};
  // The stereo form's four detectors (inputs L R, outputs L R) as lanes, kept from one block to
  // the next while _det_held; whatever else reads or changes them settles them first.
  dsp::RmsDetectorLanes _det_lanes[2];
  bool _det_held = false;
};
