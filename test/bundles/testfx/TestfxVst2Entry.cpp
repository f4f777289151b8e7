// The test effect's VST 2 entry, the bundle's only export.
#include "test_effect/TestfxBinding.h"
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"

REZI_VST2_PLUGIN_MAIN(TestfxBinding)
