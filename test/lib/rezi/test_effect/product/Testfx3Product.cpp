// The test effect as the later effects' adapter sees it: the flags of the later effects, and no
// background object.
#include "rezi/ProductDescriptor.h"
#include "test_effect/TestfxDsp.h"
#include "test_effect/TestfxGui.h"

// constinit makes the compiler refuse any initialiser that is not constant, so the descriptor is
// complete before dynamic initialisation starts, whatever the order of the translation units. The
// captureless lambdas meet this because they convert to plain function pointers. create_bkg is not
// named here, so it keeps its default; each factory call returns a new object through a raw
// pointer.
constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {
    .info = {.company_fcc_id = PluginInfo::make_fcc("ZoWe"),
             .company_fcc_id_rtas = PluginInfo::make_fcc("ZoWe"),
             .company_name = "Zolt Werks",
             .rtas_company_name = "Zolt Werks\nZoWe\n",
             .plugin_fcc_id = PluginInfo::make_fcc("ZTf3"),
             .plugin_path = "Zolt Werks/Testfx3",
             .plugin_path_suffix_win_vst = " VST2",
             .plugin_name = "Testfx3",
             .plugin_type = 0,
             .version_au = 0x10001,
             .version_int = 101,
             .version_float = 1.01f,
             .is_au_automation_old = true,
             .is_preset_shared = true,
             .is_nrpn_erroneous = false},
    .create_dsp = []() -> DspInterface* { return new TestfxDsp; },
    .create_gui = []() -> GuiInterface* { return new TestfxGui; },
    .view_factory_name = "CocoaViewFactory_Testfx3_1_0_1",
    .view_factory_description = "Testfx3 View",
};
