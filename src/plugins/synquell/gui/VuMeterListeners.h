#pragma once
// Listeners that move a level meter from one level of the DSP object: on each tick of the
// meter (any custom event) the level is read, turned into a meter position on a dB scale and
// passed on when it moved by more than one step. The levels are single float words that the
// audio thread writes; the listeners read them on the GUI thread.

#include "direzi/DefaultEventListener.h"

class FBTessalyDsp;

// What the three listeners share: the step and the last position shown.
class VuMeterListenerBase : public direzi::DefaultEventListener {
public:
  void set_dsp(FBTessalyDsp& dsp) { _dsp_ptr = &dsp; }
  // The smallest change passed on becomes 1 / precision; 1e-9 for a precision not above 0.
  void set_precision(float precision);
  void send_custom_event(long, void*) override { refresh_val(); }
  virtual void refresh_val() = 0;
  double get_last_pos() const { return _last_pos; }
  double get_step() const { return _step; }

  // Meter positions of a linear level: band and mix meters span -45 to +5 dB, the main meters
  // -47 to +13 dB; levels up to 1e-6 (and NaN) show 0.
  static double band_pos(float level) { return level_pos(level, 1, 45, 50); }
  static double main_pos(float level) { return level_pos(level, 2, 94, 120); }

protected:
  VuMeterListenerBase(double last_pos, float step) : _last_pos(last_pos), _step(step) {}
  // Sets the control to the position when it moved by more than the step.
  void show_pos(double pos);

  FBTessalyDsp* _dsp_ptr = nullptr;

private:
  static double level_pos(float level, double db_scale, double db_ofs, double span);

  double _last_pos;
  double _step;
};

// Input (type 0) or output (any other type) RMS level of one effect band.
class VuMeterBandListener : public VuMeterListenerBase {
public:
  VuMeterBandListener() : VuMeterListenerBase(-1.0, 0.01f) {}
  void set_index_band(int band) { _band = band; }
  void set_type(int type) { _type = type; }
  int get_index_band() const { return _band; }
  int get_type() const { return _type; }
  void refresh_val() override;

private:
  int _band = -1;
  int _type = -1;
};

// RMS level of one input of the bus-to-band mix matrix.
class VuMeterMixListener : public VuMeterListenerBase {
public:
  VuMeterMixListener() : VuMeterListenerBase(0.0, 0.01f) {}
  void set_index_mix_input(int input) { _input = input; }
  void refresh_val() override;

private:
  int _input = -1;
};

// Peak level of one output channel.
class VuMeterMainListener : public VuMeterListenerBase {
public:
  VuMeterMainListener() : VuMeterListenerBase(-1.0, 1.0f / 120.0f) {}
  void set_index_chn(int chn) { _chn = chn; }
  void refresh_val() override;

private:
  int _chn = -1;
};
