#pragma once
// The information section: the setup button and its menu (the window's setup manager, with
// the maker's web pages and the "Oscilloscope display" switch), and what the edition adds to it
// (GuiInfoEdition.h: the first edition's mystical text, a code the process's one generator
// makes up for each editor built).

#include <GuiOscilloMgr.h>
#include <GuiPart.h>

#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"
#include "fb_lib/SillyCodeGenerator.h"
#include "rezi/WebSiteJump.h"

// The maker's pages for this product: identifier 62, version 322, no skin in the address.
class WebSiteJump : public rezi::WebSiteJump {
public:
  WebSiteJump() : rezi::WebSiteJump(62, 322) {}
};

class GuiInfo : public GuiSection {
public:
  int build() override;
  // Once every section is built: the setup menu and what the edition adds; the setup manager's
  // result (the rest is done whatever it is).
  int post_build();

  // What the edition shows beside the title tile comes off while the expert pane shows.
  void notify_show_expert_pane(bool show_flag);

  WebSiteJump& use_web_jump() { return _web_jump; }
  direzi::PushButton& use_setup_button() { return _setup_button; }
  direzi::MenuItem& use_osc_item() { return _osc_item; }

private:
  // The setup button in the edition's pictures at its place, in the tempo group.
  void build_setup_button();
  // The setup manager over the window's controls, the setup button and the web pages, then the
  // menu's delimiter and the "Oscilloscope display" entry, checked as the display stands; the
  // manager's result.
  int init_setup_menu();

  direzi::PushButton _setup_button;
  WebSiteJump _web_jump;
  direzi::MenuDelimiter _delimiter;
  direzi::MenuItem _osc_item{"Oscilloscope display", false, true, false};
  MenuListenerOscSwitch _osc_listener;

  // Last: the edition's places and members.
#include <GuiInfoEdition.h>
};
