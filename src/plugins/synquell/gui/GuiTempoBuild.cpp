// The tempo section of the first edition: spin, text box and the two unit flip-flops in the
// left column.

#include <GuiTempo.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

const int GuiTempo::VAL_CTRL_X = 87;
const int GuiTempo::VAL_CTRL_Y = 443;
const int GuiTempo::VAL_DISP_X = 42;
const int GuiTempo::VAL_DISP_Y = 439;
const int GuiTempo::VAL_DISP_W = 35;
const int GuiTempo::VAL_DISP_H = 15;
const int GuiTempo::VAL_DISP_BB_LEFT = 0;
const int GuiTempo::VAL_DISP_BB_TOP = 0;
const int GuiTempo::VAL_DISP_BB_RIGHT = 35;
const int GuiTempo::VAL_DISP_BB_BOT = 15;
const long GuiTempo::VAL_COLOR = 0x898a80;
const int GuiTempo::TIME_UNIT_X = 29;
const int GuiTempo::TIME_UNIT_Y = 400;
const int GuiTempo::FREQ_UNIT_X = 29;
const int GuiTempo::FREQ_UNIT_Y = 418;

direzi::CtrlGroupItem& GuiTempo::use_group() { return _gui_ptr->use_gui_layout().use_cgi(FbtGuiLayout::CGI_GLOBAL); }

void GuiTempo::setup_skin(FbtGuiCtrlSetup& setup) {
  setup.setup_sp_11(_spin);
  setup.setup_ff_73(_time_unit_ff);
  setup.setup_ff_72(_freq_unit_ff);
}
