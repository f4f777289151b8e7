// The tap delay's VST 2 entry, the bundle's only export.
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"

REZI_VST2_ASKING_PLUGIN_MAIN
