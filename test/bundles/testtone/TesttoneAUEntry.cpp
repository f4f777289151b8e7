// The test bundle's exported entry and view-factory class.
#include "rezi/rezi_aucocoa/AUMusicDevice.h"

REZI_AU_MUSIC_DEVICE_ENTRY(CocoaViewFactory_Testtone_1_2_3)
