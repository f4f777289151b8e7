#pragma once
// Global tone control: four second-order sections per channel whose response goes, with the
// colour (0 to 1), from flat through gentle and steep low-pass slopes to a resonant low-pass at
// the frequency. Colour 0 (or a frequency at or above 0.475 times the rate) switches it off.

#include "dsp/BiquadS.h"

class ToneFilter {
public:
  static constexpr int nbr_sections = 4;

  ToneFilter() = default;
  virtual ~ToneFilter() = default;

  void set_color(float c) { _color = c; }
  void set_freq(float f) { _freq = f; }
  void set_sample_freq(float fs) { _sample_freq = fs; }
  void update();
  void clear_buffers();

  bool is_enabled() const { return _enabled; }

  void process_block_mono(float* data_ptr, int nbr_spl);
  void process_block_stereo(float* const* chn_ptr_arr, int nbr_spl);

private:
  dsp::BiquadS _section_arr[nbr_sections * 2];  // 0 to 3 left (and mono), 4 to 7 right
  float _color = 0;
  float _freq = 8000;
  float _sample_freq = 44100;
  bool _enabled = false;
};
