#pragma once
// The path pane, in the expert area: the three routing flags ("Band 12-34", "Band 1-2",
// "Band 3-4") on flip-flops, with the routing display that draws the chain they make; and
// BandPathMgr, which turns a timer tick or a message of a routing control into a refresh of
// the window's routing views.

#include <BlockParamMgr.h>
#include <GuiPart.h>
#include <GuiTimer.h>

#include "basic/SharedPtr.h"
#include "direzi/FlipFlop.h"
#include "direzi/MiscMgrInterface.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"

#include <array>

// Its timer runs the periodic refresh; the listeners that adopt it refresh after every message
// their control handled.
class BandPathMgr : public direzi::MiscMgrInterface, public GuiTimer {
public:
  void misc_change_num_val(double, int) override {}
  void misc_spy_message_pre(const direzi::MessageInterface&) override {}
  void misc_spy_message_post(const direzi::MessageInterface& msg) override;

protected:
  void tick() override;
};

class GuiPath : public GuiPart {
public:
  // The edition's layout constants.
#include <GuiPathEdition.h>

  // The flags sit at base + 2 ("Band 12-34"), + 3 ("Band 1-2"), + 4 ("Band 3-4").
  static constexpr int OFS_SER_GLOBAL = 2;
  static constexpr int NBR_ROUTES = 3;
  static constexpr int NBR_CODES = 8;

  int init(FourbrineGui& gui);
  int build();
  void restore() {}
  void show(bool show_flag);
  // Re-reads the three flags; the display moves only when the path code changed.
  void notify_band_path_changed();

  // A bit per flag that is "//" (below one half): 4 "Band 1-2", 2 "Band 12-34", 1 "Band 3-4".
  static int path_code(double ser_global, double ser_12, double ser_34);

  // For the tests: editors in flag order ("Band 12-34", "Band 1-2", "Band 3-4").
  direzi::FlipFlop& use_route_ctrl(int k) { return _route_arr[std::size_t(k)]._ctrl; }
  BlockParamMgr& use_route_mgr(int k) { return _route_arr[std::size_t(k)]._mgr; }
  direzi::TextBox* use_route_val_tb(int k) { return _route_arr[std::size_t(k)]._tb_val.get(); }
  direzi::TextBox* use_unit_tb() { return _tb_unit.get(); }
  direzi::Switch& use_path_ctrl() { return _path_ctrl; }
  int get_last_code() const { return _last_code; }
  bool is_shown() const { return _shown_flag; }

private:
  struct Route {
    BlockParamMgr _mgr;
    BlockParamCtrlListener _listener;
    direzi::FlipFlop _ctrl;
    basic::SharedPtr<direzi::TextBox> _tb_val;
  };

  // What both editions' builds do once the edition gave the flags and the display their
  // looks: places and binds them, adopts the routing managers and shows the pane.
  void build_controls();
  void do_show(bool show_flag);

  bool _shown_flag = true;
  int _base = -999999;
  std::array<Route, NBR_ROUTES> _route_arr;
  basic::SharedPtr<direzi::TextBox> _tb_unit;
  direzi::Switch _path_ctrl;
  std::array<BandPathMgr, NBR_ROUTES> _path_mgr_arr;
  int _last_code = -1;
};
