#pragma once
// The second edition's indicator listeners: a threshold LED that lights while the control it
// watches stands above the threshold, and the output peak diode fed from the DSP's clipping
// flag on the diode's timer. Main thread only.

#include "direzi/DefaultEventListener.h"

namespace direzi {
class FlipFlop;
}
class ClawmereDsp;

class DiodeListener : public direzi::DefaultEventListener {
public:
  void set_ctrl(direzi::FlipFlop& led);
  void set_threshold(float threshold) { _threshold = threshold; }

  // The LED follows the watched control's value; the value passes unchanged.
  double change_num_val_user(double val, int priority) override;
  double change_num_val_auto(double val, int priority) override;

private:
  void update(double val, int priority, bool user);

  direzi::ControlInterface* _led_ptr = nullptr;
  float _threshold = 0.001f;
};

class PeakListener : public direzi::DefaultEventListener {
public:
  void set_dsp(ClawmereDsp& dsp) { _dsp_ptr = &dsp; }
  // Reads (and so marks as read) the clipping flag; the diode changes only with the state.
  void refresh_val();

  void send_custom_event(long id, void* data_ptr) override;

private:
  ClawmereDsp* _dsp_ptr = nullptr;
  bool _last_state = false;
};
