#pragma once
// Notches at musical values on the knobs of time parameters: while the time unit is beats a
// knob settles on them; in seconds or milliseconds it has none. A tempo change refreshes the
// knob when the value is shown in seconds or milliseconds.

#include <cmath>
#include <vector>

#include "direzi/ControlInterface.h"
#include "direzi/PotInterface.h"
#include "direzi/TextBox.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"

namespace rezi {

// The notch list of one knob and the unit and tempo last applied to it.
class TimeNotchHelper {
public:
  using ConvFnc = double (*)(double beats);

  // The values are in beats, ascending; the caller keeps the table alive. A list starting above
  // 0 spreads its notches logarithmically from the first (0) to the last (1); otherwise conv
  // (the parameter's own conversion) places them.
  TimeNotchHelper(const double* beat_arr, long nbr, ConvFnc conv);

  double beats_to_norm_pos(double beats) const;
  // Computes the positions again from the values (done at construction).
  void build_positions();
  const std::vector<double>& use_positions() const { return _pos_arr; }
  int get_applied_unit() const { return _unit; }

  // Applies the unit and tempo to the knob: stops a drag and sets or removes the notches when
  // the unit changes, then refresh() each time the shown value may have changed. Returns true
  // when the unit changed.
  template <class R>
  bool apply(const TimeUnit& tu, direzi::ControlInterface* knob, R refresh) {
    bool unit_flag = false;
    if (tu.get_unit() != _unit) {
      if (knob != nullptr) knob->stop_user_action();
      _unit = tu.get_unit();
      if (auto* pot = dynamic_cast<direzi::PotInterface*>(knob)) {
        if (_unit == TimeUnit::UnitType_BEAT) {
          pot->set_notch_list(_pos_arr);
        } else {
          pot->remove_notch_list();
        }
      }
      refresh();
      unit_flag = true;
    }
    if (tu.get_tempo() != _tempo) {
      if (_unit != TimeUnit::UnitType_BEAT) {
        if (knob != nullptr) knob->stop_user_action();
        refresh();
      }
      _tempo = tu.get_tempo();
    }
    return unit_flag;
  }

private:
  const double* _beat_arr;
  long _nbr;
  ConvFnc _conv;
  int _unit = -1;
  double _tempo = -1.0;
  std::vector<double> _pos_arr;
};

// The naturaliser that places every notch of a list starting at 0 at position 0.
class TimeNListenerTplNaturalizerDefault {
public:
  static float conv_d_to_n(double) { return 0.0f; }
};

// Adds the notches to a knob listener L; P converts beats to the parameter's position.
template <class L, class P>
class TimeNotchListenerBase : public virtual L, public virtual TimeUnitUpdatableInterface {
public:
  TimeNotchListenerBase(const double* beat_arr, long nbr) : _notch(beat_arr, nbr, &conv) {}
  // The knob keeps a reference to the notch list: the listener stays where it was built.
  TimeNotchListenerBase(const TimeNotchListenerBase&) = delete;
  TimeNotchListenerBase& operator=(const TimeNotchListenerBase&) = delete;
  double beats_to_norm_pos(double beats) const { return _notch.beats_to_norm_pos(beats); }
  const std::vector<double>& use_notch_positions() const { return _notch.use_positions(); }

protected:
  void do_change_time_unit(const TimeUnit& tu) override {
    if (!_notch.apply(tu, L::use_ci(), [this] { L::update_display(); })) return;
    direzi::TextBox* box = use_unit_text_box();
    if (box != nullptr && L::use_param() != nullptr) {
      char txt[128];
      L::use_param()->get_unit(txt, sizeof(txt));
      box->set_text(txt);
    }
  }

private:
  static double conv(double beats) { return double(P::conv_d_to_n(beats)); }

  TimeNotchHelper _notch;
};

// The unit box is the one of the editor M that owns the knob.
template <class M, class L, class P>
class TimeNListenerTpl : public TimeNotchListenerBase<L, P> {
public:
  TimeNListenerTpl(const double* beat_arr, long nbr) : TimeNotchListenerBase<L, P>(beat_arr, nbr) {}

protected:
  direzi::TextBox* do_use_unit_text_box() override {
    return dynamic_cast<M&>(*this->use_num_param_mgr()).use_tb_unit();
  }
};

}  // namespace rezi
