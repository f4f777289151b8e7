// Which sections this build of the editor has, in their slots.
#include <FourbrineGui.h>

void FourbrineGui::register_sections() {
  _section_arr.fill(nullptr);
  _section_arr[Section_TEMPO] = &_gui_tempo;
  _section_arr[Section_PRESETS] = &_gui_presets;
  _section_arr[Section_INFO] = &_gui_info;
  _section_arr[Section_EDIT] = &_gui_edit;
  _section_arr[Section_LFO] = &_gui_lfo;
  _section_arr[Section_MOD] = &_gui_mod;
  _section_arr[Section_EFFECT] = &_gui_effect;
  _section_arr[Section_OSCILLO] = &_oscillo_mgr;
}
