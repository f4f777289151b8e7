#pragma once
// The information section: the setup button and its menu (the window's setup manager, with
// the maker's web pages and the "Oscilloscope display" switch), and the mystical text, a code
// the process's one generator makes up for each editor built.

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
  static const int SETUP_X = 73;
  static const int SETUP_Y = 38;
  static const int SETUP_W = 15;
  static const int SETUP_H = 17;
  static const int MYSTICAL_X = 144;
  static const int MYSTICAL_Y = 36;
  static const int MYSTICAL_W = 107;
  static const int MYSTICAL_H = 14;
  // The panel's label ink, which reads on the teal plate.
  static const long TEXT_COLOR = 0x9EB8B2;

  int build() override;
  // Once every section is built: the setup menu and the mystical text; the setup manager's
  // result (the rest is done whatever it is).
  int post_build();
  void setup_tb(direzi::TextBox& tb);

  WebSiteJump& use_web_jump() { return _web_jump; }
  direzi::PushButton& use_setup_button() { return _setup_button; }
  direzi::TextBox& use_mystical_tb() { return _mystical_tb; }
  direzi::MenuItem& use_osc_item() { return _osc_item; }

  static fb_lib::SillyCodeGenerator _code_generator;

private:
  direzi::PushButton _setup_button;
  WebSiteJump _web_jump;
  direzi::MenuDelimiter _delimiter;
  direzi::MenuItem _osc_item{"Oscilloscope display", false, true, false};
  MenuListenerOscSwitch _osc_listener;
  direzi::TextBox _mystical_tb;
};
