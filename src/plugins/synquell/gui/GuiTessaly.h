#pragma once
// Tess section: the keyboard morph settings, hidden parameters 1 to 5. Mode and octave offset
// knobs (which also drive the keyboard section), the morph-time knob with its beat notches in
// the current time unit, and the channel, sensitivity and density menus of "Tessaly settings",
// whose channel and sensitivity ride on invisible 1 x 1 controls.

#include <vector>

#include <GuiPart.h>
#include <GuiTessalyEdition.h>
#include "direzi/Diode.h"
#include "direzi/Knob.h"
#include "direzi/MenuList.h"
#include "direzi/TextBox.h"
#include "rezi/TessParamMgr.h"
#include "rezi/TessParams.h"
#include "rezi/TessalyListeners.h"

namespace direzi {
class CtrlGroupItem;
}

namespace rezi {
class HPListenerBase;
class TimeUnit;
}  // namespace rezi

class GuiTessaly : public GuiPart {
public:
  using TimeListener = rezi::TessalyListenerCtrlNotch<rezi::TessalyListenerCtrl,
                                                      rezi::ParamMKbdTime<rezi::TimeUnit::UnitType_BEAT>>;
  static constexpr int NBR_TIME_NOTCHES = rezi::TessalyMorphTimeNotches::NBR;
  static constexpr const double (&_morph_time_notch_list)[NBR_TIME_NOTCHES] = rezi::TessalyMorphTimeNotches::_beat_arr;

  // Each edition's places (GuiTessalyEdition.h).
  FBT_TESSALY_EDITION_PUBLIC

  GuiTessaly();

  int init(FBTessalyGui& gui);
  int build();
  void restore() {}
  void connect_param(int index, direzi::Knob& knob, rezi::TessalyParamMgr& mgr, rezi::TessalyListenerCtrl& ctrl_l,
                     direzi::TextBox& tb, rezi::TessalyListenerTb& tb_l, direzi::TextBox* unit_tb);
  void connect_menu_param(int index, direzi::EmptyCtrl& ctrl, rezi::HPListenerBase& listener);
  void build_notch_lists();
  void init_tb(direzi::TextBox& tb, int w, int h);
  // The morph-time knob's display and notches follow the window's time unit.
  void change_time_unit(const rezi::TimeUnit& unit);

  direzi::MenuList& use_menu_list() { return _menu_list; }
  direzi::MenuList& use_tessaly_menu_list() { return _menu_list; }
  direzi::Knob& use_ctrl_mode() { return _mode_knob; }
  direzi::Knob& use_ctrl_offset() { return _offset_knob; }
  direzi::Knob& use_ctrl_time() { return _time_knob; }
  direzi::TextBox& use_mode_tb() { return _mode_tb; }
  direzi::TextBox& use_offset_tb() { return _offset_tb; }
  direzi::TextBox& use_time_tb() { return _time_tb; }
  direzi::TextBox& use_time_unit_tb() { return _time_unit_tb; }
  const std::vector<double>& use_mode_notches() const { return _mode_notches; }
  const std::vector<double>& use_offset_notches() const { return _offset_notches; }
  TimeListener& use_time_listener() { return _time_listener; }
  rezi::TessalyListenerChn& use_chn_listener() { return _chn_listener; }
  rezi::TessalyListenerSens& use_sens_listener() { return _sens_listener; }

private:
  // What both editions' builds share: the invisible channel and sensitivity controls at (0, 0)
  // of the group, and, last, the notches and the current values on every control and menu.
  void place_menu_ctrls(direzi::CtrlGroupItem& group);
  void show_current_values();

  direzi::Knob _mode_knob;
  rezi::TessalyListenerCtrl _mode_listener;
  rezi::TessalyParamMgr _mode_mgr;
  direzi::TextBox _mode_tb;
  rezi::TessalyListenerTb _mode_tb_listener;
  std::vector<double> _mode_notches;
  direzi::Knob _offset_knob;
  rezi::TessalyListenerCtrl _offset_listener;
  rezi::TessalyParamMgr _offset_mgr;
  direzi::TextBox _offset_tb;
  rezi::TessalyListenerTb _offset_tb_listener;
  std::vector<double> _offset_notches;
  direzi::Knob _time_knob;
  rezi::TessalyParamMgr _time_mgr;
  TimeListener _time_listener;
  direzi::TextBox _time_tb;
  direzi::TextBox _time_unit_tb;
  rezi::TessalyListenerTb _time_tb_listener;
  rezi::TessalyListenerChn _chn_listener;
  direzi::EmptyCtrl _chn_ctrl;
  rezi::TessalyListenerSens _sens_listener;
  direzi::EmptyCtrl _sens_ctrl;
  direzi::MenuList _menu_list;
  rezi::TessalyDensMenuMgr _dens_menu_mgr;
};
