/*
 * Shows three routing flags as flip-flops, with a picture of the chain they form. init hands the
 * text boxes and listeners to the block managers, build_controls then places the controls, binds
 * them to their parameters and puts them in the expert group, and show takes them out or back.
 * Timer ticks and control messages go through the window's notify_band_path_changed; the pane's
 * own method of that name reads the flags from the DSP.
 */
#include <GuiPath.h>

#include <FourbrineGui.h>

#include "direzi/Coord2D.h"
#include "direzi/CtrlGroupItem.h"
#include "rezi/DspInterface.h"
#include "rezi/MetaControl.h"
#include "rezi/NormalizedParamInterface.h"

#include <cstdint>

void BandPathMgr::misc_spy_message_post(const direzi::MessageInterface&) {
  if (FourbrineGui* gui = use_gui()) gui->notify_band_path_changed();
}

void BandPathMgr::tick() {
  if (FourbrineGui* gui = use_gui()) gui->notify_band_path_changed();
}

// The bits do not follow the argument order. Flags of 0 for 12-34, 1 for 1-2 and 0 for 3-4 give 0
// + 2 + 1 = 3; a value of exactly 0.5 sets no bit.
int GuiPath::path_code(double ser_global, double ser_12, double ser_34) {
  return (ser_12 < 0.5 ? 4 : 0) + (ser_global < 0.5 ? 2 : 0) + (ser_34 < 0.5 ? 1 : 0);
}

int GuiPath::init(FourbrineGui& gui) {
  set_gui(gui);
  _base = 0;
  _tb_unit = basic::SharedPtr<direzi::TextBox>(new direzi::TextBox);
  for (Route& r : _route_arr) r._tb_val = basic::SharedPtr<direzi::TextBox>(new direzi::TextBox);
  for (int k = 0; k < NBR_ROUTES; ++k) {
    Route& r = _route_arr[std::size_t(k)];
    r._ctrl.set_listener(&r._listener);
    gui.set_block_mgr(r._mgr, r._listener, basic::SharedPtr<direzi::TextBox>(), r._tb_val, _tb_unit,
                      _base + OFS_SER_GLOBAL + k);
  }
  for (BandPathMgr& m : _path_mgr_arr) m.init(gui);
  return 0;
}

void GuiPath::build_controls() {
  rezi::MetaControlList& mcl = use_gui()->use_mcl();
  // Rows must stay in flag order, since row k goes to route k and parameter base + 2 + k. On
  // screen the order differs: 1-2 is at the top, 12-34 in the middle.
  static const int pos_arr[NBR_ROUTES][2] = {
      {SER_GLOBAL_CTRL_X, SER_GLOBAL_CTRL_Y}, {SER_12_CTRL_X, SER_12_CTRL_Y}, {SER_34_CTRL_X, SER_34_CTRL_Y}};
  for (int k = 0; k < NBR_ROUTES; ++k) {
    Route& r = _route_arr[std::size_t(k)];
    r._ctrl.set_rel_coord(direzi::Coord2D(pos_arr[k][0], pos_arr[k][1]));
    const int index = _base + OFS_SER_GLOBAL + k;
    // Before init the base is far below zero, and the cast would turn that into a huge index, so
    // the sign is tested first.
    if (index >= 0 && std::uint64_t(index) < mcl.size()) mcl[std::uint64_t(index)].connect(r._ctrl, r._listener);
  }
  _path_ctrl.set_rel_coord(direzi::Coord2D(PATH_CTRL_X, PATH_CTRL_Y));
  _path_ctrl.disable();
  for (int k = 0; k < NBR_ROUTES; ++k) _route_arr[std::size_t(k)]._listener.set_misc_mgr(_path_mgr_arr[std::size_t(k)]);
  // Calls do_show directly because the flag already starts true: show(true) would return early and
  // push nothing.
  _shown_flag = true;
  do_show(true);
}

void GuiPath::show(bool show_flag) {
  if (show_flag == _shown_flag) return;
  _shown_flag = show_flag;
  do_show(show_flag);
}

void GuiPath::do_show(bool show_flag) {
  direzi::CtrlGroupItem& group = *use_gui()->use_expert_cgi();
  if (show_flag) {
    for (Route& r : _route_arr) group.push_back(r._ctrl);
    group.push_back(_path_ctrl);
    group.refresh_child_coord();
    group.invalidate_all();
    return;
  }
  for (Route& r : _route_arr) group.erase(r._ctrl);
  group.erase(_path_ctrl);
  // The showing branch does not push the value and unit boxes, so they are removed separately
  // here; one still in the group would outlive its hidden flag.
  for (Route& r : _route_arr) {
    if (r._tb_val.get() != nullptr) group.erase(*r._tb_val);
  }
  if (_tb_unit.get() != nullptr) group.erase(*_tb_unit);
}

// Also while hidden: the display follows the flags.
void GuiPath::notify_band_path_changed() {
  FourbrineGui* gui = use_gui();
  rezi::DspInterface* dsp = gui != nullptr ? gui->get_dsp() : nullptr;
  if (dsp == nullptr || _base < 0) return;
  const int first = _base + OFS_SER_GLOBAL;
  // The last code starts at -1, which no flags can give, so the first refresh with a DSP gets past
  // the test below.
  const int code = path_code(dsp->get_param_ref(first).get_val(), dsp->get_param_ref(first + 1).get_val(),
                             dsp->get_param_ref(first + 2).get_val());
  if (code == _last_code) return;
  // Spreads codes 0 to 7 evenly over 0 to 1: code 3 gives 3 / 7, about 0.43.
  _path_ctrl.set_val_auto(double(float(code) / float(NBR_CODES - 1)), 100);
  gui->use_expert_cgi()->invalidate_all();
  _last_code = code;
}
