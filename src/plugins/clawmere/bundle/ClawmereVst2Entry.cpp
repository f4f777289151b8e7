// The four-band distortion's VST 2 entry, the bundle's only export. Neither its DSP nor its editor
// reads the host's tempo, so its render never asks the host for the time info.
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"

REZI_VST2_UNTIMED_PLUGIN_MAIN
