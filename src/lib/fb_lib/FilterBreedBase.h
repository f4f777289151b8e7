#pragma once
// Shared parts of the breeds whose controls wait for do_update_filter.

#include "basic/fnc.h"
#include "fb_lib/FilterBreedInterface.h"
#include "fb_lib/FilterShape.h"
#include "fb_lib/GainSmoother.h"

#include <algorithm>

namespace fb_lib {

// Frequency, resonance and auxiliary amount, stored with the update flag raised.
class FilterBreedCtrlBase : public FilterBreedInterface {
public:
  void do_set_freq(float freq) final {
    _freq = freq;
    _update_flag = true;
  }
  void do_set_reso(float reso) final {
    _reso = reso;
    _update_flag = true;
  }
  void do_set_aux(float aux) final {
    _aux = aux;
    _update_flag = true;
  }
  void do_set_freq_reso_aux(float freq, float reso, float aux) final {
    _freq = freq;
    _reso = reso;
    _aux = aux;
    _update_flag = true;
  }
  bool do_is_update_needed() const override { return _update_flag; }

protected:
  float _sample_freq = 44100;
  float _freq = 1000;
  float _reso = 0;
  float _aux = 1.0f;
  bool _update_flag = true;
};

// The biquad and state-variable breeds: a shape, up to three stages in cascade and a smoothed
// output gain; the auxiliary amount ("Fatness") has no effect on a notch.
class FilterBreedShapedBase : public FilterBreedCtrlBase {
public:
  static constexpr int MAX_NBR_STAGES = 3;

  void set_shape(FilterShape shape) {
    _shape = shape;
    _update_flag = true;
  }
  void set_nbr_stages(int nbr) {
    _nbr_stages = nbr;
    _update_flag = true;
  }
  FilterShape get_shape() const { return _shape; }
  int get_nbr_stages() const { return _nbr_stages; }
  float get_gain_target() const { return _gain.get_target(); }
  // The update a render would run first, for a caller that keeps the breed to render it.
  template <class B>
  static void bring_up_to_date(B& b) {
    if (b._update_flag) b.B::do_update_filter();
  }
  // Whether bring_up_to_date would find nothing to do.
  bool is_up_to_date() const { return !_update_flag; }

  bool do_is_using_reso() const override { return true; }
  bool do_is_using_aux() const override { return _shape != FilterShape_NOTCH; }
  void do_get_aux_label(char* txt, long len) const override {
    basic::strncpy_0(txt, "Fatness", len);
  }

protected:
  // A peak runs one or two stages, a notch one, the other shapes one to three.
  void limit_nbr_stages() {
    const int hi = (_shape == FilterShape_PEAK) ? 2 : ((_shape == FilterShape_NOTCH) ? 1 : MAX_NBR_STAGES);
    _nbr_stages = std::clamp(_nbr_stages, 1, hi);
  }

  // Keeps the values the update used, to tell at the next one what changed.
  void store_last() {
    _last_shape = _shape;
    _last_nbr_stages = _nbr_stages;
    _last_reso = _reso;
    _last_aux = _aux;
  }
  // The end of a clear: a pending update runs, the gain jumps to its target.
  void finish_clear() {
    if (_update_flag) {
      do_update_filter();
    }
    _gain.jump_to_target();
  }

  FilterShape _shape = FilterShape_LP;
  int _nbr_stages = 1;
  GainSmoother _gain;
  // Values of the last update; the first update always finds them changed.
  int _last_shape = -1;
  int _last_nbr_stages = -1;
  float _last_reso = -1;
  float _last_aux = -1;
};

}  // namespace fb_lib
