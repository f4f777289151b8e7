// The multi-band effect's Audio Unit entry and view-factory class, the bundle's only exports.
#include "rezi/rezi_aucocoa/AUPlugIn.h"

REZI_AU_PLUGIN_ENTRY(CocoaViewFactory_Fourbrine_1_4_2)
