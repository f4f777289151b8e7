/*
 * Runs the tempo value and the time and frequency unit switches of the editor. init() ties the
 * listeners to the window, then build() sets up the controls, binds the value to parameter 0 and
 * fills the group. Whether the tempo can be edited depends on the host: check_tempo_ctrl() takes
 * the value control out when the host supplies the tempo and puts it back when it doesn't.
 */
#include <GuiTempo.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>
#include "direzi/CtrlGroupItem.h"
#include "rezi/FreqUnit.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MetaControl.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"
#include "synquell/FBTessalyDsp.h"

// The base class handles the change first and its result is returned; the text is printed from the
// incoming normalized value, converted to the parameter's own range.
double TempoCtrlListener::change_num_val(double val, int priority) {
  const double ret = direzi::DefaultEventListener::change_num_val(val, priority);
  const rezi::NormalizedParamInterface* param = use_param();
  if (_tb_ptr != nullptr && param != nullptr) {
    char txt[128] = "";
    param->print_val(txt, sizeof(txt), param->denormalize_val(float(val)));
    _tb_ptr->set_text(txt);
  }
  // The unit itself doesn't change here: the current one is passed back so that the window handles
  // it again after a tempo change.
  if (_gui_ptr != nullptr) _gui_ptr->change_time_unit(_gui_ptr->get_time_unit());
  return ret;
}

// Brings the switch in line with the window's unit: seconds give 0, any other unit gives 1. It
// does nothing until the listener has both its window and its control.
void TempoUnitListener::update_value() {
  if (_gui_ptr == nullptr || use_ci() == nullptr) return;
  const bool sec = _gui_ptr->get_time_unit().get_unit() == rezi::TimeUnit::UnitType_SEC;
  use_ci()->set_val_auto(sec ? 0.0 : 1.0, 255);
}

double TempoUnitListener::change_num_val_user(double val, int) {
  if (_gui_ptr == nullptr) return val;
  // Working on a copy of the current unit changes the unit type alone and keeps whatever else it
  // holds. A value of 0.5 already selects beats.
  rezi::TimeUnit unit = _gui_ptr->get_time_unit();
  unit.set_unit(val >= 0.5 ? rezi::TimeUnit::UnitType_BEAT : rezi::TimeUnit::UnitType_SEC);
  _gui_ptr->change_time_unit(unit);
  return val;
}

int GuiTempo::init(FBTessalyGui& gui) {
  set_gui(gui);
  _spin_listener.init(gui, _tb);
  _tb_listener.init(_spin, gui);
  _time_unit_listener.init(gui);
  _freq_unit_listener.init(gui);
  return 0;
}

// init() must have run, because the window pointer is used here without a test.
int GuiTempo::build() {
  FBTessalyGui& gui = *_gui_ptr;
  direzi::CtrlGroupItem& group = use_group();
  setup_skin(gui.use_ctrl_setup());

  _spin.set_handle_on_top(false);
  _spin.set_quick_step(1.0 / 180);
  // The very quick step is five times the quick one: 1/36 against 1/180 of the range.
  _spin.set_very_quick_step(1.0 / 36);
  _spin.set_rel_coord(direzi::Coord2D(VAL_CTRL_X, VAL_CTRL_Y));

  _tb.set_font(*gui.get_font(1));
  _tb.set_text_hot_point(direzi::Coord2D(0, 0));
  _tb.set_editable_flag(true);
  _tb.set_frame_size(direzi::Coord2D(VAL_DISP_W, VAL_DISP_H));
  _tb.set_justification(direzi::TextFrame::Justification(2));
  _tb.set_font_color(VAL_COLOR);
  _tb.set_text("1234567");
  _tb.set_legend("Tempo :");
  _tb.set_box(direzi::Rect(VAL_DISP_BB_LEFT, VAL_DISP_BB_TOP, VAL_DISP_BB_RIGHT, VAL_DISP_BB_BOT));
  _tb.set_rel_coord(direzi::Coord2D(VAL_DISP_X, VAL_DISP_Y));
  _tb_listener.set_ci(_tb);
  _tb.set_listener(&_tb_listener);

  rezi::MetaControlList& mcl = gui.use_mcl();
  if (gui.get_host() != nullptr) _spin_listener.set_host(*gui.get_host());
  _spin_listener.set_meta_list(mcl);
  // The host, list and parameter are given to the listener before the control is connected, so
  // that it is complete by then. An empty list leaves the control unconnected.
  _spin_listener.associate_param(0, gui.use_dsp().get_param_ref(0));
  if (mcl.size() > 0) mcl[0].connect(_spin, _spin_listener);

  group.push_back(_tb);
  // The value control isn't pushed by build() itself; this call adds it if the host can't give a
  // tempo.
  check_tempo_ctrl();

  _time_unit_ff.set_rel_coord(direzi::Coord2D(TIME_UNIT_X, TIME_UNIT_Y));
  _freq_unit_ff.set_rel_coord(direzi::Coord2D(FREQ_UNIT_X, FREQ_UNIT_Y));
  _time_unit_listener.set_ci(_time_unit_ff);
  _time_unit_ff.set_listener(&_time_unit_listener);
  _freq_unit_listener.set_ci(_freq_unit_ff);
  _freq_unit_ff.set_listener(&_freq_unit_listener);
  group.push_back(_time_unit_ff);
  group.push_back(_freq_unit_ff);
  // The switches take their first position here, after set_ci(), without which update_value()
  // would return at once.
  _time_unit_listener.update_value();
  _freq_unit_listener.update_value();
  return 0;
}

// No window, no host or a property of 0 or less all count as a host without tempo, which leaves
// editing to the user.
bool GuiTempo::check_host_can_tempo() {
  const rezi::HostDspInterface* host = _gui_ptr != nullptr ? _gui_ptr->use_dsp().get_host() : nullptr;
  _host_can_tempo_flag = host != nullptr && host->get_property("can_tempo") > 0;
  return _host_can_tempo_flag;
}

void GuiTempo::check_tempo_ctrl() {
  if (_gui_ptr == nullptr) return;
  direzi::CtrlGroupItem& group = use_group();
  check_host_can_tempo();
  // _spin_shown_flag records whether the control is in the group, so repeated calls neither add it
  // twice nor erase it when absent.
  if (_host_can_tempo_flag && _spin_shown_flag) {
    group.erase(_spin);
    _tb.disable();
    group.invalidate_all();
    _spin_shown_flag = false;
  } else if (!_host_can_tempo_flag && !_spin_shown_flag) {
    group.push_back(_spin);
    _tb.enable();
    group.invalidate_all();
    _spin_shown_flag = true;
  }
  // Runs even when neither branch did, as build() has set the box editable beforehand.
  _tb.set_editable_flag(_spin_shown_flag);
}
