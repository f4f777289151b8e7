// The scopes' places and groups, with the places, colours, pictures and shown scopes of this
// edition's skin (GuiOscilloMgrEdition.h).
#include <GuiOscilloMgr.h>

#include <FBTessalyGui.h>
#include <FbtGuiLayout.h>
#include "direzi/CtrlGroupItem.h"

const float GuiOscilloMgr::_oscillo_amp_factor = GuiOscilloMgrSetups::amp_factor();
const int GuiOscilloMgr::_timer_cgi = GuiOscilloMgrSetups::TIMER_CGI;

// Needs _gui_ptr set beforehand, because the control groups are taken from the window's layout.
int GuiOscilloMgr::build() {
  using S = GuiOscilloMgrSetups;
  place_scope(_param_scope, PARAM_OSCILLO_X, PARAM_OSCILLO_Y, PARAM_OSCILLO_W, PARAM_OSCILLO_H, S::PARAM_PIC);
  place_scope(_lfo_scope, LFO_OSCILLO_X, LFO_OSCILLO_Y, LFO_OSCILLO_W, LFO_OSCILLO_H, S::EDITOR_PIC);
  place_scope(_adsr_scope, ADSR_OSCILLO_X, ADSR_OSCILLO_Y, ADSR_OSCILLO_W, ADSR_OSCILLO_H, S::EDITOR_PIC);
  FbtGuiLayout& layout = _gui_ptr->use_gui_layout();
  // The LFO and envelope scopes have already been placed whatever this flag says; it decides
  // whether the groups hold them. With SHOW_EDITOR_SCOPES false, the parameter scope is the one
  // scope pushed here.
  if (S::SHOW_EDITOR_SCOPES) {
    layout.use_cgi(FbtGuiLayout::CGI_PARAM_LFO).push_back(_lfo_scope);
    layout.use_cgi(FbtGuiLayout::CGI_PARAM_ADSR).push_back(_adsr_scope);
  }
  layout.use_cgi(FbtGuiLayout::CGI_PARAM_EDIT).push_back(_param_scope);
  return 0;
}
