// The test effect's Audio Unit entry and view-factory class, the bundle's only exports.
#include "test_effect/TestfxBinding.h"
#include "rezi/rezi_aucocoa/AUPlugIn.h"
#include "rezi/rezi_aucocoa/AUProductBinding.h"
#include "rezi/rezi_aucocoa/DynObjcCocoaView.h"

namespace rezi {

DspInterface* au_create_dsp() { return TestfxBinding::create_dsp(); }
BkgInterface* au_create_bkg() { return TestfxBinding::create_bkg(); }
GuiInterface* au_create_gui() { return TestfxBinding::create_gui(); }
void au_extra_init_plugin() { TestfxBinding::cpu_setup(); }
Class au_view_factory_class() {
  static const Class cls = make_view_factory_class(TestfxBinding::VIEW_FACTORY_CLASS, TestfxBinding::VIEW_DESCRIPTION);
  return cls;
}

}  // namespace rezi

REZI_AU_PLUGIN_ENTRY

extern "C" {
// The view-factory class, found by its name.
__attribute__((visibility("default"))) Class CocoaViewFactory_Testfx_1_0_1 = rezi::au_view_factory_class();
}
