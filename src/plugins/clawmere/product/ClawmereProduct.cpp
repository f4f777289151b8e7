// The four-band distortion as the format adapters see it: its identity, its DSP and editor
// objects and its Audio Unit view factory. Presets are shared machine-wide and the setup menu
// offers the AU automation compatibility entry. Both editions build it over their editor.
#if !defined(ZOLT_PRODUCT_DSP_SIDE)
#include <ClawmereGui.h>
#endif
#include "clawmere/ClawmereDsp.h"
#include "rezi/ProductDescriptor.h"

constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {
    .info = {.company_fcc_id = PluginInfo::make_fcc("ZoWe"),
             .company_fcc_id_rtas = PluginInfo::make_fcc("ZoWe"),
             .company_name = "Zolt Werks",
             .rtas_company_name = "Zolt Werks\nZoWe\n",
             .plugin_fcc_id = PluginInfo::make_fcc("ZClm"),
             .plugin_path = "Zolt Werks/Clawmere",
             .plugin_path_suffix_win_vst = " VST2",
             .plugin_path_suffix_win_wa2 = "",
             .plugin_name = "Clawmere",
             .plugin_type = 0,
             .version_au = 0x10502,
             .version_int = 152,
             .version_float = 1.52f,
             .is_au_automation_old = true,
             .is_preset_shared = true,
             .is_nrpn_erroneous = true},
    .create_dsp = []() -> rezi::DspInterface* { return new ClawmereDsp; },
#if !defined(ZOLT_PRODUCT_DSP_SIDE)
    .create_gui = []() -> rezi::GuiInterface* { return new ClawmereGui; },
#endif
    .view_factory_name = "CocoaViewFactory_Clawmere_1_5_2",
    .view_factory_description = "Clawmere View",
};
