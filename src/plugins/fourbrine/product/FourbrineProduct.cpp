// The multi-band effect as the format adapters see it: its identity, its DSP and editor
// factories, its Audio Unit view factory, and its processor set-up, which fills its own
// block-mixing kernel table (run by the VST 2 factory before the DSP, and by the Audio Unit
// adapter at start-up). Presets are shared machine-wide and the setup menu offers the AU
// automation compatibility entry. Its background object makes the delay rings that a routing
// change from another thread than the main one asks for.
#if !defined(ZOLT_PRODUCT_DSP_SIDE)
#include <FourbrineGui.h>
#endif

#include "fourbrine/CpuOpt.h"
#include "fourbrine/FourbrineDsp.h"
#include "fourbrine/product/FourbrineInfo.h"
#include "rezi/ProductDescriptor.h"

constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {
    .info = fourbrine::INFO,
    .cpu_setup = [] { fourbrine::CpuOpt::setup(); },
    .create_dsp = []() -> rezi::DspInterface* { return new fourbrine::FourbrineDsp; },
    .create_bkg = []() -> rezi::BkgInterface* { return new fourbrine::FourbrineBkg; },
#if !defined(ZOLT_PRODUCT_DSP_SIDE)
    .create_gui = []() -> rezi::GuiInterface* { return new FourbrineGui; },
#endif
    .view_factory_name = "CocoaViewFactory_Fourbrine_1_4_2",
    .view_factory_description = "Fourbrine View",
    .extra_init_plugin = [] { fourbrine::CpuOpt::setup(); },
};
