/*
 * Forwards each hook to the instrument: CPU set-up, new DSP and background objects, and a GUI
 * obtained from rezi::au_create_gui() rather than constructed here.
 */
#include "synquell/vst2/FBTessalyVst2Binding.h"

#include "rezi/rezi_aucocoa/AUProductBinding.h"
#include "synquell/CpuOpt.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"

void FBTessalyVst2Binding::cpu_setup() { CpuOpt::setup(); }

rezi::DspInterface* FBTessalyVst2Binding::create_dsp() { return new FBTessalyDsp; }

rezi::BkgInterface* FBTessalyVst2Binding::create_bkg() { return new FBTessalyBkg; }

rezi::GuiInterface* FBTessalyVst2Binding::create_gui() { return rezi::au_create_gui(); }
