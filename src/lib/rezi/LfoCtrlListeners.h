#pragma once
// The listeners of a numeric editor's LFO sub-controls in the later effects' editors: the
// depth knob and its box, the period box, the waveform selector; an LED that follows a watched
// control across a threshold; and the time-notch listener of a value control. GUI thread only.

#include "direzi/DefaultEventListener.h"
#include "rezi/ListenerBase.h"
#include "rezi/NumParamMgrInterface.h"
#include "rezi/TimeNotch.h"

namespace direzi {
class ControlInterface;
class TextBox;
}  // namespace direzi

namespace rezi {

class NormalizedParamInterface;

// The parameter's text at the normalised position norm into txt (len bytes), then, where it
// still fits, a space when space_flag is set and the unit when unit_flag is set.
void print_val_and_unit(char* txt, long len, const NormalizedParamInterface& param, double norm, bool space_flag,
                        bool unit_flag);

// On the depth knob: writes the depth with its unit into the editor's depth box.
class LfoAmpCtrlListener : public NumParamListener {
public:
  // Kept for the editors that set it; the unit is shown whenever it fits.
  void activate_unit_display(bool flag) { _unit_flag = flag; }
  void activate_space_before_unit(bool flag) { _space_flag = flag; }
  double change_num_val(double val, int priority) override;

private:
  bool _unit_flag = false;
  bool _space_flag = true;
};

// On the depth box: a validated edit (custom event 2) moves the depth knob as a user edit.
class LfoAmpTbListener : public NumParamListener {
public:
  void send_custom_event(long id, void* data_ptr) override;
};

// On the period box: the same towards the period knob.
class LfoPerTbListener : public NumParamListener {
public:
  void send_custom_event(long id, void* data_ptr) override;
};

// On the waveform selector: writes the waveform's name into the editor's waveform box.
class LfoTypeCtrlListener : public NumParamListener {
public:
  double change_num_val(double val, int priority) override;
};

// Switches an LED on when the watched value rises above the threshold and off when it falls
// below; a value at the threshold leaves it.
class ListenerLedThres : public direzi::DefaultEventListener {
public:
  void set_led_ctrl(direzi::ControlInterface& led) { _led_ptr = &led; }
  void set_threshold(double thr) { _threshold = thr; }
  double change_num_val(double val, int priority) override;

private:
  direzi::ControlInterface* _led_ptr = nullptr;
  double _threshold = 0.001;
};

// A value control with notches at musical beat values while the time unit is beats; the unit
// box is the one of the numeric editor that owns the control.
template <class L, class P>
class TimeNotchListener : public TimeNotchListenerBase<L, P> {
public:
  TimeNotchListener(const double* beat_arr, long nbr) : TimeNotchListenerBase<L, P>(beat_arr, nbr) {}

protected:
  direzi::TextBox* do_use_unit_text_box() override {
    NumParamMgrInterface* mgr = this->use_num_param_mgr();
    return mgr != nullptr ? mgr->use_num_unit_tb() : nullptr;
  }
};

}  // namespace rezi
