// The scopes in this edition: all three shown, each under the screen picture "os_03", in the
// parameter editor's, the LFO editor's and the envelope editor's groups; opaque displays on a
// dark green fill. The refresh timer goes through the tempo group.
#include <GuiOscilloMgr.h>

#include <FBTessalyGui.h>
#include <FbtGuiLayout.h>

#include "direzi/CtrlGroupItem.h"

const int GuiOscilloMgr::PARAM_OSCILLO_X = 16, GuiOscilloMgr::PARAM_OSCILLO_Y = 14;
const int GuiOscilloMgr::PARAM_OSCILLO_W = 118, GuiOscilloMgr::PARAM_OSCILLO_H = 50;
const int GuiOscilloMgr::LFO_OSCILLO_X = 15, GuiOscilloMgr::LFO_OSCILLO_Y = 14;
const int GuiOscilloMgr::LFO_OSCILLO_W = 118, GuiOscilloMgr::LFO_OSCILLO_H = 50;
const int GuiOscilloMgr::ADSR_OSCILLO_X = 17, GuiOscilloMgr::ADSR_OSCILLO_Y = 15;
const int GuiOscilloMgr::ADSR_OSCILLO_W = 118, GuiOscilloMgr::ADSR_OSCILLO_H = 50;
const int GuiOscilloMgr::OSCILLO_DRAW_COLOR_R = 128, GuiOscilloMgr::OSCILLO_DRAW_COLOR_G = 255;
const int GuiOscilloMgr::OSCILLO_DRAW_COLOR_B = 109;
const int GuiOscilloMgr::OSCILLO_FILL_COLOR_R = 18, GuiOscilloMgr::OSCILLO_FILL_COLOR_G = 50;
const int GuiOscilloMgr::OSCILLO_FILL_COLOR_B = 18;
const float GuiOscilloMgr::_oscillo_amp_factor = 1.0f;
const int GuiOscilloMgr::_timer_cgi = FbtGuiLayout::CGI_TEMPO;

int GuiOscilloMgr::build() {
  place_scope(_param_scope, PARAM_OSCILLO_X, PARAM_OSCILLO_Y, PARAM_OSCILLO_W, PARAM_OSCILLO_H, "os_03");
  place_scope(_lfo_scope, LFO_OSCILLO_X, LFO_OSCILLO_Y, LFO_OSCILLO_W, LFO_OSCILLO_H, "os_03");
  place_scope(_adsr_scope, ADSR_OSCILLO_X, ADSR_OSCILLO_Y, ADSR_OSCILLO_W, ADSR_OSCILLO_H, "os_03");
  FbtGuiLayout& layout = _gui_ptr->use_gui_layout();
  layout.use_cgi(FbtGuiLayout::CGI_PARAM_LFO).push_back(_lfo_scope);
  layout.use_cgi(FbtGuiLayout::CGI_PARAM_ADSR).push_back(_adsr_scope);
  layout.use_cgi(FbtGuiLayout::CGI_PARAM_EDIT).push_back(_param_scope);
  return 0;
}
