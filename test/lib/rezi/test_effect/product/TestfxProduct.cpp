// The test effect as the format adapters see it.
#include "TestfxDescriptor.h"

ZOLT_TESTFX_DESCRIPTOR("Testfx", "ZTfx", "CocoaViewFactory_Testfx_1_0_1", "Testfx View", TestfxDsp);
