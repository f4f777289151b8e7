#pragma once
// Parameter-edit section: the copy and paste buttons of the modulation clipboard and the set-up
// of the selected parameter's name, value and unit boxes.

#include "GuiPart.h"
#include "direzi/PushButton.h"

namespace direzi {
class TextBox;
}

class GuiEdit : public GuiPart {
public:
  int build();

  void setup_param_val_tb(direzi::TextBox& tb);
  void setup_param_unit_tb(direzi::TextBox& tb);
  void setup_param_name_tb(direzi::TextBox& tb);

  direzi::PushButton& use_copy_pb() { return _copy_pb; }
  direzi::PushButton& use_paste_pb() { return _paste_pb; }

private:
  direzi::PushButton _copy_pb;
  direzi::PushButton _paste_pb;
};
