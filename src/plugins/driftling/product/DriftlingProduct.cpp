// The phaser effect as the format adapters see it: its identity, its DSP and GUI objects and its
// Audio Unit view factory. Presets are shared machine-wide and the setup menu offers the AU
// automation compatibility entry.
#include "driftling/DriftlingDsp.h"
#if !defined(ZOLT_PRODUCT_DSP_SIDE)
#include "driftling/gui/DriftlingGui.h"
#endif
#include "rezi/ProductDescriptor.h"

constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {
    .info = {.company_fcc_id = PluginInfo::make_fcc("ZoWe"),
             .company_fcc_id_rtas = PluginInfo::make_fcc("ZoWe"),
             .company_name = "Zolt Werks",
             .rtas_company_name = "Zolt Werks\nZoWe\n",
             .plugin_fcc_id = PluginInfo::make_fcc("ZDrf"),
             .plugin_path = "Zolt Werks/Driftling",
             .plugin_path_suffix_win_vst = " VST2",
             .plugin_path_suffix_win_wa2 = "",
             .plugin_name = "Driftling",
             .plugin_type = 0,
             .version_au = 0x10302,
             .version_int = 132,
             .version_float = 1.32f,
             .is_au_automation_old = true,
             .is_preset_shared = true,
             .is_nrpn_erroneous = true},
    .create_dsp = []() -> DspInterface* { return new DriftlingDsp; },
#if !defined(ZOLT_PRODUCT_DSP_SIDE)
    .create_gui = []() -> GuiInterface* { return new DriftlingGui; },
#endif
    .view_factory_name = "CocoaViewFactory_Driftling_1_3_2",
    .view_factory_description = "Driftling View",
};
