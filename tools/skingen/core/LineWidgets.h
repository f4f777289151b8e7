#pragma once
// The small widgets of the later effects' skins, drawn by the product painters of Driftling and
// the Sanguel second edition: knob frames with their pointer, lamp keys, LEDs, memory keys,
// the spin's grip, a knob seat's end marks, the waveform switch's icons and the top-layer
// corner. A recipe's text names the design.

#include "Skin.h"

#include <cstdint>

namespace skingen {

class Painter;

struct LineWidgetStyle {
  std::uint32_t _cap;          // knob cap
  const int* _wave_order;      // waveform of switch picture k (ten entries)
  int _cell_w, _cell_h;        // the waveform switch's cells
  int _icon_w, _icon_h;        // an icon inside its cell
};

// Draws the design the job's recipe text names: "knob" (a full turn over the frames), "knob_sweep"
// (the three-quarter sweep from the first frame to the last), "toggle" (dark at frame 0, lit at the
// last), "toggle_lit_first" (the other way round), "lamp", "mem:<label>", "spin_handle",
// "ends", "wave", "waves" or "corner". Returns false for another design.
bool paint_line_widget(Painter& p, const Job& job, const LineWidgetStyle& style);

}  // namespace skingen
