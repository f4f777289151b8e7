// The multi-band effect with its first-edition editor bound into a test Audio Unit, so the
// headless host can open the editor before the product's own bundle exists: the product's
// identity and view factory, the engine and the editor as its factories.
#include <FourbrineGui.h>

#include "fourbrine/CpuOpt.h"
#include "fourbrine/FourbrineDsp.h"
#include "rezi/ProductDescriptor.h"

constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {
    .info = {.company_fcc_id = PluginInfo::make_fcc("ZoWe"),
             .company_fcc_id_rtas = PluginInfo::make_fcc("ZoWe"),
             .company_name = "Zolt Werks",
             .rtas_company_name = "Zolt Werks\nZoWe\n",
             .plugin_fcc_id = PluginInfo::make_fcc("ZFbn"),
             .plugin_path = "Zolt Werks/Fourbrine",
             .plugin_path_suffix_win_vst = " VST2",
             .plugin_path_suffix_win_wa2 = "",
             .plugin_name = "Fourbrine",
             .plugin_type = 0,
             .version_au = 0x10402,
             .version_int = 142,
             .version_float = 1.42f,
             .is_au_automation_old = true,
             .is_preset_shared = true,
             .is_nrpn_erroneous = false},
    .create_dsp = []() -> rezi::DspInterface* { return new fourbrine::FourbrineDsp; },
    .create_gui = []() -> rezi::GuiInterface* { return new FourbrineGui; },
    .view_factory_name = "CocoaViewFactory_Fourbrine_1_4_2",
    .view_factory_description = "Fourbrine View",
    .extra_init_plugin = [] { fourbrine::CpuOpt::setup(); },
};
