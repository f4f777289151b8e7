#pragma once
// The listener of a band's level rail: on each tick of the rail's timer it reads the band level
// from the DSP object and shows it on a -30 to +10 dB scale.

#include "direzi/DefaultEventListener.h"

class ClawmereDsp;

class VuMeterListener : public direzi::DefaultEventListener {
public:
  void set_dsp(ClawmereDsp& dsp) { _dsp_ptr = &dsp; }
  void set_index_band(int band) { _index_band = band; }
  // Threshold 1 / p for p > 0, else 1e-9.
  void set_precision(float p) { _threshold = (p > 0) ? 1.0f / p : 1e-9f; }
  void refresh_val();

  void send_custom_event(long id, void* data_ptr) override;

  // The rail's position for a linear level.
  static double rail_of(float level);

private:
  ClawmereDsp* _dsp_ptr = nullptr;
  int _index_band = -1;
  float _last_val = -1.0f;
  float _threshold = 0.01f;
};
