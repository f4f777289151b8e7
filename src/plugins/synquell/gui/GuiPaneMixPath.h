#pragma once
// The band routing: three serial/parallel flags and the display of the routing they make.

#include <EffectLinkMgrs.h>
#include <FbtMainParamMgr.h>
#include <GuiPaneEffectEdition.h>
#include <GuiPart.h>
#include <PaneInterface.h>

#include "direzi/FlipFlop.h"
#include "direzi/Switch.h"
#include "rezi/MainParamMgrBase.h"

class GuiPaneLayout;

namespace direzi {
class CtrlGroupItem;
}

class GuiPaneMixPath : public GuiPart, public PaneInterface, public GuiPaneMixPathEdition {
public:
  static constexpr int PARAM_SER_GLOBAL = 649;  // "Band 12-34"
  static constexpr int PARAM_SER_12 = 650;      // "Band 1-2"
  static constexpr int PARAM_SER_34 = 651;      // "Band 3-4"

  struct Flag {
    FbtMainParamMgr _mgr;
    rezi::MainParamCtrlListener _listener;
    direzi::FlipFlop _ctrl;
  };

  int init(FBTessalyGui& gui);
  int build(GuiPaneLayout& layout);
  void restore() {}
  void show() override {}
  void hide() override {}

  // Shows the routing of the flags' current values when it changed, and repaints the pane item
  // of the display.
  void notify_band_path_changed();
  // 4 x [1-2 parallel] + 2 x [12-34 parallel] + [3-4 parallel]; a flag from 0.5 is serial.
  static int compute_pattern(double ser_global, double ser_12, double ser_34);

  int get_path_pattern() const { return _path_pattern; }
  direzi::Switch& use_path_switch() { return _path_switch; }
  direzi::FlipFlop& use_ser_global() { return _ser_global._ctrl; }
  direzi::FlipFlop& use_ser_12() { return _ser_12._ctrl; }
  direzi::FlipFlop& use_ser_34() { return _ser_34._ctrl; }

private:
  // Each routing flip-flop makes the pane read the routing again after its changes.
  void attach_band_path_mgrs();

  direzi::CtrlGroupItem* _path_item_ptr = nullptr;
  Flag _ser_global;
  Flag _ser_12;
  Flag _ser_34;
  direzi::Switch _path_switch;
  BandPathMgr _band_path_mgr_arr[3];
  int _path_pattern = -1;
};
