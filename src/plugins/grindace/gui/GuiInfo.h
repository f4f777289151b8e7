#pragma once
// The information section: the setup button and its menu (the framework's setup-menu manager
// with its web entries), to which it adds a delimiter, "Program Change assignation",
// "High Quality" and the preset page's "Tessaly settings".

#include "GuiPart.h"
#include "HiddenParams.h"
#include "MeterListeners.h"
#include "WebSiteJump.h"
#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "direzi/PushButton.h"
#include "rezi/SetupMgr.h"

class GrindaceGui;

class GuiInfo : public GuiPart {
public:
  // The DSP must be the effect's (std::bad_cast otherwise).
  int init(GrindaceGui& gui);
  int build();
  // Binds the setup menu and adds the entries; the manager's code (nothing added when not 0).
  int post_build();
  // "High Quality" ticked by the engine's oversampling flag.
  void update_menu_items();
  // Takes the entries out of the menu (those not in it are skipped) and unbinds the listeners.
  void restore();
  // After restore on a built editor: binds the listeners again and puts the entries back at the
  // end of the menu, where the build put them.
  void rebind();

  rezi::SetupMgr& use_setup_mgr() { return _setup_mgr; }
  direzi::PushButton& use_setup_button() { return _pb_setup; }
  WebSiteJump& use_web_jump() { return _web_jump; }
  direzi::MenuItem& use_item_prog_change() { return _item_prog_change; }
  direzi::MenuItem& use_item_high_quality() { return _item_high_quality; }
  direzi::MenuDelimiter& use_delimiter() { return _delimiter; }

private:
  void add_menu_entries();

  direzi::PushButton _pb_setup;
  rezi::SetupMgr _setup_mgr{true, false};
  WebSiteJump _web_jump;
  direzi::MenuItem _item_prog_change{"Program Change assignation", false, true, false};
  MetaPScanListener _scan_listener;
  direzi::MenuItem _item_high_quality{"High Quality", false, true, false};
  ListenerOversample _oversample_listener;
  direzi::MenuDelimiter _delimiter;
};
