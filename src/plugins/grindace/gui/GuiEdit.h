#pragma once
// Dresses the name, value and unit boxes that the editor makes for every main parameter editor.
// The value box answers clicks over the whole read-out strip.

#include "GuiConstants.h"
#include "GuiPart.h"
#include "direzi/BoundingBoxCustomChecker.h"
#include "direzi/Coord2D.h"
#include "direzi/Rect.h"

namespace direzi {
class TextBox;
}  // namespace direzi

class GrindaceGui;
class GuiSetup;

// Hits in (-88, -20) .. (250, 12) of the value box's coordinates, right and bottom excluded.
class GuiEdit_MainEditCustomChecker : public direzi::BoundingBoxCustomChecker {
public:
  static constexpr int LEFT = -88, TOP = -20, RIGHT = 250, BOTTOM = 12;
  bool check_point(const direzi::Coord2D& pos) override {
    return pos._x >= LEFT && pos._x < RIGHT && pos._y >= TOP && pos._y < BOTTOM;
  }
};

// Shared by every value box; it reads nothing of the box.
extern GuiEdit_MainEditCustomChecker GuiEdit_main_edit_custom_checker;

class GuiEdit : public GuiPart {
public:
  int init(GrindaceGui& gui);
  int build() { return 0; }
  void restore() {}
  // Not editable, disabled, left-justified.
  void setup_param_name_tb(direzi::TextBox& tb);
  // Editable, right-justified, with the strip's hit test.
  void setup_param_val_tb(direzi::TextBox& tb);
  // Not editable, disabled, left-justified.
  void setup_param_unit_tb(direzi::TextBox& tb);

  // What every text box of the editor shares: the skin's font in red, the text from the top
  // left of a frame of rect's size, rect as the hit box. legend_0 is the prompt of the text entry
  // (null: none).
  static void dress_tb(const GuiSetup& setup, direzi::TextBox& tb, const direzi::Rect& rect, bool editable,
                       int justification, const char* text_0, const char* legend_0);
};
