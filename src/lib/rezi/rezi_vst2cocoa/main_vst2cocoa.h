// The entry of a VST 2 deliverable over its product's descriptor (rezi/ProductDescriptor.h):
// the bundle's entry source is the one line
//
//   REZI_VST2_PLUGIN_MAIN
//
// (REZI_VST2_UNTIMED_PLUGIN_MAIN for a product whose DSP and editor never read the host's tempo,
// REZI_VST2_ASKING_PLUGIN_MAIN for one whose DSP answers reads_tempo_within of its own) and its
// only export is VSTPluginMain.
#pragma once

#include "platform/vst2/Vst2Types.h"

namespace rezi {

struct ProductDescriptor;

// The product factory: a new plug-in instance of the product and its effect record, or null.
AEffect* create_aeffect(const ProductDescriptor& product, audioMasterCallback host);

// The entry: null for a host that answers no version, otherwise what the factory answers. The
// first form makes the binary's own product (ProductDescriptor::use_instance).
AEffect* vst2_plugin_main(audioMasterCallback host);
AEffect* vst2_plugin_main(audioMasterCallback host, const ProductDescriptor& product);
// The first form for a product whose DSP and editor never read the host's tempo: its records
// render without asking the host for its time info (Vst2Plugin::render_untimed).
AEffect* vst2_untimed_plugin_main(audioMasterCallback host);
// The first form for a product whose DSP answers of its own whether a block reads the host's
// tempo (reads_tempo_within): its records ask it at each block (Vst2Plugin::render_asking). The
// other forms take the tempo as read at every block.
AEffect* vst2_asking_plugin_main(audioMasterCallback host);

}  // namespace rezi

#define REZI_VST2_PLUGIN_MAIN                                                                          \
  extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host) { \
    return ::rezi::vst2_plugin_main(host);                                                             \
  }

#define REZI_VST2_ASKING_PLUGIN_MAIN                                                                   \
  extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host) { \
    return ::rezi::vst2_asking_plugin_main(host);                                                      \
  }

#define REZI_VST2_UNTIMED_PLUGIN_MAIN                                                                  \
  extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host) { \
    return ::rezi::vst2_untimed_plugin_main(host);                                                     \
  }
