#pragma once
// The pre-distortion stage: each channel goes through an inverse-tube waveshaper driven by the
// pre-gain, then is scaled back to the RMS level it had before the shaper (the gain glides
// over each block from the previous block's to the new one).

#include "dsp/RmsDetector.h"
#include "grindace/DistoFactory.h"

class DistoInputModule {
public:
  class MonoDspTools {
  public:
    MonoDspTools();
    float _prev_gain = 0;
    float _cur_gain = 0;
    dsp::RmsDetector _det_in;
    dsp::RmsDetector _det_out;
  };

  DistoInputModule() = default;
  virtual ~DistoInputModule() = default;

  // The factory's status (0).
  int init();
  void restore();

  void set_sample_freq(float fs);
  // Applied at the next tick().
  void set_pre_gain(float g);
  void tick();
  void clear_buffers();

  // In place; only between init() and restore().
  void process_block_mono(float* data_ptr, long nbr_spl);
  void process_block_stereo(float* l_ptr, float* r_ptr, long nbr_spl);

private:
  static void distort_block(float* data_ptr, DistoDspInterface& disto, MonoDspTools& tools, long nbr_spl);

  float _pre_gain = 1;
  bool _pre_gain_changed = true;
  float _sample_freq = 44100;
  DistoPair _disto_arr;
  MonoDspTools _tools_arr[2];
};
