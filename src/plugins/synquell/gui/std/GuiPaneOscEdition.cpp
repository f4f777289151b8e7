// What the standard edition's oscillator pane alone has: one picture layer, the oscillators'.

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <GuiPaneLayout.h>
#include <GuiPaneOsc.h>

// ---- oscillator item

direzi::ControlInterface* GuiPaneOscItem::use_edition_ctrl(int) { return nullptr; }

void GuiPaneOscItem::init_edition_controls(FBTessalyGui&) {}

void GuiPaneOscItem::build_edition_controls(FBTessalyGui&) {}

// ---- global part

// No meters but the synth buses'.
void GuiPaneOscGlobal::build_edition_meters(FBTessalyGui&, GuiPaneLayout&) {}

// ---- pane

void GuiPaneOsc::init_edition_layers() { _osc_pl_mgr.init(_osc_layer); }

void GuiPaneOsc::build_edition_layers(GuiPaneLayout& layout) {
  _gui_ptr->use_ctrl_setup().setup_pl_04(_osc_layer);
  _osc_layer.set_rel_coord(direzi::Coord2D(OSC_PL_X, OSC_PL_Y));
  layout.use_cgi(GuiPaneLayout::CgiType_MIX).push_back(_osc_layer);
}
