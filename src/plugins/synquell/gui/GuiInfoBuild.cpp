// The information section of the first edition: the setup button in the left column, the pane
// selector in the top strip.

#include <GuiInfo.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

const int GuiInfo::SETUP_X = 98;
const int GuiInfo::SETUP_Y = 417;
const int GuiInfo::PANE_SEL_X = 69;
const int GuiInfo::PANE_SEL_Y = 109;

int GuiInfo::build() {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  FbtGuiLayout& layout = gui.use_gui_layout();
  setup.setup_pb_201(_setup_pb);
  place(_setup_pb, layout.use_cgi(FbtGuiLayout::CGI_GLOBAL), SETUP_X, SETUP_Y);
  setup.setup_sw_47(_pane_sel);
  place(_pane_sel, layout.use_cgi(FbtGuiLayout::CGI_KBD_RIGHT), PANE_SEL_X, PANE_SEL_Y);
  show_first_pane();
  return 0;
}
