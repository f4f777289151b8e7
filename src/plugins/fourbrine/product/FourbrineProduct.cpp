// The multi-band effect as the format adapters see it: its identity and its Audio Unit view
// factory. Presets are shared machine-wide and the setup menu offers the AU automation
// compatibility entry. Its DSP and editor factories and its start-up hook, which fills its own
// block-mixing kernel table, come with its engine.
#include "fourbrine/product/FourbrineInfo.h"
#include "rezi/ProductDescriptor.h"

constinit const rezi::ProductDescriptor rezi::ProductDescriptor::_product = {
    .info = fourbrine::INFO,
    .view_factory_name = "CocoaViewFactory_Fourbrine_1_4_2",
    .view_factory_description = "Fourbrine View",
};
