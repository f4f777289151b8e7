// The information section's setup button and pane selector, with the set-ups, groups and places
// of this edition's skin (GuiInfoEdition.h).

#include <GuiInfo.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

int GuiInfo::build() {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  FbtGuiLayout& layout = gui.use_gui_layout();
  (setup.*GuiInfoSetups::SETUP)(_setup_pb);
  place(_setup_pb, layout.use_cgi(GuiInfoSetups::SETUP_CGI), SETUP_X, SETUP_Y);
  (setup.*GuiInfoSetups::PANE_SEL)(_pane_sel);
  place(_pane_sel, layout.use_cgi(GuiInfoSetups::PANE_SEL_CGI), PANE_SEL_X, PANE_SEL_Y);
  show_first_pane();
  return 0;
}
