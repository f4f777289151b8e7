#pragma once
// The setup section: the setup button and its pop-up menu, whose web entries take their
// addresses from the product's WebSiteJump.

#include <GuiPart.h>
#include <WebSiteJump.h>

#include "direzi/PushButton.h"
#include "rezi/SetupMgr.h"

class ClawmereGui;

class GuiWeb : public GuiPart {
public:
  int init(ClawmereGui& gui);
  int build();
  void post_build();
  void restore() {}
  rezi::SetupMgr& use_setup_mgr() { return _setup_mgr; }
  WebSiteJump& use_web_site_jump() { return _web_site_jump; }

private:
  direzi::PushButton _button;
  rezi::SetupMgr _setup_mgr{true, true};
  WebSiteJump _web_site_jump;
};
