// Which sections this build of the editor has, in their slots.
#include <FourbrineGui.h>

void FourbrineGui::register_sections() { _section_arr.fill(nullptr); }
