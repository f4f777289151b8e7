#include "PresetGlide.h"

#include "rezi/PresetStLdMgr.h"

#if __has_include("rezi/PresetGuiInterpolator.h")
#include "rezi/PresetGuiInterpolator.h"
#define ZW_GUI_INTERPOLATOR 1
#endif

void preset_glide_stop([[maybe_unused]] rezi::PresetStLdMgr& mgr) {
#ifdef ZW_GUI_INTERPOLATOR
  if (rezi::PresetGuiInterpolator* interp_ptr = mgr.use_interpolator()) {
    interp_ptr->stop_interpolation();
  }
#endif
}

// Without an interpolator the program goes to the DSP at once, where a glide of no time ends.
void preset_glide_start(rezi::PresetStLdMgr& mgr, const rezi::ProgramSlot& prog, [[maybe_unused]] float time) {
#ifdef ZW_GUI_INTERPOLATOR
  if (rezi::PresetGuiInterpolator* interp_ptr = mgr.use_interpolator()) {
    interp_ptr->start_interpolation(prog, time);
    return;
  }
#endif
  mgr.set_cur_program(prog);
}
