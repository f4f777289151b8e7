// The scopes in this edition: a large parameter scope under its screen picture in the parameter
// editor's group; the LFO and envelope scopes are configured and refreshed but not shown. The
// refresh timer goes through the keyboard-left group.
#include <GuiOscilloMgr.h>

#include <cmath>

#include <FBTessalyGui.h>
#include <FbtGuiLayout.h>
#include "direzi/CtrlGroupItem.h"

const int GuiOscilloMgr::PARAM_OSCILLO_X = 516, GuiOscilloMgr::PARAM_OSCILLO_Y = 6;
const int GuiOscilloMgr::PARAM_OSCILLO_W = 89, GuiOscilloMgr::PARAM_OSCILLO_H = 89;
const int GuiOscilloMgr::LFO_OSCILLO_X = 39, GuiOscilloMgr::LFO_OSCILLO_Y = 21;
const int GuiOscilloMgr::LFO_OSCILLO_W = 81, GuiOscilloMgr::LFO_OSCILLO_H = 60;
const int GuiOscilloMgr::ADSR_OSCILLO_X = 37, GuiOscilloMgr::ADSR_OSCILLO_Y = 21;
const int GuiOscilloMgr::ADSR_OSCILLO_W = 81, GuiOscilloMgr::ADSR_OSCILLO_H = 60;
const int GuiOscilloMgr::OSCILLO_DRAW_COLOR_R = 22, GuiOscilloMgr::OSCILLO_DRAW_COLOR_G = 22;
const int GuiOscilloMgr::OSCILLO_DRAW_COLOR_B = 22;
const int GuiOscilloMgr::OSCILLO_FILL_COLOR_R = 0, GuiOscilloMgr::OSCILLO_FILL_COLOR_G = 0;
const int GuiOscilloMgr::OSCILLO_FILL_COLOR_B = 0;
const float GuiOscilloMgr::_oscillo_amp_factor = float(1.0 / std::sqrt(2.0));
const int GuiOscilloMgr::_timer_cgi = FbtGuiLayout::CGI_KBD_LEFT;

int GuiOscilloMgr::build() {
  place_scope(_param_scope, PARAM_OSCILLO_X, PARAM_OSCILLO_Y, PARAM_OSCILLO_W, PARAM_OSCILLO_H, "os_09");
  place_scope(_lfo_scope, LFO_OSCILLO_X, LFO_OSCILLO_Y, LFO_OSCILLO_W, LFO_OSCILLO_H, nullptr);
  place_scope(_adsr_scope, ADSR_OSCILLO_X, ADSR_OSCILLO_Y, ADSR_OSCILLO_W, ADSR_OSCILLO_H, nullptr);
  _gui_ptr->use_gui_layout().use_cgi(FbtGuiLayout::CGI_PARAM_EDIT).push_back(_param_scope);
  return 0;
}
