// The instrument bundle's exported entry and view-factory class.
#include "rezi/rezi_aucocoa/AUMusicDevice.h"
#include "rezi/rezi_aucocoa/AUProductBinding.h"

REZI_AU_MUSIC_DEVICE_ENTRY

extern "C" {
// The view-factory class, found by its name.
__attribute__((visibility("default"))) Class CocoaViewFactory_Synquell_1_3_2 = rezi::au_view_factory_class();
}
