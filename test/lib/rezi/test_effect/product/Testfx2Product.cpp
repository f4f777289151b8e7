// The test effect over the toolkit's second revision, Testfx2, as the format adapters see it:
// its DSP plays preset sequences on MIDI keys.
#include "TestfxDescriptor.h"
#include "test_effect/Testfx2Dsp.h"

ZOLT_TESTFX_DESCRIPTOR("Testfx2", "ZTf2", "CocoaViewFactory_Testfx2_1_0_1", "Testfx2 View", Testfx2Dsp);
