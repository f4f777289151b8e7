// The frequency shifter as the format adapters see it: its identity, its DSP factory and its
// Audio Unit view factory. Presets are shared machine-wide and the setup menu offers the AU
// automation compatibility entry.
#if !defined(ZOLT_PRODUCT_DSP_SIDE)
#include <SanguelGui.h>
#endif

#include "rezi/ProductDescriptor.h"
#include "sanguel/SanguelDsp.h"

constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {
    .info = {.company_fcc_id = PluginInfo::make_fcc("ZoWe"),
             .company_fcc_id_rtas = PluginInfo::make_fcc("ZoWe"),
             .company_name = "Zolt Werks",
             .rtas_company_name = "Zolt Werks\nZoWe\n",
             .plugin_fcc_id = PluginInfo::make_fcc("ZSgl"),
             .plugin_path = "Zolt Werks/Sanguel",
             .plugin_path_suffix_win_vst = " VST2",
             .plugin_path_suffix_win_wa2 = "",
             .plugin_name = "Sanguel",
             .plugin_type = 0,
             .version_au = 0x10402,
             .version_int = 142,
             .version_float = 1.42f,
             .is_au_automation_old = true,
             .is_preset_shared = true,
             .is_nrpn_erroneous = true},
    .create_dsp = []() -> rezi::DspInterface* { return new SanguelDsp; },
#if !defined(ZOLT_PRODUCT_DSP_SIDE)
    .create_gui = []() -> rezi::GuiInterface* { return new SanguelGui; },
#endif
    .view_factory_name = "CocoaViewFactory_Sanguel_1_4_2",
    .view_factory_description = "Sanguel View",
};
