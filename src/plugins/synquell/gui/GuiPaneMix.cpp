// The mix parts' bindings, shared by both editions: each control's editor is bound to its
// parameter at init (the matrix cells, tunings, levels and the noise modulated, the sub filter
// and noise stereo plain); the layouts are in GuiPaneMixBuild.cpp.

#include <GuiPaneMix.h>

#include <FBTessalyGui.h>
#include <PaneBundleBinding.h>

#include "rezi/NormalizedParamInterface.h"

#include <cstdint>

using Grid = GuiPaneMixParams;

int GuiPaneMixOsc::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  // The cells are stored row by row, four to a row: k = 5 becomes cell_param(1, 1).
  for (int k = 0; k < NBR_MIX; ++k) pane_bundle_bind_mod(gui, _mix_bundle_arr[k], Grid::cell_param(k / 4, k % 4));
  pane_bundle_bind_mod(gui, _spread_bundle, PARAM_SPREAD);
  pane_bundle_bind_mod(gui, _bal_bundle, PARAM_BAL);
  pane_bundle_bind_mod(gui, _sub_amt_bundle, PARAM_SUB_AMT);
  return 0;
}

// Reaches every editor this part binds, as all of them use the modulated binding.
void GuiPaneMixOsc::change_time_unit(const rezi::TimeUnit& unit) {
  for (auto& b : _mix_bundle_arr) b._mgr.change_time_unit(unit);
  _spread_bundle._mgr.change_time_unit(unit);
  _bal_bundle._mgr.change_time_unit(unit);
  _sub_amt_bundle._mgr.change_time_unit(unit);
}

int GuiPaneMixSub::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  // The row is fixed to the sub bus, so the index only selects the column.
  for (int b = 0; b < NBR_MIX; ++b) pane_bundle_bind_mod(gui, _mix_bundle_arr[b], Grid::cell_param(Grid::BUS_SUB, b));
  pane_bundle_bind_mod(gui, _coarse_bundle, PARAM_COARSE);
  pane_bundle_bind_mod(gui, _fine_bundle, PARAM_FINE);
  pane_bundle_bind_mod(gui, _bright_bundle, PARAM_BRIGHT);
  pane_bundle_bind_plain(gui, _flt_bundle, PARAM_FLT);
  return 0;
}

// Needs init() for the gui pointer. The list is emptied first, so a second call rebuilds it
// without duplicates, and a missing gui or parameter leaves it empty.
void GuiPaneMixSub::build_coarse_tune_notch_list() {
  _coarse_notch_list.clear();
  const rezi::NormalizedParamInterface* param_ptr =
      (_gui_ptr != nullptr) ? _gui_ptr->use_mcl()[std::uint64_t(PARAM_COARSE)].use_param() : nullptr;
  if (param_ptr == nullptr) return;
  // Both ends are included, which gives 73 notches, one per whole step, each converted to the
  // parameter's normalized scale. The entry at index 36 belongs to the value 0.
  for (int k = -36; k <= 36; ++k) _coarse_notch_list.push_back(double(param_ptr->normalize_val(k)));
}

// The sub filter is bound plain and is therefore left out.
void GuiPaneMixSub::change_time_unit(const rezi::TimeUnit& unit) {
  for (auto& b : _mix_bundle_arr) b._mgr.change_time_unit(unit);
  _coarse_bundle._mgr.change_time_unit(unit);
  _fine_bundle._mgr.change_time_unit(unit);
  _bright_bundle._mgr.change_time_unit(unit);
}

int GuiPaneMixNoise::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  pane_bundle_bind_mod(gui, _gain_bundle, PARAM_GAIN);
  pane_bundle_bind_mod(gui, _color_bundle, PARAM_COLOR);
  pane_bundle_bind_mod(gui, _bal_bundle, PARAM_BAL);
  pane_bundle_bind_plain(gui, _stereo_bundle, PARAM_STEREO);
  return 0;
}

int GuiPaneMixRm::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  // Works like the sub part with its own bus row; these cells are all that the part binds, so
  // change_time_unit below needs only this array.
  for (int b = 0; b < NBR_MIX; ++b) pane_bundle_bind_mod(gui, _mix_bundle_arr[b], Grid::cell_param(Grid::BUS_RM, b));
  return 0;
}

void GuiPaneMixRm::change_time_unit(const rezi::TimeUnit& unit) {
  for (auto& b : _mix_bundle_arr) b._mgr.change_time_unit(unit);
}
