#pragma once
// Information section: the setup button and the instrument's own entries of the plug-in's setup
// menu ("High-Quality" oversampling, "Select sample directory..." and the Tess settings), the
// web-site jump of the menu's web entries, and the pane selector that picks the shown pane. The
// menu itself is the GUI object's (use_setup_mgr), there from the object's creation on.

#include <AudioQualityListener.h>
#include <GuiInfoEdition.h>
#include <GuiPart.h>
#include <PaneSelectCtrlListener.h>
#include <SampleDirListener.h>
#include <WebSiteJump.h>
#include "direzi/MenuDelimiter.h"
#include "direzi/MenuItem.h"
#include "direzi/PushButton.h"
#include "direzi/Switch.h"

namespace direzi {
class CtrlGroupItem;
}

class GuiInfo : public GuiPart {
public:
  // Each edition's own (GuiInfoEdition.h).
  FBT_INFO_EDITION_PUBLIC

  int init(FBTessalyGui& gui);
  int build();
  // Fills the setup menu once the whole window is built; the setup manager's result.
  int post_build();
  // Takes the instrument's quality entry and its delimiter back out of the menu.
  void restore();
  // Ticks "High-Quality" while the DSP oversamples.
  void update_menu_items();

  direzi::PushButton& use_setup_pb() { return _setup_pb; }
  direzi::MenuItem& use_quality_item() { return _quality_item; }
  direzi::MenuItem& use_sample_dir_item() { return _sample_dir_item; }
  WebSiteJump& use_web_site_jump() { return _web_jump; }
  direzi::Switch& use_pane_selector() { return _pane_sel; }

private:
  static void place(direzi::ControlInterface& ctrl, direzi::CtrlGroupItem& group, int x, int y);
  // The pane selector on the pane shown first.
  void show_first_pane();

  direzi::PushButton _setup_pb;
  WebSiteJump _web_jump;
  direzi::MenuDelimiter _delimiter;
  direzi::MenuItem _quality_item;
  AudioQualityListener _quality_listener;
  direzi::MenuItem _sample_dir_item;
  SampleDirListener _sample_dir_listener;
  PaneSelectCtrlListener _pane_sel_listener;
  direzi::Switch _pane_sel;
};
