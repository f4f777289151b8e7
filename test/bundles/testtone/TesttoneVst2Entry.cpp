// The test bundle's VST 2 entry, the bundle's only export.
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"
#include "test_product/vst2/TesttoneVst2Binding.h"

REZI_VST2_PLUGIN_MAIN(TesttoneVst2Binding)
