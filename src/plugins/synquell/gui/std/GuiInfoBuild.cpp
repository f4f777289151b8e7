// The information section of the standard edition: the setup button in the tempo group, the
// pane selector along the bottom of the information group.

#include <GuiInfo.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

const int GuiInfo::SETUP_X = 26;
const int GuiInfo::SETUP_Y = 17;
const int GuiInfo::PANE_SEL_X = 0;
const int GuiInfo::PANE_SEL_Y = 91;

int GuiInfo::build() {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  FbtGuiLayout& layout = gui.use_gui_layout();
  setup.setup_pb_108(_setup_pb);
  place(_setup_pb, layout.use_cgi(FbtGuiLayout::CGI_TEMPO), SETUP_X, SETUP_Y);
  setup.setup_sw_32(_pane_sel);
  place(_pane_sel, layout.use_cgi(FbtGuiLayout::CGI_INFO), PANE_SEL_X, PANE_SEL_Y);
  show_first_pane();
  return 0;
}
