// The tap delay's Audio Unit entry and view-factory class, the bundle's only exports.
#include "rezi/rezi_aucocoa/AUPlugIn.h"

REZI_AU_PLUGIN_ENTRY(CocoaViewFactory_Tapfellows_1_6_2)
