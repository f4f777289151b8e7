// The master section's groups and set-ups, with the places and set-ups of this edition's skin
// (GuiMasterEdition.h).

#include <GuiMaster.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

#include "direzi/CtrlGroupItem.h"

// Group numbers come from the edition, so the same build() serves layouts that group the controls
// differently. OUTPUT is the default case, which gives every path a return value.
direzi::CtrlGroupItem& GuiMaster::use_group(Group group) {
  FbtGuiLayout& layout = _gui_ptr->use_gui_layout();
  switch (group) {
    case Group::VOICE: return layout.use_cgi(GuiMasterSetups::CGI_VOICE);
    case Group::CHANNEL: return layout.use_cgi(GuiMasterSetups::CGI_CHANNEL);
    default: return layout.use_cgi(GuiMasterSetups::CGI_OUTPUT);
  }
}

// build() calls this before placing anything. Volume and limiter share one set-up, so a change to
// output_knob alters both.
void GuiMaster::setup_skin(FbtGuiCtrlSetup& setup) {
  GuiMasterSetups::mono_mode(setup, _mono_mode._ctrl, _checker_arr);
  GuiMasterSetups::output_knob(setup, _master_vol._ctrl);
  GuiMasterSetups::output_knob(setup, _limiter._ctrl);
  GuiMasterSetups::slide_time(setup, _slide_time._ctrl);
  GuiMasterSetups::polyphony(setup, _poly_ctrl);
  (setup.*GuiMasterSetups::PANIC)(_panic_pb);
  (setup.*GuiMasterSetups::CHANNEL)(_chn_spin);
  (setup.*GuiMasterSetups::VU_L)(_vu_l);
  (setup.*GuiMasterSetups::VU_R)(_vu_r);
  setup.setup_clipping_led(_clip_led);
}
