#pragma once
// The later effects' tempo section pieces beside TempoTextBoxListener: the tempo spin's
// listener (prints the tempo into the box, then the editor's beat displays follow), the
// time-unit switch's listener (beats from its middle up; the unit is no parameter) and the rule
// that shows the spin and lets the box be typed into only while the host gives no tempo. The
// product gives its editor's window class GUI (get_time_unit, change_time_unit with and without
// a unit) and the base PART of its editor's parts (set_gui, use_gui).

#include <cmath>

#include "direzi/ControlInterface.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/TextBox.h"
#include "rezi/ListenerBase.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"

namespace rezi {

template <class GUI, class PART>
class TempoCtrlListener : public ListenerBase, public PART {
public:
  void init(direzi::TextBox& tb, GUI& gui) {
    _tb_ptr = &tb;
    this->set_gui(gui);
  }
  double change_num_val(double val, int priority) override {
    val = ListenerBase::change_num_val(val, priority);
    if (_tb_ptr != nullptr && use_param() != nullptr) {
      char txt[129];
      use_param()->print_val(txt, 128);
      _tb_ptr->set_text(txt);
    }
    if (this->use_gui() != nullptr) this->use_gui()->change_time_unit();
    return val;
  }

private:
  direzi::TextBox* _tb_ptr = nullptr;
};

// NAN_IS_BEAT: a value that is no number selects beats too.
template <class GUI, class PART, bool NAN_IS_BEAT = false>
class TempoUnitListener : public direzi::DefaultEventListener, public PART {
public:
  void init(GUI& gui) { this->set_gui(gui); }
  void set_ctrl(direzi::ControlInterface& ctrl) { _ctrl_ptr = &ctrl; }
  // The switch shows the editor's unit.
  void update_value() {
    if (_ctrl_ptr == nullptr || this->use_gui() == nullptr) return;
    const bool beat = this->use_gui()->get_time_unit().get_unit() == TimeUnit::UnitType_BEAT;
    _ctrl_ptr->set_val_auto(beat ? 1.0 : 0.0, 255);
  }
  double change_num_val_user(double val, int priority) override {
    val = DefaultEventListener::change_num_val_user(val, priority);
    if (this->use_gui() == nullptr) return val;
    TimeUnit tu = this->use_gui()->get_time_unit();
    const bool beat = val >= 0.5 || (NAN_IS_BEAT && std::isnan(val));
    tu.set_unit(beat ? TimeUnit::UnitType_BEAT : TimeUnit::UnitType_SEC);
    this->use_gui()->change_time_unit(tu);
    return val;
  }

private:
  direzi::ControlInterface* _ctrl_ptr = nullptr;
};

// The manual-tempo state after a check of the host: on a change the spin joins (or leaves) the
// group, the box is enabled (or disabled) and the group redrawn; the box takes typing only in
// manual tempo. Returns the new state.
inline bool apply_manual_tempo(direzi::CtrlGroupItem& cgi, direzi::ControlInterface& spin, direzi::TextBox& tb,
                               bool host_tempo, bool manual) {
  if (host_tempo && manual) {
    cgi.erase(spin);
    tb.disable();
    manual = false;
    cgi.invalidate();
  } else if (!host_tempo && !manual) {
    cgi.push_back(spin);
    tb.enable();
    manual = true;
    cgi.invalidate();
  }
  tb.set_editable_flag(manual);
  return manual;
}

// A tempo section's controls bound once the product has given them their looks: the box and the
// unit switch to their listeners, the spin to the tempo (parameter 0, through its
// meta-control), the box and the switch into the editor's tempo group. GUI: get_host, get_dsp,
// use_mcl and use_tempo_cgi.
template <class GUI, class SPIN, class SPIN_LISTENER, class TB_LISTENER, class UNIT, class UNIT_LISTENER>
void bind_tempo_ctrls(GUI& gui, SPIN& spin, SPIN_LISTENER& spin_listener, direzi::TextBox& tb, TB_LISTENER& tb_listener,
                      UNIT& unit, UNIT_LISTENER& unit_listener) {
  tb.set_listener(&tb_listener);
  unit.set_listener(&unit_listener);
  unit_listener.set_ctrl(unit);
  spin.set_listener(&spin_listener);
  spin_listener.set_host(*gui.get_host());
  spin_listener.set_meta_list(gui.use_mcl());
  spin_listener.associate_param(0, gui.get_dsp()->get_param_ref(0));
  gui.use_mcl()[0].connect(spin, spin_listener);
  gui.use_tempo_cgi().push_back(tb);
  gui.use_tempo_cgi().push_back(unit);
}

}  // namespace rezi
