#pragma once
// The listeners of the editor's rail meters and of the tempo section's expert toggle. On each
// refresh tick of its meter (any custom event) a meter listener reads one level of the DSP,
// turns it into a position on a dB scale and passes it on, as a priority-2 change, when it
// moved by more than half a decibel. The levels are single float words the audio thread
// writes; the listeners read them on the main thread. A listener without DSP shows nothing.

#include <GuiPart.h>

#include "direzi/DefaultEventListener.h"

namespace fourbrine {
class FourbrineDsp;
}

class VuMeterListenerBase : public direzi::DefaultEventListener {
public:
  void set_dsp(fourbrine::FourbrineDsp& dsp) { _dsp_ptr = &dsp; }
  // The smallest change passed on becomes 1 / precision; 1e-9 for a precision not above 0.
  void set_precision(float precision);
  void send_custom_event(long, void*) override { refresh_val(); }
  virtual void refresh_val() = 0;
  double get_last_val() const { return _last_val; }
  double get_threshold() const { return _threshold; }

  // Meter positions of a linear level, clamped to 0..1; levels up to 1e-6, and NaN, give 0.
  // Output peaks span -47 to +13 dB, band RMS levels -45 to +5 dB.
  static double main_pos(float peak) { return level_pos(peak, 2, 94, 120); }
  static double band_pos(float rms) { return level_pos(rms, 1, 45, 50); }

protected:
  VuMeterListenerBase(double threshold) : _threshold(threshold) {}
  void show_pos(double pos);

  fourbrine::FourbrineDsp* _dsp_ptr = nullptr;

private:
  static double level_pos(float level, double db_scale, double db_ofs, double span);

  double _last_val = -1.0;
  double _threshold;
};

// Peak level of one output channel.
class VuMeterMainListener : public VuMeterListenerBase {
public:
  VuMeterMainListener() : VuMeterListenerBase(1.0 / 120.0) {}
  void set_index_chn(int chn) { _chn = chn; }
  void refresh_val() override;

private:
  int _chn = -1;
};

// RMS level of one channel of a band's output.
class VuMeterBandListener : public VuMeterListenerBase {
public:
  VuMeterBandListener() : VuMeterListenerBase(double(0.01f)) {}
  void set_index_band(int band) { _band = band; }
  void set_index_channel(int chn) { _chn = chn; }
  void refresh_val() override;

private:
  int _band = -1;
  int _chn = -1;
};

// The expert flip-flop of the tempo section: above one half the path and block panes show.
class ExpertToggleListener : public direzi::DefaultEventListener, public GuiPart {
public:
  void init(FourbrineGui& gui) { set_gui(gui); }
  double change_num_val(double val, int priority) override;
};
