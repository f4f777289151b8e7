// The first edition's path pane build: the looks of the three flags and of the display, then
// the common placing.
#include <GuiPath.h>

#include <FourbrineGui.h>

int GuiPath::build() {
  FourbrineGui* gui_ptr = use_gui();
  if (gui_ptr == nullptr) return 0;
  FourbrineGui& gui = *gui_ptr;
  gui.setup_ff_42(_route_arr[0]._ctrl);
  gui.setup_ff_41(_route_arr[1]._ctrl);
  gui.setup_ff_43(_route_arr[2]._ctrl);
  gui.setup_sw_30(_path_ctrl);
  build_controls();
  return 0;
}
