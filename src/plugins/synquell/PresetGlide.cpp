#include "PresetGlide.h"

#include "rezi/PresetStLdMgr.h"

#include "rezi/PresetGuiInterpolator.h"

void preset_glide_stop(rezi::PresetStLdMgr& mgr) {
  if (rezi::PresetGuiInterpolator* interp_ptr = mgr.use_interpolator()) {
    interp_ptr->stop_interpolation();
  }
}

// Without an interpolator the program goes to the DSP at once, where a glide of no time ends.
void preset_glide_start(rezi::PresetStLdMgr& mgr, const rezi::ProgramSlot& prog, float time) {
  if (rezi::PresetGuiInterpolator* interp_ptr = mgr.use_interpolator()) {
    interp_ptr->start_interpolation(prog, time);
    return;
  }
  mgr.set_cur_program(prog);
}
