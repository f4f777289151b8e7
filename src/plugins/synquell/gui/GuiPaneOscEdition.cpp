// What the first edition's oscillator pane alone has: the loop flip-flop, bound to its parameter
// but not drawn; LED meters for the bands; the mix picture layer beside the
// oscillators'.

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <GuiPaneLayout.h>
#include <GuiPaneOsc.h>
#include <PaneBundleBinding.h>

#include "synquell/FBTessalyDsp.h"

// ---- oscillator item

direzi::ControlInterface* GuiPaneOscItem::use_edition_ctrl(int offset) {
  // Null tells the caller that this edition adds no control of its own at the given offset.
  return offset == OFS_LOOP ? &_loop._ctrl : nullptr;
}

void GuiPaneOscItem::init_edition_controls(FBTessalyGui& gui) { pane_bind_plain(gui, _loop, get_param(OFS_LOOP)); }

void GuiPaneOscItem::build_edition_controls(FBTessalyGui& gui) {
  // The index must be stored first, because the next line reads it back to connect the control.
  _loop._param_index = get_param(OFS_LOOP);
  pane_connect(gui, _loop, _loop._param_index);
}

// ---- global part

void GuiPaneOscGlobal::build_edition_meters(FBTessalyGui& gui, GuiPaneLayout& layout) {
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  direzi::CtrlGroupItem& vca = layout.use_cgi(GuiPaneLayout::CgiType_OSC_VCA);
  // The cast gives null when the window has no DSP or one of another type. The meters are then
  // still placed, but their listeners get no DSP.
  FBTessalyDsp* dsp_ptr = dynamic_cast<FBTessalyDsp*>(gui.get_dsp());
  for (int b = 0; b < NBR_METER; ++b) {
    direzi::VuMeterLed& meter = _band_meter_arr[b];
    setup.setup_vl_band_sp(meter, b);
    // Meters stand 76 units apart: bands 0, 1 and 2 land at y 31, 107 and 183.
    meter.set_rel_coord(direzi::Coord2D(141, 31 + 76 * b));
    _band_listener_arr[b].set_ci(meter);
    _band_listener_arr[b].set_index_band(b);
    _band_listener_arr[b].set_type(0);
    if (dsp_ptr != nullptr) _band_listener_arr[b].set_dsp(*dsp_ptr);
    meter.set_listener(&_band_listener_arr[b]);
    vca.push_back(meter);
  }
}

// ---- pane

void GuiPaneOsc::init_edition_layers() {
  // The oscillator manager's init() just stores the layer and its start opacities without drawing,
  // so it doesn't need the layer to be set up yet.
  _mix_pl_mgr.init(_mix_layer);
  _osc_pl_mgr.init(_osc_layer);
}

void GuiPaneOsc::build_edition_layers(GuiPaneLayout& layout) {
  FbtGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
  setup.setup_pl_08(_osc_layer);
  _osc_layer.set_rel_coord(direzi::Coord2D(148, 131));
  layout.use_cgi(GuiPaneLayout::CgiType_OSC_MID).push_back(_osc_layer);
  setup.setup_pl_07(_mix_layer);
  _mix_layer.set_rel_coord(direzi::Coord2D(110, 37));
  layout.use_cgi(GuiPaneLayout::CgiType_OSC_VCA).push_back(_mix_layer);
}
