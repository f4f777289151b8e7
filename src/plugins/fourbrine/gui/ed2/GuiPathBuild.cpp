// The second edition's path pane build: the three flags and the display in their looks, then
// the common placing.
#include <GuiPath.h>

#include <FourbrineGui.h>

int GuiPath::build() {
  FourbrineGui* gui_ptr = use_gui();
  if (gui_ptr == nullptr) return 0;
  for (Route& r : _route_arr) gui_ptr->setup_ff_04(r._ctrl);
  gui_ptr->setup_sw_12(_path_ctrl);
  build_controls();
  return 0;
}
