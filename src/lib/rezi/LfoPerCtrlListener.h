#pragma once
// The listener of a numeric editor's LFO period knob: writes the period, optionally followed by
// a space and its unit, into the editor's period box, and lays notches at musical values on the
// knob while the time unit is beats.

#include <vector>

#include "rezi/ListenerBase.h"
#include "rezi/TimeNotch.h"

namespace rezi {

class TimeUnit;

class LfoPerCtrlListener : public NumParamListener {
public:
  // The values are in beats, positive and ascending, spread logarithmically over the knob; the
  // caller keeps the table alive.
  LfoPerCtrlListener(const double* beat_arr, long nbr) : _notch(beat_arr, nbr, nullptr) {}

  void activate_unit_display(bool flag) { _unit_flag = flag; }
  void activate_space_before_unit(bool flag) { _space_flag = flag; }
  double change_num_val(double val, int priority) override;
  virtual void change_time_unit(const TimeUnit& tu);
  double beats_to_norm_pos(double beats) const { return _notch.beats_to_norm_pos(beats); }
  void build_notch_list() { _notch.build_positions(); }
  const std::vector<double>& use_notch_positions() const { return _notch.use_positions(); }

private:
  bool _unit_flag = false;
  bool _space_flag = true;
  TimeNotchHelper _notch;
};

}  // namespace rezi
