#pragma once
// Parameter-edit section: the copy and paste buttons of the modulation clipboard and the set-up
// of the selected parameter's name, value and unit boxes (only the value box takes typing).

#include <GuiEditEdition.h>
#include <GuiPart.h>
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"

namespace direzi {
class CtrlGroupItem;
}

class GuiEdit : public GuiPart {
public:
  // This edition's layout (GuiEditEdition.h); justification 0 left, 1 centred, 2 right.
  FBT_EDIT_EDITION_PUBLIC

  long init(FBTessalyGui& gui) {
    set_gui(gui);
    return 0;
  }
  // Gives the copy and paste buttons their skin and places.
  int build();
  void restore() {}
  void setup_param_name_tb(direzi::TextBox& tb);
  void setup_param_val_tb(direzi::TextBox& tb);
  void setup_param_unit_tb(direzi::TextBox& tb);
  direzi::PushButton& use_copy_pb() { return _copy_pb; }
  direzi::PushButton& use_paste_pb() { return _paste_pb; }
  // Until a parameter is first selected, the name, value and unit boxes say that none is: the
  // idle boxes stand in the editor group in their places and leave it at the first selection.
  static const char* const IDLE_NAME_0;
  static const char* const IDLE_VAL_0;
  void show_idle_boxes(direzi::CtrlGroupItem& group);
  void hide_idle_boxes();

private:
  direzi::PushButton _copy_pb;
  direzi::PushButton _paste_pb;
  direzi::TextBox _idle_name_tb;
  direzi::TextBox _idle_val_tb;
  direzi::TextBox _idle_unit_tb;
  direzi::CtrlGroupItem* _idle_group_ptr = nullptr;
};
