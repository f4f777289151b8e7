#pragma once
// The voice's sine sub oscillator, shaped by an asymmetric tanh table. Its drive (the
// brightness) can follow the level of the first oscillator path through a filter. Renders into
// bus row 2 and mixes into row 0.

#include "dsp/Filter2p.h"
#include "dsp/OscSinCosEuler.h"
#include "dsp/RmsDetector.h"
#include "synquell/BusArr.h"

class OscSub {
public:
  OscSub();
  virtual ~OscSub() = default;

  void set_buffers(BusArr& bus_arr) { _bus_arr_ptr = &bus_arr; }
  void set_sample_freq(float fs);
  // Only a new frequency changes the rotator.
  void set_osc_freq(float f);
  float get_osc_freq() const { return _osc_freq; }
  // The follower's filter: its frequency, type and rate are taken at once, its design only
  // when it next filters (or is looked at), most blocks never following the path.
  void set_filter_freq(float f);
  void set_filter_type(dsp::Filter2p::Type type);
  dsp::Filter2p::Type get_filter_type() const { return _filter.get_type(); }
  const dsp::Filter2p& use_filter() const {
    design_filter();
    return _filter;
  }
  void set_brightness(float b) { _brightness = b; }
  void set_amp(float g) { _gain_target = g; }
  void clear_buffers();
  void kill_ramps();
  void generate_sound(long nbr_spl, bool follow_flag);
  // generate_sound in two steps, for a caller that renders several sub oscillators together:
  // the drive target (the follower reads bus row 0, or row_0 with its scratch block in
  // row_sub), then the sound of one to four oscillators side by side as SIMD lanes, each into
  // its own block.
  void prepare_sound(long nbr_spl, bool follow_flag);
  void prepare_sound(long nbr_spl, bool follow_flag, const float* row_0, float* row_sub);
  static void render_sound(OscSub* const sub[], int nbr_sub, float* const out[], long nbr_spl);
  void mix_sub_into_osc_1(float* row_0, const float* row_sub, long nbr_spl);
  // A block without the sub's sound: nothing to mix, the gain stands where the next ramp starts.
  void skip_block() { _gain = _gain_target; }

  float get_drive() const { return _drive; }
  float get_compensation() const { return _compensation; }

  // The shaper: tanh through eight cubic segments over [-4, 4), held at the ends outside.
  static float shape(float x);
  // The shaper over a block, four values at a time; each value as shape() gives it.
  static void shape_block(float dst[], const float src[], long nbr_spl);

private:
  static void init_coef();
  void design_filter() const {
    if (_filter_stale) {
      _filter.update_eq();
      _filter_stale = false;
    }
  }
  void render_alone(float out[], long nbr_spl);
  void compute_static_drive(float& drive, float& comp) const;

  dsp::OscSinCosEuler _sine;
  mutable dsp::Filter2p _filter;
  mutable bool _filter_stale = false;  // its design lags its settings
  dsp::RmsDetector _rms;
  BusArr* _bus_arr_ptr = nullptr;
  float _sample_freq = 44100;
  float _osc_freq = 1000;
  float _brightness = 0;
  float _gain_target = 1;
  float _gain = 1;
  float _drive = 1;
  float _compensation = 1;
  float _drive_target = 1;  // from prepare_sound
};
