#pragma once
// The band routing: three serial/parallel flags and the display of the routing they make.

#include <EffectLinkMgrs.h>
#include <FbtMainParamMgr.h>
#include <GuiPart.h>
#include <PaneInterface.h>
#include "direzi/FlipFlop.h"
#include "direzi/Switch.h"
#include "rezi/MainParamMgrBase.h"

class GuiPaneLayout;

class GuiPaneMixPath : public GuiPart, public PaneInterface {
public:
  static constexpr int PARAM_SER_GLOBAL = 649;  // "Band 12-34"
  static constexpr int PARAM_SER_12 = 650;      // "Band 1-2"
  static constexpr int PARAM_SER_34 = 651;      // "Band 3-4"

  static constexpr int SER_GLOBAL_CTRL_X = 401, SER_GLOBAL_CTRL_Y = 28;
  static constexpr int SER_12_CTRL_X = 390, SER_12_CTRL_Y = 7;
  static constexpr int SER_34_CTRL_X = 425, SER_34_CTRL_Y = 6;
  static constexpr int PATH_CTRL_X = 388, PATH_CTRL_Y = 61;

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

  // Shows the routing of the flags' current values when it changed.
  void notify_band_path_changed();
  // 4 x [1-2 parallel] + 2 x [12-34 parallel] + [3-4 parallel]; a flag from 0.5 is serial.
  static int compute_pattern(double ser_global, double ser_12, double ser_34);

  int get_path_pattern() const { return _path_pattern; }
  direzi::Switch& use_path_switch() { return _path_switch; }

private:
  GuiPaneLayout* _layout_ptr = nullptr;
  Flag _ser_global;
  Flag _ser_12;
  Flag _ser_34;
  direzi::Switch _path_switch;
  BandPathMgr _band_path_mgr_arr[3];
  int _path_pattern = -1;
};
