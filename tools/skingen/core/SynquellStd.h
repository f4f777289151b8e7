#pragma once
// How the standard edition's backgrounds place a control's seat and label: the hit boxes the
// generator knows of each design, and where a label of the control table is printed.

#include "synquell/gui/std/FbtSkinPosStd.h"

namespace skingen {

// Hit box of a placed design, relative to its position (text boxes and views: their frame).
struct StdBox {
  double l, t, r, b;
};
StdBox std_box_of(const FbtSkinStdCtrl& c);

// The point a label is printed at: x by its alignment (0 left edge, 1 centre, 2 right edge), y
// the top of its text. False for a control without label and for a label turned a quarter.
struct StdLabelAt {
  double x, y;
  int align;
};
bool std_label_at(const FbtSkinStdCtrl& c, StdLabelAt& at);

// The size of the labels' text.
constexpr double STD_LABEL_SIZE = 7;

}  // namespace skingen
