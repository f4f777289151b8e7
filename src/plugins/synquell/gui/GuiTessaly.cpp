/*
 * Binds the section's knobs, texts and invisible menu controls to their hidden parameters, then
 * fills notches and displays from the current values. init() comes first: it stores the window
 * pointer that the later steps read and links each control to its parameter. The build step then
 * places the controls and ends with show_current_values(). From there on change_time_unit() is the
 * entry for a new time unit, and it reaches the morph-time listener alone.
 */
#include <GuiTessaly.h>

#include <FBTessalyGui.h>
#include <FbtHPGuiMgr.h>
#include "direzi/CtrlGroupItem.h"
#include "rezi/HPMgr.h"
#include "rezi/PMorpherDspPart.h"
#include "synquell/FBTessalyDsp.h"

namespace {

// These are indices into the hidden parameters, used for use_param_ref() and both connect calls.
// TessalyModeAdtListener also reads the mode through a literal 1, so the two places must agree.
constexpr int HP_MODE = 1;
constexpr int HP_CHANNEL = 2;
constexpr int HP_OFFSET = 3;
constexpr int HP_SENS = 4;
constexpr int HP_TIME = 5;

}  // namespace

GuiTessaly::GuiTessaly()
    : _time_listener(rezi::TessalyMorphTimeNotches::_beat_arr, rezi::TessalyMorphTimeNotches::NBR) {}

void GuiTessaly::connect_param(int index, direzi::Knob& knob, rezi::TessalyParamMgr& mgr,
                               rezi::TessalyListenerCtrl& ctrl_l, direzi::TextBox& tb, rezi::TessalyListenerTb& tb_l,
                               direzi::TextBox* unit_tb) {
  FbtHPGuiMgr& hp = _gui_ptr->use_hp_gui_mgr();
  rezi::connect_tessaly_param(hp.use_hp_mcl(), _gui_ptr->use_hp_gui_cmd(), index, hp.use_param_ref(index), knob, mgr,
                              ctrl_l, tb, tb_l, unit_tb);
}

void GuiTessaly::connect_menu_param(int index, direzi::EmptyCtrl& ctrl, rezi::HPListenerBase& listener) {
  FbtHPGuiMgr& hp = _gui_ptr->use_hp_gui_mgr();
  rezi::connect_tessaly_menu_param(hp.use_hp_mcl(), _gui_ptr->use_hp_gui_cmd(), index, hp.use_param_ref(index), ctrl,
                                   listener);
}

int GuiTessaly::init(FBTessalyGui& gui) {
  set_gui(gui);
  connect_param(HP_MODE, _mode_knob, _mode_mgr, _mode_listener, _mode_tb, _mode_tb_listener, nullptr);
  connect_param(HP_OFFSET, _offset_knob, _offset_mgr, _offset_listener, _offset_tb, _offset_tb_listener, nullptr);
  // The time is the one knob with a second box for its unit; mode and offset pass null instead.
  connect_param(HP_TIME, _time_knob, _time_mgr, _time_listener, _time_tb, _time_tb_listener, &_time_unit_tb);
  _chn_listener.init();
  connect_menu_param(HP_CHANNEL, _chn_ctrl, _chn_listener);
  _sens_listener.init();
  connect_menu_param(HP_SENS, _sens_ctrl, _sens_listener);
  FBTessalyDsp& dsp = gui.use_dsp();
  _dens_menu_mgr.init(static_cast<rezi::PMorpherCfInterface&>(dsp), 10000, 30000);
  // Clearing first keeps a repeated init() from listing the submenus twice. They are added in the
  // order sensitivity, density, channel.
  _menu_list.clear();
  _menu_list.set_label("Tessaly settings");
  _menu_list.push_back(_sens_listener.use_menu_list());
  _menu_list.push_back(_dens_menu_mgr.use_menu_list());
  _menu_list.push_back(_chn_listener.use_menu_list());
  return 0;
}

// Gives a box its common look, with frame and box both w by h; without font 1 the box keeps the
// font it has. It also makes the box editable, so a read-only box such as the time unit must have
// the flag cleared after this call, not before.
void GuiTessaly::init_tb(direzi::TextBox& tb, int w, int h) {
  if (direzi::FontInterface* font = _gui_ptr->get_font(1)) tb.set_font(*font);
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(true);
  tb.set_frame_size(direzi::Coord2D(w, h));
  tb.set_justification(direzi::TextFrame::Justification(1));
  tb.set_font_color(0x3e3e3e);
  tb.set_legend("a browser pane tb :");
  tb.set_box(direzi::Rect(0, 0, w, h));
  tb.set_text("");
}

void GuiTessaly::place_menu_ctrls(direzi::CtrlGroupItem& group) {
  for (direzi::EmptyCtrl* c : {&_chn_ctrl, &_sens_ctrl}) {
    c->set_box(direzi::Rect(0, 0, 1, 1));
    c->set_rel_coord(direzi::Coord2D(0, 0));
    group.push_back(*c);
  }
}

void GuiTessaly::show_current_values() {
  // The notch step also hands the time listener the window's unit, so it has to run before the
  // time display is updated below.
  build_notch_lists();
  _mode_listener.update_display();
  _offset_listener.update_display();
  _time_listener.update_display();
  _chn_listener.update_display();
  _sens_listener.update_display();
  _dens_menu_mgr.update_display();
}

// Notches are real values turned into knob positions by the parameter itself: the modes 0 to 6
// give 7 notches, the offsets -1 to 9 give 11. Both lists are cleared first, so a second call
// replaces the notches instead of adding to them.
void GuiTessaly::build_notch_lists() {
  FbtHPGuiMgr& hp = _gui_ptr->use_hp_gui_mgr();
  const rezi::NormalizedParamInterface& mode = hp.use_param_ref(HP_MODE);
  _mode_notches.clear();
  for (int i = 0; i <= 6; ++i) _mode_notches.push_back(double(mode.normalize_val(double(i))));
  _mode_knob.set_notch_list(_mode_notches);
  const rezi::NormalizedParamInterface& offset = hp.use_param_ref(HP_OFFSET);
  _offset_notches.clear();
  for (int v = -1; v <= 9; ++v) _offset_notches.push_back(double(offset.normalize_val(double(v))));
  _offset_knob.set_notch_list(_offset_notches);
  // The time knob's notches come with the time unit.
  change_time_unit(_gui_ptr->get_time_unit());
}

void GuiTessaly::change_time_unit(const rezi::TimeUnit& unit) { _time_listener.change_time_unit(unit); }
