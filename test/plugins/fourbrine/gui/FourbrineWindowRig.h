#pragma once
// The Fourbrine editor of the edition a test is built with (its GuiConstants give the window's
// size), drawing into a test window whose buffer holds the whole window in one tile.

#include <FourbrineGui.h>

#include "fourbrine/FourbrineDsp.h"
#include "plugins/fourbrine/gui/FourbrineLoneWidget.h"
#include "support/EditorRig.h"
#include "support/direzi/TestWindow.h"

namespace fourbrine_test {

struct WindowRig : zolt::test::EditorRig<fourbrine::FourbrineDsp, FourbrineGui> {
  static constexpr int W = GuiConstants::W_TOTAL;
  static constexpr int H = GuiConstants::H_TOTAL;
  zolt_test::TestWindow* win;
  // The editor owns the window from here on.
  WindowRig(const char* skin_dir, zolt_test::TestWindow* w)
      : EditorRig("Fourbrine.component", skin_dir, 1.0, w), win(w) {}
  // The window drawn whole over a black ground, as 0xRRGGBB words.
  Pixels draw() {
    win->_buffer.fill(zolt_test::argb(0xFF000000));
    win->split_redraw(direzi::Rect(0, 0, W, H));
    return read_buffer(*win, W, H);
  }
};

}  // namespace fourbrine_test
