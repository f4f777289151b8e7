// The instrument bundle's exported entry and view-factory class.
#include "rezi/rezi_aucocoa/AUMusicDevice.h"

REZI_AU_MUSIC_DEVICE_ENTRY(CocoaViewFactory_Synquell_1_3_2)
