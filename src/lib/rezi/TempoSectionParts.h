#pragma once
// The pieces the effects' tempo sections share, beside TempoTextBoxListener: the tempo control's
// listener, the time-unit switch's listener and the show-or-hide rule of the manual tempo
// controls. The product gives its editor's window class GUI (get_time_unit, change_time_unit
// with and without a unit) and the base PART of its editor's parts (set_gui, use_gui).

#include "direzi/CtrlGroupItem.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/Spin.h"
#include "direzi/TextBox.h"
#include "rezi/ListenerBase.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"

namespace rezi {

// The tempo control's listener: prints the tempo into the value box and lets the editor
// redisplay its tempo-aware controls with the new tempo.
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

// The time-unit switch's listener: a user's value from 0.5 up asks for beats, below for
// seconds; the switch shows seconds at 0 and any other kind at 1.
template <class GUI, class PART>
class TempoUnitListener : public direzi::DefaultEventListener, public PART {
public:
  void init(GUI& gui) { this->set_gui(gui); }
  void update_value() {
    direzi::ControlInterface* ctrl = use_ci();
    if (ctrl == nullptr || this->use_gui() == nullptr) return;
    ctrl->set_val_auto(this->use_gui()->get_time_unit().get_unit() == TimeUnit::UnitType_SEC ? 0.0 : 1.0, 255);
  }
  double change_num_val_user(double val, int priority) override {
    val = DefaultEventListener::change_num_val_user(val, priority);
    if (this->use_gui() == nullptr) return val;
    TimeUnit tu(this->use_gui()->get_time_unit());
    tu.set_unit(val >= 0.5 ? TimeUnit::UnitType_BEAT : TimeUnit::UnitType_SEC);
    this->use_gui()->change_time_unit(tu);
    return val;
  }
};

// With a host tempo the value box is shown disabled and read-only, without the spin; without
// one the spin joins the group and the value can be typed. Repeated calls with the same answer
// change nothing; shown_flag says whether the spin is in the group.
inline void show_manual_tempo(bool host_tempo, direzi::CtrlGroupItem& cgi, direzi::Spin& spin, direzi::TextBox& tb,
                              bool& shown_flag) {
  if (host_tempo && shown_flag) {
    cgi.erase(spin);
    tb.disable();
    cgi.invalidate();
    shown_flag = false;
  } else if (!host_tempo && !shown_flag) {
    cgi.push_back(spin);
    tb.enable();
    cgi.invalidate();
    shown_flag = true;
  }
  tb.set_editable_flag(shown_flag);
}

}  // namespace rezi
