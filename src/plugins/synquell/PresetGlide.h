#pragma once
// Loads of the editor move the DSP to a program through the store/load manager's GUI preset
// interpolator: a glide over a time, or at once with time 0.

namespace rezi {
class PresetStLdMgr;
class ProgramSlot;
}  // namespace rezi

// Stops a glide of the manager's interpolator where it is.
void preset_glide_stop(rezi::PresetStLdMgr& mgr);
// Starts a glide to the program over time seconds (a running one is stopped first).
void preset_glide_start(rezi::PresetStLdMgr& mgr, const rezi::ProgramSlot& prog, float time);
