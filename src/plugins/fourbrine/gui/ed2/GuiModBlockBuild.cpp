// The second edition's modulation-block pane build (the block knobs in their look, then the
// common binding) and its block-parameter name box, which has no size and takes no click.
#include <GuiModBlock.h>

#include <FourbrineGui.h>

int GuiModBlock::build() {
  FourbrineGui* gui_ptr = use_gui();
  fourbrine::FourbrineDsp* dsp = gui_ptr != nullptr ? gui_ptr->use_fourb_dsp() : nullptr;
  if (dsp == nullptr) return 0;
  for (BlockCombo& combo : _combo_arr) {
    for (Slot& s : combo._slot_arr) gui_ptr->setup_kn_39(s._ctrl);
  }
  build_blocks(*dsp);
  return 0;
}

void GuiModBlock::setup_name_tb(basic::SharedPtr<direzi::TextBox> tb) {
  if (tb.get() == nullptr) return;
  setup_tb(*tb, NAME_TB_X, NAME_TB_Y, NAME_TB_W, NAME_TB_H, false, 0, "Block param name :");
  tb->disable();
}
