// The distortion effect's Audio Unit entry and view-factory class, the bundle's only exports.
#include "rezi/rezi_aucocoa/AUPlugIn.h"

REZI_AU_PLUGIN_ENTRY(CocoaViewFactory_Grindace_1_3_2)
