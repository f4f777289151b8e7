// The multi-band effect with its first-edition editor bound into a test Audio Unit, so the
// headless host can open the editor before the product's own bundle exists: the product's
// identity and view factory, the engine and the editor as its factories.
#include <FourbrineGui.h>

#include "fourbrine/CpuOpt.h"
#include "fourbrine/FourbrineDsp.h"
#include "fourbrine/product/FourbrineInfo.h"
#include "rezi/ProductDescriptor.h"

constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {
    .info = fourbrine::INFO,
    .create_dsp = []() -> rezi::DspInterface* { return new fourbrine::FourbrineDsp; },
    .create_gui = []() -> rezi::GuiInterface* { return new FourbrineGui; },
    .view_factory_name = "CocoaViewFactory_Fourbrine_1_4_2",
    .view_factory_description = "Fourbrine View",
    .extra_init_plugin = [] { fourbrine::CpuOpt::setup(); },
};
