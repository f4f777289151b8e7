#include <GuiTessaly.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>
#include <FbtHPGuiMgr.h>
#include "direzi/CtrlGroupItem.h"
#include "rezi/HPMgr.h"
#include "rezi/PMorpherDspPart.h"
#include "synquell/FBTessalyDsp.h"

namespace {

constexpr int GROUP_TOP_BAND = 2;
constexpr int HP_MODE = 1;
constexpr int HP_CHANNEL = 2;
constexpr int HP_OFFSET = 3;
constexpr int HP_SENS = 4;
constexpr int HP_TIME = 5;

}  // namespace

// Beats; the fifth is 1/92.
const double GuiTessaly::_morph_time_notch_list[NBR_TIME_NOTCHES] = {
    0,       1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16,
    1.0 / 12, 1.0 / 8,  1.0 / 6,   1.0 / 4,   1.0 / 3,  3.0 / 8,  1.0 / 2,  2.0 / 3,  3.0 / 4,
    1,       4.0 / 3,   3.0 / 2,   2,         3,        4,        6,        8,        12,
    16,      24,        32,        48,        64,       96,       128,      192,      256};

GuiTessaly::GuiTessaly() : _time_listener(_morph_time_notch_list, NBR_TIME_NOTCHES) {}

void GuiTessaly::connect_param(int index, direzi::Knob& knob, rezi::TessalyParamMgr& mgr,
                               rezi::TessalyListenerCtrl& ctrl_l, direzi::TextBox& tb, rezi::TessalyListenerTb& tb_l,
                               direzi::TextBox* unit_tb) {
  FbtHPGuiMgr& hp = _gui_ptr->use_hp_gui_mgr();
  rezi::NormalizedParamInterface& param = hp.use_param_ref(index);
  mgr.set_ctrl_listener(ctrl_l);
  mgr.set_tb_val_listener(tb_l);
  mgr.set_tb_val(tb);
  if (unit_tb != nullptr) mgr.set_tb_unit(*unit_tb);
  for (rezi::TessalyListenerBase* l : {static_cast<rezi::TessalyListenerBase*>(&ctrl_l),
                                       static_cast<rezi::TessalyListenerBase*>(&tb_l)}) {
    l->set_meta_list(hp.use_hp_mcl());
    l->set_cmd(_gui_ptr->use_hp_gui_cmd());
    l->associate_param(index, param);
    l->set_param_mgr(mgr);
  }
  tb_l.set_ci(tb);
  tb.set_listener(&tb_l);
  hp.use_hp_mcl()[std::uint64_t(index)].connect(knob, ctrl_l);
}

void GuiTessaly::connect_menu_param(int index, direzi::EmptyCtrl& ctrl, rezi::HPListenerBase& listener) {
  FbtHPGuiMgr& hp = _gui_ptr->use_hp_gui_mgr();
  listener.set_meta_list(hp.use_hp_mcl());
  listener.set_cmd(_gui_ptr->use_hp_gui_cmd());
  listener.associate_param(index, hp.use_param_ref(index));
  hp.use_hp_mcl()[std::uint64_t(index)].connect(ctrl, listener);
}

int GuiTessaly::init(FBTessalyGui& gui) {
  set_gui(gui);
  connect_param(HP_MODE, _mode_knob, _mode_mgr, _mode_listener, _mode_tb, _mode_tb_listener, nullptr);
  connect_param(HP_OFFSET, _offset_knob, _offset_mgr, _offset_listener, _offset_tb, _offset_tb_listener, nullptr);
  connect_param(HP_TIME, _time_knob, _time_mgr, _time_listener, _time_tb, _time_tb_listener, &_time_unit_tb);
  _chn_listener.init();
  connect_menu_param(HP_CHANNEL, _chn_ctrl, _chn_listener);
  _sens_listener.init();
  connect_menu_param(HP_SENS, _sens_ctrl, _sens_listener);
  FBTessalyDsp& dsp = gui.use_dsp();
  _dens_menu_mgr.init(static_cast<rezi::PMorpherCfInterface&>(dsp), 10000, 30000);
  _menu_list.clear();
  _menu_list.set_label("Tessaly settings");
  _menu_list.push_back(_sens_listener.use_menu_list());
  _menu_list.push_back(_dens_menu_mgr.use_menu_list());
  _menu_list.push_back(_chn_listener.use_menu_list());
  return 0;
}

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

int GuiTessaly::build() {
  FbtGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
  direzi::CtrlGroupItem& top = _gui_ptr->use_gui_layout().use_cgi(GROUP_TOP_BAND);
  auto place = [&top](direzi::ControlInterface& ctrl, int x, int y) {
    ctrl.set_rel_coord(direzi::Coord2D(x, y));
    top.push_back(ctrl);
  };
  setup.setup_kn_58(_mode_knob);
  place(_mode_knob, TYPE_CTRL_X, TYPE_CTRL_Y);
  setup.setup_kn_56(_offset_knob, false);
  place(_offset_knob, OFFSET_CTRL_X, OFFSET_CTRL_Y);
  for (direzi::EmptyCtrl* c : {&_chn_ctrl, &_sens_ctrl}) {
    c->set_box(direzi::Rect(0, 0, 1, 1));
    place(*c, 0, 0);
  }
  setup.setup_kn_56(_time_knob, false);
  place(_time_knob, TIME_CTRL_X, TIME_CTRL_Y);
  // The mode and offset texts are bound but not shown in this edition.
  init_tb(_mode_tb, TYPE_TB_W, TYPE_TB_H);
  _mode_tb.set_rel_coord(direzi::Coord2D(TYPE_TB_X, TYPE_TB_Y));
  init_tb(_offset_tb, OFFSET_TB_W, OFFSET_TB_H);
  _offset_tb.set_rel_coord(direzi::Coord2D(OFFSET_TB_X, OFFSET_TB_Y));
  init_tb(_time_tb, TIME_TB_W, TIME_TB_H);
  place(_time_tb, TIME_TB_X, TIME_TB_Y);
  init_tb(_time_unit_tb, TIME_UNIT_TB_W, TIME_UNIT_TB_H);
  _time_unit_tb.set_editable_flag(false);
  place(_time_unit_tb, TIME_UNIT_TB_X, TIME_UNIT_TB_Y);
  build_notch_lists();
  _mode_listener.update_display();
  _offset_listener.update_display();
  _time_listener.update_display();
  _chn_listener.update_display();
  _sens_listener.update_display();
  _dens_menu_mgr.update_display();
  return 0;
}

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
