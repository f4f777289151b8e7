// The tempo section's group and skin set-ups in this edition (GuiTempoEdition.h).

#include <GuiTempo.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

direzi::CtrlGroupItem& GuiTempo::use_group() {
  return _gui_ptr->use_gui_layout().use_cgi(GuiTempoSetups::CGI);
}

void GuiTempo::setup_skin(FbtGuiCtrlSetup& setup) {
  (setup.*GuiTempoSetups::SPIN)(_spin);
  (setup.*GuiTempoSetups::TIME_UNIT)(_time_unit_ff);
  (setup.*GuiTempoSetups::FREQ_UNIT)(_freq_unit_ff);
}
