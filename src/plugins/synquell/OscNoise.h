#pragma once
// The voice's coloured noise, split between its two oscillator paths (bus rows 0 and 1), mono
// or stereo, filtered from the white noise that the synth core makes once per block for all
// voices (rows 7 and 8) into the noise's own rows 9 and 10 (the left one may come filtered
// already: the synth core runs several voices' left filters side by side).

#include "dsp/BiquadS.h"
#include "synquell/BusArr.h"

class NoiseMgrInterface;

class OscNoise {
public:
  OscNoise();
  virtual ~OscNoise() = default;

  int init(BusArr& bus_arr, NoiseMgrInterface& noise_mgr);
  void set_stereo(bool stereo_flag) { _stereo_flag = stereo_flag; }
  bool is_stereo() const { return _stereo_flag; }
  void set_balance(float bal) { _balance = bal; }
  void set_volume(float vol);
  // Colour -1 (dark) .. 1 (bright).
  void set_color(float c);
  void set_sample_freq(float fs);
  void kill_ramps();
  void clear_buffers();
  // Adds the noise into rows 0 and 1. filtered_l, when given, is the block of row 7 already
  // through the left (mono) filter, as the synth core filters it for several voices at once.
  void filter_block(long nbr_spl, const float* filtered_l = nullptr);
  // The same, adding into row_0 and row_1 in place of bus rows 0 and 1.
  void filter_block(long nbr_spl, const float* filtered_l, float* row_0, float* row_1);
  // The next block adds noise to a row (and runs the filters).
  bool is_filtering() const;
  dsp::Biquad& use_filter_l() { return _filter_l; }

  float get_color_gain() const { return _color_gain; }
  float get_cutoff() const { return _filter_l.get_freq(); }
  const dsp::BiquadS& use_filter(int chn) const { return (chn == 0) ? _filter_l : _filter_r; }

private:
  // The target gains of rows 0 and 1.
  float gain_0() const { return (1 - _balance) * _eff_volume; }
  float gain_1() const { return (1 + _balance) * _eff_volume; }

  BusArr* _bus_arr_ptr = nullptr;
  NoiseMgrInterface* _noise_mgr_ptr = nullptr;
  dsp::BiquadS _filter_l;
  dsp::BiquadS _filter_r;
  float _volume = 0;
  float _balance = 0;
  float _color = 0;
  bool _stereo_flag = false;
  float _color_gain = 1;
  float _eff_volume = 0;
  float _gain_0 = 0;
  float _gain_1 = 0;
};
