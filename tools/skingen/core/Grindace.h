#pragma once
// Where the Grindace background prints a control's label, shared by the painter and the tests.

#include "grindace/GrindaceSkinPos.h"

namespace skingen {

class Painter;

// The size of the labels' text, and the rows a label takes (its text and the engraving's shadow).
constexpr double GRINDACE_LABEL_SIZE = 7;
constexpr int GRINDACE_LABEL_ROWS = 9;

// The rectangle a label takes on the background, in window pixels (the layout tables' position
// shifted to the editor's origin): x1, y1 inclusive, x2, y2 exclusive.
struct GrindaceLabelBox {
  int _x1, _y1, _x2, _y2;
};
GrindaceLabelBox grindace_label_box(Painter& p, const GrindaceSkinCtrl& c);

// What a control takes on the background, in window pixels: its hit area, with the graduation
// ticks of a knob's seat and of the fader's scale, and the well of the type display. Labels keep
// clear of it.
GrindaceLabelBox grindace_seat_box(const GrindaceSkinCtrl& c);

// A knob's seat has graduation ticks from this radius on, reaching 2.5 pixels past the cap.
constexpr double GRINDACE_TICKS_MIN_RADIUS = 10;

}  // namespace skingen
