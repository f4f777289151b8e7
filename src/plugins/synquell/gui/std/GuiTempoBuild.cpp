// The tempo section of the standard edition: spin, text box and the two unit flip-flops in the
// tempo group of the top band.

#include <GuiTempo.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

const int GuiTempo::VAL_CTRL_X = 85;
const int GuiTempo::VAL_CTRL_Y = 83;
const int GuiTempo::VAL_DISP_X = 6;
const int GuiTempo::VAL_DISP_Y = 80;
const int GuiTempo::VAL_DISP_W = 50;
const int GuiTempo::VAL_DISP_H = 10;
const int GuiTempo::VAL_DISP_BB_LEFT = 0;
const int GuiTempo::VAL_DISP_BB_TOP = 0;
const int GuiTempo::VAL_DISP_BB_RIGHT = 50;
const int GuiTempo::VAL_DISP_BB_BOT = 10;
const long GuiTempo::VAL_COLOR = 0x101808;
const int GuiTempo::TIME_UNIT_X = 32;
const int GuiTempo::TIME_UNIT_Y = 48;
const int GuiTempo::FREQ_UNIT_X = 78;
const int GuiTempo::FREQ_UNIT_Y = 48;

direzi::CtrlGroupItem& GuiTempo::use_group() { return _gui_ptr->use_gui_layout().use_cgi(FbtGuiLayout::CGI_TEMPO); }

void GuiTempo::setup_skin(FbtGuiCtrlSetup& setup) {
  setup.setup_sp_07(_spin);
  setup.setup_ff_04_inv(_time_unit_ff);
  setup.setup_ff_04(_freq_unit_ff);
}
