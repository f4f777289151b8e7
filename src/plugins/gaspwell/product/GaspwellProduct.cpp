// The comb resonator effect as the format adapters see it: its identity, its DSP and GUI objects
// and its Audio Unit view factory. Presets are shared machine-wide and the setup menu offers the
// AU automation compatibility entry.
#include "gaspwell/GaspwellDsp.h"
#if !defined(ZOLT_PRODUCT_DSP_SIDE)
#include "gaspwell/gui/GaspwellGui.h"
#endif
#include "rezi/ProductDescriptor.h"

constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {
    .info = {.company_fcc_id = PluginInfo::make_fcc("ZoWe"),
             .company_fcc_id_rtas = PluginInfo::make_fcc("ZoWe"),
             .company_name = "Zolt Werks",
             .rtas_company_name = "Zolt Werks\nZoWe\n",
             .plugin_fcc_id = PluginInfo::make_fcc("ZGsw"),
             .plugin_path = "Zolt Werks/Gaspwell",
             .plugin_path_suffix_win_vst = " VST2",
             .plugin_path_suffix_win_wa2 = "",
             .plugin_name = "Gaspwell",
             .plugin_type = 0,
             .version_au = 0x10202,
             .version_int = 122,
             .version_float = 1.22f,
             .is_au_automation_old = true,
             .is_preset_shared = true,
             .is_nrpn_erroneous = false},
    .create_dsp = []() -> rezi::DspInterface* { return new GaspwellDsp; },
#if !defined(ZOLT_PRODUCT_DSP_SIDE)
    .create_gui = []() -> rezi::GuiInterface* { return new GaspwellGui; },
#endif
    .view_factory_name = "CocoaViewFactory_Gaspwell_1_2_2",
    .view_factory_description = "Gaspwell View",
};
