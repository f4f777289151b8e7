// The test product as the format adapters see it. Its DSP is gated: notes sound, silence
// between them.
#include "rezi/ProductDescriptor.h"
#include "test_product/TesttoneBkg.h"
#include "test_product/TesttoneDsp.h"
#include "test_product/TesttoneGui.h"

// constinit makes the build fail if any part of this needs code to run at startup, so other static
// objects can read the descriptor whatever their order of initialization. That is why the
// factories are lambdas without captures and the codes come from a function usable at compile
// time. Designated initializers must follow the order in which the members are declared.
constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {
    .info = {.company_fcc_id = PluginInfo::make_fcc("ZoWe"),
             .company_fcc_id_rtas = PluginInfo::make_fcc("ZoWe"),
             .company_name = "Zolt Werks",
             .rtas_company_name = "Zolt Werks\nZoWe\n",
             .plugin_fcc_id = PluginInfo::make_fcc("ZTst"),
             .plugin_path = "Zolt Werks/Testtone",
             .plugin_path_suffix_win_vst = " VST2",
             .plugin_name = "Testtone",
             .plugin_type = 1,
             .version_au = 0x10203,
             .version_int = 123,
             .version_float = 1.23f,
             .is_au_automation_old = true,
             .is_preset_shared = false,
             .is_nrpn_erroneous = false},
    .create_dsp = []() -> DspInterface* {
      auto* dsp = new TesttoneDsp;
      // Gating is set before the pointer is handed out, so the receiver gets the DSP already
      // gated.
      dsp->set_gated(true);
      return dsp;
    },
    .create_bkg = []() -> BkgInterface* { return new TesttoneBkg; },
    .create_gui = []() -> GuiInterface* { return new TesttoneGui; },
    .view_factory_name = "CocoaViewFactory_Testtone_1_2_3",
    .view_factory_description = "Testtone View",
};
