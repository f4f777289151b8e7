// The instrument as the format adapters see it. Built once per editor edition: the GUI class and
// the tempo's text form are those of the edition the binary links.
#include <FBTessalyGui.h>
#include <FbtEdition.h>
#include "rezi/ProductDescriptor.h"
#include "synquell/CpuOpt.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"

constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {
    .info = {.company_fcc_id = PluginInfo::make_fcc("ZoWe"),
             .company_fcc_id_rtas = PluginInfo::make_fcc("ZoWe"),
             .company_name = "Zolt Werks",
             .rtas_company_name = "Zolt Werks\nZoWe\n",
             .plugin_fcc_id = PluginInfo::make_fcc("ZFBT"),
             .plugin_path = "Zolt Werks/Synquell",
             .plugin_path_suffix_win_vst = " VST2",
             .plugin_name = "Synquell",
             .plugin_type = 1,
             .version_au = 0x10302,
             .version_int = 132,
             .version_float = 1.32f,
             .is_au_automation_old = true,
             .is_preset_shared = true,
             .is_nrpn_erroneous = false},
    .cpu_setup = [] { CpuOpt::setup(); },
    .create_dsp = []() -> DspInterface* { return new FBTessalyDsp(FBT_TEMPO_TEXT_FORM); },
    .create_bkg = []() -> BkgInterface* { return new FBTessalyBkg; },
    .create_gui = []() -> GuiInterface* { return new FBTessalyGui; },
    .view_factory_name = "CocoaViewFactory_Synquell_1_3_2",
    .view_factory_description = "Synquell View",
    .extra_init_plugin = [] { CpuOpt::setup(); },
};
