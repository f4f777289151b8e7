// The tap delay as the format adapters see it: its identity, its DSP and GUI objects and its
// Audio Unit view factory. Presets are shared machine-wide and the setup menu offers the AU
// automation compatibility entry.
#include "rezi/ProductDescriptor.h"
#include "tapfellows/Algo.h"
#if !defined(ZOLT_PRODUCT_DSP_SIDE)
#include <OrbitladsGui.h>
#endif

constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {
    .info = {.company_fcc_id = PluginInfo::make_fcc("ZoWe"),
             .company_fcc_id_rtas = PluginInfo::make_fcc("ZoWe"),
             .company_name = "Zolt Werks",
             .rtas_company_name = "Zolt Werks\nZoWe\n",
             .plugin_fcc_id = PluginInfo::make_fcc("ZTpf"),
             .plugin_path = "Zolt Werks/Tapfellows",
             .plugin_path_suffix_win_vst = " VST2",
             .plugin_path_suffix_win_wa2 = " Winamp",
             .plugin_name = "Tapfellows",
             .plugin_type = 0,
             .version_au = 0x10602,
             .version_int = 162,
             .version_float = 1.62f,
             .is_au_automation_old = true,
             .is_preset_shared = true,
             .is_nrpn_erroneous = true},
    .create_dsp = []() -> rezi::DspInterface* { return new Algo; },
#if !defined(ZOLT_PRODUCT_DSP_SIDE)
    .create_gui = []() -> rezi::GuiInterface* { return new OrbitladsGui; },
#endif
    .view_factory_name = "CocoaViewFactory_Tapfellows_1_6_2",
    .view_factory_description = "Tapfellows View",
};
