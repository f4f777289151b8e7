// The distortion effect as the format adapters see it: its identity, its DSP, background and
// editor objects, its Audio Unit view factory and the processor set-up, which fills the
// block-mixing kernel tables before either adapter makes the DSP object (the VST 2 factory
// through cpu_setup, the Audio Unit adapter through its start-up hook).
#include "grindace/GrindaceDsp.h"
#if !defined(ZOLT_PRODUCT_DSP_SIDE)
#include "grindace/gui/GrindaceGui.h"
#endif
#include "rezi/BkgInterface.h"
#include "rezi/ProductDescriptor.h"
#include "zolt/dsp/BasicMixingAlign.h"

constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {
    .info = {.company_fcc_id = PluginInfo::make_fcc("ZoWe"),
             .company_fcc_id_rtas = PluginInfo::make_fcc("ZoWe"),
             .company_name = "Zolt Werks",
             .rtas_company_name = "Zolt Werks\nZoWe\n",
             .plugin_fcc_id = PluginInfo::make_fcc("Zpd2"),
             .plugin_path = "Zolt Werks/Grindace",
             .plugin_path_suffix_win_vst = " VST",
             .plugin_path_suffix_win_wa2 = "",
             .plugin_name = "Grindace",
             .plugin_type = 0,
             .version_au = 0x10302,
             .version_int = 132,
             .version_float = 1.32f,
             .is_au_automation_old = true,
             .is_preset_shared = true,
             .is_nrpn_erroneous = false},
    .cpu_setup = [] { zolt::dsp::BasicMixingAlign::setup(); },
    .create_dsp = []() -> rezi::DspInterface* { return new GrindaceDsp; },
    .create_bkg = []() -> rezi::BkgInterface* { return new rezi::BkgContainer; },
#if !defined(ZOLT_PRODUCT_DSP_SIDE)
    .create_gui = []() -> rezi::GuiInterface* { return new GrindaceGui; },
#endif
    .view_factory_name = "CocoaViewFactory_Grindace_1_3_2",
    .view_factory_description = "Grindace View",
    .extra_init_plugin = [] { zolt::dsp::BasicMixingAlign::setup(); },
};
